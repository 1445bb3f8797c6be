/*
 * Plays a gift presentation as one coroutine. Init hides the boxes, glows and pictures, gives the
 * pictures their icons and starts Show, which dims the screen, pops up the boxes in turn and
 * waits. Taps go to Reveal, whose tweens end by lowering notMovedCounter_; at zero Show clears the
 * screen, calls back and destroys the object. Each picture needs a box of its own, since the
 * counter starts at the number of pictures and falls only through Reveal.
 */
#include "game/activities/dressup/ClothesGiftAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/framework/input/InputManager.h"

namespace {
const engine::Vector3 ZERO{0.0f, 0.0f, 0.0f};
}

std::optional<engine::PlaceholderLook> ClothesGiftAnimation::LoadRewardSprite(const ClothReward& reward) {
    const std::string path = ClothData::ResourcePath(reward.Type, reward.Name);
    // A missing file, unreadable data and a cloth without an icon all end in the same log line and
    // an empty result, and Init then leaves the picture's look as it was.
    auto asset = engine::Resources::Exists(path) ? engine::Resources::LoadTextAsset(path) : nullptr;
    auto cloth = asset ? ClothData::Read(*asset) : nullptr;
    if (!cloth || !cloth->Icon()) {
        engine::Log::Error("ClothesGiftAnimation: no cloth icon at '" + path + "'");
        return std::nullopt;
    }
    return cloth->Icon()->UiLook();
}

void ClothesGiftAnimation::Init(const ClothPackReward& reward, std::function<void()> callback) {
    InputManager::SetCanInteract(false);
    onEnd_ = std::move(callback);
    if (fade) {
        // The colour set up on the image is kept as the target of the first fade before the image
        // is made clear.
        fadeColor_ = fade->GetColor();
        fade->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    for (auto* gift : gifts) gift->GetTransform().SetLocalScale(ZERO);
    for (auto& box : giftBoxes) {
        if (box) box->GetTransform().SetLocalScale(ZERO);
    }
    for (auto* glow : giftGlows) glow->SetLocalScale(ZERO);
    notMovedCounter_ = static_cast<int>(gifts.size());
    revealed_.assign(gifts.size(), false);
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        if (i >= reward.rewards.size()) {
            engine::Log::Error("ClothesGiftAnimation: the pack holds fewer rewards than pictures");
            break;
        }
        if (auto look = LoadRewardSprite(reward.rewards[i])) gifts[i]->SetLook(*look);
    }
    StartCoroutine(Show());
}

engine::Routine ClothesGiftAnimation::FadeTowards(engine::Color target) {
    if (fade == nullptr) co_return;
    const engine::Color from = fade->GetColor();
    float timer = 0.0f;
    while (timer < fadeTime) {
        timer += engine::Time::DeltaTime();
        // The last step can overshoot: 0.52 s of 0.5 s gives 1.04, which is held at 1. A fadeTime
        // of 0 skips the loop, and the line after it sets the colour.
        const float t = fadeTime > 0.0f ? std::clamp(timer / fadeTime, 0.0f, 1.0f) : 1.0f;
        fade->SetColor(engine::Color::Lerp(from, target, t));
        co_await engine::NextFrame();
    }
    fade->SetColor(target);
}

engine::Routine ClothesGiftAnimation::Show() {
    co_await engine::WaitForRoutine(StartCoroutine(FadeTowards(fadeColor_)));
    engine::Ref<ClothesGiftAnimation> self(this);
    for (std::size_t i = 0; i < giftBoxes.size() && i < gifts.size(); ++i) {
        engine::Tweens::Scale(giftBoxes[i]->GetTransform(), 1.0f, showTime).SetEase(engine::Ease::InOutCubic);
        giftBoxes[i]->onClick += [self, i] {
            if (ClothesGiftAnimation* me = self.Get()) me->Reveal(i);
        };
        // By default the boxes start to grow at 0, 0.5 and 1 s, and one can be tapped while later
        // ones are still to come.
        co_await engine::WaitForSeconds(showTime);
    }
    co_await engine::WaitUntil([self] { return !self || self->notMovedCounter_ <= 0; });
    co_await engine::WaitForRoutine(StartCoroutine(FadeTowards(engine::Color(0.0f, 0.0f, 0.0f, 0.0f))));
    if (onEnd_) {
        // The callback is moved out first, so it cannot run twice. It returns before the object is
        // destroyed here, and so before OnDestroy gives input back.
        auto callback = std::move(onEnd_);
        onEnd_ = nullptr;
        callback();
    }
    engine::GameObject::Destroy(&GetGameObject());
}

void ClothesGiftAnimation::Reveal(std::size_t index) {
    // A second tap on a box must not count, or the counter could reach zero with another picture
    // still hidden.
    if (index >= revealed_.size() || revealed_[index]) return;
    revealed_[index] = true;
    engine::Tweens::Scale(giftBoxes[index]->GetTransform(), 0.0f, showTime * 0.5f).SetEase(engine::Ease::InOutQuad);
    engine::Tweens::Scale(gifts[index]->GetTransform(), 1.0f, showTime);
    engine::Ref<ClothesGiftAnimation> self(this);
    // The move away hangs on the glow's tween, so a picture without a glow is counted as done at
    // once.
    if (index >= giftGlows.size()) {
        --notMovedCounter_;
        return;
    }
    engine::Tweens::Scale(*giftGlows[index], 1.0f, showTime).OnComplete([self, index] {
        ClothesGiftAnimation* me = self.Get();
        if (me == nullptr) return;
        engine::Tweens::Scale(*me->giftGlows[index], 0.0f, me->moveTime * 0.5f);
        engine::Transform& picture = me->gifts[index]->GetTransform();
        engine::Tweens::Scale(picture, 0.0f, me->moveTime).SetEase(engine::Ease::InQuart);
        engine::Ref<engine::ui::Image> image(me->gifts[index]);
        engine::Tweens::To([image] { return image ? engine::ui::RectOf(image->GetGameObject()).AnchoredPosition() : engine::Vector2{}; },
                           [image](engine::Vector2 p) {
                               if (image) engine::ui::RectOf(image->GetGameObject()).SetAnchoredPosition(p);
                           },
                           engine::Vector2{0.0f, 0.0f}, me->moveTime)
            .SetEase(engine::Ease::InQuart)
            .SetTarget(me->gifts[index])
            .OnComplete([self] {
                if (ClothesGiftAnimation* again = self.Get()) --again->notMovedCounter_;
            });
    });
}

void ClothesGiftAnimation::Update() {
    for (engine::Transform* glow : giftGlows) {
        const engine::Vector3 angles = glow->LocalEulerAngles();
        glow->SetLocalEulerAngles({angles.x, angles.y, angles.z + 1.0f});
    }
}

void ClothesGiftAnimation::OnDestroy() {
    // Input is given back here rather than at the end of Show, so it also returns when the object
    // is destroyed early.
    InputManager::SetCanInteract(true);
    for (auto& box : giftBoxes) {
        if (box) box->onClick.Clear();
    }
}
