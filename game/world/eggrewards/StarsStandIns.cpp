/*
 * Implements the locked egg, with its prefab, and the progress bar that shows a count. The egg is
 * dressed by its setters after instantiation and reports touches through OnTouched. The bar keeps
 * shown_ as the wanted state while tweens on its own transform animate the change, so Show,
 * ChangeStars and Hide each kill the running tween before starting theirs.
 */
#include "game/world/eggrewards/StarsStandIns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/sound/SoundController.h"

using engine::Tweens;

// --- the locked egg -------------------------------------------------------------------------

void LockedEggController::SetAnimalType(BabyTypes kind) {
    // Stored before the skeleton check, so the kind is kept even when there is no valid skeleton
    // to dress.
    kind_ = kind;
    engine::SkeletonAnimation* spine = eggSpine.Get();
    if (spine == nullptr || !spine->IsValid()) return;
    const std::string skin = std::string(EnumName(kind)) + " egg";
    if (!spine->GetSkeleton()->SetSkin(skin)) engine::Log::Error("LockedEggController: no skin \"" + skin + "\"");
    // Changing the skin alone can leave slots with their old attachments; resetting them to the
    // setup pose makes them take those of the new skin.
    spine->GetSkeleton()->SetSlotsToSetupPose();
}

void LockedEggController::SetLockIcon(const engine::PlaceholderLook& look, float scale) {
    if (engine::SpriteRenderer* icon = lockIcon.Get()) {
        icon->SetLook(look);
        icon->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

void LockedEggController::SetStars(int value) {
    stars_ = value;
    if (engine::SpriteRenderer* label = starLabel.Get()) {
        // Works on a copy of the current look, so only the text changes and the shape, size and
        // colour set by the prefab stay.
        engine::PlaceholderLook look = label->Look();
        look.label.text = std::to_string(value);
        label->SetLook(look);
    }
}

void LockedEggController::ShowAppearEffects() {
    appearShown_ = true;
    if (engine::GameObject* effect = appearEffect.Get()) effect->SetActive(true);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear);
}

// The touch data is dropped; subscribers learn only that the egg was touched, which is why the
// room's handler carries the kind itself.
void LockedEggController::OnTouch(const std::shared_ptr<WrenTouch>&) { OnTouched.Invoke(); }

void LockedEggController::RegisterPrefab() {
    if (engine::Prefabs::Has(PREFAB)) return;
    engine::Prefabs::Register(PREFAB, [](engine::GameObject& root) {
        auto* egg = root.AddComponent<LockedEggController>();
        engine::GameObject* spineObject = engine::GameObject::Create("Egg", &root.GetTransform());
        auto* spine = spineObject->AddComponent<engine::SkeletonAnimation>();
        spine->SetSkeletonDataAsset("skeletons/creature_egg");
        egg->eggSpine = spine;
        // A grey veil over the egg says it cannot hatch yet.
        engine::GameObject* veil = engine::GameObject::Create("Veil", &root.GetTransform());
        veil->GetTransform().SetLocalPosition({0.0f, 0.75f, -0.05f});
        engine::PlaceholderLook veilLook;
        veilLook.shape = engine::Shape::Ellipse;
        veilLook.size = {1.2f, 1.5f};
        veilLook.color = engine::Color(0.35f, 0.35f, 0.4f, 0.45f);
        veil->AddComponent<engine::SpriteRenderer>()->SetLook(veilLook);
        engine::GameObject* label = engine::GameObject::Create("StarLabel", &root.GetTransform());
        label->GetTransform().SetLocalPosition({0.0f, 2.0f, -0.1f});
        engine::PlaceholderLook labelLook;
        labelLook.shape = engine::Shape::Ellipse;
        labelLook.size = {0.7f, 0.7f};
        // White is the fallback if the colour text cannot be parsed.
        labelLook.color = engine::Color::FromHtml("#FFF59D").value_or(engine::Color::White());
        labelLook.label.size = 0.4f;
        labelLook.label.bold = true;
        label->AddComponent<engine::SpriteRenderer>()->SetLook(labelLook);
        egg->starLabel = label->GetComponent<engine::SpriteRenderer>();
        engine::GameObject* lock = engine::GameObject::Create("LockIcon", &root.GetTransform());
        lock->GetTransform().SetLocalPosition({0.0f, 0.7f, -0.12f});
        egg->lockIcon = lock->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* effect = engine::GameObject::Create("AppearEffect", &root.GetTransform());
        // Stays off until ShowAppearEffects, so an egg that has appeared before comes back without
        // the effect.
        effect->SetActive(false);
        egg->appearEffect = effect;
        auto* area = root.AddComponent<engine::CircleCollider2D>();
        area->SetRadius(0.8f);
        // Centred on the veil: with radius 0.8 the touch area spans y from -0.05 to 1.55, just
        // past the veil's 0 to 1.5.
        area->SetOffset({0.0f, 0.75f});
        root.AddComponent<Collideable>()->touchable = egg;
    });
}

// --- the bar ----------------------------------------------------------------------------------

void StarsBar::Awake() { GetGameObject().SetActive(shown_); }

void StarsBar::WriteCount(int value) {
    shownCount_ = value;
    if (engine::ui::Text* label = count.Get()) label->SetText(std::to_string(value));
}

void StarsBar::Show(int value, BabyTypes kind) {
    LockedAnimal = kind;
    WriteCount(value);
    // Set before the object is activated, because Awake switches the object to whatever shown_
    // says.
    shown_ = true;
    GetGameObject().SetActive(true);
    // A Hide still shrinking the bar would otherwise reach its end and switch the object off
    // again.
    Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
    Tweens::Scale(GetTransform(), 1.0f, 0.5f);
}

engine::Tween StarsBar::ChangeStars(int value) {
    Tweens::Kill(GetTransform());
    // Killing a tween can leave the scale part way, and the pulse returns to where it began, so it
    // must start from 1.
    GetTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    WriteCount(value);
    // Two loops of 0.25 seconds go up to 1.2 and back, half a second in all; the tween is returned
    // so the caller can wait for its end.
    return Tweens::Scale(GetTransform(), 1.2f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
}

void StarsBar::Flash() {
    // A flash never interrupts another tween, and flashes_ counts only those that start. Four
    // loops make two pulses in one second.
    if (!shown_ || Tweens::IsTweening(GetTransform())) return;
    ++flashes_;
    Tweens::Scale(GetTransform(), 1.2f, 0.25f).SetLoops(4, engine::LoopType::Yoyo);
}

void StarsBar::Hide() {
    // Cleared at once, so Flash ignores the bar during the half second before the object is
    // switched off.
    shown_ = false;
    Tweens::Kill(GetTransform());
    engine::Ref<engine::GameObject> self = &GetGameObject();
    Tweens::Scale(GetTransform(), 0.0f, 0.5f).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

void StarsBar::SetIcon(const engine::PlaceholderLook& look) {
    if (engine::ui::Image* image = icon.Get()) image->SetLook(look);
}
