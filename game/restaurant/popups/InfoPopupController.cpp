/*
 * Runs an announcement from scale-in through a timed stay to closing, either by shrinking or by
 * flying its picture to a target. Picture and title are set before Show, because Show checks which
 * kind of title is active. The show handle is set only during the stay, so it also tells whether a
 * tap may close the popup. Both ways of closing end in FinishClosing, which clears the target,
 * deactivates the popup and then raises OnClose.
 */
#include "game/restaurant/popups/InfoPopupController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/GraphicFade.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

namespace {

// Opening and closing must scale and switch the same object, so both ask here: the assigned rect,
// else the component's own transform.
engine::Transform& PopupTransform(InfoPopupController& popup) {
    return popup.rect != nullptr ? popup.rect->GetTransform() : popup.GetTransform();
}

}  // namespace

// Call it after SetImage, which hides any egg left in the picture.
void InfoPopupController::ShowEggInImage(BabyTypes kind) {
    if (image == nullptr) return;
    UiCreatureFigure::ShowEggIn(*image, kind)->GetGameObject().SetActive(true);
}

// Asks for the container's own active flag, so the answer is right even while the popup around it
// is still inactive.
bool InfoPopupController::TitleImageShows() const {
    return messageImageContainer != nullptr && messageImageContainer->ActiveSelf();
}

// Resets what a fly-out changed (scale and position), then lays out rays and title around the
// picture. A 200 x 100 picture at scale 1 gets rays 260 square with the default offset.
void InfoPopupController::SetImage(const engine::PlaceholderLook& picture, float scale) {
    if (image == nullptr) return;
    engine::Transform& t = image->GetTransform();
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    image->SetLook(picture);
    // A picture of something else: an egg shown before goes.
    for (engine::Transform* child : t.Children()) {
        if (child->GetGameObject().Name() == UiCreatureFigure::EGG_IN_PICTURE) child->GetGameObject().SetActive(false);
    }
    engine::ui::RectTransform& imageRect = engine::ui::RectOf(image->GetGameObject());
    imageRect.SetAnchoredPosition({initialImagePos.x, initialImagePos.y});
    const float w = picture.size.x * scale;
    const float h = picture.size.y * scale;
    imageRect.SetSizeDelta({w, h});
    if (rays != nullptr) {
        const float side = std::max(w, h) + raysSizeOffset;
        engine::ui::RectTransform& raysRect = engine::ui::RectOf(rays->GetGameObject());
        raysRect.SetSizeDelta({side, side});
        raysRect.SetAnchoredPosition(imageRect.AnchoredPosition());
    }
    const float textHeight = message != nullptr ? engine::ui::RectOf(message->GetGameObject()).SizeDelta().y : 0.0f;
    // The title sits above the picture: for a picture 100 high and text 40 high, -35 + 50 + 20 +
    // 20 = 55. The title picture gets the same y, also based on the text's height.
    const float y = initialImagePos.y + h * 0.5f + textHeight * 0.5f + textSpacingAboveImage;
    for (engine::GameObject* title : {message != nullptr ? &message->GetGameObject() : nullptr, messageImageContainer}) {
        if (title == nullptr) continue;
        engine::ui::RectTransform& titleRect = engine::ui::RectOf(*title);
        titleRect.SetAnchoredPosition({titleRect.AnchoredPosition().x, y});
    }
}

// Text and title picture exclude each other; hiding the container also makes Show and Hide leave
// the stars alone.
void InfoPopupController::SetMessage(const std::string& text) {
    if (messageImageContainer != nullptr) messageImageContainer->SetActive(false);
    if (message != nullptr) {
        message->GetGameObject().SetActive(true);
        message->SetText(text);
    }
}

void InfoPopupController::SetMessageImage(const engine::PlaceholderLook& picture, float scale) {
    if (message != nullptr) message->GetGameObject().SetActive(false);
    if (messageImageContainer != nullptr) messageImageContainer->SetActive(true);
    if (messageImage != nullptr) {
        messageImage->SetLook(picture);
        messageImage->SetColor(engine::Color::White());
        engine::ui::RectOf(messageImage->GetGameObject()).SetSizeDelta(picture.size * scale);
    }
}

