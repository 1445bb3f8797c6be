#include <SDL.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/ReadableLabel.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

TEST(PlaceholderLookTest, ReadsEveryFieldAndRoundTrips) {
    const auto json = nlohmann::json::parse(R"({
        "shape": "Star", "color": "#FF8000", "size": [2, 1.5], "pivot": [0.5, 0], "cornerRadius": 0.1,
        "outline": {"color": "#000000FF", "width": 0.07},
        "label": {"text": "Hi", "size": 0.4, "color": "white", "bold": true}})");
    std::string error;
    const auto look = PlaceholderLook::FromJson(json, &error);
    ASSERT_TRUE(look) << error;
    EXPECT_EQ(look->shape, Shape::Star);
    EXPECT_EQ(Color32(look->color), Color32(255, 128, 0, 255));
    EXPECT_EQ(look->size, Vector2(2, 1.5f));
    EXPECT_EQ(look->pivot, Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(look->outlineWidth, 0.07f);
    EXPECT_EQ(look->label.text, "Hi");
    EXPECT_TRUE(look->label.bold);
    const auto again = PlaceholderLook::FromJson(look->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJson(), look->ToJson());
    // Everything is optional; a bare outline gets a visible default.
    const auto plain = PlaceholderLook::FromJson(nlohmann::json::parse(R"({"outline": {}})"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->shape, Shape::Rectangle);
    EXPECT_GT(plain->outlineWidth, 0.0f);
    EXPECT_EQ(PlaceholderLook::FromJson(nlohmann::json::parse(R"({"label": "Egg"})"))->label.text, "Egg");
}

TEST(PlaceholderLookTest, BadDataIsRefusedWithAReason) {
    const char* cases[][2] = {
        {R"([1, 2])", "object"},
        {R"({"shape": "Hexagon"})", "shape"},
        {R"({"shape": 3})", "shape"},
        {R"({"color": "#GG0000"})", "color"},
        {R"({"color": 12})", "color"},
        {R"({"size": [1]})", "size"},
        {R"({"size": [-1, 2]})", "size"},
        {R"({"size": "big"})", "size"},
        {R"({"cornerRadius": "round"})", "cornerRadius"},
        {R"({"outline": 3})", "outline"},
        {R"({"outline": {"width": "thin"}})", "width"},
        {R"({"label": {"text": 5}})", "label.text"},
        {R"({"label": {"bold": "yes"}})", "label.bold"},
        {R"({"label": 7})", "label"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        std::string error;
        EXPECT_FALSE(PlaceholderLook::FromJson(nlohmann::json::parse(c[0]), &error));
        EXPECT_NE(error.find(c[1]), std::string::npos) << error;
    }
}

TEST(PlaceholderLookTest, ShapeNamesMatchTheValues) {
    for (Shape s : {Shape::Rectangle, Shape::RoundedRectangle, Shape::Ellipse, Shape::Triangle, Shape::Diamond,
                    Shape::Capsule, Shape::Star, Shape::Heart}) {
        EXPECT_EQ(ShapeFromName(ShapeName(s)), s);
    }
    EXPECT_FALSE(ShapeFromName("rectangle"));  // names are exact
}

TEST(PlaceholderLookTest, ALabelThatWouldVanishInItsFillTurnsBlackOrWhite) {
    struct Case {
        const char* label;
        const char* fill;
        const char* drawn;
    };
    for (const Case& c : {Case{"#333333", "#263238", "#FFFFFF"},    // dark grey on navy
                          Case{"#000000", "#000000", "#FFFFFF"},    // black on black
                          Case{"#2B1B0E", "#6B3E26", "#FFFFFF"},    // dark brown on brown
                          Case{"#FFFFFF", "#FFEB3B", "#000000"},    // white on yellow
                          Case{"#FFFFFF", "#6CCB5F", "#FFFFFF"},    // white on green stands out enough
                          Case{"#000000", "#ECEFF1", "#000000"},
                          Case{"#00000080", "#000000", "#FFFFFF80"},  // the label's alpha is kept
                          Case{"#000000", "#00000020", "#000000"}}) {  // a see-through fill: left alone
        SCOPED_TRACE(std::string(c.label) + " on " + c.fill);
        const Color drawn = ReadableLabelColor(*Color::FromHtml(c.label), *Color::FromHtml(c.fill));
        EXPECT_EQ(drawn.ToHtmlRGBA(), Color::FromHtml(c.drawn)->ToHtmlRGBA());
    }
}

using PaintThreadsTest = RenderTest;

// Many renderers are also collected on the painting threads: sorting groups over some of
// them and a line (collected on the calling thread) among them keep their places.
TEST_F(PaintThreadsTest, BandsOnThreadsPaintTheSamePixelsAsOneThread) {
    Screen::SetHeadlessSize(600, 700);  // large enough to be split into bands
    MakeCamera();
    Rng rng(3);
    GameObject* group = nullptr;
    for (int i = 0; i < 300; ++i) {
        if (i % 40 == 0) {
            group = GameObject::Create("group");
            group->AddComponent<SortingGroup>()->SetSortingOrder(i % 80 == 0 ? 5 : -5);
            group->GetTransform().SetPosition({rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f), 0});
        }
        if (i == 150) {
            auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
            line->SetPositions({{-4, -5, 0}, {4, 5, 0}});
            line->SetStartWidth(0.4f);
            line->SetEndWidth(0.4f);
        }
        SpriteRenderer* s = MakeSprite("s", {rng.Range(-4.0f, 4.0f), rng.Range(-5.0f, 5.0f), 0},
                                       Color(rng.Value(), rng.Value(), rng.Value(), rng.Range(0.3f, 1.0f)),
                                       {rng.Range(0.2f, 2.0f), rng.Range(0.2f, 2.0f)},
                                       static_cast<Shape>(i % 8));
        // Rotated shapes are filled directly, upright ones blended from cached masks.
        if (i % 3 == 0) s->GetTransform().SetRotation(Quaternion::Euler(0, 0, rng.Range(0.0f, 360.0f)));
        PlaceholderLook look = s->Look();
        look.outlineColor = i % 4 == 1 ? Color(0, 0, 0, 0.5f) : Color::Black();
        look.outlineWidth = i % 2 ? 0.05f : 0.0f;
        if (i % 10 == 0) look.label = {"Label", 0.3f, Color::Black(), true};
        s->SetLook(look);
        if (i % 40 < 8) s->GetTransform().SetParent(&group->GetTransform());
    }
    // One thread, every thread the picture's size calls for, and an odd count between.
    std::vector<std::vector<Color32>> pictures;
    for (int threads : {1, 0, 3}) {
        RenderSystem::SetPaintThreads(threads);
        Frame();
        pictures.push_back(RenderSystem::LastFrame()->DrawnPixels());
    }
    RenderSystem::SetPaintThreads(0);
    for (std::size_t p = 1; p < pictures.size(); ++p) {
        ASSERT_EQ(pictures[0].size(), pictures[p].size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < pictures[0].size(); ++i) differing += pictures[0][i] == pictures[p][i] ? 0 : 1;
        EXPECT_EQ(differing, 0u) << "picture " << p;
    }
}

// The SDL2 back end, on SDL's dummy video driver with its software renderer: the
// picture arrives the right way up.
TEST(SdlBackendTest, PresentsThePictureUprightInTheWindow) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 4, 4, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlRenderBackend backend(renderer);
        EXPECT_TRUE(backend.ShowsFrames());
        EXPECT_TRUE(backend.Software());
        int w = 0, h = 0;
        ASSERT_TRUE(backend.DrawableSize(w, h));
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
        RenderTexture picture(4, 4);
        auto& pixels = picture.BeginDrawing();
        for (int x = 0; x < 4; ++x) {
            pixels[x] = Color32(255, 0, 0, 255);           // bottom row red
            pixels[12 + x] = Color32(0, 0, 255, 255);      // top row blue
        }
        backend.Present(picture);
        // The software renderer draws into the window's surface, which keeps the picture.
        Uint8 top[4 * 4] = {};
        SDL_Rect topRow{0, 0, 4, 1};
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &topRow, SDL_PIXELFORMAT_RGBA32, top, 16), 0) << SDL_GetError();
        EXPECT_EQ(top[0], 0);    // r
        EXPECT_EQ(top[2], 255);  // b: SDL's first row is the top
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace render_test
