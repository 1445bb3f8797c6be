/*
 * Ties a unit's enabled life to the ad layer: enabling registers it and asks for an ad at once,
 * SetShowing moves it to ShowingAd, and disabling unregisters it and drops the service. The click
 * handler follows the unit's click setting through an event and forwards taps as InteractEvent.
 */
#include "sdk/ads/InGameAdUnit.h"

#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AdShowParameters.h"

namespace Wrenfield {

void InGameAdUnit::SetHandleClick(bool value) {
    if (handleClick == value) return;
    handleClick = value;
    HandleClickStateChangedEvent(this, value);
}

bool InGameAdUnit::Show() {
    if (internalState == State::ShowingAd) return false;
    return AdServices::ShowAd(AdLocation::KEYWORD_IN_GAME, {}, AdShowParameters{engine::Ref<InGameAdUnit>(this)});
}

void InGameAdUnit::SetShowing(const std::shared_ptr<AdService>& service) {
    if (internalState != State::Enabled) return;
    activeService = service;
    internalState = State::ShowingAd;
}

// The unit stays registered with the layer, but SetShowing refuses it until OnEnable runs again.
void InGameAdUnit::Reset() {
    activeService.reset();
    internalState = State::Disabled;
}

void InGameAdUnit::Interact() {
    if (interactableUnit) InteractEvent(this);
}

void InGameAdUnit::Awake() {
    if (!deactivatePlaceholderRendererOnAwake || !placeholder) return;
    if (auto* references = placeholder->GetComponent<PlaceholderReferences>()) {
        if (auto* renderer = references->Renderer()) renderer->SetEnabled(false);
    }
}

void InGameAdUnit::OnEnable() {
    AdServices::AddInGameAdUnit(this);
    // Must come before Show, since SetShowing ignores a unit in any other state.
    internalState = State::Enabled;
    Show();
}

void InGameAdUnit::OnDisable() {
    AdServices::RemoveInGameAdUnit(this);
    activeService.reset();
    internalState = State::Disabled;
}

void InGameAdUnitClickHandler::Awake() {
    if (!ad_unit) ad_unit = GetGameObject().GetComponentInParent<InGameAdUnit>(true);
    if (!ad_unit) {
        SetEnabled(false);
        return;
    }
    // The event reports changes only, so the current value is applied by hand first.
    ApplyHandleClick(ad_unit->HandleClick());
    ad_unit->HandleClickStateChangedEvent.Subscribe(this, [this](InGameAdUnit*, bool value) { ApplyHandleClick(value); });
}

// The subscribed lambda captures this handler, so it must not outlive it.
void InGameAdUnitClickHandler::OnDestroy() {
    if (ad_unit) ad_unit->HandleClickStateChangedEvent.UnsubscribeAll(this);
}

void InGameAdUnitClickHandler::ApplyHandleClick(bool value) {
    SetEnabled(value);
    if (coll) coll->SetEnabled(value);
}

void InGameAdUnitClickHandler::OnPointerClick() {
    if (!Enabled() || !ad_unit || !ad_unit->InteractableUnit()) return;
    ad_unit->InteractEvent(ad_unit.Get());
}

}  // namespace Wrenfield
