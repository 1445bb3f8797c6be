// The dress-up scene's parts on their own: the set button's price, the idle chain of the
// reactions, the hanger's raising and lowering, and the clothes gift presentation.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/activities/dressup/ClothButtons.h"
#include "game/activities/dressup/ClothesGiftAnimation.h"
#include "game/activities/dressup/DefaultClothesDisplay.h"
#include "game/activities/dressup/DressUpReactions.h"
#include "game/framework/PlayerDataManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"

namespace {

using testing_support::MemoryStore;

// Puts single dress-up parts on bare objects and checks them without loading the scene. A
// MemoryStore stands behind the player data for each test, so clothes unlocked in one are not
// owned in the next. Parts that move are advanced with Frames, and counters in their callbacks
// show how often an end is reported. The idle chain gets a fixed random source, so its order can
// be compared name by name.
class DressUpPartsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store_.emplace();
    }
    void TearDown() override {
        // The engine is reset while the store still exists, so objects that go away here do not
        // outlive the data behind them.
        engine::Engine::Instance().Initialize({});
        store_.reset();
        EngineTest::TearDown();
    }
    static std::shared_ptr<const ClothData> Part(const std::string& name, LockType lock, int price) {
        auto cloth = std::make_shared<ClothData>();
        cloth->name = name;
        // The type is fixed to Hat, and the price test unlocks its owned parts as Hat too; the two
        // must agree for a part to count as owned.
        cloth->type = ClothType::Hat;
        cloth->unlockType = lock;
        cloth->price = price;
        return cloth;
    }
    std::optional<MemoryStore> store_;
};

TEST_F(DressUpPartsTest, ASetCostsTheCoinPricesOfItsPartsNotYetOwned) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<const ClothData>> parts;
        std::vector<std::string> owned;
        bool rewardedAds;
        int price;
    };
    // In the third row the ad part's 20 is left out while ads can unlock it, leaving 5. In the
    // last row ads are off, so each missing part counts whatever its lock type: 20 + 7 + 3 = 30.
    const Case cases[] = {
        {"one of two owned", {Part("a", LockType::Coins, 10), Part("b", LockType::Coins, 15)}, {"a"}, true, 15},
        {"all owned", {Part("a", LockType::Coins, 10)}, {"a"}, true, 0},
        {"an ad part with ads counts nothing", {Part("a", LockType::Ad, 20), Part("b", LockType::Coins, 5)}, {}, true, 5},
        {"without ads every missing part counts",
         {Part("a", LockType::Ad, 20), Part("s", LockType::Special, 7), Part("u", LockType::Unlocked, 3)}, {}, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with a new store. If "a" stayed owned from the first rows, the last row
        // would come to 10 instead of 30.
        store_.emplace();
        testing_support::RewardedAdsSwitch ads(c.rewardedAds);
        for (const std::string& name : c.owned) PlayerDataManager::Instance().UnlockCloth(ClothType::Hat, name);
        auto* button = engine::GameObject::Create("Set")->AddComponent<ClothSetButton>();
        button->coinsButton = engine::GameObject::Create("Coins");
        auto set = std::make_shared<ClothSetData>();
        set->name = "outfit";
        set->setParts = c.parts;
        button->SetData(set);
        EXPECT_EQ(button->PartPrice, c.price);
        // The coin box goes with the price: it shows from 1 coin up and is hidden when nothing is
        // left to pay.
        EXPECT_EQ(button->coinsButton->ActiveSelf(), c.price >= 1);
    }
    // The take-off-all entry shows no price at all.
    auto* removeAll = engine::GameObject::Create("Set")->AddComponent<ClothSetButton>();
    removeAll->coinsButton = engine::GameObject::Create("Coins");
    auto entry = std::make_shared<ClothSetData>();
    entry->isRemoveEntry = true;
    removeAll->SetData(entry);
    EXPECT_FALSE(removeAll->coinsButton->ActiveSelf());
}

// The idle chain with a random source that always draws the lower end.
class IdleChainTest : public DressUpPartsTest {
protected:
    DressUpAnimationsController& Reactions(std::vector<IdleAnimationData> idles, std::vector<std::string> fills) {
        auto data = std::make_shared<DressUpAnimationsData>();
        data->idleAnimations = std::move(idles);
        data->idleRequiredFillAnimations = std::move(fills);
        auto* reactions = engine::GameObject::Create("Creature")->AddComponent<DressUpAnimationsController>();
        reactions->animationsData = data;
        // Always returning the lower bound takes chance out of the weighted draw, so the tests can
        // expect exact sequences.
        reactions->random = [](float min, float) { return min; };
        return *reactions;
    }
    static std::vector<std::string> Next(DressUpAnimationsController& reactions, int count) {
        std::vector<std::string> picks;
        for (int i = 0; i < count; ++i) picks.push_back(reactions.GetRandomIdleAnimation());
        return picks;
    }
};

TEST_F(IdleChainTest, WeightedIdlesAlternateWithFillsAndNeverRepeat) {
    auto& reactions = Reactions({{"A", 1.0f}, {"B", 1.0f}}, {"fill"});
    // A fill comes before each idle. The idle played last is not picked again, so with two of them
    // B and A have to take turns.
    EXPECT_EQ(Next(reactions, 6), (std::vector<std::string>{"fill", "B", "fill", "A", "fill", "B"}));
}

