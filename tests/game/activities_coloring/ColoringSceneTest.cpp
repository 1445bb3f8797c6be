// The coloring book as the game builds it (its data under assets/activities/coloring/ and
// assets/Drawing/), in a fresh store with a recording transition, stepped at 60 frames a
// second and painted with the mouse: the saved picture, where a visit ends, the locks, the
// tools' strokes, the bucket and the picture's star.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/coloring/ColoringUI.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/activities/coloring/ColoringController.h"
#include "game/activities/coloring/ColoringPart.h"
#include "game/activities/coloring/ColoringSave.h"
#include "game/activities/coloring/ColoringScene.h"
#include "game/activities/coloring/ColoringUI.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ui/CollectableStarButton.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using testing_support::MemoryStore;

// Opens pictures in the Drawing scene, paints them by posting mouse events at the screen points of
// named regions, then reads the regions' render textures back and counts the pixels that are no
// longer white. Open has to run before the painting helpers, as it sets the controller they use;
// OpenPicture calls it itself. Posted input takes effect when frames run, so each gesture helper
// steps them. Leaving a picture only starts the way out: covering the fake transition brings it to
// the point where the requested scene appears in its loads.
const Color RED = Color::FromHtml("#E53935").value();

class ColoringSceneTest : public testing_support::SceneTest {
protected:

