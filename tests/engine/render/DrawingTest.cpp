// SVG drawings as looks: rendered at the size drawn, cached by drawing and size, painted
// like any other item (bands, threads, hidden pixels), kept between runs by the store and
// falling back to the shape; and
// the game's own drawings, every one of which renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DrawingCache.h"
#include "engine/render/DrawingPixels.h"
#include "engine/render/DrawingStore.h"
#include "engine/render/FramePainter.h"
#include "engine/render/ItemPainter.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SvgLibrary.h"
#include "engine/render/VectorDrawing.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/PaintedInBands.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using render_test::C32;

// 40 x 20: a red left half and a blue right half (over the red) below a transparent top
// quarter.
constexpr const char* HALVES =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 20'>"
    "<rect x='0' y='5' width='40' height='15' fill='#FF0000'/><rect x='20' y='5' width='20' height='15' "
    "fill='#0000FF'/></svg>";
// A translucent green disc with an opaque dark ring.
constexpr const char* DISC =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
    "<circle cx='5' cy='5' r='4' fill='#40C040' fill-opacity='0.6' stroke='#202020' stroke-width='1'/></svg>";

// Assets of their own in a fresh folder, read as drawings from it.
class DrawingAssets {
public:
    DrawingAssets() {
        std::filesystem::create_directories(folder_.Path() / "drawings");
        Write("drawings/halves.svg", HALVES);
        Write("drawings/disc.svg", DISC);
        Write("drawings/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect");
        Resources::SetRoot(folder_.Path());
        VectorDrawing::ForgetDocuments();
    }
    ~DrawingAssets() {
        Resources::SetRoot({});
        VectorDrawing::ForgetDocuments();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

private:
    testing_support::TempFolder folder_;
};

Affine2 Placed(Vector2 at, float scale, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Affine2::FromBasis(at, Vector2{std::cos(a), std::sin(a)} * scale, Vector2{-std::sin(a), std::cos(a)} * scale);
}

DrawItem DrawingItem(const char* path, Vector2 size, Color tint = Color::White()) {
    DrawItem item = DrawItem::ShapeItem(Shape::Ellipse, size, tint);
    item.drawing = VectorDrawing::Find(path);
    return item;
}

class DrawingSceneTest : public render_test::RenderTest {
protected:
    DrawingAssets assets;

    // A white 8 x 2 sprite showing the 2:1 "halves" drawing (red left, blue right).
    static SpriteRenderer* HalvesSign() {
        SpriteRenderer* sprite = MakeSprite("sign", {0, 0, 0}, Color::White(), {8, 2});
        PlaceholderLook look = sprite->Look();
        look.drawing = VectorDrawing::Find("drawings/halves");
        sprite->SetLook(look);
        return sprite;
    }
};

// Through a sprite and a camera: the drawing is stretched over the look's rectangle (a
// 2:1 picture on a 4:1 look), its transparent part shows what is behind, and a tint
// multiplies it.
TEST_F(DrawingSceneTest, SpriteShowsItsDrawingStretchedOverTheLook) {
    MakeCamera("Main Camera", Color::Black());
    SpriteRenderer* sprite = HalvesSign();
    Frame();
    // 6.4 pixels a unit: the look spans x 6.4 .. 57.6, y 25.6 .. 38.4, the top quarter empty.
    EXPECT_EQ(Pixel(16, 30), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(48, 30), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(16, 37), Color32(0, 0, 0, 255));
    EXPECT_EQ(Pixel(32, 45), Color32(0, 0, 0, 255));
    sprite->SetColor(Color(1, 1, 1, 0.5f));
    Frame();
    EXPECT_EQ(Pixel(16, 30), Color32(128, 0, 0, 255));
}

// A tiled look repeats its drawing across the rectangle, a whole number of copies.
TEST_F(DrawingSceneTest, TiledLookRepeatsItsDrawing) {
    MakeCamera("Main Camera", Color::Black());
    SpriteRenderer* sprite = MakeSprite("wall", {0, 0, 0}, Color::White(), {8, 2});
    PlaceholderLook look = sprite->Look();
    look.drawing = VectorDrawing::Find("drawings/halves");
    look.tile = {3.8f, 2.0f};
    sprite->SetLook(look);
    Frame();
    // Two copies 4 units wide: x 6.4 .. 32 and 32 .. 57.6, each red then blue.
    EXPECT_EQ(Pixel(12, 30), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(26, 30), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(38, 30), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(52, 30), Color32(0, 0, 255, 255));
}

// A drawing that cannot be had is reported once and its item is painted as its shape;
// the other drawings of the picture are not held up by it.
TEST_F(DrawingSceneTest, MissingOrBrokenDrawingsFallBackToTheShape) {
    LogCapture capture(LogCapture::Quiet);
    MakeCamera("Main Camera", Color::Black());
    SpriteRenderer* missing = MakeSprite("missing", {-2.5f, 0, 0}, Color::Green(), {2, 2});
    SpriteRenderer* broken = MakeSprite("broken", {2.5f, 0, 0}, Color::Yellow(), {2, 2});
    SpriteRenderer* fine = MakeSprite("fine", {0, 3, 0}, Color::White(), {2, 1});
    auto withDrawing = [](SpriteRenderer* sprite, const char* path) {
        PlaceholderLook look = sprite->Look();
        look.drawing = VectorDrawing::Find(path);
        sprite->SetLook(look);
    };
    withDrawing(missing, "drawings/nowhere");
    withDrawing(broken, "drawings/broken");
    withDrawing(fine, "drawings/halves");
    Frames(3);
    EXPECT_EQ(PixelAt({-2.5f, 0, 0}), C32(Color::Green()));
    EXPECT_EQ(PixelAt({2.5f, 0, 0}), C32(Color::Yellow()));
    EXPECT_EQ(PixelAt({-0.5f, 2.9f, 0}), Color32(255, 0, 0, 255));
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "Drawing 'drawings/nowhere' not found"));
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "Drawing 'drawings/broken'"));
}

