/*
 * Drives the panel controller, the in-game unit with its click handler, the tracking request and
 * the camera lookup, mostly against a fake network. A test applies a configuration, creates
 * components on scene objects, moves time on with Step or Seconds, then compares component states
 * with the network's counters. The ad layer is static and shared, so it matters whether a
 * component is enabled before or after a configuration is applied.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "sdk/ads/ATTRequest.h"
#include "sdk/ads/InGameAdUnit.h"
#include "sdk/ads/PanelAdController.h"
#include "tests/sdk/ads/AdsFixture.h"

using Wrenfield::AdData;
using Wrenfield::AdServices;
using Wrenfield::InGameAdUnit;
using Wrenfield::InGameAdUnitClickHandler;
using Wrenfield::PanelAdController;

namespace {

// Has no behaviour of its own: tests put it where a renderer or a collider is expected and read
// only whether it is still enabled.
struct Look : engine::Behaviour {};

class PanelAndInGameUnitsTest : public testing_support::AdsTest {
protected:
    std::shared_ptr<testing_support::FakeNetwork> EnableWith(const std::string& keyword, const std::string& type) {
        auto network = Register(7);
        // Cleared before Apply, so a load requested as soon as the configuration is in force
        // cannot finish by itself; tests call SetLoaded instead.
        network->loadsAtOnce = false;
        Apply(Config().Network(7).Location(keyword, {Ad(7, "k", type)}).Location("tool_unlock", {Ad(7, "v", "video")}, 2));
        return network;
    }

    // Gives the first match in unique_ads, or null. Callers dereference the result unchecked, so
    // ask only for a type the applied configuration contains.
    static std::shared_ptr<AdData> AdOfType(const std::string& type) {
        for (const auto& ad : AdServices::unique_ads) {
            if (ad->type == type) return ad;
        }
        return nullptr;
    }
};

TEST_F(PanelAndInGameUnitsTest, PanelAsksEveryFrameUntilAnAdIsLoadedThenStops) {
    auto network = EnableWith("start_panel", "panel");
    auto* panel = engine::GameObject::Create("Scene")->AddComponent<PanelAdController>();
    Seconds(1);
    EXPECT_EQ(panel->state, PanelAdController::STATE_WAITING);
    EXPECT_TRUE(network->shown.empty());

    AdOfType("panel")->SetLoaded();
    Step();
    EXPECT_EQ(panel->state, PanelAdController::STATE_SHOWING);
    ASSERT_EQ(network->shown.size(), 1u);
    EXPECT_EQ(network->shown[0]->type, "panel");
    // The show is ended and the ad loaded again before counting: with nothing loaded, the count
    // would stay at 1 even if the panel went on asking.
    network->AdCompleted(true);
    AdOfType("panel")->SetLoaded();
    Seconds(1);
    EXPECT_EQ(network->shown.size(), 1u);
}

TEST_F(PanelAndInGameUnitsTest, PanelWithoutEnabledAdsRunsTheConfigurationCheckEachFrame) {
    Register(7);
    Apply(Config()
              .Network(7)
              .Location("start_panel", {Ad(7, "p", "panel", 0, false)})
              .Location("tool_unlock", {Ad(7, "v", "video")}, 2));
    engine::GameObject::Create("Scene")->AddComponent<PanelAdController>();
    // Frames last a tenth of a second, so 0.3 gives three checks, and the one at the start makes
    // four.
    Seconds(0.3);
    EXPECT_EQ(recorder->Calls("TrackAdMisconfiguration").size(), 4u);  // at start, then 3 frames
}

TEST_F(PanelAndInGameUnitsTest, DestroyingThePanelHidesItOnlyWithAutoClose) {
    auto network = EnableWith("start_panel", "panel");
    for (bool autoClose : {false, true}) {
        auto* object = engine::GameObject::Create("Scene");
        // The component is added while its object is inactive, so autoClose and autoShow are set
        // before activation lets the panel act on them.
        object->SetActive(false);
        auto* panel = object->AddComponent<PanelAdController>();
        panel->autoClose = autoClose;
        panel->autoShow = false;
        object->SetActive(true);
        // panelHides keeps counting across both passes of the loop, so only the difference belongs
        // to this panel.
        const int before = network->panelHides;
        engine::Object::Destroy(object);
        Step();
        EXPECT_EQ(network->panelHides - before, autoClose ? 1 : 0) << autoClose;
    }
}

TEST_F(PanelAndInGameUnitsTest, UnitEnabledWhileTheLayerIsOffGetsNoAdAndIsNotAskedAgain) {
    auto network = Register(7);
    auto* unit = engine::GameObject::Create("Board")->AddComponent<InGameAdUnit>();
    EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Enabled);
    EXPECT_EQ(AdServices::GetInGameAdUnits().count(unit), 1u);
    Apply(Config().Network(7).Location("in_game", {Ad(7, "g", "in_game")}));
    // A whole second passes with an in-game ad configured, yet inGameShows stays at 0: the unit
    // asks on being enabled, not per frame. unitsAdded is counted separately, so the network can
    // know a unit without having shown anything on it.
    Seconds(1);
    EXPECT_EQ(network->inGameShows, 0);
    EXPECT_EQ(network->unitsAdded, 1);

    // Enabled anew, it asks and the network draws on it without the layer entering its showing state.
    AdOfType("in_game")->SetLoaded();
    unit->GetGameObject().SetActive(false);
    EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Disabled);
    EXPECT_TRUE(AdServices::GetInGameAdUnits().empty());
    unit->GetGameObject().SetActive(true);
    EXPECT_EQ(network->inGameShows, 1);
    EXPECT_EQ(network->unitsAdded, 2);
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);

    unit->SetShowing(network);
    EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::ShowingAd);
    EXPECT_FALSE(unit->Show());
    // Reset leaves the unit Disabled although its object is still active, which is why the next
    // SetShowing has no effect.
    unit->Reset();
    EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Disabled);
    unit->SetShowing(network);  // only an enabled unit takes a network
    EXPECT_EQ(unit->CurrentState(), InGameAdUnit::State::Disabled);
}

TEST_F(PanelAndInGameUnitsTest, UnitHidesItsPlaceholderAndClicksFollowHandleClick) {
    auto* placeholder = engine::GameObject::Create("Placeholder");
    auto* references = placeholder->AddComponent<Wrenfield::PlaceholderReferences>();
    auto* look = placeholder->AddComponent<Look>();
    references->rendererComponent = look;

    auto* object = engine::GameObject::Create("Board");
    // The parts are put together while the board is inactive, because activation is when the unit
    // hides its placeholder and the handler on the child finds the unit above it.
    object->SetActive(false);
    auto* unit = object->AddComponent<InGameAdUnit>();
    unit->SetPlaceholder(placeholder);
    auto* child = engine::GameObject::Create("Hit", &object->GetTransform());
    auto* collider = child->AddComponent<Look>();
    auto* handler = child->AddComponent<InGameAdUnitClickHandler>();
    handler->coll = collider;
    object->SetActive(true);
    EXPECT_FALSE(look->Enabled());
    ASSERT_EQ(handler->ad_unit.Get(), unit);

    int taps = 0;
    std::vector<bool> changes;
    unit->InteractEvent += [&](InGameAdUnit*) { ++taps; };
    unit->HandleClickStateChangedEvent += [&](InGameAdUnit*, bool value) { changes.push_back(value); };
    handler->OnPointerClick();
    EXPECT_EQ(taps, 1);

    unit->SetHandleClick(true);  // same value: nothing
    EXPECT_TRUE(changes.empty());
    unit->SetHandleClick(false);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(handler->Enabled());
    EXPECT_FALSE(collider->Enabled());
    handler->OnPointerClick();
    EXPECT_EQ(taps, 1);

    // Handling is switched back on first, so the refused taps below come from the interactable
    // flag alone. It stops a direct Interact as well as a click through the handler.
    unit->SetHandleClick(true);
    unit->SetInteractableUnit(false);
    handler->OnPointerClick();
    unit->Interact();
    EXPECT_EQ(taps, 1);
}

TEST_F(PanelAndInGameUnitsTest, HandlerWithoutAUnitSwitchesItselfOff) {
    auto* handler = engine::GameObject::Create("Loose")->AddComponent<InGameAdUnitClickHandler>();
    EXPECT_FALSE(handler->Enabled());
}

TEST_F(PanelAndInGameUnitsTest, TrackingRequestKeepsItsCallbacksAndNeverCallsThem) {
    int calls = 0;
    Wrenfield::ATTRequest::Request([&](const std::string&) { ++calls; });
    Wrenfield::ATTRequest::GetStatus([&](const std::string&) { ++calls; });
    EXPECT_TRUE(static_cast<bool>(Wrenfield::ATTRequest::att_request_response));
    EXPECT_TRUE(static_cast<bool>(Wrenfield::ATTRequest::att_status_response));
    Seconds(1);
    EXPECT_EQ(calls, 0);
    // Both callbacks sit in static members and hold a reference to the local counter, so they must
    // be cleared before this test returns.
    Wrenfield::ATTRequest::att_request_response = nullptr;
    Wrenfield::ATTRequest::att_status_response = nullptr;
}

}  // namespace

namespace {

TEST_F(PanelAndInGameUnitsTest, MainCameraFallsBackToTheEnginesMainCamera) {
    EXPECT_EQ(AdServices::MainCamera(), nullptr);
    auto* roomObject = engine::GameObject::Create("Main Camera");
    roomObject->SetTag("MainCamera");
    auto* room = roomObject->AddComponent<engine::Camera>();
    EXPECT_EQ(AdServices::MainCamera(), room);

    auto* own = engine::GameObject::Create("Ad camera")->AddComponent<engine::Camera>();
    AdServices::SetMainCamera(own);
    EXPECT_EQ(AdServices::MainCamera(), own);
    // DestroyImmediate takes effect without a frame, so the pointer to the ad camera must not be
    // used after this line.
    engine::Object::DestroyImmediate(&own->GetGameObject());
    EXPECT_EQ(AdServices::MainCamera(), room);  // a destroyed camera is never handed out
}

}  // namespace