    ColoringController& Open(bool rewardedAds = false) {
        OpenScene(RegisterColoringScene, "Drawing", rewardedAds);
        Frames(2);
        controller = engine::FindObjectOfType<ColoringController>();
        // An EXPECT, because gtest's ASSERT macros only work in functions that return void.
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // Opens a picture, as its button's tap does, and lets its regions start.
    ColoringController& OpenPicture(int index, bool rewardedAds = false) {
        Open(rewardedAds);
        controller->OpenPicture(index);
        Frames(2);
        return *controller;
    }

    // Finds the first part whose object has this name. A miss records a failure with the name and
    // returns null, and callers use the result at once, so the name must match the picture's data.
    ColoringPart* Region(const std::string& name) const {
        for (ColoringPart* part : controller->picture->Parts()) {
            if (part->GetGameObject().Name() == name) return part;
        }
        ADD_FAILURE() << "no region " << name;
        return nullptr;
    }
    // The screen point of a world point of the picture.
    Vector2 Screen(Vector3 world) const {
        const Vector3 screen = controller->gameCamera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // The offset is in world units from the region's centre. On the Canvas one unit is 100 region
    // pixels, so an x offset of -1.4 lands 140 pixels left of the middle.
    Vector2 At(const std::string& region, Vector2 offset = {}) const {
        const Vector3 centre = Region(region)->GetTransform().Position();
        return Screen({centre.x + offset.x, centre.y + offset.y, 0.0f});
    }

    void Press(Vector2 at) {
        // The pointer is moved before the button goes down, so the press starts at this point and
        // not where the last gesture ended.
        engine::Input::Post(engine::InputEvent::MouseMove(at));
        engine::Input::Post(engine::InputEvent::MouseButton(0, true, at));
        Frames(1);
    }
    void MoveTo(Vector2 at, int steps = 10) {
        const Vector3 from = engine::Input::MousePosition();
        // One event and one frame for each step, so the stroke is drawn as a real drag. With 10
        // steps t runs from 0.1 to 1.0, which makes the last event land exactly on the target.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            engine::Input::Post(engine::InputEvent::MouseMove({from.x + (at.x - from.x) * t, from.y + (at.y - from.y) * t}));
            Frames(1);
        }
    }
    void Release() {
        // The button goes up where the pointer already is, so releasing adds no further piece to
        // the stroke.
        const Vector3 at = engine::Input::MousePosition();
        engine::Input::Post(engine::InputEvent::MouseButton(0, false, {at.x, at.y}));
        Frames(2);
    }
    void Stroke(Vector2 from, Vector2 to) {
        Press(from);
        MoveTo(to);
        Release();
    }

    static std::vector<engine::Color32> Pixels(engine::RenderTexture& texture) {
        engine::Texture2D copy(texture.Width(), texture.Height());
        // ReadPixels copies from the active render texture, so the region's texture is made active
        // just for the copy and cleared again afterwards.
        engine::RenderTexture::SetActive(&texture);
        copy.ReadPixels({0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, 0, 0);
        engine::RenderTexture::SetActive(nullptr);
        return copy.GetPixels32();
    }
    static int Painted(engine::RenderTexture& texture) {
        int painted = 0;
        // A pixel counts once any colour channel differs from 255. Alpha is ignored, and white
        // paint would not be counted.
        for (const engine::Color32& p : Pixels(texture)) painted += (p.r != 255 || p.g != 255 || p.b != 255) ? 1 : 0;
        return painted;
    }
    // Painted pixels in one column of the region's texture.
    static int PaintedInColumn(engine::RenderTexture& texture, int x) {
        const auto pixels = Pixels(texture);
        int painted = 0;
        for (int y = 0; y < texture.Height(); ++y) {
            // Pixels are stored row by row, so column x in row y is at x + y * width.
            const engine::Color32& p = pixels[static_cast<std::size_t>(x + y * texture.Width())];
            painted += (p.r != 255 || p.g != 255 || p.b != 255) ? 1 : 0;
        }
        return painted;
    }
    // Done, then the frames until the way home has asked for its scene.
    void Done() {
        controller->RenderPainting();
        transition_->Cover();
    }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    ColoringController* controller = nullptr;
};

TEST_F(ColoringSceneTest, DoneWritesAThirdOfTheMainRegionWithItsPaintAndPaysTheFirstFinishOnce) {
    OpenPicture(0);
    ASSERT_EQ(Region("Canvas")->textureWidth, 1000);
    ASSERT_EQ(Region("Canvas")->textureHeight, 800);
    controller->SetCurrentPaintingTool(PaintingTools::Brush);
    // Across the empty sky between the sun and the roof.
    Stroke(At("Canvas", {-1.8f, 2.8f}), At("Canvas", {-1.0f, 2.8f}));
    Done();

    // The size given here does not matter, because LoadImage resizes the texture to the file's
    // picture.
    engine::Texture2D saved(2, 2);
    const auto bytes = engine::Files::ReadBytes(ColoringSave::PicturePath(0));
    ASSERT_TRUE(bytes && saved.LoadImage(*bytes));
    // A third of 1000 by 800 is 333 by 266 in whole pixels; the expected sides are the multiples
    // of four just below, 332 and 264.
    EXPECT_EQ(saved.Width(), 332);
    EXPECT_EQ(saved.Height(), 264);
    // The stroke's middle, a third of (500 - 140, 400 + 280) region pixels; the far corner stays white.
    const engine::Color stroke = saved.GetPixel(120, 226);
    // No colour was chosen, so this is the one painting starts with. The tolerance of 0.03, about
    // 8 of 255 levels, leaves room for the loss in scaling and saving.
    EXPECT_NEAR(stroke.r, RED.r, 0.03f);
    EXPECT_NEAR(stroke.g, RED.g, 0.03f);
    EXPECT_NEAR(stroke.b, RED.b, 0.03f);
    EXPECT_EQ(engine::Color32(saved.GetPixel(320, 100)), engine::Color32(Color::White()));

    EXPECT_EQ(TempDataManager::instance().NewPaintingIndex, 0);
    // The whole list is compared, so a second scene request would fail as well as a wrong one.
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
    // Rewarded ads unavailable and nothing pending: the first coin reward is held back.
    EXPECT_EQ(MemoryStore::Text("CollectedRewardCoins"), "30");

    // The same picture finished again pays nothing more.
    transition_.reset();
    OpenPicture(0);
    Done();
    // A second payment would have raised the held amount above 30 or left a gift behind.
    EXPECT_EQ(MemoryStore::Text("CollectedRewardCoins"), "30");
    EXPECT_EQ(GiftsDataManager::instance().gifts().size(), 0u);
}

// One way to leave a picture and what must follow: the room asked for, and whether the picture's
// file is on disk.
struct VisitEnd {
    const char* what;
    int picture;
    bool starPending;
    bool home;
    RoomID lastRoom;
    Scenes expected;
    bool fileWritten;
};

class ColoringVisitEndTest : public ColoringSceneTest, public testing::WithParamInterface<VisitEnd> {};

TEST_P(ColoringVisitEndTest, TheVisitEndsInTheRightRoom) {
    const VisitEnd& c = GetParam();
    // Set for all rows, though picture 5 is the one that needs it: it belongs to the second room,
    // whose picture is offered only after the teleport tutorial.
    PlayerDataManager::Instance().SetCompletedTeleportingTutorial(true);
    PlayerDataManager::Instance().SetPictureLock(c.picture, false);
    // The star and the last room are stored before the picture opens, since opening already
    // decides whether the star is pending.
    if (c.starPending) PlayerDataManager::Instance().SetAvailableDrawingStars({c.picture});
    TempDataManager::instance().RecentlyVisitedRoom = c.lastRoom;
    OpenPicture(c.picture);
    if (c.home) {
        controller->GoToHome();
        transition_->Cover();
    } else {
        Done();
    }
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{c.expected}) << c.what;
    EXPECT_EQ(engine::Files::FileExists(ColoringSave::PicturePath(c.picture)), c.fileWritten) << c.what;
}

// In the first two rows the last room differs from the picture's own room, which proves that a
// finished picture leads to its own room. With a star still pending, or on the way home, the last
// room wins. Home is the one exit that writes no file.
INSTANTIATE_TEST_SUITE_P(
    Ends, ColoringVisitEndTest,
    testing::Values(VisitEnd{"done, main-room picture", 0, false, false, RoomID::Second, Scenes::MainRoom, true},
                    VisitEnd{"done, second-room picture", 5, false, false, RoomID::Main, Scenes::SecondRoom, true},
                    VisitEnd{"done, star never tapped", 0, true, false, RoomID::Second, Scenes::SecondRoom, true},
                    VisitEnd{"home", 0, false, true, RoomID::Second, Scenes::SecondRoom, false}));

TEST_F(ColoringSceneTest, ALockedPictureCostsCoinsWithoutAdsAndOnlyFlashesTheBarWhenShort) {
    PlayerDataManager::Instance().SetCoins(10);
    ColoringController& coloring = Open();
    ColoringUIController& ui = *coloring.uiController;
    EXPECT_EQ(MemoryStore::Text("PictureLocks0"), "0");  // the free picture's lock is cleared
    ASSERT_NE(ui.ButtonAt(1), nullptr);
    ASSERT_TRUE(ui.ButtonAt(1)->IsLocked);

    ui.ButtonAt(1)->OnClick();
    EXPECT_FALSE(coloring.picture);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 10);
    // "<absent>" is what the store reports for a key that was not written, so the refused purchase
    // left no trace in the saved locks.
    EXPECT_EQ(MemoryStore::Text("PictureLocks1"), "<absent>");