// With drawings switched off every look is its shape.
TEST_F(DrawingSceneTest, SwitchedOffDrawingsShowTheShapes) {
    MakeCamera("Main Camera", Color::Black());
    SpriteRenderer* sprite = MakeSprite("sign", {0, 0, 0}, Color::Green(), {8, 2});
    PlaceholderLook look = sprite->Look();
    look.drawing = VectorDrawing::Find("drawings/halves");
    sprite->SetLook(look);
    VectorDrawing::SetEnabled(false);
    Frame();
    VectorDrawing::SetEnabled(true);
    EXPECT_EQ(Pixel(16, 30), C32(Color::Green()));
}

// Under an opaque overlay that covers the screen (a transition's cover) the camera's
// drawing is not rendered on the frame's thread; once the cover is gone it shows as it
// would have.
TEST_F(DrawingSceneTest, DrawingsUnderTheScreensCoverAreRenderedMeanwhile) {
    MakeCamera("Main Camera", Color::Black());
    HalvesSign();
    GameObject* canvas = ui::CreateUiObject("Overlay");
    canvas->AddComponent<ui::Canvas>();
    GameObject* cover = ui::CreateUiObject("Cover", &canvas->GetTransform());
    ui::RectOf(*cover).SetSizeDelta({400, 400});
    PlaceholderLook fill;
    fill.color = Color(0.3f, 0.2f, 0.6f, 1.0f);
    cover->AddComponent<ui::Image>()->SetLook(fill);
    Frame();
    EXPECT_EQ(Pixel(16, 30), Color32(fill.color));
    EXPECT_EQ(RenderSystem::LastStats().drawingRenders, 0u);
    cover->SetActive(false);
    Frame();
    EXPECT_EQ(Pixel(16, 30), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(48, 30), Color32(0, 0, 255, 255));
    EXPECT_EQ(RenderSystem::LastStats().drawingRenders, 1u);
}

class DrawingPaintTest : public ::testing::Test {
protected:
    DrawingAssets assets;
};

