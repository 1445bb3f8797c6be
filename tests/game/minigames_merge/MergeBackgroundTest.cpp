// The merge game's climbing background in a tiny world: a camera of size 5 at the origin, a
// controller with its sky and room quads, and decorations made per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/merge/screen/MergeBackground.h"
#include "game/minigames/merge/screen/MergePowerUpEffect.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class MergeBackgroundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        GameObject* go = GameObject::Create("Background");
        background = go->AddComponent<MergeBackgroundController>();
        background->skyRenderer = GameObject::Create("Sky", &go->GetTransform())->AddComponent<engine::SpriteRenderer>();
        background->roomRenderer = GameObject::Create("Room", &go->GetTransform())->AddComponent<engine::SpriteRenderer>();
        background->initialRoofHeight = 0.8f;
    }
    MergeBackgroundObject* Decoration(std::vector<HeightAndPosition> places, float hideBelow = -4.0f, bool respawned = true) {
        GameObject* go = GameObject::Create("Decoration");
        go->AddComponent<engine::SpriteRenderer>();
        auto* object = go->AddComponent<MergeBackgroundObject>();
        object->heightsAndPositions = std::move(places);
        object->scrollSpeed = 2.0f;  // one unit a climb
        object->yPositionToHide = hideBelow;
        object->isRespawned = respawned;
        go->SetActive(false);
        background->backgroundObjects.emplace_back(object);
        return object;
    }
    void Init() {
        background->Init(camera, MergeBackgroundController::EvenGradient({"#000000", "#FFFFFF"}),
                         MergeBackgroundController::EvenGradient({"#FF0000", "#0000FF"}), 0.1f, 0.0f);
    }
    // A climb to `height` with its second of scrolling and colour blending.
    void Climb(int height) {
        background->SpawnOrMoveObjects(height);
        background->AdjustBackgroundGradient(true, height);
        Frames(12);
    }
    static bool Shown(const MergeBackgroundObject* o) { return o->GetGameObject().ActiveSelf(); }
    static float Y(const MergeBackgroundObject* o) { return o->GetTransform().Position().y; }

    engine::Camera* camera = nullptr;
    MergeBackgroundController* background = nullptr;
};

TEST_F(MergeBackgroundTest, DecorationsComeAtTheirHeightScrollAndHide) {
    MergeBackgroundObject* lamp = Decoration({{1, {1.0f, 2.0f, 20.0f}, 0.0f, false}, {1, {-3.0f, 0.0f, 20.0f}, 0.0f, false}});
    MergeBackgroundObject* rug = Decoration({{0, {0.0f, 3.0f, 20.0f}, 0.0f, true}}, -4.0f, false);
    Init();
    background->SpawnOrMoveObjects(0);
    EXPECT_FALSE(Shown(lamp));
    ASSERT_TRUE(Shown(rug));
    EXPECT_NEAR(Y(rug), -5.0f, 1e-4f);  // the view's bottom edge, whatever its stored y
    Climb(1);
    ASSERT_TRUE(Shown(lamp));
    EXPECT_NEAR(lamp->GetTransform().Position().x, 1.0f, 1e-4f);  // the first entry of the height
    EXPECT_NEAR(Y(lamp), 2.0f, 1e-4f);
    EXPECT_FALSE(Shown(rug));  // it was below -4: hidden at the climb
    for (int h = 2; h <= 7; ++h) Climb(h);
    EXPECT_NEAR(Y(lamp), -4.0f, 1e-3f);  // one unit a climb
    Climb(8);
    EXPECT_FALSE(Shown(lamp));
    background->SpawnOrMoveObjects(0);
    EXPECT_FALSE(Shown(rug));  // it does not come back
}

TEST_F(MergeBackgroundTest, ADecorationWithParticlesStaysWhileTheyDieOut) {
    MergeBackgroundObject* smoke = Decoration({{0, {0.0f, -3.5f, 20.0f}, 0.0f, false}});
    smoke->hasParticles = true;
    Init();
    background->SpawnOrMoveObjects(0);
    Climb(1);  // now at -4.5, below its hiding line
    Climb(2);
    Frames(45);  // 1.2 + 4.5 s after it was hidden
    EXPECT_TRUE(Shown(smoke));
    Frames(10);
    EXPECT_FALSE(Shown(smoke));
}

