#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/backgrounds/GameObjectOptimiser.h"
#include "game/framework/backgrounds/ImageLoader.h"
#include "game/framework/backgrounds/RoomBackgroundLoader.h"
#include "game/framework/backgrounds/SpritePictures.h"
#include "tests/game/framework_camera/RoomStandIn.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using engine::GameObject;

namespace {

class BackgroundsTest : public testing_support::EngineTest {
protected:
    // The room source is installed before the loader is created, so the loader has a room to read
    // from the start.
    void SetUp() override {
        EngineTest::SetUp();
        CurrentRoom::SetSource(&room);
        loader = GameObject::Create("Backgrounds")->AddComponent<RoomBackgroundLoader>();
    }
    // CurrentRoom holds a pointer to the fixture's own room, which must be withdrawn before the
    // fixture is destroyed. Resetting the root drops the temporary folder that one test sets.
    void TearDown() override {
        CurrentRoom::SetSource(nullptr);
        engine::Resources::SetRoot({});
        EngineTest::TearDown();
    }

    // Builds a piece that shows nothing yet, so a later Shows can only be the result of a load.
    // The piece is added to allBackgrounds but to neither side list; the test must do that itself
    // before CheckForLoad can reach it. A counter passed in loads is kept by pointer and has to
    // outlive the piece's events.
    RoomBackgroundPart* Piece(BackgroundSprite sprite, float bound, int* loads = nullptr) {
        auto* object = GameObject::Create(EnumName(sprite));
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        SpritePictures::Clear(*renderer);
        auto* part = object->AddComponent<RoomBackgroundPart>();
        part->spriteName = sprite;
        part->spriteRenderer = renderer;
        part->bound = bound;
        if (loads) part->onSpriteLoad += [loads] { ++*loads; };
        loader->allBackgrounds.push_back(renderer);
        return part;
    }

    camera_test::TestRoom room;
    RoomBackgroundLoader* loader = nullptr;
};

// A name added to the enum without a readable picture fails here. The label must equal the enum
// name, which also catches a path that leads to another piece's picture.
TEST_F(BackgroundsTest, EveryBackgroundNameHasAPicture) {
    engine::LogCapture capture(engine::LogCapture::Quiet);
    for (BackgroundSprite sprite : EnumValues<BackgroundSprite>()) {
        const auto look = SpritePictures::Load(BackgroundPath(sprite));
        ASSERT_TRUE(look) << EnumName(sprite);
        EXPECT_FALSE(SpritePictures::IsEmpty(*look)) << EnumName(sprite);
        EXPECT_EQ(look->label.text, EnumName(sprite));
    }
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0u);
}

// A piece loads when the room's width on its side is strictly greater than the distance of its
// bound. With 10 on the right, the piece at 5 loads and the one at 15 does not. The left piece at
// -12 waits at a width of 12 and loads at 12.5.
TEST_F(BackgroundsTest, PiecesLoadOnceTheRoomReachesPastThem) {
    int leftLoads = 0;
    int rightLoads = 0;
    RoomBackgroundPart* left = Piece(BackgroundSprite::bg1, -12.0f, &leftLoads);
    RoomBackgroundPart* right = Piece(BackgroundSprite::bg2, 15.0f, &rightLoads);
    RoomBackgroundPart* near = Piece(BackgroundSprite::tile1, 5.0f);
    loader->rightSideBackgrounds = {near, right};
    loader->leftSideBackgrounds = {left};

    room.widthRight = 10.0f;
    room.widthLeft = 12.0f;  // exactly at the bound: not yet
    loader->CheckForLoad(false);
    EXPECT_FALSE(SpritePictures::Shows(*left->SpriteRend()));
    EXPECT_TRUE(SpritePictures::Shows(*near->SpriteRend()));
    EXPECT_EQ(near->SpriteRend()->Look().label.text, "tile1");

    room.widthLeft = 12.5f;
    loader->CheckForLoad(false);
    EXPECT_EQ(leftLoads, 1);
    loader->CheckForLoad(false);  // nothing new
    EXPECT_EQ(leftLoads, 1);
    EXPECT_EQ(rightLoads, 0);

    // Forcing repeats the load of pieces already shown, so the left count goes from 1 to 2. It
    // does not override the distance: the piece at 15 is still beyond the width of 10.
    loader->LoadCustomBackground();  // forced: every reachable piece again
    EXPECT_EQ(leftLoads, 2);
    EXPECT_EQ(rightLoads, 0);
}

// The first release empties the pieces at once and finishes some frames later. Further calls are
// ignored both while it runs and after it is done, so a picture loaded in the meantime is kept.
TEST_F(BackgroundsTest, OneReleasePerRoom) {
    RoomBackgroundPart* piece = Piece(BackgroundSprite::bg3, 0.0f);
    loader->rightSideBackgrounds = {piece};
    loader->CheckForLoad(false);
    ASSERT_TRUE(SpritePictures::Shows(*piece->SpriteRend()));

    loader->UnloadAllBackgrounds();
    EXPECT_FALSE(SpritePictures::Shows(*piece->SpriteRend()));
    EXPECT_TRUE(loader->UnloadingInProgress());
    // The release has emptied the piece, so an ordinary check loads it again even though the
    // release is still running.
    loader->CheckForLoad(false);
    loader->UnloadAllBackgrounds();  // during the release: ignored, the picture stays
    EXPECT_TRUE(SpritePictures::Shows(*piece->SpriteRend()));
    Frames(3);
    EXPECT_TRUE(loader->AssetsUnloaded());
    EXPECT_FALSE(loader->UnloadingInProgress());
    loader->UnloadAllBackgrounds();  // after it: ignored too
    EXPECT_TRUE(SpritePictures::Shows(*piece->SpriteRend()));
    EXPECT_TRUE(loader->AssetsUnloaded());
}

