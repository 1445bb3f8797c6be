/*
 * Renders whole frames of small scenes and checks what comes out, mostly pixel by pixel. Tests set
 * up cameras, sprites or queued screen items, call Frame, and then look at pixels, statistics,
 * events or files, since a change shows only in the next frame. PixelAt takes a world position and
 * Pixel a screen position. Shapes are sized so that a sampled point lies inside one shape and
 * clear of its rivals, which allows exact colour comparison. The sorting layers and the active
 * render texture are reached through static calls, so the tests that change them put them back.
 */
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Fonts.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace render_test {
namespace {

using FrameTest = RenderTest;

const Color32 RED = C32(Color::Red());
const Color32 GREEN = C32(Color::Green());
const Color32 BLUE = C32(Color::Blue());
const Color32 BLACK = C32(Color::Black());

TEST_F(FrameTest, SpritesAppearWhereTheCameraPutsThem) {
    MakeCamera();
    MakeSprite("left", {-3, 0, 0}, Color::Red());
    MakeSprite("right", {3, 0, 0}, Color::Green());
    Frame();
    EXPECT_EQ(PixelAt({-3, 0, 0}), RED);
    EXPECT_EQ(PixelAt({3, 0, 0}), GREEN);
    EXPECT_EQ(PixelAt({0, 0, 0}), BLACK);  // the background between them
    EXPECT_EQ(RenderSystem::LastStats().cameras, 1);
}

// One ellipse goes through changes of colour, size, outline and position, with a frame after each
// step, so a mask left over from an earlier step would give a wrong pixel.
TEST_F(FrameTest, ChangesToAStillSpriteShowInTheNextFrame) {
    // Still shapes are drawn from masks kept between frames: what changes must still show.
    MakeCamera();
    SpriteRenderer* s = MakeSprite("s", {0, 0, 0}, Color::White(), {2, 2}, Shape::Ellipse);
    s->SetColor(Color::Red());
    Frame();
    EXPECT_EQ(PixelAt({0, 0, 0}), RED);
    // At size 2 the ellipse ends 1 unit from the centre, so 1.6 is background. At size 4 it
    // reaches 2 and the same point must be filled.
    EXPECT_EQ(PixelAt({1.6f, 0, 0}), BLACK);
    s->SetColor(Color::Green());
    Frame();
    EXPECT_EQ(PixelAt({0, 0, 0}), GREEN);
    s->SetSize({4, 4});
    Frame();
    EXPECT_EQ(PixelAt({1.6f, 0, 0}), GREEN);
    PlaceholderLook look = s->Look();
    look.outlineColor = Color::Blue();
    // The edge is at 2, so the sample at 1.8 lies 0.2 inside it, within an outline of 0.5, while
    // the centre still shows the fill.
    look.outlineWidth = 0.5f;
    s->SetLook(look);
    // White leaves fill and outline as they are; the green set earlier would keep the outline from
    // matching BLUE.
    s->SetColor(Color::White());  // the tint colours the outline too
    Frame();
    EXPECT_EQ(PixelAt({1.8f, 0, 0}), BLUE);
    EXPECT_EQ(PixelAt({0, 0, 0}), C32(Color::White()));
    // A small shift keeps the centre well inside the fill, so the colour must stay the same
    // although the placement is new.
    s->GetTransform().SetPosition({0.05f, 0, 0});
    Frame();
    EXPECT_EQ(PixelAt({0, 0, 0}), C32(Color::White()));
}

TEST_F(FrameTest, DrawingOrderFollowsLayerThenOrderThenDistance) {
    MakeCamera();
    SortingLayers::SetLayers({"Back", "Default", "Front"});
    // Both sprites share x and y, so the one drawn last owns the centre pixel; firstOnTop says
    // which one that must be.
    struct Case {
        const char* name;
        const char* firstLayer;
        int firstOrder;
        float firstZ;
        const char* secondLayer;
        int secondOrder;
        float secondZ;
        bool firstOnTop;
    };
    // The rows set the rules against each other. In "higher layer" the first sprite has order 0
    // against 5 and still wins by its layer. In "order beats distance" order 0 beats -1 although
    // the second sprite is 3 units nearer the camera.
    const Case cases[] = {
        {"later one wins a tie", "Default", 0, 0, "Default", 0, 0, false},
        {"higher layer", "Front", 0, 0, "Default", 5, 0, true},
        {"lower layer", "Back", 9, 0, "Default", 0, 0, false},
        {"higher order", "Default", 2, 0, "Default", 1, 0, true},
        {"nearer the camera", "Default", 0, -1, "Default", 0, 0, true},
        {"order beats distance", "Default", 0, 1, "Default", -1, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* first = MakeSprite("first", {0, 0, c.firstZ}, Color::Red());
        SpriteRenderer* second = MakeSprite("second", {0, 0, c.secondZ}, Color::Green());
        first->SetSortingLayerName(c.firstLayer);
        first->SetSortingOrder(c.firstOrder);
        second->SetSortingLayerName(c.secondLayer);
        second->SetSortingOrder(c.secondOrder);
        Frame();
        EXPECT_EQ(PixelAt({0, 0, 0}), c.firstOnTop ? RED : GREEN);
        // The pair has to go before the next case, or its sprites would compete for the same
        // centre pixel. The extra frame runs without them.
        Object::Destroy(&first->GetGameObject());
        Object::Destroy(&second->GetGameObject());
        Frame();
    }
    // The layer list outlives the test, so it is cut back to the single default layer for the
    // tests that follow.
    SortingLayers::SetLayers({"Default"});
}

TEST_F(FrameTest, SortingGroupKeepsItsPartsTogether) {
    MakeCamera();
    // Group A (order 0) has a part with a high order; group B (order 1) must still cover it.
    GameObject* a = GameObject::Create("A");
    a->AddComponent<SortingGroup>()->SetSortingOrder(0);
    SpriteRenderer* aPart = MakeSprite("a part", {0, 0, 0}, Color::Red());
    aPart->GetTransform().SetParent(&a->GetTransform());
    aPart->SetSortingOrder(100);
    GameObject* b = GameObject::Create("B");
    b->AddComponent<SortingGroup>()->SetSortingOrder(1);
    SpriteRenderer* bBody = MakeSprite("b body", {0, 0, 0}, Color::Green(), {4, 4});
    bBody->GetTransform().SetParent(&b->GetTransform());
    bBody->SetSortingOrder(1);
    SpriteRenderer* bEye = MakeSprite("b eye", {0, 0, 0}, Color::Blue(), {1, 1});
    bEye->GetTransform().SetParent(&b->GetTransform());
    bEye->SetSortingOrder(2);
    // Order 50 is less than the 100 inside group A, yet this sprite must cover that part, because
    // outside the group only A's own order 0 counts.
    MakeSprite("loose", {0, 0, 0}, Color::White(), {8, 8})->SetSortingOrder(50);  // above both groups
    Frame();
    EXPECT_EQ(PixelAt({0, 0, 0}), C32(Color::White()));
    // Without the loose sprite the groups show: B's eye over B's body over A's part.
    GameObject::Find("loose")->SetActive(false);
    Frame();
    EXPECT_EQ(PixelAt({0, 0, 0}), BLUE);
    // The eye reaches 0.5 from the centre and the body 2, so 1.5 shows the body alone.
    EXPECT_EQ(PixelAt({1.5f, 0, 0}), GREEN);
}

TEST_F(FrameTest, ASwitchedOffGroupLeavesItsPartsInTheGroupAbove) {
    MakeCamera();
    // A body with a part of its own group, the part ordered under the body inside.
    GameObject* whole = GameObject::Create("Whole");
    auto* outer = whole->AddComponent<SortingGroup>();
    outer->SetSortingOrder(1);
    SpriteRenderer* body = MakeSprite("body", {0, 0, 0}, Color::Green(), {2, 2});
    body->GetTransform().SetParent(&whole->GetTransform());
    SpriteRenderer* part = MakeSprite("part", {0, 0, 0}, Color::Red(), {4, 4});
    part->GetTransform().SetParent(&whole->GetTransform());
    // Which order decides depends on partGroup: while it is enabled, its order 2 lifts the part
    // over the body; once it is off, this -1 puts the part below.
    part->SetSortingOrder(-1);
    auto* partGroup = part->GetGameObject().AddComponent<SortingGroup>();
    partGroup->SetSortingOrder(2);
    MakeSprite("between", {0, 0, 0}, Color::Blue(), {6, 6});  // order 0, under the outer group
    // The part's own group on: the part sorts by itself, over the whole body.
    Frame();
    EXPECT_EQ(PixelAt({0, 0, 0}), RED);
    // Off: the part sorts inside the outer group, under the body, and both over `between`.
    partGroup->SetEnabled(false);
    Frame();
    // Body, part and `between` reach 1, 2 and 3 units from the centre, so the samples at 0, 1.5
    // and 2.5 each meet a different sprite on top.
    EXPECT_EQ(PixelAt({0, 0, 0}), GREEN);
    EXPECT_EQ(PixelAt({1.5f, 0, 0}), RED);
    EXPECT_EQ(PixelAt({2.5f, 0, 0}), BLUE);
}

TEST_F(FrameTest, CullingMaskAndDepthChooseWhatEachCameraDraws) {
    Camera* back = MakeCamera("Back");
    back->SetDepth(0);
    // Bit n of the mask stands for layer n. This camera takes layer 0, where the world sprite is
    // left, and the front one takes layer 5.
    back->SetCullingMask(1 << 0);
    Camera* front = MakeCamera("Front");
    front->SetDepth(1);
    front->SetCullingMask(1 << 5);
    front->SetClearFlags(CameraClearFlags::Depth);  // keeps what the back camera drew
    MakeSprite("world", {-2, 0, 0}, Color::Red());
    SpriteRenderer* ui = MakeSprite("on layer 5", {2, 0, 0}, Color::Green());
    ui->GetGameObject().SetLayer(5);
    Frame();
    EXPECT_EQ(PixelAt({-2, 0, 0}), RED);
    EXPECT_EQ(PixelAt({2, 0, 0}), GREEN);
    EXPECT_EQ(RenderSystem::LastStats().cameras, 2);
    // The back camera now clears over the front one, which would clear nothing.
    back->SetDepth(2);
    back->SetClearFlags(CameraClearFlags::SolidColor);
    Frame();
    EXPECT_EQ(PixelAt({2, 0, 0}), BLACK);
}

// Records the visibility callbacks in the order they arrive, so a test can check the whole
// sequence, including that no event came twice.
class VisibilityProbe : public Behaviour {
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

TEST_F(FrameTest, BecameVisibleAndInvisibleFollowTheCameras) {
    RenderSystem::SetAlwaysDraw(false);  // visibility is worked out without drawing too
    Camera* cam = MakeCamera();
    SpriteRenderer* sprite = MakeSprite("probe", {0, 0, 0}, Color::Red());
    auto* probe = sprite->GetGameObject().AddComponent<VisibilityProbe>();
    Frame();
    EXPECT_TRUE(sprite->IsVisible());
    sprite->GetTransform().SetPosition({20, 0, 0});  // out of view
    Frame();
    sprite->GetTransform().SetPosition({0, 0, 0});
    Frame();
    Frame();  // no change, no event
    sprite->SetEnabled(false);
    Frame();
    sprite->SetEnabled(true);
    Frame();
    cam->SetCullingMask(0);  // the only camera no longer draws its layer
    Frame();
    EXPECT_FALSE(sprite->IsVisible());
    // Seven frames give six events: shown, moved away, moved back, disabled, enabled, masked out.
    // The repeated frame adds none.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible", "visible",
                                                       "invisible"}));
}

TEST_F(FrameTest, RenderTextureDrawnByACameraReadsBack) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    Camera* cam = MakeCamera("Into texture", Color::Blue());
    cam->GetGameObject().SetTag("Untagged");
    cam->SetTargetTexture(target);
    MakeSprite("red", {-2.5f, 0, 0}, Color::Red(), {5, 10});
    RenderSystem::SetAlwaysDraw(false);  // a target texture draws even headless
    Frame();
    // ReadPixels takes its pixels from the active texture, so the target is set first. It is unset
    // again afterwards because only a raw pointer is handed over and `target` ends with the test.
    RenderTexture::SetActive(target.get());
    Texture2D read(32, 32);
    ASSERT_TRUE(read.ReadPixels({0, 0, 32, 32}, 0, 0));
    RenderTexture::SetActive(nullptr);
    read.Apply();
    // Ten world units span 32 pixels, 3.2 per unit. The sprite runs from x -5 to 0 and so fills
    // columns 0 to 15: column 14 is red and 16 already blue.
    EXPECT_EQ(read.GetPixel(4, 16), Color::Red());
    EXPECT_EQ(read.GetPixel(28, 16), Color::Blue());
    EXPECT_EQ(read.GetPixel(16, 30), Color::Blue());  // right of the sprite's edge
    EXPECT_EQ(read.GetPixel(14, 30), Color::Red());
}