TEST_F(MergeBackgroundTest, TheRoofEndsTheRoomPhaseAndTheSkyFollowsTheHeight) {
    MergeBackgroundObject* roof = Decoration({{2, {0.0f, 4.0f, 20.0f}, 0.0f, false}}, -40.0f, false);
    background->roof = roof;
    background->backgroundObjects.pop_back();
    Init();
    background->SpawnOrMoveObjects(0);
    EXPECT_NEAR(background->RoofHeightOffset(), 0.825f, 1e-5f);
    Climb(1);
    Climb(2);  // the roof shows and raises the roof line from this climb on
    EXPECT_TRUE(background->IsRoofSpawned());
    EXPECT_NEAR(background->RoofHeightOffset(), 0.8549f, 1e-5f);
    int height = 2;
    while (background->IsRoomVisible() && height < 20) Climb(++height);
    EXPECT_EQ(height, 4);  // 0.825 + 3 x 0.0299 passes 0.9
    EXPECT_NEAR(background->TextureOpacity(), 0.004f * 5, 1e-5f);  // the start and four climbs
    Climb(++height);
    EXPECT_FLOAT_EQ(background->RoofHeightOffset(), 1.0f);
    EXPECT_FLOAT_EQ(background->roomRenderer->GetMaterial()->GetFloat(MergeBackgroundController::ROOF_ANGLE_HEIGHT_OFFSET), 1.0f);
    EXPECT_NEAR(background->TextureOpacity(), 0.004f * 5, 1e-5f);  // the sky phase leaves the wall
    // The sky's top colour (black to white over 0..1) at (3 x (5 - 2)) x 0.1 = 0.9, reached by
    // the blend within its second.
    const engine::Color top = background->skyRenderer->GetMaterial()->GetColor("_TopColor");
    EXPECT_NEAR(top.r, 0.9f, 0.02f);
}

TEST_F(MergeBackgroundTest, AnAnimatedDecorationGoesBackAndForthOrMakesOneTrip) {
    for (bool repeating : {true, false}) {
        SCOPED_TRACE(repeating ? "repeating" : "one trip");
        GameObject* go = GameObject::Create("Bird");
        GameObject* look = GameObject::Create("Look", &go->GetTransform());
        auto* bird = go->AddComponent<MergeBackgroundObjectAnimated>();
        bird->movedObject = look->AddComponent<engine::SpriteRenderer>();
        bird->moveToPosition = {4.0f, 0.0f, 0.0f};
        bird->speed = 100.0f;  // one unit of the way a second: the far end after 1 s
        bird->isRepeating = repeating;
        Frames(11);
        EXPECT_EQ(go->ActiveSelf(), repeating);
        if (!repeating) continue;
        EXPECT_TRUE(bird->IsSpriteFlipped());
        Frames(10);
        EXPECT_FALSE(bird->IsSpriteFlipped());
        EXPECT_NEAR(look->GetTransform().LocalPosition().x, 0.0f, 0.5f);
    }
}

// A second rainbow restarts the trail at its start; the first one's stop still ends the
// effect 3.5 s after the first start.
TEST_F(MergeBackgroundTest, TheRainbowEndsThreeAndAHalfSecondsAfterItsFirstStart) {
    GameObject* go = GameObject::Create("Effect");
    GameObject* trail = GameObject::Create("Trail", &go->GetTransform());
    trail->AddComponent<engine::SpriteRenderer>();
    trail->SetActive(false);
    auto* effect = go->AddComponent<MergePowerUpBackgroundEffect>();
    effect->rainbowTrail = trail;
    Frame();
    effect->Play({5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}, PowerUpTypes::Basic);
    float highest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frame();
        highest = std::max(highest, trail->GetTransform().Position().y);
    }
    EXPECT_GT(highest, 3.0f);  // along its arc, 3.5 above the line at its middle
    EXPECT_NEAR(trail->GetTransform().Position().x, -5.0f, 1e-3f);
    effect->Play({2.0f, 9.0f, 0.0f}, {2.0f, -9.0f, 0.0f}, PowerUpTypes::AdLocked);
    EXPECT_NEAR(trail->GetTransform().Position().y, 9.0f, 1e-4f);
    Frames(3);
    EXPECT_NEAR(trail->GetTransform().Position().y, -9.0f, 1e-3f);  // straight down in 0.25 s
    Frames(20);  // 3.3 s after the first start
    EXPECT_TRUE(trail->ActiveSelf());
    Frames(4);
    EXPECT_FALSE(trail->ActiveSelf());
}

}  // namespace
