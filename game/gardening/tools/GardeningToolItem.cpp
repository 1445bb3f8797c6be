/*
 * Shows one tool in the tray and handles its taps and drags. Refresh builds the picture and trail
 * from the tool's data, while canUse and the stock decide whether a tap buys the tool, offers it
 * for use or does nothing. Touches arrive at GardeningToolItemObject, which applies the tutorial's
 * limits and passes them on to the tool. A drag runs from OnDragStart to OnDragEnd, which records
 * the drop point before the base class finishes the drag.
 */
#include "game/gardening/tools/GardeningToolItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/framework/gardening/GardeningTutorialController.h"

namespace Gardening::Tools {

using engine::Vector3;
using Tutorial = GardeningTutorialController;

namespace {
void Show(engine::GameObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}
}  // namespace

// The kind is part of the key, so each kind keeps its own stock. Without data the suffix alone is
// returned.
std::string GardeningToolItem::SavedDataKey() const {
    return Data() ? EnumName(Data()->toolType) + SAVED_DATA_SUFFIX : std::string(SAVED_DATA_SUFFIX);
}

void GardeningToolItem::Initialize(DataPtr itemData, Tray* tray, const Vector3& position, engine::Transform* dragParent) {
    Base::Initialize(std::move(itemData), tray, position, dragParent);
    // This is just the general permission; OnDragStart still checks canUse, the lock and the tray
    // for each drag.
    canBeDragged = true;
}

void GardeningToolItem::Refresh(DataPtr itemData, const Vector3& position) {
    Base::Refresh(std::move(itemData), position);
    const GardeningToolData* tool = Data().get();
    // Compares addresses, not contents. Refreshing with the same data object stops here, so the
    // running animation and the trail are not rebuilt; a different object with equal values does
    // rebuild them.
    if (tool == nullptr || tool == shownData) return;
    shownData = tool;
    GetGameObject().SetName("Tool_" + EnumName(tool->toolType));
    MakeTrail(*tool);
    // A tool with a skeleton shows it, looping its animation; any other its picture.
    const bool skeletal = !tool->skeleton.empty() && spineObj != nullptr;
    engine::Transform* shown = nullptr;
    if (spineObj != nullptr) spineObj->GetGameObject().SetActive(skeletal);  // woken before it is set up
    if (skeletal) {
        spineObj->SetSkeletonDataAsset(tool->skeleton);
        spineObj->Initialize(true);
        // The animation state is touched only after Initialize has left a valid skeleton. An empty
        // name sets no animation.
        if (spineObj->IsValid() && !tool->anim.empty()) spineObj->GetAnimationState()->SetAnimation(0, tool->anim, true);
        shown = &spineObj->GetTransform();
    } else if (image != nullptr) {
        shown = &image->GetTransform();
    }
    if (image != nullptr) {
        // Under a skeleton the picture stays as a clear area of the tool's size.
        engine::PlaceholderLook look = tool->toolSprite;
        if (skeletal) {
            look = engine::PlaceholderLook();
            look.color = engine::Color::Clear();
            look.size = tool->toolSprite.size;
        }
        image->SetLook(look);
    }
    if (shown != nullptr && tool->flipVisuals) {
        Vector3 scale = shown->LocalScale();
        // Flips a positive x only, so a repeated refresh cannot undo the mirroring: 1 becomes -1,
        // and -1 stays -1.
        if (scale.x > 0.0f) scale.x = -scale.x;
        shown->SetLocalScale(scale);
    }
}

// The trail a dragged tool leaves: made once per tool data, at its offset on the tool, and
// left stopped until a drag.
void GardeningToolItem::MakeTrail(const GardeningToolData& tool) {
    if (moveParticles != nullptr) {
        // The old trail goes before the template is checked, so a tool without a trail does not
        // keep the one made for earlier data.
        engine::Object::Destroy(&moveParticles->GetGameObject());
        moveParticles = nullptr;
    }
    if (!tool.moveParticlesTemplate) return;
    const GardeningToolData::MoveParticles& trail = *tool.moveParticlesTemplate;
    engine::GameObject* go = engine::GameObject::Create("MoveParticles", &GetTransform());
    go->GetTransform().SetLocalPosition(tool.particlesOffset);
    moveParticles = go->AddComponent<engine::ParticleSystem>();
    auto& main = moveParticles->Main();
    main.loop = true;
    main.playOnAwake = false;
    main.startLifetime = trail.lifetime;
    main.startSpeed = trail.speed;
    main.startSize = trail.size;
    main.simulationSpace = engine::ParticleSimulationSpace::World;  // the trail stays where it was left
    moveParticles->Emission().rateOverTime = trail.rate;
    moveParticles->Shape().radius = 0.15f;
    moveParticles->ParticleLook() = trail.look;
    moveParticles->SizeOverLifetime().enabled = true;
    moveParticles->SizeOverLifetime().startScale = 1.0f;
    moveParticles->SizeOverLifetime().endScale = 0.2f;
    // One below the picture, so that the trail is drawn behind the tool.
    if (image != nullptr) moveParticles->SetSortingOrder(image->SortingOrder() - 1);
    moveParticles->Stop();
}

bool GardeningToolItem::CoinButtonShowing() const { return coinsBuyButton != nullptr && coinsBuyButton->ActiveSelf(); }

// A showing coin button hides both the check mark and the stock. Otherwise canUse picks between
// them, so they are not switched on together: a counted tool with 3 in stock shows its amount
// while usable and the check mark when not. A usable tool with 0 in stock, or one whose lock type
// is Unlocked, shows neither.
void GardeningToolItem::ShowCheckOrAmount() {
    if (CoinButtonShowing()) {
        Show(checkMark, false);
        if (amountText != nullptr) amountText->GetGameObject().SetActive(false);
        return;
    }
    Show(checkMark, !canUse);
    const bool counted = Data() && Data()->LockType() != LockType::Unlocked;
    if (amountText != nullptr) amountText->GetGameObject().SetActive(canUse && counted && amount > 0);
}

void GardeningToolItem::SetCanUse(bool value) {
    canUse = value;
    ShowCheckOrAmount();
}

void GardeningToolItem::RefreshLockBox() {
    // The base call goes first so that ShowCheckOrAmount sees the coin button as the base leaves
    // it.
    Base::RefreshLockBox();
    ShowCheckOrAmount();
}

void GardeningToolItem::TryBuy() {
    if (!Data()) return;
    // canUse is not tested on this path, so a tool that is out of stock can be bought even if the
    // plant under the bubble cannot take it.
    if (amount < 1) {
        Base::TryBuy();
        ShowCheckOrAmount();
        return;
    }
    if (canUse) OnAvailableToolItemClicked.Invoke(*this);
}

// Goes straight to the base class, so the stock changes without raising OnToolBought.
void GardeningToolItem::AddAmountSilent(int n) { Base::AddAmount(n); }

void GardeningToolItem::AddAmount(int n) {
    AddAmountSilent(n);
    // One event for each call, not for each unit: adding 3 raises it once, and adding 0 or a
    // negative number does not raise it.
    if (n >= 1) OnToolBought.Invoke(*this);
}

void GardeningToolItem::TiltTo(float degrees) {
    engine::Tweens::LocalRotate(GetTransform(), {0.0f, 0.0f, degrees}, TILT_TIME).SetEase(engine::Ease::OutExpo);
}

void GardeningToolItem::AnimateUse() {
    Base::AnimateUse();
    TiltTo(0.0f);
}

void GardeningToolItem::AnimateMoveBack() {
    Base::AnimateMoveBack();
    // Undoes the growth from OnDragStart.
    engine::Tweens::Scale(GetTransform(), defaultScale, GRAB_SCALE_TIME).SetEase(engine::Ease::OutBack);
    TiltTo(0.0f);
}

void GardeningToolItem::OnDragStart(engine::ui::PointerEventData* eventData) {
    const Tray* tray = Manager();
    // Refuses a tool the plant cannot take, a locked one, and a second tool while the tray already
    // has one out. This comes before the glow and trail are touched, so a refused drag leaves them
    // alone.
    if (!canUse || IsInactive() || (tray != nullptr && tray->CurrentDraggedItem() != nullptr)) return;
    if (glowSprite != nullptr) glowSprite->SetActive(false);
    if (moveParticles != nullptr) moveParticles->Play();
    Base::OnDragStart(eventData);  // also ends the tool's running tweens
    // This tween and the tilt must start after the base call, which would end them. With the
    // default values the tool grows from 1.0 to 1.0 * 1.2 = 1.2.
    engine::Tweens::Scale(GetTransform(), defaultScale * draggingScale, GRAB_SCALE_TIME).SetEase(engine::Ease::OutSine);
    if (Data()) TiltTo(Data()->draggingTilt);
}

void GardeningToolItem::OnDragEnd(engine::ui::PointerEventData* eventData) {
    // The receiver forwards the end of a drag even when OnDragStart refused it; this check drops
    // such an end.
    if (!isBeingDragged) return;
    if (glowSprite != nullptr) glowSprite->SetActive(true);
    // What the trail has thrown out fades on its own.
    if (moveParticles != nullptr) moveParticles->Stop();
    // Stored before the base call, so that a listener told of the drag's end there reads this drop
    // and not the previous one.
    dropPoint = GetTransform().Position();
    Base::OnDragEnd(eventData);
}

// --- the touch receiver --------------------------------------------------------------------

void GardeningToolItemObject::Click() {
    if (toolItem == nullptr) return;
    if (!Tutorial::IsTutorialFinished()) {
        // Both conditions must hold for a tutorial tap to count: the step is Tool and this is the
        // watering can. Any other tap returns without changing the tutorial's state.
        if (Tutorial::CurrentTutorialStep() != ClickableObject::GardeningClickableObjectType::Tool ||
            toolItem->Type() != ToolType::WateringCan) {
            return;
        }
        Tutorial::SetIsToolUsed(true);
        // The step moves on before the tap is handled, so whatever reacts to the tool's use
        // already finds the tutorial at Plant. A further tap at that step is ignored by the check
        // above.
        Tutorial::SetTutorialStep(ClickableObject::GardeningClickableObjectType::Plant);
    }
    HandleObjectClick();
}

void GardeningToolItemObject::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    if (toolItem != nullptr) toolItem->TryBuy();
}

void GardeningToolItemObject::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (toolItem == nullptr || !Tutorial::IsTutorialFinished()) return;
    // Remembers that this drag was let through. One begun during the tutorial stays ignored to its
    // end, even if the tutorial finishes meanwhile.
    dragging = true;
    toolItem->OnDragStart(&e);
}

void GardeningToolItemObject::OnDrag(engine::ui::PointerEventData& e) {
    if (toolItem == nullptr || !dragging) return;
    toolItem->OnDrag(&e);
}

void GardeningToolItemObject::OnEndDrag(engine::ui::PointerEventData& e) {
    // The tutorial is not checked again here, because a drag that was allowed to begin must also
    // be able to end.
    if (toolItem == nullptr || !dragging) return;
    dragging = false;
    toolItem->OnDragEnd(&e);
}

}  // namespace Gardening::Tools
