/*
 * Checks the scenery behind the climb: background chunks that come and go with height, the fit of
 * camera and ground to the screen, and the sky's colours. The chunk and camera tests build bare
 * objects and call Update or Awake themselves, so no scene is needed. The sky tests open a real
 * run, move its camera and call LateUpdate, which brings the colours up to date with the camera's
 * height.
 */
#include "tests/game/minigames_jumper/JumperFixture.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/prefabs/PrefabLayout.h"

#include "engine/render/Camera.h"
#include "game/minigames/jumper/JumperScenery.h"

namespace jumper_test {
namespace {

// A chunk with one layer, stepped by hand.
struct Chunk {
    engine::GameObject* layer = engine::GameObject::Create("Layer");
    BackgroundChunk* chunk = engine::GameObject::Create("Chunk")->AddComponent<BackgroundChunk>();
    Chunk(int index, int visibility) {
        chunk->chunkIndex = index;
        chunk->visibilityDistance = visibility;
        // The first number scales how far the layer moves for each chunk of height; Init supplies
        // the chunk height, 18.
        chunk->layers.push_back({-0.5f, 25.0f, 0.0f, layer});
        chunk->Init(18.0f, 0.0f);
    }
    void At(int count) {
        // The new count has to be set before Update, which shows, hides or moves the chunk
        // according to it.
        chunk->SetJumperChunkIndex(count);
        chunk->Update();
    }
};

TEST_F(JumperTest, AHandOverHandChunkThatFallsBehindJumpsTwiceItsWindowAhead) {
    Chunk clouds(0, 1);
    clouds.chunk->handOverHand = true;
    clouds.At(0);
    EXPECT_TRUE(clouds.chunk->active);
    // Count 1 has passed index 0, so the chunk moves by twice its window of 1, to 2. It stays
    // there at count 2 and moves on to 4 at count 3.
    clouds.At(1);
    EXPECT_EQ(clouds.chunk->chunkIndex, 2);
    clouds.At(2);
    EXPECT_EQ(clouds.chunk->chunkIndex, 2);
    clouds.At(3);
    EXPECT_EQ(clouds.chunk->chunkIndex, 4);
}

TEST_F(JumperTest, AChunkShowsNearItsSlotAndOneWithVisibilityStaysWhileItsObjectIsOnScreen) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(7.0f);
    // Index 5 with a window of 2: count 0 is 5 away and hidden, count 3 is 2 away and shown, count
    // 8 is 3 away and hidden again.
    Chunk moon(5, 2);
    moon.At(0);
    EXPECT_FALSE(moon.chunk->active);
    moon.At(3);
    EXPECT_TRUE(moon.chunk->active);
    EXPECT_TRUE(moon.layer->ActiveSelf());
    // The offset is -0.5 x 18 x (3 - 5) = 18, so a chunk still ahead has its layer shifted
    // upwards.
    EXPECT_FLOAT_EQ(moon.layer->GetTransform().LocalPosition().y, -0.5f * 18.0f * (3 - 5));
    moon.At(8);
    EXPECT_FALSE(moon.chunk->active);

    Chunk hills(0, 1);
    hills.chunk->useVisibility = true;
    hills.chunk->gameCamera = camera;
    hills.chunk->visibilityObject = hills.layer;
    hills.At(0);
    hills.layer->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    // Count 2 is outside the window of 1, so only the object's place on the screen can keep the
    // chunk active.
    hills.chunk->SetJumperChunkIndex(2);
    hills.chunk->Update();
    EXPECT_TRUE(hills.chunk->active) << "still on screen";
    hills.layer->GetTransform().SetPosition({0.0f, -30.0f, 0.0f});
    hills.chunk->Update();
    EXPECT_FALSE(hills.chunk->active);
}

TEST_F(JumperTest, OnlyA4By3ScreenGetsTheFixedCameraSizeAndTheStretchedGround) {
    // The first aspect is about 0.56 and the second about 1.33, so a comparison with 1 tells them
    // apart below.
    for (float aspect : {9.0f / 16.0f, 4.0f / 3.0f}) {
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(7.0f);
        camera->SetAspect(aspect);
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        auto* fit = engine::GameObject::Create("Fit")->AddComponent<JumperCamera>();
        fit->mainCam = camera;
        fit->groundObj = ground;
        // Awake is called by hand once both references are set, because it resizes the camera and
        // moves the ground through them.
        fit->Awake();
        const bool fourThree = aspect > 1.0f;
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), fourThree ? 10.0f : 7.0f) << aspect;
        EXPECT_FLOAT_EQ(ground->GetTransform().Position().y, fourThree ? -1.0f : 0.0f) << aspect;
        EXPECT_FLOAT_EQ(ground->GetTransform().LocalScale().y, fourThree ? 1.2f : 1.0f) << aspect;
    }
}