TEST_F(FrameTest, CameraThatDoesNotClearAccumulatesStamps) {
    auto canvas = std::make_shared<RenderTexture>(32, 32);
    // The camera does not clear, so the canvas needs a known start. The last check relies on alpha
    // 0 where no stamp landed.
    canvas->Clear(Color::Clear());
    Camera* cam = MakeCamera("Brush");
    cam->GetGameObject().SetTag("Untagged");
    cam->SetTargetTexture(canvas);
    cam->SetClearFlags(CameraClearFlags::Nothing);
    SpriteRenderer* stamp = MakeSprite("stamp", {-3, 0, 0}, Color::Red(), {1, 1}, Shape::Ellipse);
    Frame();
    // The sprite leaves its old place, so the first stamp can survive only in the canvas itself.
    stamp->GetTransform().SetPosition({3, 0, 0});
    Frame();
    stamp->SetEnabled(false);
    cam->Render();  // an explicit render draws nothing new and keeps both stamps
    // Maps world x from -5..5 to 0..1 across the canvas: -3 gives 0.2 and 3 gives 0.8, at the half
    // height where the stamps were made.
    auto at = [&](float x) { return canvas->Sample((x + 5) / 10, 0.5f, FilterMode::Point); };
    EXPECT_EQ(at(-3), RED);
    EXPECT_EQ(at(3), RED);
    EXPECT_EQ(at(0).a, 0);
}