    PlayerDataManager::Instance().SetCoins(30);
    ui.ButtonAt(1)->OnClick();
    // The picture costs 25: 10 coins were too few, while 30 leave 5.
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 5);
    EXPECT_EQ(MemoryStore::Text("PictureLocks1"), "0");
    ASSERT_TRUE(coloring.picture);
    EXPECT_EQ(coloring.pictureIndex, 1);
}

TEST_F(ColoringSceneTest, TheSecondRoomsPictureNeedsTheTeleportTutorialAndMoreThanSixButtonsScroll) {
    ColoringController& coloring = Open();
    ColoringUIController& ui = *coloring.uiController;
    // The sixth picture, index 5, is held back while the tutorial is not completed, so it has no
    // button to find.
    EXPECT_EQ(ui.pictureButtons.size(), 5u);
    EXPECT_EQ(ui.ButtonAt(5), nullptr);
    EXPECT_FALSE(ui.ScrollingEnabled());

    // Works on a copy of the drawings and moves them all to the main room, so the tutorial no
    // longer hides one and all six get buttons.
    std::vector<DrawingData> drawings = coloring.drawingsData->drawings;
    for (DrawingData& drawing : drawings) drawing.drawingPlace = RoomID::Main;
    ui.Init(drawings, 25);
    EXPECT_EQ(ui.pictureButtons.size(), 6u);
    EXPECT_FALSE(ui.ScrollingEnabled());
    drawings.push_back(drawings.back());
    // The copied entry gets the next free index, 6, so it does not share one with its original.
    // Its button is the seventh, the first count that turns scrolling on.
    drawings.back().paintingIndex = 6;
    ui.Init(drawings, 25);
    EXPECT_EQ(ui.pictureButtons.size(), 7u);
    EXPECT_TRUE(ui.ScrollingEnabled());
}

