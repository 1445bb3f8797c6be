/*
 * Checks popups from opening to closing: sounds, animation, the dark overlay behind them, button
 * handling and the order of the manager's events. The fixture builds a sound service, a canvas
 * with the overlay and the popups, and a manager whose events are written to a list, so order can
 * be compared as well as number. Sounds are read from the audio renderer's voices by clip name.
 * The last test covers PopupBase, which runs its own state machine without the manager. Frames
 * last 0.1 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/popups/PopupBase.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/Fade.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

// A minimal draggable object that records the argument of each OnDragEnd, so a test can see
// whether a drag ended and whether it was meant to act on its target.
class Agent : public engine::Behaviour, public IDragableAgent {
public:
    std::shared_ptr<WrenTouch> touch() const override { return touch_; }
    void setTouch(std::shared_ptr<WrenTouch> touch) override { touch_ = std::move(touch); }
    // The interface method is const but returns a mutable transform, hence the cast.
    engine::Transform* AgentTransform() const override { return &const_cast<Agent*>(this)->GetTransform(); }
    void SetAgentTransform(engine::Transform*) override {}
    void OnDragEnd(bool actOnTarget) override { ends.push_back(actOnTarget); }
    bool HasHoverFeedback() const override { return false; }

    std::vector<bool> ends;

private:
    std::shared_ptr<WrenTouch> touch_;
};

// Counts the virtual button handler and then forwards to the base, so the normal behaviour still
// runs.
class CountingPopup : public PopupController {
public:
    void OnButtonClick() override {
        ++buttonClicks;
        PopupController::OnButtonClick();
    }
    int buttonClicks = 0;
};

// A scene with the sound service, a canvas holding the overlay and three popups, and
// their manager.
class PopupsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto ui = std::make_shared<UISoundListData>();
        for (UISounds kind : {UISounds::ButtonClick, UISounds::PopupShow, UISounds::PopupHide}) {
            UISound entry;
            entry.type = kind;
            // The clip is named after its enum value; that name is what Played() returns and the
            // tests compare with.
            entry.clips = {engine::AudioClip::Create(EnumName(kind), 0.3f)};
            ui->soundList.push_back(entry);
        }
        // The lambda holds its own shared pointer to the list, so the data outlives SetUp for as
        // long as the prefab is registered.
        engine::Prefabs::Register("PopupTestSounds", [ui](engine::GameObject& root) {
            root.AddComponent<SoundController>()->uiSoundsList = ui;
        });
        engine::Prefabs::Instantiate("PopupTestSounds");

        canvas = engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        // The overlay is created before the popups and is therefore the first child of the canvas.
        // It has to be moved to end up directly behind a popup that is not the next one.
        engine::GameObject* overlay = engine::ui::CreateUiObject("Fade", &canvas->GetTransform());
        fade = overlay->AddComponent<Fade>();
        fade->bg = overlay->AddComponent<engine::ui::Image>();

        shop = Make<CountingPopup>("Shop", Popups::Shop);
        games = Make<CountingPopup>("Games", Popups::Games);
        privacy = Make<CountingPopup>("Privacy", Popups::PrivacyPolicy);
        coins = Make<CountingPopup>("Coins", Popups::WatchAdGetCoins);
        manager = engine::GameObject::Create("Popups")->AddComponent<PopupsManager>();
        manager->popups = {{"shop", Popups::Shop, shop}, {"games", Popups::Games, games},
                           {"privacy", Popups::PrivacyPolicy, privacy}, {"coins", Popups::WatchAdGetCoins, coins}};
        // Init runs once the list is filled, and the recorders are attached after it, so events
        // holds only what a test triggers.
        manager->Init();
        manager->OnShow += [this] { events.push_back("show"); };
        manager->OnHide += [this] { events.push_back("hide"); };
    }

    template <typename T>
    T* Make(const char* name, Popups type) {
        engine::GameObject* object = engine::ui::CreateUiObject(name, &canvas->GetTransform());
        // Deactivated before the component is added, so the popup first becomes active when a test
        // shows it.
        object->SetActive(false);
        auto* popup = object->AddComponent<T>();
        popup->popupType = type;
        return popup;
    }

    static bool Open(const PopupController* popup) { return popup->GetGameObject().ActiveSelf(); }

    // The clips started on the shared one-shot source so far, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& voice : engine::AudioSystem::Renderer().Voices()) names.push_back(voice.clip->Name());
        return names;
    }

    engine::GameObject* canvas = nullptr;
    Fade* fade = nullptr;
    CountingPopup* shop = nullptr;
    CountingPopup* games = nullptr;
    CountingPopup* privacy = nullptr;
    CountingPopup* coins = nullptr;
    PopupsManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(PopupsTest, AnOpeningPopupSoundsEndsDragsAndGrowsWithTheOverlayBehindIt) {
    engine::GameObject::Create("Input")->AddComponent<InputManager>();
    auto* agent = engine::GameObject::Create("Bibble")->AddComponent<Agent>();
    // Leaves a drag in progress, which the opening popup must end with false, that is, without
    // acting on the target.
    InputManager::BeginDraggingAgent(*agent);

    ASSERT_EQ(manager->ShowPopup(Popups::Games), games);
    EXPECT_EQ(Played(), std::vector<std::string>{"PopupShow"});
    EXPECT_EQ(agent->ends, std::vector<bool>{false});
    // The scale is zero as soon as ShowPopup returns, before any frame, so the popup is never seen
    // at full size first.
    EXPECT_EQ(games->GetTransform().LocalScale(), Vector3(0, 0, 0));
    EXPECT_EQ(fade->bg->GetTransform().Parent(), &canvas->GetTransform());
    // Canvas children are drawn in sibling order, so an index one below the popup puts the overlay
    // over everything else but behind the popup itself.
    EXPECT_EQ(fade->bg->GetTransform().GetSiblingIndex() + 1, games->GetTransform().GetSiblingIndex());
    EXPECT_TRUE(fade->toBlack);
    EXPECT_TRUE(manager->IsBlocking());

    // One frame is 0.1 s, so the scale is sin(π/2 × 1/3) = 0.5. Two more frames complete the 0.3 s
    // and give exactly 1.
    Frame();  // a third of 0.3 s on an ease-out sine
    EXPECT_NEAR(games->GetTransform().LocalScale().x, std::sin(3.14159265f / 6.0f), 1e-3f);
    Frames(2);
    EXPECT_EQ(games->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(PopupsTest, APopupThatDoesNotAnimateOpensAtItsScaleWithoutTheOverlay) {
    games->animateIn = false;
    // A scale other than 1 shows that opening leaves it alone instead of setting it to zero or
    // one.
    games->GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
    manager->ShowPopup(Popups::Games);
    EXPECT_EQ(games->GetTransform().LocalScale(), Vector3(0.8f, 0.8f, 1.0f));
    EXPECT_FALSE(fade->toBlack);
}

TEST_F(PopupsTest, SwitchingHidesTheFirstBeforeShowingTheSecondAndReshowingKeepsItOpen) {
    manager->ShowPopup(Popups::Shop);
    // The hide event of the first popup comes before the show event of the second, so listeners
    // never see two open popups reported at once.
    manager->ShowPopup(Popups::Games);
    EXPECT_FALSE(Open(shop));
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", "show"}));

    events.clear();
    const std::size_t sounds = Played().size();
    // Showing the popup that is already open raises OnShow again but does not close and reopen it:
    // there is no hide event and no further sound.
    EXPECT_EQ(manager->ShowPopup(Popups::Games), games);
    EXPECT_EQ(events, std::vector<std::string>{"show"});
    EXPECT_EQ(Played().size(), sounds);  // no second enable step
}

TEST_F(PopupsTest, WithPopupsRefusedOnlyTheCoinOfferShowsAndClosesTheOthers) {
    manager->ShowPopup(Popups::Shop);
    manager->CanShowPopup = false;
    // A refused popup changes nothing: the call returns null and the shop stays open and active.
    // Only the coin offer below replaces it.
    EXPECT_EQ(manager->ShowPopup(Popups::Games), nullptr);
    EXPECT_TRUE(Open(shop));
    EXPECT_EQ(manager->activePopup, shop);
    EXPECT_EQ(manager->ShowPopup(Popups::WatchAdGetCoins), coins);
    EXPECT_FALSE(Open(shop));
    EXPECT_TRUE(Open(coins));
}

TEST_F(PopupsTest, ClosingSoundsHideThenClickClearsTheOverlayAndIsRemembered) {
    // With no popup open, closing does nothing: no event is raised and no last popup is stored.
    manager->CloseActivePopup();
    EXPECT_EQ(manager->LastShownPopup(), nullptr);
    EXPECT_TRUE(events.empty());

    manager->ShowPopup(Popups::Shop);
    manager->CloseActivePopup();
    // Closing adds the hide sound and then the click, in that order.
    EXPECT_EQ(Played(), (std::vector<std::string>{"PopupShow", "PopupHide", "ButtonClick"}));
    EXPECT_FALSE(fade->toBlack);
    EXPECT_FALSE(Open(shop));
    EXPECT_EQ(manager->LastShownPopup(), shop);
    EXPECT_EQ(manager->activePopup, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));

    manager->ShowPopup(Popups::Games);
    // Only four sounds exist afterwards: three from the shop's opening and closing and one from
    // opening the games popup. HideAll adds none.
    manager->HideAll();  // silently
    EXPECT_FALSE(Open(games));
    EXPECT_EQ(Played().size(), 4u);
}

TEST_F(PopupsTest, TheMainButtonClosesAPrivacyPopupAndReportsAnyOther) {
    int reported = 0;
    shop->OnPopupButtonClick += [&] { ++reported; };
    manager->ShowPopup(Popups::Shop);
    // On an ordinary popup the button only notifies its listeners; closing is left to them, so the
    // popup stays open.
    shop->ButtonPress();
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(Open(shop));

    manager->ShowPopup(Popups::PrivacyPolicy);
    // A privacy popup is closed by the button without reaching OnButtonClick, so the count stays
    // 0. The sounds are the click of the press, followed by the hide and click of the closing.
    privacy->ButtonPress();
    EXPECT_EQ(privacy->buttonClicks, 0);
    EXPECT_FALSE(Open(privacy));
    const auto played = Played();
    EXPECT_EQ(std::vector<std::string>(played.end() - 3, played.end()),
              (std::vector<std::string>{"ButtonClick", "PopupHide", "ButtonClick"}));
}

TEST_F(PopupsTest, ResultsFillOnlyTheLabelsThatExistAndUnknownKindsAreLogged) {
    shop->score = engine::ui::CreateUiObject("Score", &shop->GetTransform())->AddComponent<engine::ui::Text>();
    shop->coinsCollected = engine::ui::CreateUiObject("Coins", &shop->GetTransform())->AddComponent<engine::ui::Text>();
    // There is no label for the high score here, so that value must be skipped without touching a
    // null pointer, while the two existing labels are filled.
    shop->InitPopupData({.score = 120, .highscore = 300, .coinsCollected = 7, .skinName = "strawberry"});
    EXPECT_EQ(shop->score->GetText(), "120");
    EXPECT_EQ(shop->coinsCollected->GetText(), "7");

    engine::LogCapture log{engine::LogCapture::Quiet};
    // Win is not in the manager's list: the lookup returns null and logs an error that names the
    // kind.
    EXPECT_EQ(manager->GetPopup(Popups::Win), nullptr);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "Win"));
    EXPECT_EQ(manager->GetPopup(Popups::Shop), shop);
}

TEST_F(PopupsTest, APopupBaseSpringsOpenAndClosesAtTheNextFrame) {
    auto* still = engine::GameObject::Create("Still")->AddComponent<PopupBase>();
    // An inactive default state only means that nothing animates: the object stays active and its
    // scale is left alone.
    still->defaultState = PopupState::Inactive;
    still->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* opening = engine::GameObject::Create("Opening")->AddComponent<PopupBase>();
    opening->defaultState = PopupState::BeginShow;
    Frame();
    EXPECT_EQ(still->state, PopupState::Inactive);
    EXPECT_EQ(still->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(still->GetGameObject().ActiveSelf());

    // After one frame the spring is between 0 and 1. It is still in BeginShow after three more, so
    // the later check allows 6 s for it to settle and compares with a tolerance.
    const float first = opening->scale;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    Frames(3);
    EXPECT_GT(opening->scale, first);
    EXPECT_EQ(opening->state, PopupState::BeginShow);
    Frames(60);
    EXPECT_NEAR(opening->GetTransform().LocalScale().x, 1.0f, 1e-3f);

    // Hide only requests the change; the state and the object are switched off when the next frame
    // runs.
    opening->Hide();
    Frame();
    EXPECT_EQ(opening->state, PopupState::Inactive);
    EXPECT_FALSE(opening->GetGameObject().ActiveSelf());
}

}  // namespace