TEST_F(FrameTest, ScreenQueueDrawsOverTheCamerasAndDebugDrawOverThat) {
    MakeCamera();
    MakeSprite("world", {0, 0, 0}, Color::Red(), {10, 10});
    DrawItem panel = DrawItem::ShapeItem(Shape::Rectangle, {20, 20}, Color::Green());
    // With the pivot in the corner the panel covers pixels 0 to 20 both ways, against 0 to 10 for
    // the debug quad, so (15, 15) shows the panel alone.
    panel.pivot = {0, 0};
    panel.matrix = Matrix4x4::Translate({0, 0, 0});
    // Even a high order must not lift the panel over the debug quad, which comes from a separate
    // queue.
    panel.sort.order = 1000;
    RenderSystem::ScreenQueue().Add(panel);
    DebugDraw::Quad(Rect{0, 0, 10, 10}, Color::Blue());
    Frame();
    EXPECT_EQ(Pixel(5, 5), BLUE);
    EXPECT_EQ(Pixel(15, 15), GREEN);
    EXPECT_EQ(Pixel(40, 40), RED);
    // Both queues are emptied by the frame.
    EXPECT_TRUE(RenderSystem::ScreenQueue().Empty());
    EXPECT_TRUE(DebugDraw::Queue().Empty());
    // Nothing was queued again, so the world sprite shows where the quad was.
    Frame();
    EXPECT_EQ(Pixel(5, 5), RED);
}