// Drawings among shapes, turned, scaled, mirrored, tinted and clipped: the frame painter
// (one thread, and bands on four, skipping hidden pixels) paints the picture of painting
// each item in full in order.
TEST_F(DrawingPaintTest, PaintedInBandsAsEachItemInFull) {
    constexpr int W = 240, H = 300;
    Rng rng(3);
    std::vector<DrawItem> items;
    std::vector<Affine2> placements;
    items.push_back(DrawItem::ShapeItem(Shape::Rectangle, {W + 10.0f, H + 10.0f}, Color(0.8f, 0.8f, 0.7f)));
    placements.push_back(Placed({W / 2.0f, H / 2.0f}, 1.0f, 0.0f));
    for (int i = 0; i < 160; ++i) {
        DrawItem item;
        if (i % 4 == 3) {
            item = DrawItem::ShapeItem(static_cast<Shape>(i % 8), {rng.Range(0.5f, 2.5f), rng.Range(0.5f, 2.5f)},
                                       Color(rng.Value(), rng.Value(), rng.Value()));
        } else {
            const Color tint = i % 5 == 0 ? Color(1, 1, 1, 0.5f) : i % 7 == 0 ? Color(0.5f, 1, 0.8f) : Color::White();
            item = DrawingItem(i % 2 ? "drawings/halves" : "drawings/disc", {rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f)},
                               tint);
            item.flipX = i % 6 == 0;
            item.pivot = {rng.Value(), rng.Value()};
            if (i % 11 == 0) item.effects = EFFECT_ADDITIVE;
        }
        items.push_back(item);
        // Upright at whole pixels and one texel a pixel, upright at other scales, turned.
        const float scale = i % 3 == 0 ? 20.0f : rng.Range(8.0f, 40.0f);
        const Vector2 at = i % 3 == 0 ? Vector2{std::round(rng.Range(0.0f, float(W))), std::round(rng.Range(0.0f, float(H)))}
                                      : Vector2{rng.Range(0.0f, float(W)), rng.Range(0.0f, float(H))};
        placements.push_back(Placed(at, scale, i % 3 == 2 ? rng.Range(0.0f, 360.0f) : 0.0f));
    }
    std::vector<PlacedItem> placed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PlacedItem p;
        p.item = &items[i];
        p.toPixels = placements[i];
        p.clip = i % 13 == 0 ? IntRect{30, 50, 200, 260} : IntRect{0, 0, W, H};
        p.sequence = i;
        placed.push_back(p);
    }

    std::vector<Color32> expected(W * H, Color32(10, 20, 30, 255));
    {
        std::vector<DrawCommand> commands;
        for (const PlacedItem& p : placed) commands.push_back({p.item, p.toPixels, p.clip});
        DrawingCache cache;
        std::vector<std::shared_ptr<const DrawingPixels>> keep;
        cache.Resolve(commands, keep);
        PixelTarget target{expected.data(), W, H};
        ItemPainter painter;
        int drawn = 0;
        for (const DrawCommand& c : commands) {
            drawn += c.drawing ? 1 : 0;
            painter.Draw(target, c, target.Bounds());
        }
        ASSERT_EQ(drawn, 120);
    }
    render_test::ExpectPaintedInBandsAs(placed, expected, W, H, Color32(10, 20, 30, 255));
}

std::vector<Color32> PaintAlone(const DrawCommand& command, Color32 background, int size) {
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size), background);
    PixelTarget target{pixels.data(), size, size};
    ItemPainter painter;
    painter.Draw(target, command, target.Bounds());
    return pixels;
}

// The pixels a drawing says it hides come out opaque and the same over any background
// (upright: its opaque texels row by row; turned: its opaque core); see-through ones hide
// nothing.
TEST_F(DrawingPaintTest, OpaqueTexelsHideWhatIsBelow) {
    struct Case {
        const char* name;
        DrawItem item;
        Affine2 toPixels;
        bool solid;
    };
    DrawItem flipped = DrawingItem("drawings/halves", {4, 2});
    flipped.flipX = true;
    const std::vector<Case> cases{
        {"one texel a pixel", DrawingItem("drawings/halves", {4, 2}), Placed({60, 60}, 20.0f, 0.0f), true},
        {"stretched", DrawingItem("drawings/halves", {4, 2}), Placed({60.3f, 59.6f}, 23.7f, 0.0f), true},
        {"mirrored", flipped, Placed({60, 60}, 17.1f, 0.0f), true},
        {"turned", DrawingItem("drawings/halves", {4, 2}), Placed({60, 60}, 20.0f, 30.0f), true},
        {"see-through tint", DrawingItem("drawings/halves", {4, 2}, Color(1, 1, 1, 0.5f)), Placed({60, 60}, 20.0f, 0.0f),
         false},
    };
    DrawingCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCommand command{&c.item, c.toPixels, {0, 0, 120, 120}};
        std::vector<std::shared_ptr<const DrawingPixels>> keep;
        cache.Resolve({&command, 1}, keep);
        ASSERT_TRUE(command.drawing);
        SolidArea solid;
        ASSERT_EQ(solid.From(command), c.solid);
        if (!c.solid) continue;
        const auto overBlack = PaintAlone(command, Color32(0, 0, 0, 255), 120);
        const auto overWhite = PaintAlone(command, Color32(255, 255, 255, 255), 120);
        int covered = 0, painted = 0;
        for (int y = 0; y < 120; ++y) {
            const HiddenSpan row = solid.Row(y);
            for (int x = 0; x < 120; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 120 + x;
                painted += overBlack[i] == Color32(0, 0, 0, 255) && overWhite[i] == Color32(255, 255, 255, 255) ? 0 : 1;
                if (x < row.x0 || x >= row.x1) continue;
                ++covered;
                ASSERT_EQ(overBlack[i], overWhite[i]) << "pixel " << x << ", " << y;
            }
        }
        EXPECT_GT(covered, painted * 6 / 10) << covered << " of " << painted;
    }
}

