// The bath water's gradients, the bomb drop-in and wash, and the face shampoo layer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/bath/effects/BathFacePaintController.h"
#include "game/activities/bath/water/BathtubColorController.h"
#include "game/framework/backgrounds/GradientComponentManager.h"
#include "game/activities/bath/BathItem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogLines.h"

namespace {

using namespace Activity::Bathtub;

// Puts the same colour at both ends, so Evaluate gives that colour at any position and a test can
// compare it with a plain colour whichever point it samples.
engine::Gradient Plain(engine::Color color, float alpha = 1.0f) {
    engine::Gradient g;
    g.SetKeys({{color, 0.0f}, {color, 1.0f}}, {{alpha, 0.0f}});
    return g;
}

class BathWaterTest : public testing_support::EngineTest {
protected:
    // Builds a layer that draws through a sprite renderer on its own object. The white gradient is
    // written straight to the field, which does not count as a SetGradient: LerpGradient still
    // refuses such a layer.
    GradientComponentManager* Layer(const char* name) {
        auto* go = engine::GameObject::Create(name);
        auto* layer = go->AddComponent<GradientComponentManager>();
        layer->mat = go->AddComponent<engine::SpriteRenderer>();
        layer->gradient = Plain(engine::Color::White());
        return layer;
    }
};

// Tells apart the three places a colour shows: the target, which changes as soon as a transition
// is accepted, the gradient field, which holds the target at the end, and the drawn colour,
// compared with a tolerance.
TEST_F(BathWaterTest, ATransitionIsIgnoredWhileOneRunsUnlessForcedAndEndsOnItsTarget) {
    GradientComponentManager* water = Layer("Water");
    const engine::Color red = engine::Color::Red(), blue = engine::Color::Blue();
    water->SetGradient(Plain(red), 0.5f, false);
    // Three frames are far less than the half second of the transition, so red is still on its way
    // when blue is asked for.
    Frames(3);
    water->SetGradient(Plain(blue), 0.5f, false);  // ignored
    EXPECT_EQ(water->TargetGradient().Evaluate(0.0f), red);
    water->SetGradient(Plain(blue), 0.5f, true);
    EXPECT_TRUE(water->AnimationRunning());
    Frames(40);
    EXPECT_FALSE(water->AnimationRunning());
    EXPECT_EQ(water->gradient.Evaluate(0.5f), blue);
    EXPECT_NEAR(water->DrawnColor(0.0f).b, 1.0f, 0.02f);
    EXPECT_NEAR(water->DrawnColor(0.0f).r, 0.0f, 0.02f);
}

// The refusals are checked in the order a layer meets them: nothing set up yet, a transition
// running, then a bad step. The valid step comes last, when none of these applies.
TEST_F(BathWaterTest, LerpingStepsTwoPercentAndIsRefusedDuringATransitionOrWithABadStep) {
    testing_support::LogLines log;
    GradientComponentManager* water = Layer("Water");
    water->LerpGradient(Plain(engine::Color::Black()), 0.02f);
    EXPECT_TRUE(log.Has("no gradient set up yet"));
    water->SetGradient(Plain(engine::Color::White()), 0.1f, true);
    water->LerpGradient(Plain(engine::Color::Black()), 0.02f);
    EXPECT_TRUE(log.Has("Transition already in progress. Cannot perform lerping."));
    // Lets the 0.1 s transition finish; otherwise the bad steps below would be refused for the
    // running transition and log the wrong message.
    Frames(20);
    for (float bad : {0.0f, 1.0f, -0.5f}) {
        // A fresh log for every value, so that the message of an earlier bad step cannot satisfy
        // the check of a later one.
        testing_support::LogLines badStep;
        water->LerpGradient(Plain(engine::Color::Black()), bad);
        EXPECT_TRUE(badStep.Has("Step value must be between 0 and 1 exclusive.")) << bad;
    }
    // Black has red 0, so a step of 0.02 leaves 98 percent of the red there was: 1.0 becomes 0.98.
    const float before = water->DrawnColor(0.0f).r;
    water->LerpGradient(Plain(engine::Color::Black()), 0.02f);
    EXPECT_NEAR(water->DrawnColor(0.0f).r, before * 0.98f, 1e-5f);
}

// A water controller with a back and a front layer, both white, and a colour table that knows
// purple alone. Any other paint therefore stands for a bomb without a colour.
class BathBombTest : public BathWaterTest {
protected:
    void SetUp() override {
        BathWaterTest::SetUp();
        auto* go = engine::GameObject::Create("Colors");
        colors = go->AddComponent<BathtubColorController>();
        colors->backgroundGradient = Layer("Back");
        colors->foregroundGradient = Layer("Front");
        colors->bathtubColorDatabase.defaultWaterColor = Plain(engine::Color::White());
        colors->bathtubColorDatabase.bathtubColorEntries.push_back({WaterPaintType::Purple, Plain(engine::Color::Magenta()), false});
        bombs = engine::GameObject::Create("Bombs");
        Frame();
    }
    // Makes a new bomb on every call, so a test that offers two bombs offers two separate objects,
    // both children of the same parent.
    BathItem& Bomb(WaterPaintType paint) {
        auto* item = engine::GameObject::Create("Bomb", &bombs->GetTransform())->AddComponent<BathItem>();
        auto data = std::make_shared<BathItemData>();
        data->name = "Bomb";
        data->bathItemType = BathItemType::BathBomb;
        data->waterPaintType = paint;
        item->Refresh(data, {});
        return *item;
    }
    // The bomb's flight (2 s) and drop (2/3 s).
    void Land() { Frames(static_cast<long long>(2.8 / FRAME)); }