TEST_F(ColoringSceneTest, PencilAndBrushStrokesAreTheirWidthInRegionPixels) {
    for (const auto& [tool, width] : {std::pair{PaintingTools::Pencil, 48}, std::pair{PaintingTools::Brush, 256}}) {
        OpenPicture(0);
        controller->SetCurrentPaintingTool(tool);
        Stroke(At("Canvas", {-2.0f, 0.0f}), At("Canvas", {2.0f, 0.0f}));
        // Column 500 is the middle of the 1000 pixel wide region. The stroke runs from pixel 300
        // to 700, so even the brush's 256 pixel wide ends stay clear of this column and the cut
        // measures the plain width.
        EXPECT_NEAR(PaintedInColumn(*Region("Canvas")->rt, 500), width, 3) << static_cast<int>(tool);
        // Drops this round's transition before the next tool opens the scene again on an unpainted
        // picture.
        transition_.reset();
    }
}

TEST_F(ColoringSceneTest, AFingerAtRestPaintsNothingAndAStrokeMakesNoObjects) {
    OpenPicture(0);
    ColoringPart& canvas = *Region("Canvas");
    Press(At("Canvas", {-2.0f, 0.0f}));
    Frames(1);
    const int dot = Painted(*canvas.rt);  // the press stamps one dot
    EXPECT_GT(dot, 0);
    // The button is still held but the pointer rests, so neither paint nor the coloring sound may
    // appear.
    Frames(10);
    EXPECT_EQ(Painted(*canvas.rt), dot);
    EXPECT_EQ(controller->coloringSound, nullptr);

    // Each object has one transform, and inactive ones are included, so a hidden helper object
    // made by the stroke would show up in this count too.
    const std::size_t objects = engine::FindObjectsOfType<engine::Transform>(true).size();
    MoveTo(At("Canvas", {2.0f, 0.0f}));
    EXPECT_GT(Painted(*canvas.rt), 0);
    // Checked before the release, while the stroke is still under way, because letting go ends the
    // sound.
    EXPECT_NE(controller->coloringSound, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>(true).size(), objects);
    Release();
    EXPECT_EQ(controller->coloringSound, nullptr);
}

TEST_F(ColoringSceneTest, TheBucketFloodsOnlyTheRegionUnderThePress) {
    OpenPicture(0);
    controller->SetCurrentPaintingTool(PaintingTools::Bucket);
    ColoringPart& sun = *Region("Sun");
    Press(At("Sun"));
    Release();
    // The flood needs time to spread, so the count is taken only after these frames. It must then
    // equal the full width times height of the sun's texture.
    Frames(20);
    EXPECT_EQ(Painted(*sun.rt), sun.textureWidth * sun.textureHeight);
    EXPECT_EQ(Painted(*Region("Canvas")->rt), 0);
    EXPECT_EQ(Painted(*Region("Wall")->rt), 0);
}