// Sizes: a still drawing is rendered once at its own size; while its size keeps
// changing it is rendered on the ladder, a few sizes for a long tween; once still
// again it comes back to its own size.
TEST_F(DrawingPaintTest, RendersFollowTheSizeDrawn) {
    DrawItem item = DrawingItem("drawings/halves", {1, 0.5f});
    DrawingCache cache;
    auto paint = [&](float pixels) {
        DrawCommand command{&item, Affine2::Scale(pixels, pixels), {0, 0, 4096, 4096}};
        std::vector<std::shared_ptr<const DrawingPixels>> keep;
        cache.Resolve({&command, 1}, keep);
        if (!command.drawing) return -1;
        return command.drawing->width > 0 ? command.drawing->InnerWidth() : 0;
    };
    EXPECT_EQ(paint(100.0f), 100);
    EXPECT_EQ(paint(100.0f), 100);
    EXPECT_EQ(cache.GetStats().renders, 1u);
    // A tween from 100 to 300 pixels over 60 pictures.
    for (int i = 1; i <= 60; ++i) {
        const float size = 100.0f + 200.0f * i / 60.0f;
        const int drawn = paint(size);
        EXPECT_NEAR(drawn, size, size * 0.025f + 0.5f);
    }
    EXPECT_LE(cache.GetStats().renders, 1u + 27u);  // the ladder's steps between 100 and 300
    for (int i = 0; i < 40; ++i) paint(300.0f);
    EXPECT_EQ(paint(300.0f), 300);
    // Too small to see: nothing drawn, nothing rendered.
    const auto before = cache.GetStats().renders;
    EXPECT_EQ(paint(0.2f), 0);
    EXPECT_EQ(cache.GetStats().renders, before);
}

// A drawing wholly under an opaque shape painted after it is rendered in the background:
// that picture shows the cover alone and renders nothing on its own thread; a picture that
// shows the drawing, whether the background is done or not, paints what a painter that
// never deferred paints, and the size is rendered once.
TEST_F(DrawingPaintTest, CoveredDrawingsAreRenderedMeanwhileToTheSamePixels) {
    constexpr int W = 120, H = 90;
    DrawItem drawing = DrawingItem("drawings/halves", {4, 2});
    DrawItem cover = DrawItem::ShapeItem(Shape::Rectangle, {W + 2.0f, H + 2.0f}, Color(0.2f, 0.6f, 0.3f));
    const PlacedItem drawn{&drawing, nullptr, Placed({60, 45}, 20.0f, 0.0f), {0, 0, W, H}};
    PlacedItem covering{&cover, nullptr, Affine2::Translation(W / 2.0f, H / 2.0f), {0, 0, W, H}};
    covering.sequence = 1;
    auto paint = [&](FramePainter& painter, std::vector<PlacedItem> items) {
        std::vector<Color32> pixels(static_cast<std::size_t>(W) * H);
        PixelTarget target{pixels.data(), W, H};
        const IntRect clear = target.Bounds();
        painter.Paint(target, items, &clear, Color32(0, 0, 0, 255));
        return pixels;
    };
    FramePainter reference;
    const std::vector<Color32> expected = paint(reference, {drawn});
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        VectorDrawing::ForgetDocuments();
        FramePainter painter;
        const std::vector<Color32> covered = paint(painter, {drawn, covering});
        EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [&](Color32 c) { return c == Color32(cover.color); }));
        EXPECT_EQ(painter.Drawings().GetStats().renders, 0u);
        if (wait) painter.Drawings().Settle();
        EXPECT_EQ(paint(painter, {drawn}), expected);
        EXPECT_EQ(painter.Drawings().GetStats().renders, 1u);
    }
}

