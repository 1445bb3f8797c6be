// ImageLoader: puts the picture "Intro/" + path into a UI image (the start menu's
// backdrop). A missing picture is logged once, naming its path, and the image stays empty.
//
//   auto* loader = canvas->AddComponent<ImageLoader>();
//   loader->background = image; loader->path = "start_menu";
//   loader->LoadImages();
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

class ImageLoader : public engine::Behaviour {
public:
    engine::ui::Image* background = nullptr;
    std::string path;

    static constexpr const char* FOLDER = "Intro/";

    void LoadImages();
    // Clears the image and releases assets nobody uses any more.
    void UnloadImage();
};