TEST_F(ColoringSceneTest, APictureWithItsStarPaintsOnlyWithTheBucketUntilTheStarIsTapped) {
    PlayerDataManager::Instance().SetAvailableDrawingStars({0});
    OpenPicture(0);
    // With the star pending, the picture opens outside normal play, and in that state only the
    // bucket paints.
    EXPECT_FALSE(controller->isGamePlay);
    EXPECT_TRUE(controller->starButton->GetGameObject().ActiveSelf());
    ColoringPart& canvas = *Region("Canvas");
    controller->SetCurrentPaintingTool(PaintingTools::Brush);
    Stroke(At("Canvas", {-2.0f, 0.0f}), At("Canvas", {2.0f, 0.0f}));
    EXPECT_EQ(Painted(*canvas.rt), 0);
    controller->SetCurrentPaintingTool(PaintingTools::Bucket);
    Press(At("Sun"));
    Release();
    Frames(20);
    EXPECT_GT(Painted(*Region("Sun")->rt), 0);

    controller->CollectStar();
    EXPECT_EQ(MemoryStore::Json("AvailableDrawingStars"), "[]");
    EXPECT_TRUE(controller->isGamePlay);
    // The bucket was used last, so the brush is chosen again. The same stroke that left nothing
    // before must now paint.
    controller->SetCurrentPaintingTool(PaintingTools::Brush);
    Stroke(At("Canvas", {-2.0f, 0.0f}), At("Canvas", {2.0f, 0.0f}));
    EXPECT_GT(Painted(*canvas.rt), 0);
}

// Opening a picture fades the background's stripes out over a second (they stay in place,
// their material's alpha falls) instead of taking them away at once.
TEST_F(ColoringSceneTest, OpeningAPictureFadesTheBackgroundStripesOutOverASecond) {
    ColoringController& coloring = Open();
    ColoringBackground& background = *coloring.background;
    EXPECT_FLOAT_EQ(background.StripesAlpha(), ColoringBackground::DEFAULT_BACKGROUND_STRIPES_OPACITY);
    coloring.OpenPicture(0);
    // Thirty frames are half of the one second fade, so the alpha has to be somewhere in the
    // middle. A background hidden at once would fail the active check that follows.
    Frames(30);
    ASSERT_TRUE(background.coloringTexture->ActiveSelf());
    // at(0) throws when there are no stripes, so an empty background fails the test instead of
    // passing it.
    auto* stripe = background.coloringTexture->GetComponentsInChildren<engine::SpriteRenderer>(true).at(0);
    const float halfway = stripe->GetMaterial()->GetFloat(ColoringBackground::BACKGROUND_TEXTURE_ALPHA);
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.7f);
    // That makes 65 frames in all, five more than the fade lasts, so the alpha must have reached
    // exactly zero.
    Frames(35);
    EXPECT_FLOAT_EQ(stripe->GetMaterial()->GetFloat(ColoringBackground::BACKGROUND_TEXTURE_ALPHA), 0.0f);
    EXPECT_FLOAT_EQ(background.fadeOutLerp, 0.0f) << "ready for the next fade";
}

TEST_F(ColoringSceneTest, AMissingPictureTemplateIsLoggedAndHomeStillLeaves) {
    Open();
    // The drawings are changed in a copy that then replaces the controller's data, which leaves
    // the loaded set as it was.
    auto drawings = std::make_shared<ColoringDrawingsData>(*controller->drawingsData);
    drawings->drawings[0].templateName = "NoSuchPicture";
    controller->drawingsData = drawings;
    controller->OpenPicture(0);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "NoSuchPicture"));
    EXPECT_FALSE(controller->picture);
    // No picture is open at this point, so leaving must work without one.
    controller->GoToHome();
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

}  // namespace