// A drawing's sizes rendered once are kept in the store and read back by a later run's
// cache with the same pixels, without parsing; a changed drawing is never served from the
// store, and a damaged stored file is rendered and written again.
TEST_F(DrawingPaintTest, StoredDrawingsAreReadBackAndNeverStale) {
    testing_support::TempFolder store;
    DrawingStore::SetFolder(store.Path());
    DrawItem item = DrawingItem("drawings/halves", {1, 0.5f});
    auto paint = [&](DrawingCache& cache) {
        DrawCommand command{&item, Affine2::Scale(40.0f, 40.0f), {0, 0, 4096, 4096}};
        std::vector<std::shared_ptr<const DrawingPixels>> keep;
        cache.Resolve({&command, 1}, keep);
        return command.drawing ? command.drawing->pixels : std::vector<std::uint32_t>{};
    };
    auto freshRun = [&] {
        VectorDrawing::ForgetDocuments();
        return std::make_unique<DrawingCache>();
    };
    auto first = freshRun();
    const std::vector<std::uint32_t> rendered = paint(*first);
    ASSERT_FALSE(rendered.empty());
    EXPECT_EQ(first->GetStats().stored, 0u);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(store.Path())) {
        if (entry.path().extension() == ".drawing") files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(store.Path() / "libraries"));

    auto second = freshRun();
    EXPECT_EQ(paint(*second), rendered);
    EXPECT_EQ(second->GetStats().stored, 1u);

    // The same name, other content: the store has nothing for it.
    assets.Write("drawings/halves.svg", DISC);
    auto changed = freshRun();
    EXPECT_NE(paint(*changed), rendered);
    EXPECT_EQ(changed->GetStats().stored, 0u);

    // Back to the first text, its stored file cut short: rendered again, and whole again.
    assets.Write("drawings/halves.svg", HALVES);
    const auto size = std::filesystem::file_size(files[0]);
    std::filesystem::resize_file(files[0], size / 2);
    auto damaged = freshRun();
    EXPECT_EQ(paint(*damaged), rendered);
    EXPECT_EQ(damaged->GetStats().stored, 0u);
    EXPECT_EQ(std::filesystem::file_size(files[0]), size);
    // Whole again but with an opaque run reaching past the picture: not used either.
    {
        const std::size_t texels = rendered.size() * sizeof(std::uint32_t);
        std::fstream file(files[0], std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(16 + texels + 4));
        const std::int32_t far = 1 << 20;
        file.write(reinterpret_cast<const char*>(&far), sizeof far);
    }
    auto wrongSpan = freshRun();
    EXPECT_EQ(paint(*wrongSpan), rendered);
    EXPECT_EQ(wrongSpan->GetStats().stored, 0u);
    DrawingStore::SetFolder({});
}

// Past its limit the store deletes the pictures read or written least lately, down to
// three quarters of the limit, and leaves files that are not its pictures alone.
TEST(DrawingStoreTest, PrunesTheLeastLatelyUsedPastItsLimit) {
    testing_support::TempFolder store;
    DrawingStore::SetFolder(store.Path());
    DrawingPixels picture;
    picture.width = picture.height = 12;
    picture.pixels.assign(144, 0xFF336699u);
    picture.solid.assign(12, HiddenSpan{1, 11});
    picture.ink.assign(12, HiddenSpan{1, 11});
    auto pathOf = [&](std::uint64_t hash) -> std::filesystem::path {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(store.Path())) {
            if (entry.path().filename() == DrawingStore::FileName(hash, 10, 10)) return entry.path();
        }
        return {};
    };
    ASSERT_TRUE(DrawingStore::Save(1, picture));
    const std::filesystem::path folder = pathOf(1).parent_path();
    const auto bytes = std::filesystem::file_size(pathOf(1));
    DrawingStore::SetLimit(bytes * 3 + bytes / 2);
    ASSERT_TRUE(DrawingStore::Save(2, picture));
    ASSERT_TRUE(DrawingStore::Save(3, picture));
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(100);
    for (std::uint64_t hash : {1, 2, 3}) {
        std::filesystem::last_write_time(pathOf(hash), past + std::chrono::seconds(hash));
    }
    { std::ofstream(folder / "notes.txt") << "not a picture"; }
    ASSERT_NE(DrawingStore::Load(1, 10, 10), nullptr);  // the oldest, read: kept
    ASSERT_TRUE(DrawingStore::Save(4, picture));         // four pictures: over the limit
    EXPECT_FALSE(pathOf(1).empty());
    EXPECT_TRUE(pathOf(2).empty());
    EXPECT_TRUE(pathOf(3).empty());
    EXPECT_FALSE(pathOf(4).empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    EXPECT_NE(DrawingStore::Load(1, 10, 10), nullptr);
    EXPECT_EQ(DrawingStore::Load(2, 10, 10), nullptr);
    DrawingStore::SetLimit(DrawingStore::DEFAULT_LIMIT);
    DrawingStore::SetFolder({});
}

