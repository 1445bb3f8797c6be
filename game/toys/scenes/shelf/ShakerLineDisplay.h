// ShakerLineDisplay: one line of the shaker shelf. Its slots are images in a row under the
// scaler; the shelf sets the scaler's height every frame (taller in the middle of the
// shelf) and the slots stretch with it. The line itself keeps the full height, so the
// scroll spaces lines evenly.
//
//   line->Setup();                     // the shelf's next kinds go into the slots
//   line->ScaleBoxesAndShakers(140);   // the scaler takes that height, keeping its width
//   line->OpenRunnerSelection();       // the line's button while the shelf is zoomed in
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace UI {

class ShakerLineDisplay : public engine::Behaviour {
public:
    engine::ui::RectTransform* rectTransform = nullptr;
    std::vector<engine::ui::Image*> shakerImages;  // the slots, in order
    engine::ui::RectTransform* scalerTransform = nullptr;

    // Fills the slots through the shelf of the scene; true once done.
    void Setup();
    bool IsSetUp() const { return setUp_; }
    void ScaleBoxesAndShakers(float height);
    // More than 3 adult creatures: the shelf zooms out and the runner's creature picker
    // opens. Otherwise nothing happens.
    void OpenRunnerSelection();

private:
    bool setUp_ = false;
};

}  // namespace UI