TEST_F(FrameTest, PerspectiveCameraDrawsWhatIsInFrontOfIt) {
    Camera* cam = MakeCamera();
    cam->SetOrthographic(false);
    // At 90 degrees the half height of the view equals the distance. The near sprite, 10 units
    // away, reaches 1/10 of it; the far one, 20 away, spans 3/20 to 7/20, so the two do not
    // overlap.
    cam->SetFieldOfView(90);
    MakeSprite("near", {0, 0, 0}, Color::Red(), {2, 2});
    MakeSprite("behind", {0, 0, -20}, Color::Green(), {50, 50});  // behind the camera: left out
    MakeSprite("far", {5, 0, 10}, Color::Blue(), {4, 4});          // 20 units away: half as large
    Frame();
    EXPECT_EQ(PixelAt({0, 0, 0}), RED);
    EXPECT_EQ(PixelAt({5, 0, 10}), BLUE);
    // The far sprite ends at y 2, half a unit below this point.
    EXPECT_EQ(PixelAt({5, 2.5f, 10}), BLACK);
    // The corner stays black only as long as the huge sprite behind the camera is left out.
    EXPECT_EQ(Pixel(2, 2), BLACK);
}

// Whether any pixel of the last frame inside [x0, x1) x [y0, y1) is not black.
bool AnyLit(int x0, int y0, int x1, int y1) {
    // Stops at the first lit pixel, and an empty range gives false. Glyph shapes depend on the
    // font, so the text test asks for any ink instead of exact colours.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (RenderTest::Pixel(x, y) != BLACK) return true;
        }
    }
    return false;
}

