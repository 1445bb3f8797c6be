/*
 * Sheds pictures at a steady rate and ages them by hand in Update, which shrinks, fades and
 * finally destroys each one. The pictures are put outside this object's own hierarchy, under
 * `space` or its parent, so they stay put while it moves. For the same reason they have to be
 * destroyed explicitly when the component goes.
 */
#include "game/framework/view/UiParticleTrail.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Keeps the world position while changing parent, then leaves the ending to Update, which destroys
// the object after the last picture is gone.
void UiParticleTrail::Detach(engine::Transform& parent) {
    GetTransform().SetParent(&parent, true);
    Stop();
    destroyWhenDone = true;
}

void UiParticleTrail::Shed() {
    engine::Transform* parent = space ? space.Get() : GetTransform().Parent();
    engine::GameObject* piece = engine::ui::CreateUiObject("TrailPiece", parent);
    piece->GetTransform().SetPosition(GetTransform().Position());
    engine::ui::RectOf(*piece).SetSizeDelta(look.size);
    piece->AddComponent<engine::ui::Image>()->SetLook(look);
    pieces_.push_back({piece, 0.0f});
}

void UiParticleTrail::Update() {
    const float dt = engine::Time::DeltaTime();
    if (emitting && rateOverTime > 0.0f) {
        // The fraction left over carries to the next frame, so the rate holds at any frame rate:
        // 40 a second over 0.03 s gives 1.2, one picture now and 0.2 kept.
        carry_ += dt * rateOverTime;
        for (; carry_ >= 1.0f; carry_ -= 1.0f) Shed();
    }
    for (std::size_t i = 0; i < pieces_.size();) {
        Piece& piece = pieces_[i];
        piece.age += dt;
        engine::GameObject* object = piece.object.Get();
        // The reference comes back null if something else destroyed the picture, for example along
        // with its parent. Testing the age here also keeps a lifetime of 0 from reaching the
        // division below.
        if (object == nullptr || piece.age >= lifetime) {
            if (object) engine::Object::Destroy(object);
            // Erasing moves the next piece into this index, so i must not advance.
            pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float t = std::clamp(piece.age / lifetime, 0.0f, 1.0f);
        // Halfway through life with endScale 0.3 the scale is 0.65 and the alpha 0.5.
        const float scale = 1.0f + (endScale - 1.0f) * t;
        object->GetTransform().SetLocalScale({scale, scale, 1.0f});
        if (auto* image = object->GetComponent<engine::ui::Image>()) {
            engine::Color c = image->GetColor();
            c.a = 1.0f - t;
            image->SetColor(c);
        }
        ++i;
    }
    if (destroyWhenDone && !emitting && pieces_.empty()) engine::Object::Destroy(&GetGameObject());
}

void UiParticleTrail::OnDestroy() {
    for (Piece& piece : pieces_) {
        if (engine::GameObject* object = piece.object.Get()) engine::Object::Destroy(object);
    }
    pieces_.clear();
}
