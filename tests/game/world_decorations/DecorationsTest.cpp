/*
 * Runs room decorations through taps and simulated time, and compares their visible results: sky
 * colours, spawned candy, positions, balloons, tile transparency and skeleton animations. Timed
 * steps are driven by Frames, where one frame is 0.1 s, so the frame counts are chosen to fall
 * clearly before or after a delay. The first tests build bare components and set their fields by
 * hand, while the last one loads real assets and registered prefabs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/world/items/decorations/DecorationPrefabs.h"
#include "game/framework/backgrounds/GradientBackground.h"
#include "game/world/birthday/BirthdayCandy.h"
#include "game/world/items/decorations/PartyDecorations.h"
#include "game/world/items/decorations/RoomDecorations.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

class DecorationsTest : public testing_support::EngineTest {
protected:
    // Lives as long as the fixture, so log output is captured for the whole of each test.
    engine::LogCapture log_{engine::LogCapture::Quiet};
};

TEST_F(DecorationsTest, ALightSwitchCyclesItsGradientsAndIgnoresTapsWhileCoolingDown) {
    auto* sky = GameObject::Create("Sky")->AddComponent<GradientBackground>();
    auto* light = GameObject::Create("Switch")->AddComponent<LightSwitchInteractiveItem>();
    light->gradients = {{Color(1, 0, 0), Color(0, 0, 0)}, {Color(0, 1, 0), Color(0, 0, 0)}, {Color(0, 0, 1), Color(1, 1, 1)}};
    light->timeToAllowClickAgain = 0.5f;
    light->Init();
    std::vector<int> seen{light->Index()};
    // Each round taps twice at the same moment, then waits 1.1 s, well past the 0.5 s cool-down.
    // If the second tap counted, the indexes would run 0, 2, 1, 0.
    for (int i = 0; i < 3; ++i) {
        light->OnClick();
        light->OnClick();  // cooling down: no step
        seen.push_back(light->Index());
        Frames(11);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    // After three steps over three gradients the index has wrapped to 0, so the sky must show the
    // first pair again.
    EXPECT_EQ(sky->Top(), Color(1, 0, 0));
    EXPECT_EQ(sky->Bottom(), Color(0, 0, 0));

    // Without gradients a tap is ignored (and nothing divides by zero).
    auto* empty = GameObject::Create("Empty")->AddComponent<LightSwitchInteractiveItem>();
    empty->OnClick();
    EXPECT_EQ(empty->Index(), 0);
    // The ignored tap must not start a cool-down either.
    EXPECT_TRUE(empty->CanBeClicked());
}

TEST_F(DecorationsTest, APinataDropsItsCandyOncePerParty) {
    BirthdayCandy::RegisterPrefab();
    auto* pinata = GameObject::Create("Pinata")->AddComponent<PinataInteractiveItem>();
    // With these values the fifth candy is due at about 0.5 + 4 * 0.2 = 1.3 s. The look at 0.4 s
    // comes before the first one, and the look at 2.4 s after the last.
    pinata->candyAmount = 5;
    pinata->candySpawnDelay = 0.5f;
    pinata->candySpawnInterval = 0.2f;
    pinata->OnClick();
    Frames(4);
    EXPECT_TRUE(pinata->SpawnedCandy().empty());
    Frames(20);
    EXPECT_EQ(pinata->SpawnedCandy().size(), 5u);
    // A second tap followed by another 2 s must leave the count at 5.
    pinata->OnClick();
    Frames(20);
    EXPECT_EQ(pinata->SpawnedCandy().size(), 5u);
    // Its candy goes with it.
    engine::Ref<BirthdayCandy> first = pinata->SpawnedCandy()[0];
    GameObject::Destroy(&pinata->GetGameObject());
    // The Ref turns false once its candy is gone; a frame runs first so that the destruction has
    // taken effect.
    Frame();
    EXPECT_FALSE(first);
}

TEST_F(DecorationsTest, ASpawnableSlidesInAndLandsAtTheDepthOfItsHeight) {
    auto* cannon = GameObject::Create("Cannon")->AddComponent<CanonInteractiveItem>();
    cannon->adjustZToWorldPos = true;
    // The arguments are the start, the target and an offset: the item lands at x = 5 + 2 = 7. The
    // z values passed in are replaced by height times 2.7475, here -0.4 * 2.7475 = -1.099, at the
    // start as well as after landing.
    cannon->Spawn({9.0f, -0.4f, -1.1f}, {5.0f, -0.4f, 3.0f}, {2.0f, 0.0f, 0.0f});
    EXPECT_FALSE(cannon->IsInitialized());
    EXPECT_NEAR(cannon->GetTransform().Position().z, -0.4f * 2.7475f, 1e-4f);
    Frames(80);
    EXPECT_TRUE(cannon->IsInitialized());
    EXPECT_NEAR(cannon->GetTransform().Position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(cannon->GetTransform().Position().z, -0.4f * 2.7475f, 1e-4f);
    cannon->OnClick();
    EXPECT_FALSE(cannon->CanBeClicked());
}

TEST_F(DecorationsTest, BalloonsPopOneATimeAndGrowBack) {
    auto* item = GameObject::Create("Balloons")->AddComponent<BaloonPopInteractiveItem>();
    item->timeToUnpop = 2.0f;
    // The draw is made among the balloons still whole, so a constant 0 pops them in list order and
    // makes the return times predictable.
    item->drawIndex = [](int, int) { return 0; };  // the first whole balloon each time
    for (int i = 0; i < 3; ++i) item->baloons.push_back({GameObject::Create("Balloon", &item->GetTransform()), false, 0.0f});
    item->Init();
    // The pops fall at 0, 0.2 and 0.4 s, which makes the balloons due back at 2.0, 2.2 and 2.4 s.
    for (int i = 0; i < 3; ++i) {
        item->OnClick();
        Frames(2);
    }
    for (const auto& balloon : item->baloons) EXPECT_FALSE(balloon.baloon->ActiveSelf());
    item->OnClick();  // none left: nothing
    // This brings the clock to 2.2 s: the first balloon is back and the third is not. Five more
    // frames pass 2.4 s.
    Frames(16);
    EXPECT_TRUE(item->baloons[0].baloon->ActiveSelf());
    EXPECT_FALSE(item->baloons[2].baloon->ActiveSelf());
    Frames(5);
    for (const auto& balloon : item->baloons) EXPECT_TRUE(balloon.baloon->ActiveSelf());
}

TEST_F(DecorationsTest, TheMusicalPathSoundsTheNearestTileAndFadesIt) {
    auto* path = GameObject::Create("Path")->AddComponent<MusicalPathInteractiveItem>();
    path->fadeOutTime = 1.0f;
    for (float x : {0.0f, 1.0f, 2.0f}) {
        GameObject* tile = GameObject::Create("Tile", &path->GetTransform());
        tile->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        path->pathTiles.push_back({nullptr, tile->AddComponent<engine::SpriteRenderer>(), 0.0f});
    }
    path->Init();
    // The point is 0.4 from the tile at x = 1 and 0.6 from the one at x = 2.
    EXPECT_EQ(path->NearestTile({1.4f, 0.3f, 0.0f}), 1);
    EXPECT_EQ(path->NearestTile({0.5f, 0.0f, 0.0f}), 0);  // a tie: the first
    // OnClick takes no position, so the touch point has to be set before it.
    path->SetLastTouch({1.4f, 0.3f, 0.0f});
    path->OnClick();
    Frame();
    // One 0.1 s frame of a 1 s fade leaves 0.9, and the untouched tile's timer stays at 0.
    EXPECT_NEAR(path->pathTiles[1].tileRenderer->GetColor().a, 0.9f, 1e-4f);
    EXPECT_EQ(path->pathTiles[0].timer, 0.0f);
    Frames(10);
    EXPECT_NEAR(path->pathTiles[1].tileRenderer->GetColor().a, 0.0f, 1e-4f);
}

}  // namespace

// The tapped decorations' animators move their drawn skeletons: a state plays the skeleton's
// animation of its name, and the cool-down's end brings back the idle (the worm one of its
// three resting poses).
TEST_F(DecorationsTest, ATappedDecorationsSkeletonPlaysItsAnimatorsStates) {
    engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
    RegisterDecorationPrefabs();
    // Gives an empty string when the skeleton, its track entry or the animation is missing, so
    // such a case fails the comparison instead of dereferencing null.
    auto playing = [](GameObject& decoration) {
        auto* skeleton = decoration.GetComponentInChildren<engine::SkeletonAnimation>();
        auto entry = skeleton ? skeleton->GetAnimationState()->GetCurrent(0) : nullptr;
        return entry && entry->GetAnimation() ? entry->GetAnimation()->Name() : std::string();
    };
    for (const char* name : {"LightSwitchDecoration", "WormDecoration", "CannonDecoration"}) {
        GameObject* decoration = engine::Prefabs::Instantiate(name);
        ASSERT_NE(decoration, nullptr) << name;
        auto* item = decoration->GetComponent<ClickableInteractiveItemBase>();
        item->Init();
        Frames(2);
        EXPECT_EQ(playing(*decoration), "Idle") << name;
        item->OnClick();
        Frames(2);
        EXPECT_EQ(playing(*decoration), "Tapped") << name;
        // Six seconds, long enough for the cool-down to end and the resting animation to start.
        Frames(60);
        const std::string rest = playing(*decoration);
        if (std::string(name) == "WormDecoration") {
            EXPECT_TRUE(rest == "Rest0" || rest == "Rest1" || rest == "Rest2") << rest;
        } else {
            EXPECT_EQ(rest, "Idle") << name;
        }
    }
}
