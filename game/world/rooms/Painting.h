// Painting: a framed picture on a room's wall that shows one of the player's finished
// drawings, "Picture<pictureIndex>.png" in the data folder. When the room starts it a
// painting without its file (or with a file that does not decode) goes for the visit and
// does not widen the room; one with its picture shows it at `scale` x its pixel size / 100
// and the room extends to its x. A tap zooms it in, as the room's other zoom items.
//
//   Painting* painting = Painting::AddTo(*frame, 0, 0.45f);
//   if (painting->Init()) ...                  // true: it shows its picture
#pragma once

#include <filesystem>
#include <string>

#include "game/world/items/ZoomInItemBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Painting : public ZoomInItemBase {
public:
    static constexpr const char* HINT_SHOWED = "PaintingHintShowed";

    engine::SpriteRenderer* rend = nullptr;  // the picture, on a child of the frame
    int pictureIndex = 0;
    float scale = 1.0f;

    // A painting on `frame` (its collider and tap included) with an empty picture.
    static Painting* AddTo(engine::GameObject& frame, int pictureIndex, float scale);
    // The finished drawing of that index: "Picture<index>.png" in the data folder (the
    // colouring activity writes it).
    static std::filesystem::path PicturePath(int index);

    bool IsDestroyed() const { return destroyed_; }
    bool Init() override;
    // The tap: zooms in or out unless the painting went.
    void Click();
    std::string GetHintShowedString() const override { return HINT_SHOWED; }
    float GetItemZoomSize() const override;

private:
    void TakeDown();
    bool destroyed_ = false;
};
