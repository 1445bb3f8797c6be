/*
 * Checks where canvas elements end up and what they draw, on a 1080 x 1920 screen with y counted
 * upward. The geometry tests build a small tree under a canvas, set anchors, layout groups or a
 * scaler, and compare world rectangles after a forced canvas update. The drawing tests fill the
 * screen queue or render a frame, then look at the items or pixels. The queue, the text metrics
 * override and the always-draw switch outlive a single test, so tests that use them put them back
 * at their end.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/TextMetrics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {

class LayoutTest : public UiTest {
protected:
    RectTransform& Child(const std::string& name, GameObject* parent) {
        return RectOf(*CreateUiObject(name, &parent->GetTransform()));
    }
    // Changes to a rectangle reach its world position through the canvas walk, so the walk is
    // forced before the position is read.
    Rect World(const RectTransform& rect) {
        Canvas::ForceUpdateCanvases();
        return rect.WorldRect();
    }
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Anchors are fractions of the parent, and sizeDelta is added to the span between them. For
    // the top-left case the pivot lands at (20, 1920 - 20) and is the rectangle's own top-left
    // corner, so its lower edge is 1900 - 100 = 1800. The stretched case is 1080 - 40 = 1040 wide
    // and centred, so it starts at x 20.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect world;
    };
    // Parent: the whole 1080 x 1920 screen.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}, {20, 1800, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {0, 10, 1080, 150}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = Child(c.name, canvasObject);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(World(rect), c.world, c.name);
    }
    RectTransform& rect = Child("offsets", canvasObject);
    rect.Stretch();
    // With stretched anchors the offsets move the lower-left and upper-right corners away from the
    // parent's corners: width 1080 - 10 - 30 = 1040, height 1920 - 20 - 40 = 1860.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectRect(World(rect), {10, 20, 1040, 1860}, "offsets");
    EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));
}

// Sizes are kept between frames: whatever changes above an element must still reach it.
TEST_F(LayoutTest, StretchedSizesFollowWhatChangesAboveThem) {
    RectTransform& outer = Child("outer", canvasObject);
    outer.SetSizeDelta({400, 300});
    RectTransform& middle = Child("middle", &outer.GetGameObject());
    middle.Stretch();
    RectTransform& inner = Child("inner", &middle.GetGameObject());
    inner.Stretch();
    inner.SetSizeDelta({-20, -20});
    // Size is read without a forced canvas update, so it has to be current by itself after each
    // change above it. Here it is the parent's 400 x 300 less 20 on both axes.
    EXPECT_EQ(inner.Size(), (Vector2{380, 280}));

    outer.SetSizeDelta({200, 100});  // two levels up
    EXPECT_EQ(inner.Size(), (Vector2{180, 80}));

    RectTransform& other = Child("other", canvasObject);
    other.SetSizeDelta({60, 50});
    // middle is stretched without margins and takes on 60 x 50, so inner becomes 40 x 30. A size
    // kept from the old parent would still give 180 x 80.
    middle.GetTransform().SetParent(&other.GetTransform(), false);  // moved under another parent
    EXPECT_EQ(inner.Size(), (Vector2{40, 30}));

    // This destroys the RectTransform component, not its object. With no parent size left, only
    // inner's own delta remains, and the negative size is returned without clamping.
    Object::DestroyImmediate(&other);  // the parent loses its rectangle: a point
    EXPECT_EQ(inner.Size(), (Vector2{-20, -20}));
}

// A tree nothing moved in is not walked again; whatever moves a placed element, puts a new
// one under a parent or changes a tree while its canvas is off must still be placed.
TEST_F(LayoutTest, ElementsMovedOutsideTheirRectanglesArePlacedAgain) {
    RectTransform& panel = Child("panel", canvasObject);
    panel.SetAnchoredPosition({100, 50});
    panel.SetSizeDelta({400, 300});
    RectTransform& badge = Child("badge", &panel.GetGameObject());
    // The panel covers x 440 to 840 and y 860 to 1160. The badge is centred on its top-right
    // corner, so it starts at 840 - 20 = 820 and 1160 - 20 = 1140.
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetSizeDelta({40, 40});
    ExpectRect(World(badge), {820, 1140, 40, 40}, "placed");
    Canvas::ForceUpdateCanvases();  // a still tree

    // Moved by its transform: put back by the next walk.
    badge.GetTransform().SetLocalPosition({-7, 3, 0});
    ExpectRect(World(badge), {820, 1140, 40, 40}, "moved by its transform");
    // Anchored position and size delta stay the source of the layout, so a position written to the
    // transform lasts only until the next walk.
    panel.GetTransform().SetPosition({0, 0, 0});
    ExpectRect(World(badge), {820, 1140, 40, 40}, "its parent moved by its transform");

    // Made away from any canvas, then given a parent: placed under it.
    GameObject* loose = CreateUiObject("loose");
    RectTransform& looseRect = RectOf(*loose);
    looseRect.SetAnchors({0, 0}, {0, 0});
    looseRect.SetSizeDelta({10, 10});
    // This walk runs while loose has no canvas above it. Being passed over here must not keep it
    // from being placed once it has a parent.
    Canvas::ForceUpdateCanvases();
    loose->GetTransform().SetParent(&panel.GetGameObject().GetTransform(), false);
    ExpectRect(World(looseRect), {435, 855, 10, 10}, "given a parent");

    // A second canvas switched off while its tree changes, then on again.
    GameObject* otherObject = CreateUiObject("Other canvas");
    Canvas* other = otherObject->AddComponent<Canvas>();
    RectTransform& tip = Child("tip", otherObject);
    tip.SetSizeDelta({20, 20});
    ExpectRect(World(tip), {530, 950, 20, 20}, "second canvas");
    other->SetEnabled(false);
    // Two updates go by while the canvas is off. The move must still be noticed afterwards, and
    // tip returns to the centre: 540 - 10 = 530 and 960 - 10 = 950.
    tip.GetTransform().SetLocalPosition({300, 300, 0});
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    other->SetEnabled(true);
    ExpectRect(World(tip), {530, 950, 20, 20}, "second canvas on again");
}


TEST_F(LayoutTest, ScalerMapsTheReferenceResolutionToTheScreen) {
    RectTransform& corner = Child("Corner", canvasObject);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 50});
    ExpectRect(World(corner), {980, 1870, 100, 50}, "no scaler yet");
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    // Both ratios are 2 (1080 / 540 and 1920 / 960), so 100 x 50 units cover 200 x 100 px, and the
    // canvas itself measures 540 units across.
    scaler->SetReferenceResolution({540, 960});
    ExpectRect(World(corner), {880, 1820, 200, 100}, "scaled x2");
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_NEAR(canvas->Rect().Size().x, 540.0f, 1e-3f);

    // Twice as wide and half as tall as the reference: 1 at a match of one half.
    scaler->SetReferenceResolution({540, 3840});
    scaler->SetMatchWidthOrHeight(0.5f);
    // The width ratio is 2 and the height ratio 0.5. The expected result is their geometric mean,
    // sqrt(2 x 0.5) = 1; a plain average would give 1.25.
    EXPECT_NEAR(scaler->ComputeScaleFactor(1080, 1920), 1.0f, 1e-5f);
}

TEST_F(LayoutTest, SafeAreaKeepsThePanelClearOfTheNotch) {
    // Leaves 60 px below and 1920 - 60 - 1760 = 100 px above. The panel has to follow this and the
    // later reset without any call on the component.
    Screen::SetSafeArea(Rect{0, 60, 1080, 1760});
    RectTransform& safe = Child("Safe", canvasObject);
    safe.GetGameObject().AddComponent<SafeArea>();
    ExpectRect(World(safe), {0, 60, 1080, 1760}, "safe");
    Screen::SetSafeArea(std::nullopt);
    ExpectRect(World(safe), {0, 0, 1080, 1920}, "whole screen");
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndFlexibleSpace) {
    RectTransform& list = Child("List", canvasObject);
    list.SetAnchors({0, 0}, {0, 0});
    list.SetPivot({0, 0});
    list.SetSizeDelta({400, 600});
    auto* column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->SetPadding({10, 10, 20, 20});
    column->SetSpacing(5);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    // Without forced expansion the spare height is shared by flexible height, and B alone has any.
    column->SetChildForceExpandHeight(false);
    RectTransform& a = Child("A", &list.GetGameObject());
    a.GetGameObject().AddComponent<LayoutElement>()->SetPreferredHeight(100);
    RectTransform& b = Child("B", &list.GetGameObject());
    auto* flexible = b.GetGameObject().AddComponent<LayoutElement>();
    flexible->SetPreferredHeight(50);
    flexible->SetFlexibleHeight(1);
    RectTransform& hidden = Child("Hidden", &list.GetGameObject());
    // An inactive child gets neither a slot nor a gap, so two gaps of 5 are counted and not three.
    hidden.GetGameObject().SetActive(false);
    RectTransform& c = Child("C", &list.GetGameObject());
    c.GetGameObject().AddComponent<LayoutElement>()->SetPreferredHeight(80);

    // Heights 100 + 50 + 80 + spacing 10 in 560: B takes the 320 left over.
    ExpectRect(World(a), {10, 480, 380, 100}, "A");
    // Stacking runs down from 600 - 20 = 580: A ends at 480, B starts 5 lower at 475 and is 50 +
    // 320 = 370 high, so its bottom is at 105.
    ExpectRect(World(b), {10, 105, 380, 370}, "B");
    ExpectRect(World(c), {10, 20, 380, 80}, "C");
    // Axis 1 is the height. The sum is 280 and leaves out the 320 that B gains by being flexible.
    EXPECT_FLOAT_EQ(column->PreferredSize(1), 20 + 100 + 5 + 50 + 5 + 80 + 20);
}

TEST_F(LayoutTest, FitterSizesContentAndGridFillsRowsFromTheTopLeft) {
    RectTransform& content = Child("Content", canvasObject);
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    // The width holds three cells and two gaps, 3 x 100 + 2 x 20 = 340. The height of 10 is
    // replaced by the fitter: five cells make two rows, 2 x 50 + 10 = 110, and the pivot at the
    // top makes the content grow downward.
    content.SetSizeDelta({340, 10});
    auto* grid = content.GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({20, 10});
    grid->SetConstraint(GridConstraint::FixedColumnCount, 3);
    auto* fitter = content.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Child("Cell" + std::to_string(i), &content.GetGameObject()));

    ExpectRect(World(content), {0, 1920 - 110, 340, 110}, "two rows");
    ExpectRect(World(*cells[0]), {0, 1870, 100, 50}, "first");
    ExpectRect(World(*cells[2]), {240, 1870, 100, 50}, "end of row");
    ExpectRect(World(*cells[4]), {120, 1810, 100, 50}, "second row");
}

TEST_F(LayoutTest, TextPreferredHeightWrapsAtItsWidth) {
    FixedTextMetrics mono;
    TextMetrics::SetOverride(&mono);
    RectTransform& rect = Child("Label", canvasObject);
    rect.SetSizeDelta({80, 10});
    auto* text = rect.GetGameObject().AddComponent<Text>();
    text->SetFontSize(20);  // 10 per character, 24 per line
    // A width of 80 holds eight characters and two words need nine, so each word gets its own
    // line: 3 x 24 = 72. The preferred width ignores wrapping: 14 x 10 = 140.
    text->SetText("aaaa bbbb cccc");
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 72.0f);
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 140.0f);
    TextMetrics::SetOverride(nullptr);
}

TEST_F(LayoutTest, CanvasDrawsInHierarchyOrderWithGroupAlphaAndMaskClip) {
    canvas->SetSortingOrder(4);
    GameObject* panel = MakeImage("Panel", nullptr, {540, 960}, {400, 400}, Color::Blue());
    // The group's alpha applies to the panel and to the icon below it. Top lies outside the panel
    // and keeps its full alpha.
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    panel->AddComponent<RectMask2D>();
    MakeImage("Icon", panel, {200, 200}, {100, 100}, Color::Red());
    MakeImage("Top", nullptr, {100, 100}, {50, 50}, Color::Green());
    RenderSystem::ScreenQueue().Clear();
    Canvas::ForceUpdateCanvases();
    CanvasRendering::Draw(*canvas);
    const auto& items = RenderSystem::ScreenQueue().Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FALSE(items[0].clip);  // a mask clips what is below it, not itself
    EXPECT_EQ(items[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(items[1].clip);
    ExpectRect(items[1].clipRect, {340, 760, 400, 400}, "clip");
    EXPECT_EQ(items[2].color, Color::Green());
    for (const DrawItem& item : items) EXPECT_EQ(item.sort.order, 4);
    RenderSystem::ScreenQueue().Clear();
}

TEST_F(LayoutTest, DrawnFrameShowsTheElementsOnTop) {
    RenderSystem::SetAlwaysDraw(true);
    MakeImage("Under", nullptr, {540, 960}, {400, 400}, Color::Red());
    // Over is made later and so drawn later. It covers x 540 to 740 and Under covers x 340 to 740,
    // so x 400 shows Under alone and x 640 lies in both.
    MakeImage("Over", nullptr, {640, 960}, {200, 200}, Color::Green());
    Frames(1);
    const Texture* frame = RenderSystem::LastFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Width(), 1080);
    auto pixel = [&](int x, int y) { return frame->DrawnPixels()[x + y * frame->Width()]; };
    EXPECT_EQ(pixel(400, 960).r, 255);  // Under alone
    EXPECT_EQ(pixel(400, 960).g, 0);
    EXPECT_EQ(pixel(640, 960).g, 255);  // Over covers Under
    EXPECT_EQ(pixel(640, 960).r, 0);
    RenderSystem::SetAlwaysDraw(false);
}

TEST_F(LayoutTest, ImageWithAPlaceholderLookDrawsItsShapeAndLabel) {
    auto look = PlaceholderLook::FromJson(nlohmann::json::parse(
        R"({"shape": "Star", "color": "#FFD700", "outline": {"color": "#000000", "width": 4},
            "label": {"text": "25", "size": 30, "color": "#FFFFFF", "bold": true}})"));
    ASSERT_TRUE(look);
    GameObject* go = MakeImage("Coin", nullptr, {100, 100}, {80, 80});
    // The look gives two items, the shape first and the label second, so the text lands on top.
    // The label's box is the image's full 80 x 80.
    go->GetComponent<Image>()->SetLook(*look);
    RenderSystem::ScreenQueue().Clear();
    Canvas::ForceUpdateCanvases();
    CanvasRendering::Draw(*canvas);
    const auto& items = RenderSystem::ScreenQueue().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].shape, Shape::Star);
    EXPECT_FLOAT_EQ(items[0].outlineWidth, 4.0f);
    EXPECT_EQ(items[1].kind, DrawKind::Text);
    EXPECT_EQ(items[1].text, "25");
    EXPECT_TRUE(items[1].bold);
    EXPECT_EQ(items[1].size, (Vector2{80, 80}));
    RenderSystem::ScreenQueue().Clear();
}

TEST_F(LayoutTest, HorizontalGroupSpreadsOrPacksChildrenItDoesNotSize) {
    struct Case {
        const char* name;
        bool expand;
        float firstX;  // left edge of the first child, the row starting at x 0
        float step;
    };
    // Expanded, a 100 px child in a 200 px slot starts at (200 - 100) / 2 = 50, and the next ones
    // at 250 and 450. Packed, three children take 300 of the 600 px, so the block starts at 150.
    const Case cases[] = {
        {"expanded: one 200 px slot each, child centred in it", true, 50.0f, 200.0f},
        {"packed in the middle", false, 150.0f, 100.0f},
    };
    for (const Case& c : cases) {
        RectTransform& row = Child(c.name, canvasObject);
        row.SetAnchors({0, 0}, {0, 0});
        row.SetPivot({0, 0});
        row.SetSizeDelta({600, 100});
        auto* group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
        group->SetChildAlignment(TextAnchor::MiddleCenter);
        group->SetChildForceExpandWidth(c.expand);
        group->SetChildForceExpandHeight(c.expand);
        std::vector<RectTransform*> items;
        for (int i = 0; i < 3; ++i) {
            RectTransform& item = Child("Item", &row.GetGameObject());
            // The group is not told to control sizes, so each child keeps this one and is centred
            // vertically at (100 - 50) / 2 = 25.
            item.SetSizeDelta({100, 50});
            items.push_back(&item);
        }
        for (int i = 0; i < 3; ++i) {
            ExpectRect(World(*items[i]), {c.firstX + c.step * i, 25, 100, 50}, c.name);
        }
        row.GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, GridFillsFromItsStartCornerAlongItsStartAxis) {
    struct Case {
        const char* name;
        GridCorner corner;
        GridAxis axis;
        Vector2 second;  // lower-left corner of the second cell; the grid is 2 x 2 cells of 100
    };
    // The top row has y 100. Along rows from the bottom-right, the first cell is at (100, 0) and
    // the second to its left at (0, 0); down columns from the top-right, the second lies below
    // (100, 100).
    const Case cases[] = {
        {"rows from the top-left", GridCorner::UpperLeft, GridAxis::Horizontal, {100, 100}},
        {"columns from the top-left", GridCorner::UpperLeft, GridAxis::Vertical, {0, 0}},
        {"rows from the bottom-right", GridCorner::LowerRight, GridAxis::Horizontal, {0, 0}},
        {"columns from the top-right", GridCorner::UpperRight, GridAxis::Vertical, {100, 0}},
    };
    for (const Case& c : cases) {
        RectTransform& grid = Child(c.name, canvasObject);
        grid.SetAnchors({0, 0}, {0, 0});
        grid.SetPivot({0, 0});
        grid.SetSizeDelta({200, 200});
        auto* layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
        layout->SetConstraint(GridConstraint::FixedColumnCount, 2);
        layout->SetStartCorner(c.corner);
        layout->SetStartAxis(c.axis);
        Child("First", &grid.GetGameObject());
        RectTransform& second = Child("Second", &grid.GetGameObject());
        // Four children fill both rows. Two children in two columns would need just one row, and
        // the column cases would have no lower cell to check.
        Child("Third", &grid.GetGameObject());
        Child("Fourth", &grid.GetGameObject());
        ExpectRect(World(second), {c.second.x, c.second.y, 100, 100}, c.name);
        grid.GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, RawImageDrawsItsTexturePartAndCanvasesSortByOrder) {
    Texture2D picture(4, 4);
    GameObject* view = CreateUiObject("View", &canvasObject->GetTransform());
    auto* raw = view->AddComponent<RawImage>();
    raw->SetTexture(&picture);
    raw->SetUvRect({0, 0, 0.5f, 1});
    GameObject* popupObject = CreateUiObject("Popup");
    auto* popup = popupObject->AddComponent<Canvas>();
    popup->SetSortingOrder(20);
    MakeImage("OnTop", popupObject, {10, 10}, {10, 10});

    Frames(1);  // the canvases' own frame step hands everything to the screen queue
    // The frame above has already run the canvases, so the queue is emptied to count just what
    // DrawAll adds.
    RenderSystem::ScreenQueue().Clear();
    CanvasRendering::DrawAll();
    const auto& items = RenderSystem::ScreenQueue().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawKind::Texture);
    EXPECT_EQ(items[0].texture, &picture);
    EXPECT_FLOAT_EQ(items[0].uvRect.width, 0.5f);
    EXPECT_EQ(items[0].sort.order, 0);
    EXPECT_EQ(items[1].sort.order, 20);
    // The queued item holds the address of the local picture, so it is dropped before picture goes
    // out of scope.
    RenderSystem::ScreenQueue().Clear();
}