void InfoPopupController::Show() {
    if (image != nullptr) image->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    if (showParticles != nullptr) showParticles->Play();
    if (fader != nullptr) {
        Tweens::Kill(*fader);
        fader->GetGameObject().SetActive(true);
        FadeAlpha(*fader, 0.75f, fadeTime).SetEase(Ease::OutQuart);
    }
    // A countdown left from an earlier Show would close this one too soon. The cleared handle also
    // makes taps ignored until the scale-in ends.
    if (show) StopCoroutine(show);
    show = {};
    if (TitleImageShows()) {
        for (engine::ui::Image* star : stars) {
            Tweens::Kill(*star);
            Tweens::Kill(star->GetTransform());
            // Random delays of up to a second keep the stars from twinkling in step.
            FadeAlpha(*star, 0.5f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetDelay(engine::Random::Range(0.0f, 1.0f));
            Tweens::Scale(star->GetTransform(), 0.5f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetDelay(engine::Random::Range(0.0f, 1.0f));
        }
    }
    engine::Transform& popup = PopupTransform(*this);
    if (rays != nullptr) Tweens::Kill(rays->GetTransform());
    Tweens::Kill(popup);
    popup.SetLocalScale({0.0f, 0.0f, 0.0f});
    GetGameObject().SetActive(true);
    popup.GetGameObject().SetActive(true);
    if (rays != nullptr) {
        engine::Transform& r = rays->GetTransform();
        r.SetLocalScale({1.0f, 1.0f, 1.0f});
        Tweens::RotateAround(r, {0, 0, -1}, 360.0f, 25.0f).SetLoops(-1).SetEase(Ease::Linear);
        Tweens::Scale(r, 0.9f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    // The stay is counted from the end of the scale-in: with the defaults, closing starts 0.4 +
    // 2.5 = 2.9 s after Show.
    Tweens::Scale(popup, 1.0f, fadeTime).SetEase(Ease::OutQuart).OnComplete([this] {
        show = StartCoroutine(StayThenClose());
    });
    if (rays != nullptr && image != nullptr) {
        Tweens::LocalMoveY(rays->GetTransform(), image->GetTransform().LocalPosition().y, fadeTime * 0.5f);
    }
    if (image != nullptr) Tweens::Scale(image->GetTransform(), 1.0f, 0.8f).SetEase(Ease::OutBounce);
    if (TitleImageShows() && messageImage != nullptr) {
        engine::Transform& title = messageImage->GetTransform();
        title.SetLocalScale({0.95f, 0.95f, 0.95f});
        Tweens::Scale(title, 1.0f, 0.55f).SetLoops(-1, LoopType::Yoyo);
    }
}

engine::Routine InfoPopupController::StayThenClose() {
    // Show moved only the rays' y; this puts them exactly on the picture.
    if (rays != nullptr && image != nullptr) rays->GetTransform().SetLocalPosition(image->GetTransform().LocalPosition());
    co_await engine::WaitForSeconds(showTime);
    // Cleared before Hide so that a tap during the closing finds no handle and cannot start a
    // second one.
    show = {};
    Hide();
}

void InfoPopupController::OnPointerClick(engine::ui::PointerEventData&) {
    // No handle means the popup is still scaling in or already closing.
    if (!show) return;
    StopCoroutine(show);
    show = {};
    Hide();
}

void InfoPopupController::SpawnEffect(const Vector3& at) {
    // An unset or unknown prefab name means no effect. The instance goes under the popup's parent,
    // so it outlives the popup being switched off.
    if (effect.empty() || !engine::Prefabs::Has(effect)) return;
    if (engine::GameObject* made = engine::Prefabs::Instantiate(effect, GetTransform().Parent())) {
        made->GetTransform().SetPosition(at);
    }
}

void InfoPopupController::Hide() {
    if (fader != nullptr) {
        FadeAlpha(*fader, 0.0f, fadeTime).OnComplete([this] { fader->GetGameObject().SetActive(false); });
    }
    // Must come before the fly-out hides the title container, or the stars' endless tweens would
    // be left running.
    if (TitleImageShows()) {
        for (engine::ui::Image* star : stars) {
            Tweens::Kill(*star);
            Tweens::Kill(star->GetTransform());
            star->SetColor(engine::Color::White());
            star->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    if (rays != nullptr) Tweens::Kill(rays->GetTransform());
    if (image != nullptr) Tweens::Kill(image->GetTransform());
    if (messageImage != nullptr) Tweens::Kill(messageImage->GetTransform());
    // The zero vector stands for no target, so the picture cannot be sent to the world origin.
    const bool flyOut = !(flyOutTarget == Vector3());
    if (!flyOut || image == nullptr) {
        Tweens::Scale(PopupTransform(*this), 0.0f, fadeTime).SetEase(Ease::OutQuart).OnComplete([this] {
            FinishClosing();
            if (image != nullptr) image->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        });
        return;
    }
    if (iconTrail != nullptr) iconTrail->SetActive(true);
    if (messageImageContainer != nullptr) messageImageContainer->SetActive(false);
    engine::Transform& picture = image->GetTransform();
    SpawnEffect(picture.Position());
    // The two scalings take 0.95 s against 1.2 s for the flight, so the picture has finished
    // shrinking before it arrives.
    Tweens::Sequence()
        .Append(Tweens::Scale(picture, {1.1f, 1.1f, 0.0f}, 0.45f).SetEase(Ease::InBounce))
        .Append(Tweens::Scale(picture, {0.45f, 0.45f, 0.0f}, 0.5f))
        .SetTarget(&picture);
    // A copy, so the end effect appears where the flight went even if flyOutTarget changes
    // meanwhile.
    const Vector3 target = flyOutTarget;
    Tweens::Move(picture, target, 1.2f).SetEase(Ease::InQuart).OnComplete([this, target] {
        SpawnEffect(target);
        if (iconTrail != nullptr) iconTrail->SetActive(false);
        OnHomeButtonReach();
        FinishClosing();
    });
}

// OnClose comes last: a handler can set a new target or call Show without this method undoing it.
void InfoPopupController::FinishClosing() {
    if (!(flyOutTarget == Vector3())) flyOutTarget = Vector3();
    PopupTransform(*this).GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
    OnClose();
}