TEST_F(BackgroundsTest, MissingPictureIsLoggedOnceAndLeavesThePieceEmpty) {
    testing_support::TempFolder root;
    std::filesystem::create_directories(root.Path() / "Backgrounds");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loader reads it.
    std::ofstream(root.Path() / "Backgrounds" / "bg6.json") << R"({"color": "#FF0000", "size": [2, 2]})";
    engine::Resources::SetRoot(root.Path());
    RoomBackgroundPart* present = Piece(BackgroundSprite::bg6, 0.0f);
    int loads = 0;
    RoomBackgroundPart* missing = Piece(BackgroundSprite::bg7, 0.0f, &loads);
    // The missing piece comes first, so the second one showing its picture proves that a failed
    // load does not end the pass over the list.
    loader->rightSideBackgrounds = {missing, present};

    engine::LogCapture capture(engine::LogCapture::Quiet);
    loader->CheckForLoad(false);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(capture.Mentions("Backgrounds/bg7"));
    EXPECT_FALSE(SpritePictures::Shows(*missing->SpriteRend()));
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(SpritePictures::Shows(*present->SpriteRend()));
}

// The path is taken relative to the Intro folder, as the logged name shows. The image is already
// emptied by UnloadImage when the unknown path is tried, so the last check tells that a failed
// load puts nothing in its place.
TEST_F(BackgroundsTest, ImageLoaderShowsTheIntroPictureOrStaysEmpty) {
    GameObject* canvas = engine::ui::CreateUiObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* image = engine::ui::CreateUiObject("Picture", &canvas->GetTransform())->AddComponent<engine::ui::Image>();
    auto* imageLoader = canvas->AddComponent<ImageLoader>();
    imageLoader->background = image;
    imageLoader->path = "StartMenuBackground";
    imageLoader->LoadImages();
    EXPECT_TRUE(SpritePictures::Shows(*image));
    EXPECT_EQ(image->Label().text, "Bibbles");
    imageLoader->UnloadImage();
    EXPECT_FALSE(SpritePictures::Shows(*image));

    engine::LogCapture capture(engine::LogCapture::Quiet);
    imageLoader->path = "NoSuchPicture";
    imageLoader->LoadImages();
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(capture.Mentions("Intro/NoSuchPicture"));
    EXPECT_FALSE(SpritePictures::Shows(*image));
}

TEST_F(BackgroundsTest, OptimisersSwitchOffWhatIsFarOutOfView) {
    // A square screen gives an aspect of 1, so the half width equals the orthographic size of 2.
    engine::Screen::SetHeadlessSize(1000, 1000);
    GameObject* cameraObject = GameObject::Create("Room camera");
    room.camera = cameraObject->AddComponent<engine::Camera>();
    room.camera->SetOrthographicSize(2.0f);  // half width 2: in view within 3 units

    GameObject* object = GameObject::Create("Sparkles");
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->Main().loop = true;
    auto* optimiser = object->AddComponent<ParticleSystemOptimiser>();
    optimiser->particles = particles;

    // The limit of 3 is itself out of view, on both sides. The order matters too: going from -3 to
    // -2.9 checks that particles which were stopped start playing again.
    const std::pair<float, bool> cases[] = {{2.9f, true}, {3.0f, false}, {-3.0f, false}, {-2.9f, true}, {0.0f, true}};
    for (const auto& [x, inView] : cases) {
        object->GetTransform().SetPosition({x, 0, 0});
        Frame();
        EXPECT_EQ(optimiser->InCameraView(), inView) << x;
        EXPECT_EQ(particles->IsPlaying(), inView) << x;
    }
    // The size is set through a static call and would otherwise remain square after the test.
    engine::Screen::SetHeadlessSize(1080, 1920);
}

TEST_F(BackgroundsTest, SkeletonOutOfViewStopsAndComesBackNearlyMixed) {
    engine::Screen::SetHeadlessSize(1000, 1000);
    room.camera = GameObject::Create("Room camera")->AddComponent<engine::Camera>();
    room.camera->SetOrthographicSize(2.0f);  // in view within 3 units

    GameObject* object = GameObject::Create("Dancer");
    auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/test_critter");
    skeleton->SetInitialSkinName("base");
    skeleton->SetAnimationName("idle");
    skeleton->Initialize(false);
    object->AddComponent<SpineObjectOptimiser>();
    object->GetTransform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_FALSE(skeleton->Enabled());

    // The change from "idle" to "walk" is started while the component is disabled, so its mix
    // cannot advance by normal updates until the object returns.
    auto walk = skeleton->GetAnimationState()->SetAnimation(0, "walk", true);
    walk->SetMixDuration(0.4f);
    object->GetTransform().SetPosition({1, 0, 0});
    Frame();
    EXPECT_TRUE(skeleton->Enabled());
    // At least 95 percent of the 0.4 s mix, that is 0.38 s, must be done on return. One frame of
    // 0.1 s could not bring it that far, so the optimiser has to move the mix forward itself.
    EXPECT_GE(walk->MixTime(), 0.95f * 0.4f - 1e-4f);
    engine::Screen::SetHeadlessSize(1080, 1920);
}

}  // namespace