    BathtubColorController* colors = nullptr;
    engine::GameObject* bombs = nullptr;
};

// The first bomb holds the controller until it lands, and a bomb offered meanwhile is refused, not
// queued. The target colour is read after the landing, as the landing is what sets it.
TEST_F(BathBombTest, ABombFliesInAndChangesTheColourWhenItLandsAndASecondOneWaitsForIt) {
    ASSERT_TRUE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::Purple)));
    EXPECT_NE(colors->FlyingBomb(), nullptr);
    EXPECT_FALSE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::Purple)));
    Land();
    EXPECT_EQ(colors->FlyingBomb(), nullptr);
    EXPECT_EQ(colors->foregroundGradient->TargetGradient().Evaluate(0.0f), engine::Color::Magenta());
    // The colour already in the water is taken again, also while the water still changes.
    EXPECT_TRUE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::Purple)));
}

// A refusal must leave nothing behind: were the controller still marked as animating, or the bomb
// kept as the flying one, the purple bomb at the end would be refused too.
TEST_F(BathBombTest, ABombWithoutAColourIsRefusedAtOnceAndTheNextBombIsTaken) {
    testing_support::LogLines log;
    EXPECT_FALSE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::Green)));
    EXPECT_TRUE(log.Has("Gradient of type Green was not found..."));
    EXPECT_FALSE(colors->AnimationRunning());
    EXPECT_EQ(colors->FlyingBomb(), nullptr);
    EXPECT_FALSE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::None)));
    EXPECT_TRUE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::Purple)));
}

TEST_F(BathBombTest, AWashRefusesBombsForItsTimeAndTheResetStopsAFlyingBomb) {
    colors->WashOff(2.0f);
    EXPECT_FALSE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::Purple)));
    // Just past the 2 s of the wash, so the refusal has run out and the next bomb is taken.
    Frames(static_cast<long long>(2.1 / FRAME));
    ASSERT_TRUE(colors->SetWaterAndBackgroundColor(Bomb(WaterPaintType::Purple)));
    engine::GameObject* flying = colors->FlyingBomb();
    ASSERT_NE(flying, nullptr);
    colors->ResetColorAndScale();
    EXPECT_EQ(colors->FlyingBomb(), nullptr);
    EXPECT_FALSE(colors->AnimationRunning());
    // Waits out the whole flight of the stopped bomb. If the reset had merely forgotten the bomb
    // and left its landing pending, the water would turn magenta here instead of staying at the
    // default white.
    Land();
    EXPECT_EQ(colors->foregroundGradient->TargetGradient().Evaluate(0.0f), engine::Color::White());
}

class FaceShampooTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        face = engine::GameObject::Create("Face")->AddComponent<BathFacePaintController>();
        // Every colour gets a holder with its picture as a child, and 0.5 as the opacity of a full
        // layer. The pictures follow the order of this list: index 0 is green, index 1 purple.
        for (auto [type, colour] : {std::pair{ShampooType::Green, engine::Color::Green()}, std::pair{ShampooType::Purple, engine::Color::Magenta()}}) {
            auto* holder = engine::GameObject::Create("Holder");
            pictures.push_back(engine::GameObject::Create("Picture", &holder->GetTransform())->AddComponent<engine::SpriteRenderer>());
            face->faceShampooData.push_back({{&holder->GetTransform()}, type, colour, 0.5f});
        }
    }
    // Adds shampoo in steps of 0.01, so n steps are n percent of a full layer.
    void Steps(ShampooType type, int n) {
        for (int i = 0; i < n; ++i) face->AddShampoo(type, 0.01f);
    }
    BathFacePaintController* face = nullptr;
    std::vector<engine::SpriteRenderer*> pictures;
};

// Follows one face through building, washing and changing colour. The fill is a share from 0 to 1,
// and the picture's alpha is that share of the entry's 0.5, so a full green layer shows at 0.5.
TEST_F(FaceShampooTest, ALayerBuildsInAHundredStepsAndANewColourFirstWashesTheOldOneAtTwiceTheStep) {
    Steps(ShampooType::None, 5);  // a sponge on a clean face
    EXPECT_EQ(face->ActiveEntry(), nullptr);
    Steps(ShampooType::Green, 100);
    EXPECT_NEAR(face->CurrentShampooFill(), 1.0f, 1e-4f);
    EXPECT_NEAR(pictures[0]->GetColor().a, 0.5f, 1e-4f);
    // Purple over green washes at 0.02 a step: 25 steps take the fill from 1.0 to 0.5, and green
    // stays the active entry until it is gone.
    Steps(ShampooType::Purple, 25);
    EXPECT_EQ(face->ActiveEntry()->shampooType, ShampooType::Green);
    EXPECT_NEAR(face->CurrentShampooFill(), 0.5f, 1e-3f);
    // 25 steps wash off the remaining 0.5 and one more lets purple take over, also when rounding
    // leaves a trace of green.
    Steps(ShampooType::Purple, 26);
    EXPECT_EQ(face->ActiveEntry()->shampooType, ShampooType::Purple);
    EXPECT_NEAR(pictures[0]->GetColor().a, 0.0f, 1e-4f);
    Steps(ShampooType::Purple, 10);
    // Ten steps make 0.1. The tolerance is a little over one step, because the last step of the
    // change may already have added some purple.
    EXPECT_NEAR(face->CurrentShampooFill(), 0.1f, 0.011f);
    // 20 steps are more than the fill of about 0.1 needs, so the exact 0 shows that washing stops
    // there and does not go negative.
    Steps(ShampooType::None, 20);
    EXPECT_EQ(face->CurrentShampooFill(), 0.0f);
}

}  // namespace
