// CreatureCarousel: the row of creature slots that the pickers page through (the activity
// picker's portraits, the runner picker's creatures with their shakers). The slots stand at
// `pagePositions`, left to right; the middle one is full size and tint, the two ends are
// smaller and dimmed.
//
// A page forward moves every slot but the first one place left, the middle one shrinking and
// dimming to a side slot on the way; the first slot shrinks away where it stands, the new
// middle grows and brightens, and the shrunk slot comes back at the right end showing the
// kind that comes in (ShowEntering) and grows to a side slot. Backward is the mirror image.
// `isAnimating` holds from the start of a page to the end of the last growth.
//
//   class MyPicker : public CreatureCarousel<MyHolder> {
//       void ShowEntering(MyHolder& holder, std::size_t slot) override;  // the new kind
//   };
//   picker->Animate(true);  // after the search moved on to the entering kind
//
// A Holder is a component of a slot's UI object with SetColor(const engine::Color&).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/sound/SoundController.h"

template <class Holder>
class CreatureCarousel : public engine::Behaviour {
public:
    // --- set with the scene ---
    std::vector<engine::Vector3> pagePositions;
    float animateTime = 0.4f;
    engine::Color fullColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color sideColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Vector3 fullScale{0.95f, 0.95f, 1.0f};
    engine::Vector3 sideScale{0.6f, 0.6f, 1.0f};

    // --- state ---
    std::vector<engine::Ref<Holder>> currentItems;  // left to right
    bool isAnimating = false;
    bool lastDirectionLeft = false;

    Holder* Item(std::size_t i) const { return i < currentItems.size() ? currentItems[i].Get() : nullptr; }

    // Puts a slot at a page position at once: its anchored point and its depth.
    static void PlaceAt(Holder& holder, const engine::Vector3& position) {
        engine::ui::RectOf(holder.GetGameObject()).SetAnchoredPosition({position.x, position.y});
        engine::Transform& t = holder.GetTransform();
        t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, position.z});
    }

    // The two end slots get the side scale, the others the full one; a lone slot is the middle.
    void SetSideScaleForItems() {
        for (std::size_t i = 0; i < currentItems.size(); ++i) {
            if (Holder* holder = Item(i)) holder->GetTransform().SetLocalScale(IsSide(i) ? sideScale : fullScale);
        }
    }
    // The two end slots get the side tint, the others the full one.
    void SetSideAlphaForItems() {
        for (std::size_t i = 0; i < currentItems.size(); ++i) {
            if (Holder* holder = Item(i)) holder->SetColor(IsSide(i) ? sideColor : fullColor);
        }
    }

    // Plays the swipe and pages one slot; the caller's search has already moved on to the kind
    // that comes in.
    void Animate(bool forward) {
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayMainRoomToySound(MainRoomToysSounds::EatingActivityItemSwipe);
        }
        if (currentItems.empty()) return;
        isAnimating = true;
        lastDirectionLeft = !forward;
        if (forward) {
            MoveItemsForward();
            ScaleDownFirstItem();
        } else {
            MoveItemsBackward();
            ScaleDownLastItem();
        }
    }