TEST_F(IdleChainTest, ShortIdleListsRepeatTheirOneIdleOrPlayOnlyFills) {
    auto& one = Reactions({{"A", 1.0f}}, {"fill"});
    EXPECT_EQ(Next(one, 4), (std::vector<std::string>{"fill", "A", "fill", "A"}));
    auto& none = Reactions({}, {"fill"});
    EXPECT_EQ(Next(none, 3), (std::vector<std::string>{"fill", "fill", "fill"}));
    auto& noFills = Reactions({{"A", 1.0f}, {"B", 2.0f}}, {});
    // Without fills the idles follow each other directly. B's double weight still does not let it
    // play twice in a row.
    EXPECT_EQ(Next(noFills, 3), (std::vector<std::string>{"B", "A", "B"}));
}

TEST_F(IdleChainTest, ANewReactionCancelsThePendingApprovalSound) {
    auto& reactions = Reactions({{"A", 1.0f}, {"B", 1.0f}}, {"fill"});
    auto data = std::make_shared<DressUpAnimationsData>(*reactions.animationsData);
    data->typeSpecificAnimations = {{"neutral", ClothStyleType::Neutral, {{"happy", 0.5f}}}};
    reactions.animationsData = data;
    reactions.PlayClothAnimation(ClothStyleType::Neutral);
    EXPECT_TRUE(reactions.DelayedSoundPending());
    // Only a few frames pass, so the second reaction arrives while the first one's sound is still
    // waiting.
    Frames(3);
    reactions.PlayClothAnimation(ClothStyleType::Neutral);  // restarts the wait
    EXPECT_TRUE(reactions.DelayedSoundPending());
    reactions.CancelDelayedSound();
    EXPECT_FALSE(reactions.DelayedSoundPending());
    reactions.PlayClothAnimation(ClothStyleType::Neutral);
    // With no cancel this time, the wait must run out on its own within these frames.
    Frames(60);
    EXPECT_FALSE(reactions.DelayedSoundPending());
}

TEST_F(DressUpPartsTest, TheHangerIgnoresTapsWhileMovingAndAStillStateRunsNoTween) {
    auto* hanger = engine::GameObject::Create("Hanger")->AddComponent<DefaultClothesDisplay>();
    hanger->animTime = 0.5f;
    hanger->Init(BabyTypes::strawberry, /*hasClothes*/ false, nullptr);
    EXPECT_FALSE(hanger->CanBeClicked());
    EXPECT_FALSE(hanger->IsAnimatingUpDown());
    int completions = 0;
    // The hanger is asked for the state it is already in, so no tween starts and the callback is
    // not called.
    hanger->Activate(false, [&] { ++completions; });  // already lowered
    Frames(60);
    EXPECT_EQ(completions, 0);
    hanger->Activate(true, [&] { ++completions; });
    EXPECT_TRUE(hanger->IsAnimatingUpDown());
    // Leaves ample time for the half second move; the callback must come once, and only then does
    // the hanger take clicks.
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(hanger->IsAnimatingUpDown());
    EXPECT_TRUE(hanger->CanBeClicked());
    EXPECT_FLOAT_EQ(hanger->GetTransform().Position().y, hanger->shownYPos);
}

TEST_F(DressUpPartsTest, TheGiftPresentationRevealsEachBoxOnceAndEndsOnceAfterTheFade) {
    engine::GameObject* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* gift = canvas->AddComponent<ClothesGiftAnimation>();
    gift->fade = engine::ui::CreateUiObject("Fade", &canvas->GetTransform())->AddComponent<engine::ui::Image>();
    gift->fade->SetColor(engine::Color(0, 0, 0, 0.6f));
    // Gifts, boxes and glows are parallel lists matched by index, and their two entries fit the
    // two clothes in the reward below.
    for (int i = 0; i < 2; ++i) {
        gift->gifts.push_back(engine::ui::CreateUiObject("Gift", &canvas->GetTransform())->AddComponent<engine::ui::Image>());
        gift->giftBoxes.push_back(engine::ui::CreateUiObject("Box", &canvas->GetTransform())->AddComponent<engine::ui::Button>());
        gift->giftGlows.push_back(&engine::ui::CreateUiObject("Glow", &canvas->GetTransform())->GetTransform());
    }
    int ended = 0;
    // The Ref turns false when the component is destroyed, which the raw pointer cannot tell. The
    // pointer must not be used once the presentation has ended.
    engine::Ref<ClothesGiftAnimation> alive(gift);
    gift->Init(ClothPackReward{{{ClothType::Hat, "cap_red"}, {ClothType::Glasses, "glasses_round"}}}, [&] { ++ended; });
    Frames(120);  // the fade and both boxes are in
    gift->giftBoxes[1]->onClick();
    gift->giftBoxes[1]->onClick();  // a second tap on a revealed box
    Frames(120);
    // Two boxes minus one revealed leaves 1; had the second tap counted as well, this would be 0
    // and the presentation could end too early.
    EXPECT_EQ(gift->NotMovedCounter(), 1);
    EXPECT_EQ(ended, 0);
    gift->giftBoxes[0]->onClick();
    Frames(200);
    EXPECT_EQ(ended, 1);
    // Further frames after the end would expose a callback that fires a second time.
    Frames(60);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(alive);  // gone once it ended
}

}  // namespace