TEST_F(JumperTest, TheSkyColourDoesNotJumpAtAWorldShift) {
    JumperControllerV2& game = Play();
    game.levelTopRow = 0;
    engine::Transform& cameraTransform = game.gameCamera->GetTransform();
    cameraTransform.SetPosition({0.0f, 20.0f, -10.0f});
    game.LateUpdate();
    const engine::Color before = game.gameCamera->BackgroundColor();
    game.animalY = game.Preset().gridHeight - 1;
    game.jumperY = 22.0f;
    // The shift lowers the camera by repositionDistance. The gradient is read at camera height
    // plus an offset, so the offset has to make up for the drop or the colour would jump.
    game.RepositionUpdate();
    game.LateUpdate();
    const engine::Color after = game.gameCamera->BackgroundColor();
    EXPECT_NEAR(before.r, after.r, 1e-4f);
    EXPECT_NEAR(before.g, after.g, 1e-4f);
    EXPECT_NEAR(before.b, after.b, 1e-4f);
    EXPECT_FLOAT_EQ(cameraTransform.Position().y, 20.0f - game.Preset().repositionDistance);
}

// The sky is a quad over the camera's whole view, dressed with the variant's sky material
// and coloured from the variant's gradient by height.
TEST_F(JumperTest, TheSkyCoversTheViewWearsTheVariantsMaterialAndTakesItsColoursFromTheGradient) {
    for (const char* scene : {"Jumper", "JumperPortal"}) {
        SCOPED_TRACE(scene);
        // The fixture is rebuilt by hand, so the second variant starts without anything left over
        // from the first.
        TearDown();
        SetUp();
        JumperControllerV2& game = Play(scene);
        engine::SpriteRenderer& sky = *game.skyRenderer.Get();
        EXPECT_EQ(sky.Look().color, game.Preset().skyMaterial.color);
        // The orthographic size is half the view's height, so the quad needs twice that, for
        // example 14 for a size of 7.
        EXPECT_NEAR(game.transformSky->LocalScale().y, 2.0f * game.gameCamera->OrthographicSize(), 1e-4f);
        EXPECT_NEAR(game.transformSky->LocalScale().x, game.camWidth, 1e-4f);
        game.gameCamera->GetTransform().SetPosition({0.0f, 120.0f, -10.0f});
        game.LateUpdate();
        const auto [top, bottom] = game.SkyColors();
        EXPECT_EQ(sky.GetMaterial()->GetColor("_TopColor"), top);
        EXPECT_EQ(sky.GetMaterial()->GetColor("_BottomColor"), bottom);
        EXPECT_EQ(bottom, game.Preset().skyGradient.Evaluate(game.Preset().skyGradientMultiplier * (120.0f + game.skyGradientOffset)));
    }
    // If both presets had the same colour, the check in the loop could not tell whether the right
    // material was used.
    EXPECT_NE(JumperPresetData::FromJson(PrefabLayout::Load("data/minigames/jumper/JumperNormalPreset"), "n")->skyMaterial.color,
              JumperPresetData::FromJson(PrefabLayout::Load("data/minigames/jumper/JumperPortalPreset"), "p")->skyMaterial.color);
}

}  // namespace
}  // namespace jumper_test