TEST_F(FrameTest, TextAndGlyphItemsDrawInsideTheirBoxes) {
    if (!Fonts::Available()) GTEST_SKIP() << "no font";
    DrawItem text = DrawItem::TextItem("HH", 16, Color::White());
    // Together with the corner pivot and the move to (2, 40), this makes the box cover 2 to 32 by
    // 40 to 60, the range checked below.
    text.size = {30, 20};
    text.pivot = {0, 0};
    text.align = TextAlign::Left;
    text.matrix = Matrix4x4::Translate({2, 40, 0});
    RenderSystem::ScreenQueue().Add(text);
    // One glyph laid out by hand over the pixels 10..30 x 5..25.
    const GlyphMetrics m = Fonts::Glyph(U'W', 20, true);
    GlyphQuad g;
    g.codepoint = U'W';
    g.fontSize = 20;
    g.bold = true;
    g.color = Color::White();
    const Vector2 pen{10, 8};
    // The corners go round the box, so 0 and 2 are opposite ones and give the bounds for the check
    // below.
    g.corners[0] = {pen.x + m.minX, pen.y + m.minY};
    g.corners[1] = {pen.x + m.minX, pen.y + m.maxY};
    g.corners[2] = {pen.x + m.maxX, pen.y + m.maxY};
    g.corners[3] = {pen.x + m.maxX, pen.y + m.minY};
    DrawItem glyphs;
    glyphs.pivot = {0, 0};
    RenderSystem::ScreenQueue().AddGlyphs(glyphs, {g});
    Frame();
    EXPECT_TRUE(AnyLit(2, 40, 32, 60));
    // The casts drop the fraction and AnyLit leaves out its upper bound, hence the + 1: a corner
    // at 24.6 gives 25, and column 24 is still looked at.
    EXPECT_TRUE(AnyLit(static_cast<int>(g.corners[0].x), static_cast<int>(g.corners[0].y),
                       static_cast<int>(g.corners[2].x) + 1, static_cast<int>(g.corners[2].y) + 1));
    // Nothing may spill: this range lies to the right of both boxes, and the next one is the gap
    // between glyph and text.
    EXPECT_FALSE(AnyLit(40, 0, 64, 64));
    EXPECT_FALSE(AnyLit(0, 30, 40, 38));
}

TEST_F(FrameTest, ClipRectangleLimitsAScreenItem) {
    DrawItem item = DrawItem::ShapeItem(Shape::Rectangle, {64, 64}, Color::Green());
    item.pivot = {0, 0};
    item.clip = true;
    item.clipRect = {10, 10, 20, 20};
    RenderSystem::ScreenQueue().Add(item);
    Frame();
    // The item alone would turn all three points green. Only the first lies inside the clip; the
    // others are to its left and right.
    EXPECT_EQ(Pixel(15, 15), GREEN);
    EXPECT_EQ(Pixel(5, 15), BLACK);
    EXPECT_EQ(Pixel(35, 15), BLACK);
}

TEST_F(FrameTest, ScreenshotWritesThisFramesPicture) {
    testing_support::TempFolder folder;
    MakeCamera();
    MakeSprite("red", {-2.5f, 0, 0}, Color::Red(), {5, 10});
    RenderSystem::SetAlwaysDraw(false);
    const std::string path = (folder.Path() / "shot.png").string();
    EXPECT_FALSE(RenderSystem::CaptureScreenshot(""));
    ASSERT_TRUE(Renderer::CaptureScreenshot(path));
    // The capture call only places a request; the picture is written in the course of the frame,
    // so the file is read after it.
    Frame();
    const auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes.has_value());
    DecodedImage image;
    ASSERT_TRUE(ImageConversion::DecodePNG(*bytes, image));
    EXPECT_EQ(image.width, W);
    EXPECT_EQ(image.height, H);
    // Pixels are stored row by row, so this is column 4 of row 32. The sprite fills the left half
    // of the view, which leaves column 60 as background.
    EXPECT_EQ(image.pixels[32 * W + 4], RED);
    EXPECT_EQ(image.pixels[32 * W + 60], BLACK);
}

TEST_F(FrameTest, ScreenshotToAnUnwritablePathIsLoggedNotFatal) {
    testing_support::TempFolder folder;
    // A plain file stands where the path needs a folder, so writing the picture has to fail.
    ASSERT_TRUE(Files::WriteText(folder.Path() / "file", "not a folder"));
    LogCapture log;
    MakeCamera();
    // The request is accepted here; the bad path comes to light only when the frame tries to
    // write.
    ASSERT_TRUE(RenderSystem::CaptureScreenshot((folder.Path() / "file" / "shot.png").string()));
    Frame();
    EXPECT_TRUE(log.ContainsFragment(LogType::Error, "Screenshot"));
    Frame();  // the request is not retried every frame
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

}  // namespace
}  // namespace render_test