protected:
    // The slot that has just come back at an end (`slot`, after the rotation) shows the kind
    // that enters.
    virtual void ShowEntering(Holder& holder, std::size_t slot) = 0;

    // Removes every slot (and the tweens on them) and forgets the paging.
    void DestroyItems() {
        engine::Tweens::Kill(GetGameObject());
        for (const auto& holder : currentItems) {
            if (holder) engine::Tweens::Kill(holder->GetGameObject());
        }
        engine::Transform& row = GetTransform();
        for (int i = row.ChildCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(&row.GetChild(i)->GetGameObject());
        currentItems.clear();
        isAnimating = false;
        lastDirectionLeft = false;
    }

    // Every slot but the first moves one place left; the middle one becomes a side slot.
    void MoveItemsForward() {
        for (std::size_t i = 1; i < currentItems.size(); ++i) MoveOnePlace(i, i - 1);
    }
    // Every slot but the last moves one place right; the middle one becomes a side slot.
    void MoveItemsBackward() {
        for (std::size_t i = 0; i + 1 < currentItems.size(); ++i) MoveOnePlace(i, i + 1);
    }
    void ScaleDownFirstItem() { ScaleDown(0, true); }
    void ScaleDownLastItem() { ScaleDown(currentItems.size() - 1, false); }
    // The first slot (recycled from the right end) comes in.
    void ScaleInFirstItem() { ScaleIn(0); }
    // The last slot (recycled from the left end) comes in.
    void ScaleInLastItem() { ScaleIn(currentItems.size() - 1); }

private:
    bool IsSide(std::size_t i) const { return currentItems.size() > 1 && (i == 0 || i + 1 == currentItems.size()); }

    void MoveOnePlace(std::size_t from, std::size_t to) {
        Holder* holder = Item(from);
        if (holder == nullptr || to >= pagePositions.size()) return;
        const engine::Vector3 position = pagePositions[to];
        engine::Transform& t = holder->GetTransform();
        t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, position.z});
        engine::ui::RectTransform& rect = engine::ui::RectOf(holder->GetGameObject());
        engine::Tweens::Property(
            rect, [](engine::ui::RectTransform& r) { return r.AnchoredPosition(); },
            [](engine::ui::RectTransform& r, engine::Vector2 at) { r.SetAnchoredPosition(at); }, engine::Vector2{position.x, position.y},
            animateTime)
            .SetEase(engine::Ease::OutBack);
        if (from == currentItems.size() / 2) {
            engine::Tweens::Scale(t, sideScale, animateTime / 2.0f).SetEase(engine::Ease::OutBack);
            FadeTo(*holder, fullColor, sideColor, animateTime / 2.0f);
        }
    }

    // The end slot shrinks away at its own place, a little in front; then the slots turn one
    // place round, so that it stands at the other end, and the new middle and it grow in.
    void ScaleDown(std::size_t slot, bool forward) {
        Holder* out = Item(slot);
        if (out == nullptr || slot >= pagePositions.size()) {
            isAnimating = false;
            return;
        }
        engine::Vector3 at = pagePositions[slot];
        at.z += 0.01f;
        PlaceAt(*out, at);
        engine::Ref<CreatureCarousel> self(this);
        engine::Tweens::Scale(out->GetTransform(), 0.0f, animateTime / 2.0f).SetEase(engine::Ease::OutExpo).OnComplete([self, forward] {
            CreatureCarousel* carousel = self.Get();
            if (carousel == nullptr) return;
            std::vector<engine::Ref<Holder>>& items = carousel->currentItems;
            if (forward) {
                std::rotate(items.begin(), items.begin() + 1, items.end());
                carousel->ScaleInLastItem();
            } else {
                std::rotate(items.rbegin(), items.rbegin() + 1, items.rend());
                carousel->ScaleInFirstItem();
            }
        });
    }

    void ScaleIn(std::size_t slot) {
        const float half = animateTime / 2.0f;
        const std::size_t middle = currentItems.size() / 2;
        if (Holder* centre = Item(middle); centre != nullptr && middle != slot) {
            engine::Tweens::Scale(centre->GetTransform(), fullScale, half).SetEase(engine::Ease::OutBack);
            FadeTo(*centre, sideColor, fullColor, half);
        }
        Holder* recycled = Item(slot);
        if (recycled == nullptr || slot >= pagePositions.size()) {
            isAnimating = false;
            return;
        }
        PlaceAt(*recycled, pagePositions[slot]);
        ShowEntering(*recycled, slot);
        const bool side = IsSide(slot);
        recycled->SetColor(side ? sideColor : fullColor);
        engine::Ref<CreatureCarousel> self(this);
        engine::Tweens::Scale(recycled->GetTransform(), side ? sideScale : fullScale, half).SetEase(engine::Ease::OutBack).OnComplete([self] {
            if (CreatureCarousel* carousel = self.Get()) carousel->isAnimating = false;
        });
    }

    static void FadeTo(Holder& holder, const engine::Color& from, const engine::Color& to, float duration) {
        engine::Ref<Holder> ref(&holder);
        holder.SetColor(from);
        engine::Tweens::Value(from, to, duration, [ref](const engine::Color& c) {
            if (Holder* h = ref.Get()) h->SetColor(c);
        }).SetTarget(&holder);
    }
};
