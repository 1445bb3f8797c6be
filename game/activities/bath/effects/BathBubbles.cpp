/*
 * Puts groups of bubbles on an area, hides them and brings them back. SpawnBubbles copies a group
 * and keeps references to its bubbles; popping only deactivates them, so ResetBubbles can show the
 * same objects again without a new copy. Both grow bubbles through PopIn, which needs the size
 * stored at spawning.
 */
#include "game/activities/bath/effects/BathBubbles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Activity::Bathtub {

bool Bubble::IsShown() const { return GetGameObject().ActiveSelf(); }

void Bubble::SetColor(const engine::Color& color) {
    if (sr != nullptr) sr->SetColor(color);
}

void Bubble::SetSprite(const engine::PlaceholderLook& look) {
    if (sr != nullptr) sr->SetLook(look);
}

void Bubble::Show(bool on) {
    if (GetGameObject().ActiveSelf() != on) GetGameObject().SetActive(on);
}

void Bubble::PopIn() {
    engine::Transform& t = GetTransform();
    // A tween still running from an earlier pop-in would fight the new one over the scale.
    engine::Tweens::Kill(t);
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    // Takes 0.3 to 0.35 s in all, at random, so the bubbles of a group do not finish together.
    engine::Tweens::Scale(t, initScale, POP_IN_TIME + engine::Random::Range(POP_IN_EXTRA_MIN, POP_IN_EXTRA_MAX));
}

// May leave a half-grown bubble at its current size, which does no harm because PopIn starts again
// from zero.
void Bubble::Pop() {
    engine::Tweens::Kill(GetTransform());
    Show(false);
}

void BubbleArea::SpawnBubbles(const engine::Color& color, const std::string& groupTemplate, BubbleTypes type) {
    engine::Transform& area = GetTransform();
    // An area holds one group at a time, as its first child, so the old one goes before the copy
    // is made.
    if (area.ChildCount() > 0) {
        engine::Object::Destroy(&area.GetChild(0)->GetGameObject());
        std::erase_if(bubbles, [](const engine::Ref<Bubble>& bubble) { return !bubble; });
    }
    bubbleType = type;
    engine::GameObject* group = engine::Prefabs::Instantiate(groupTemplate, &area);
    if (group == nullptr) {
        engine::Log::Error("BubbleArea: no bubble group \"" + groupTemplate + "\"; no bubbles");
        return;
    }
    group->GetTransform().SetPosition(area.Position());
    group->GetTransform().SetRotation(engine::Quaternion::Identity());
    bubbleGo = group;
    bubbles.clear();
    for (int i = 0; i < group->GetTransform().ChildCount(); ++i) {
        Bubble* bubble = group->GetTransform().GetChild(i)->GetGameObject().GetComponent<Bubble>();
        if (bubble == nullptr) continue;
        bubble->bubbleArea = this;
        bubble->SetColor(color);
        // Must be read before PopIn sets the scale to zero, or the bubble would grow to nothing.
        bubble->initScale = bubble->GetTransform().LocalScale();
        bubble->PopIn();
        bubbles.emplace_back(bubble);
    }
    isOccupied = true;
    upscaled = false;
}

// With five bubbles of which two are hidden, a reset of the same kind pops in just those two,
// while another kind changes the picture of all five and pops them all in.
void BubbleArea::ResetBubbles(const engine::PlaceholderLook& sprite, BubbleTypes type) {
    if (!bubbleGo) return;
    for (const engine::Ref<Bubble>& ref : bubbles) {
        Bubble* bubble = ref.Get();
        if (bubble == nullptr) continue;
        if (!bubble->IsShown()) {
            bubble->Show(true);
            if (type != bubbleType) bubble->SetSprite(sprite);
            bubble->PopIn();
        } else if (type != bubbleType) {
            bubble->SetSprite(sprite);
            bubble->PopIn();
        }
    }
    upscaled = false;
    // Changed only after the loop, which compares against the old kind.
    bubbleType = type;
}

void BubbleArea::ClearBubbles() {
    for (const engine::Ref<Bubble>& ref : bubbles) {
        if (Bubble* bubble = ref.Get()) bubble->Pop();
    }
    upscaled = false;
    bubbleType = BubbleTypes::None;
}

// Keeps the kind, so a reset of the same kind brings the bubbles back with their pictures
// unchanged.
void BubbleArea::PopAll() {
    for (const engine::Ref<Bubble>& ref : bubbles) {
        Bubble* bubble = ref.Get();
        if (bubble != nullptr && bubble->IsShown()) bubble->Pop();
    }
}

int BubbleArea::ShownCount() const {
    int shown = 0;
    for (const engine::Ref<Bubble>& ref : bubbles) {
        if (ref && ref->IsShown()) ++shown;
    }
    return shown;
}

}  // namespace Activity::Bathtub