// Effects painted per pixel (greyscale here) see the drawing's colours.
TEST_F(DrawingPaintTest, GreyscaleTurnsTheDrawingGrey) {
    DrawItem item = DrawingItem("drawings/halves", {4, 2});
    item.effects = EFFECT_GREYSCALE;
    DrawCommand command{&item, Placed({60, 60}, 20.0f, 0.0f), {0, 0, 120, 120}};
    DrawingCache cache;
    std::vector<std::shared_ptr<const DrawingPixels>> keep;
    cache.Resolve({&command, 1}, keep);
    const auto pixels = PaintAlone(command, Color32(0, 0, 0, 255), 120);
    const Color32 red = pixels[static_cast<std::size_t>(55) * 120 + 30];
    EXPECT_EQ(red.r, red.g);
    EXPECT_EQ(red.g, red.b);
    EXPECT_GT(red.r, 40);
}

// Looks name their drawing in data; a wrong value is refused with the reason.
TEST(DrawingLookTest, LooksReadAndWriteTheirDrawing) {
    std::string error;
    const auto look = PlaceholderLook::FromJson({{"drawing", "drawings/icons/close"}, {"size", 2}}, &error);
    ASSERT_TRUE(look) << error;
    EXPECT_EQ(look->drawing, VectorDrawing::Find("drawings/icons/close"));
    EXPECT_EQ(PlaceholderLook::FromJson(look->ToJson())->drawing, look->drawing);
    EXPECT_FALSE(PlaceholderLook::FromJson({{"drawing", 5}}, &error));
    EXPECT_NE(error.find("drawing"), std::string::npos);

    const nlohmann::json skeleton = {
        {"bones", {{{"name", "root"}}}},
        {"slots", {{{"name", "body"}, {"bone", "root"}, {"attachment", "body"}}}},
        {"skins", {{"default", {{"body", {{"body", {{"drawing", "drawings/fox/body"}, {"width", 2}}}}}}}}}};
    const auto data = SkeletonJson::Read(skeleton, "test", &error);
    ASSERT_TRUE(data) << error;
    const auto attachment = data->DefaultSkin()->GetAttachment(0, "body");
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->Look().drawing, VectorDrawing::Find("drawings/fox/body"));
}

// The game's own drawings: every look that names a drawing names one that is there, and
// every drawing parses, renders something and reaches no other file (a drawing is parsed
// with no base file, so an image or a link in it would not load; text would depend on
// the machine's fonts).
TEST(GameDrawingsTest, EveryNamedDrawingIsThereAndRenders) {
    const char* assets = std::getenv("BIBBLES_ASSETS");
    ASSERT_NE(assets, nullptr);
    const std::filesystem::path root(assets);
    const std::regex named("\"drawing\"\\s*:\\s*\"([^\"]+)\"");
    int looks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it, ++looks) {
            EXPECT_TRUE(std::filesystem::exists(root / ((*it)[1].str() + ".svg")))
                << entry.path().lexically_relative(root) << " names a missing drawing " << (*it)[1];
        }
    }
    EXPECT_GT(looks, 0);
    int drawings = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "drawings")) {
        if (entry.path().extension() != ".svg") continue;
        ++drawings;
        const std::string name = entry.path().lexically_relative(root).string();
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* banned : {"<image", "<text", "href", "<style", "<filter"}) {
            EXPECT_EQ(text.find(banned), std::string::npos) << name << " holds " << banned;
        }
        std::string error;
        const auto document = SvgLibrary::Parse(text, &error);
        ASSERT_NE(document, nullptr) << name << ": " << error;
        std::vector<std::uint32_t> pixels(32 * 32);
        ASSERT_TRUE(SvgLibrary::Render(*document, 32, 32, pixels.data(), &error)) << name << ": " << error;
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; }))
            << name << " draws nothing";
    }
    EXPECT_GT(drawings, 0);
}

}  // namespace
