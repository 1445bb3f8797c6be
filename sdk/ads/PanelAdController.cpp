/*
 * Asks the ad layer for a panel ad every frame while waiting, and stops once one has been
 * requested or Hide is called.
 */
#include "sdk/ads/PanelAdController.h"

#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;

void PanelAdController::Start() {
    // An earlier call to Show has already moved the state on, and then this first request is
    // skipped.
    if (autoShow && state == STATE_DISABLED) {
        state = STATE_WAITING;
        Show();
    }
    printLogs = SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::Brisko);
}

void PanelAdController::Update() {
    if (state == STATE_WAITING) Show();
}

void PanelAdController::Show() {
    if (printLogs) WrenLogger::Log("PanelAdController.Show");
    if (state == STATE_SHOWING) return;
    if (AdServices::CanShowAd(AdLocation::KEYWORD_START_PANEL)) {
        AdServices::ShowAd(AdLocation::KEYWORD_START_PANEL);
        state = STATE_SHOWING;
    } else {
        // Update retries from this state, even when autoShow is off and Show was called by hand.
        state = STATE_WAITING;
    }
}

void PanelAdController::Hide() {
    if (printLogs) WrenLogger::Log("PanelAdController.Hide");
    AdServices::HidePanelAd(animationOnClose);
    // Going back to waiting instead would make Update bring the panel up again.
    state = STATE_DISABLED;
}

void PanelAdController::OnDestroy() {
    if (autoClose) Hide();
}

}  // namespace Wrenfield
