/*
 * Builds a painting onto an existing frame and fills it from a PNG in the data folder. AddTo makes
 * the component, its picture child and its tap; Init, which must follow, loads the file, widens
 * the room and sizes the picture, or else takes the whole frame away and returns false. Click and
 * GetItemZoomSize then serve the zooming that the base class runs.
 */
#include "game/world/rooms/Painting.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/world/rooms/RoomBase.h"

namespace {

constexpr float PIXELS_PER_UNIT = 100.0f;

}  // namespace

// The picture is a child of its own so that Init can scale it to the drawing without stretching
// the frame or the collider. Its look is 1 x 1, which makes the local scale its size in units.
Painting* Painting::AddTo(engine::GameObject& frame, int index, float pictureScale) {
    engine::GameObject* picture = engine::GameObject::Create("Picture", &frame.GetTransform());
    picture->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    engine::PlaceholderLook look;
    look.size = {1.0f, 1.0f};
    sprite->SetLook(look);
    sprite->SetSortingOrder(1);
    if (auto* frameSprite = frame.GetComponent<engine::SpriteRenderer>()) sprite->SetSortingLayerID(frameSprite->SortingLayerID());
    auto* area = frame.AddComponent<engine::BoxCollider2D>();
    if (auto* frameSprite = frame.GetComponent<engine::SpriteRenderer>()) area->SetSize(frameSprite->Size());
    auto* tap = frame.AddComponent<TouchableEvent>();
    frame.AddComponent<Collideable>()->touchable = tap;
    auto* painting = frame.AddComponent<Painting>();
    painting->rend = sprite;
    painting->pictureIndex = index;
    painting->scale = pictureScale;
    engine::Ref<Painting> ref(painting);
    // The handler holds a Ref, so a tap that arrives after the painting has gone finds null and
    // does nothing.
    tap->TouchStartEvent += [ref] {
        if (Painting* shown = ref.Get()) shown->Click();
    };
    return painting;
}

std::filesystem::path Painting::PicturePath(int index) {
    return engine::Application::DataPath() / ("Picture" + std::to_string(index) + ".png");
}

bool Painting::Init() {
    ZoomInItemBase::Init();
    const std::filesystem::path path = PicturePath(pictureIndex);
    if (!engine::Files::FileExists(path)) {
        TakeDown();
        return false;
    }
    std::string error;
    const auto bytes = engine::Files::ReadBytes(path, &error);
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!bytes || !texture->LoadImage(*bytes)) {
        // The file stays as it is: only this visit goes without the painting.
        engine::Log::Error("Painting: " + path.filename().string() + " does not decode; the painting is hidden" +
                           (error.empty() ? "" : " (" + error + ")"));
        TakeDown();
        return false;
    }
    if (RoomBase* room = RoomBase::instance()) room->ExtendRoomWidth(GetTransform().Position().x);
    if (rend != nullptr) {
        rend->SetTexture(texture);
        // At scale 0.45 a drawing of 1000 x 800 pixels becomes 4.5 x 3.6 units.
        rend->GetTransform().SetLocalScale({scale * static_cast<float>(texture->Width()) / PIXELS_PER_UNIT,
                                            scale * static_cast<float>(texture->Height()) / PIXELS_PER_UNIT, 1.0f});
        zoomTarget = &rend->GetTransform();
    }
    return true;
}

void Painting::TakeDown() {
    // Set at once, because RoomBase tests IsDestroyed when it measures the room and looks for
    // paintings to show.
    destroyed_ = true;
    engine::Object::Destroy(&GetGameObject());
}

void Painting::Click() {
    if (!destroyed_) OnClick();
}

// The result falls as the picture grows: with a resting scale of 1, a picture scale of 3.6 gives
// half the value of 1.8. A scale of zero counts as 1 to keep the division valid, and 5 replaces a
// camera size that is missing or not positive.
float Painting::GetItemZoomSize() const {
    const CameraMovement* camera = CameraMovement::Instance();
    const float cameraSize = camera != nullptr && camera->InitialCamSize() > 0.0f ? camera->InitialCamSize() : 5.0f;
    const float pictureY = rend != nullptr ? rend->GetTransform().LocalScale().y : 1.0f;
    const float restingY = initialScale.y != 0.0f ? initialScale.y : 1.0f;
    return cameraSize * SCALE_MULTIPLIER * ZOOM_AMOUNT / ((pictureY != 0.0f ? pictureY : 1.0f) * restingY);
}
