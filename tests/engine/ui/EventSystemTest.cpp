/*
 * Checks how touches, mouse moves and wheel turns are cast onto the UI, which object receives them
 * and in what order the events arrive. Most of the scenes are images on the fixture's canvas with
 * probes that add entries such as "Back:click" to a shared log; scripted input is played over some
 * frames, and then the entries are counted or their places compared. Other tests ask RaycastAt
 * directly or read how far a scroll view has moved. Positions are pixels on a screen of 1080 x
 * 1920 with y pointing up, and the world-space and camera canvases are measured against a camera
 * that shows 10 units over that height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::UiTest;

namespace {

// Stands in for a ray caster of world objects (colliders): hits its target inside a
// screen rectangle, below every screen-space canvas.
class WorldCaster : public BaseRaycaster {
public:
    WorldCaster(GameObject* target, Rect area) : target_(target), area_(area) {}
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override {
        // Outside the area nothing is added, so the other casters' hits decide alone.
        if (!area_.Contains(e.position)) return;
        RaycastResult hit;
        hit.gameObject = target_;
        hit.module = this;
        hit.distance = 10.0f;
        hit.screenPosition = e.position;
        // The list is handed in by the caller, so the hit is appended and what is there already is
        // left alone.
        results.push_back(hit);
    }

private:
    GameObject* target_;
    Rect area_;
};

int Count(const ui_test::EventLog& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Gives the place of the first match, or -1 if there is none, which is smaller than any real
// index.
int IndexOf(const ui_test::EventLog& log, const std::string& entry) {
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

int LastIndexOf(const ui_test::EventLog& log, const std::string& entry) {
    auto it = std::find(log.rbegin(), log.rend(), entry);
    // The distance from a reverse iterator to rend counts from the front and starts at one: a
    // match on the last of five entries gives 5, hence index 4.
    return it == log.rend() ? -1 : static_cast<int>(log.rend() - it - 1);
}

class EventSystemTest : public UiTest {
protected:
    // Two overlapping images (Back below, Front above) and a world object under both.
    void BuildOverlap() {
        // The images are placed by their centres: Back covers x 350 to 650 and y 750 to 1050,
        // Front x 450 to 750 and y 850 to 1150. They overlap in x 450 to 650 and y 850 to 1050,
        // and Front, made later, lies on top.
        back = MakeImage("Back", nullptr, {500, 900}, {300, 300});
        front = MakeImage("Front", nullptr, {600, 1000}, {300, 300});
        world = GameObject::Create("World");
        // The area is the whole screen, so a touch that no image takes still reaches World.
        world->AddComponent<WorldCaster>(world, Rect{0, 0, 1080, 1920});
        AddProbe(back);
        AddProbe(front);
        AddProbe(world);
    }

    // These stay null in the tests that do not call BuildOverlap.
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    GameObject* world = nullptr;
};

}  // namespace

TEST_F(EventSystemTest, TapReachesTheTopMostTargetOnly) {
    BuildOverlap();
    struct Case {
        const char* name;
        Vector2 at;
        const char* receiver;
    };
    const Case cases[] = {
        {"overlap", {550, 950}, "Front"},
        {"back only", {400, 800}, "Back"},
        {"front only", {700, 1100}, "Front"},
        {"no UI", {100, 100}, "World"},
    };
    for (const Case& c : cases) {
        // The cases share one scene, so the log has to be emptied or the counts would add up from
        // case to case.
        log->clear();
        InputScript::Tap(c.at);
        Frames(3);
        const std::string receiver = c.receiver;
        EXPECT_EQ(Count(*log, receiver + ":down"), 1) << c.name;
        EXPECT_EQ(Count(*log, receiver + ":click"), 1) << c.name;
        for (const char* other : {"Back", "Front", "World"}) {
            if (receiver == other) continue;
            EXPECT_EQ(Count(*log, std::string(other) + ":down"), 0) << c.name << " " << other;
            EXPECT_EQ(Count(*log, std::string(other) + ":click"), 0) << c.name << " " << other;
        }
    }
}

TEST_F(EventSystemTest, TouchesPassThroughWhatDoesNotTakeThem) {
    BuildOverlap();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(GameObject& front);
        const char* receiver;
    };
    const Case cases[] = {
        {"not a ray-cast target", [](GameObject& f) { f.GetComponent<Image>()->SetRaycastTarget(false); }, "Back"},
        {"group lets touches through", [](GameObject& f) { f.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "Back"},
        {"inactive", [](GameObject& f) { f.SetActive(false); }, "Back"},
        {"image disabled", [](GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); }, "Back"},
    };
    for (const Case& c : cases) {
        // Each change to Front is lasting, so the fixture and the scene are built anew before the
        // next case.
        SetUp();
        BuildOverlap();
        c.change(*front);
        InputScript::Tap({550, 950});
        Frames(3);
        EXPECT_EQ(Count(*log, std::string(c.receiver) + ":click"), 1) << c.name;
        // Back is the next one down and takes the tap, so World must not see it either.
        EXPECT_EQ(Count(*log, "Front:click") + Count(*log, "World:click"), 0) << c.name;
    }
}

TEST_F(EventSystemTest, RaycastAtListsEveryHitTopMostFirst) {
    BuildOverlap();
    // A later canvas with a lower sorting order still lies below this one's elements.
    GameObject* lowObject = CreateUiObject("LowCanvas");
    auto* low = lowObject->AddComponent<Canvas>();
    // The lower order has to win over the order of creation: Under is made last of the images at
    // its point and still comes after Back.
    low->SetSortingOrder(-5);
    lowObject->AddComponent<GraphicRaycaster>();
    MakeImage("Under", lowObject, {550, 950}, {100, 100});
    // A nested canvas that overrides sorting lies above its parent's elements.
    GameObject* popup = MakeImage("Popup", back, {100, 100}, {80, 80});
    // Without the override the nested canvas would keep its place within the parent canvas, and
    // the order of 10 set next would not count.
    popup->AddComponent<Canvas>()->SetOverrideSorting(true);
    popup->GetComponent<Canvas>()->SetSortingOrder(10);
    // The nested canvas gets its own ray caster so that its elements can be hit.
    popup->AddComponent<GraphicRaycaster>();

    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::Current()->RaycastAt({560, 960})) names.push_back(r.gameObject->Name());
    // Popup's centre: Back's lower-left corner (350, 750) + (100, 100).
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Back", "Under", "World"}));
    names.clear();
    // Popup spans x 410 to 490 and y 810 to 890, so this point is on it and on Back. Front starts
    // at x 450 and Under at x 500, so neither is hit.
    for (const RaycastResult& r : EventSystem::Current()->RaycastAt({420, 820})) names.push_back(r.gameObject->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Back", "World"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdRaisesBeginDragDragEndDragInOrder) {
    BuildOverlap();
    // The path runs straight up at x 400, left of Front, and ends at y 1000 inside Back, so a
    // single object sees the whole drag.
    InputScript::Drag({{400, 800}, {400, 1000}}, 0.2f);
    Frames(30);
    const int down = IndexOf(*log, "Back:down");
    const int begin = IndexOf(*log, "Back:begin");
    const int firstDrag = IndexOf(*log, "Back:drag");
    const int lastDrag = LastIndexOf(*log, "Back:drag");
    const int end = IndexOf(*log, "Back:end");
    // A missing entry would be -1 and still pass as earlier than begin, so the test stops here if
    // there was no press.
    ASSERT_GE(down, 0);
    EXPECT_LT(down, begin);
    EXPECT_LT(begin, firstDrag);
    // Compares with the last drag entry, since the end must come after all of them and not just
    // after the first.
    EXPECT_LT(lastDrag, end);
    EXPECT_EQ(Count(*log, "Back:begin"), 1);
    EXPECT_EQ(Count(*log, "Back:end"), 1);
    EXPECT_EQ(Count(*log, "Back:click"), 0);  // a drag is not a tap
    EXPECT_EQ(Count(*log, "World:begin"), 0);
}

TEST_F(EventSystemTest, MovementBelowTheThresholdIsStillATap) {
    BuildOverlap();
    EventSystem::Current()->SetPixelDragThreshold(20);
    // The finger moves 10 px both ways, about 14 px in all, which is under the threshold of 20.
    InputScript::Drag({{400, 800}, {410, 810}}, 0.1f);
    Frames(20);
    EXPECT_EQ(Count(*log, "Back:begin"), 0);
    EXPECT_EQ(Count(*log, "Back:click"), 1);
}

TEST_F(EventSystemTest, ReleaseElsewhereDoesNotClick) {
    auto* a = MakeImage("A", nullptr, {200, 200}, {100, 100});
    auto* b = MakeImage("B", nullptr, {800, 200}, {100, 100});
    AddProbe(a, false);
    AddProbe(b, false);
    // The finger goes down on A and lifts over B. A receives the release because it was pressed,
    // but a click needs both ends on the same object, so neither gets one.
    InputScript::Drag({{200, 200}, {800, 200}}, 0.2f);
    Frames(30);
    EXPECT_EQ(Count(*log, "A:down"), 1);
    EXPECT_EQ(Count(*log, "A:up"), 1);
    EXPECT_EQ(Count(*log, "A:click"), 0);
    EXPECT_EQ(Count(*log, "B:click"), 0);
}

TEST_F(EventSystemTest, EnterAndExitFollowTheFinger) {
    GameObject* panel = MakeImage("Panel", nullptr, {540, 960}, {1000, 400});
    // Panel's lower-left corner is (40, 760), which puts Left's centre at (290, 960) and Right's
    // at (790, 960), the two ends of the drag.
    GameObject* left = MakeImage("Left", panel, {250, 200}, {200, 200});
    GameObject* right = MakeImage("Right", panel, {750, 200}, {200, 200});
    AddProbe(panel, false);
    AddProbe(left, false);
    AddProbe(right, false);
    // From Left to Right: Panel stays entered throughout.
    InputScript::Drag({{290, 960}, {790, 960}}, 0.2f);
    Frames(30);
    // Moving between two children does not leave their parent, so Panel is entered and left just
    // once.
    EXPECT_EQ(Count(*log, "Panel:enter"), 1);
    EXPECT_EQ(Count(*log, "Panel:exit"), 1);
    EXPECT_LT(IndexOf(*log, "Left:enter"), IndexOf(*log, "Left:exit"));
    // The object being left hears of it before the new one is entered.
    EXPECT_LT(IndexOf(*log, "Left:exit"), IndexOf(*log, "Right:enter"));
    EXPECT_LT(IndexOf(*log, "Right:exit"), IndexOf(*log, "Panel:exit"));  // lifting the finger
    // When the finger lifts, the exits run from the child up to its parent, so Panel's comes last.
    EXPECT_EQ(log->back(), "Panel:exit");
}

TEST_F(EventSystemTest, MasksClipTouchesAndAlphaThresholdFollowsTheShape) {
    GameObject* window = MakeImage("Window", nullptr, {540, 960}, {200, 200});
    window->AddComponent<RectMask2D>();
    // The window's own picture must not be hit, or the count inside the mask would be 2 instead of
    // 1.
    window->GetComponent<Image>()->SetRaycastTarget(false);
    // Wide is centred on (540, 960) and spans x 140 to 940, but the window shows only x 440 to 640
    // of it.
    GameObject* wide = MakeImage("Wide", window, {100, 100}, {800, 100});
    AddProbe(wide, false);
    GameObject* ball = MakeImage("Ball", nullptr, {200, 200}, {200, 200});
    ball->GetComponent<Image>()->SetShape(Shape::Ellipse);
    // Points where the picture's alpha is below 0.5 let the touch through. The circle has a radius
    // of 100, and (110, 110) is about 127 px from its centre.
    ball->GetComponent<Image>()->SetAlphaHitTestMinimumThreshold(0.5f);
    AddProbe(ball, false);

    EventSystem& events = *EventSystem::Current();
    EXPECT_EQ(events.RaycastAt({540, 960}).size(), 1u);  // inside the mask
    EXPECT_TRUE(events.RaycastAt({800, 960}).empty());   // Wide reaches here, the mask does not
    EXPECT_EQ(events.RaycastAt({200, 200}).size(), 1u);  // centre of the ball
    EXPECT_TRUE(events.RaycastAt({110, 110}).empty());   // corner of its rectangle, outside the circle
}

TEST_F(EventSystemTest, DragOnAButtonInAScrollViewScrollsTheView) {
    // A viewport of 600 x 400 showing the top of a 600 x 1200 content with a tap target.
    GameObject* view = MakeImage("View", nullptr, {540, 960}, {600, 400});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUiObject("Content", &view->GetTransform());
    RectTransform& contentRect = RectOf(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    // With pivot and anchors at the top, y tells how far the content has been scrolled up: 0 at
    // the top, and 1200 - 400 = 800 at the bottom.
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 1200});
    scroll->SetContent(&contentRect);
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);  // the content stops where the finger lets go
    GameObject* item = MakeImage("Item", content, {300, -100}, {400, 150});
    // Now (300, -100) counts from the content's top-left corner, which is at (240, 1160) on the
    // screen. That puts Item's centre at (540, 1060), where the drag starts.
    item->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    AddProbe(item, false);
    Frames(2);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);

    InputScript::Drag({{540, 1060}, {540, 1360}}, 0.3f);  // up by 300 px, starting on Item
    Frames(40);
    // The content follows the finger from where the drag began (one frame's step of
    // 300 / 18 px in, once past the threshold).
    const float y = contentRect.AnchoredPosition().y;
    EXPECT_NEAR(y, 300.0f - 300.0f / 18.0f, 0.5f);
    // Normalized 1 is the top and 0 the bottom, so about 283 px out of the 800 px range gives
    // roughly 0.65.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - y / 800.0f, 1e-3f);
    // The press began on Item, but the scroll view took over the drag, so lifting the finger is no
    // tap on Item.
    EXPECT_EQ(Count(*log, "Item:click"), 0);
    EXPECT_EQ(Count(*log, "Item:down"), 1);
    EXPECT_EQ(Count(*log, "Item:up"), 1);  // released when the drag began

    // Pulled past the top edge, it gives less than the finger moved and springs back.
    InputScript::Drag({{540, 1000}, {540, 500}}, 0.2f);
    Frames(14);
    // A negative y means that the content's top edge has been pulled below the top edge of the
    // view.
    EXPECT_LT(contentRect.AnchoredPosition().y, 0.0f);
    EXPECT_GT(contentRect.AnchoredPosition().y, -200.0f);
    // After the finger has lifted, these frames give the content time to spring back to the edge.
    Frames(120);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 0.0f, 0.5f);

    // With inertia a fling glides on after the finger lifts, and stops inside the content.
    scroll->SetInertia(true);
    InputScript::Drag({{540, 1000}, {540, 1200}}, 0.1f);
    Frames(300);
    // The finger itself moved only 200 px, so anything beyond that comes from the glide.
    EXPECT_GT(contentRect.AnchoredPosition().y, 250.0f);
    // 800 is the bottom end of the range, with half a pixel allowed for settling.
    EXPECT_LE(contentRect.AnchoredPosition().y, 800.5f);
}

TEST_F(EventSystemTest, WorldSpaceCanvasTakesTouchesThroughTheCamera) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // The tag lets Camera::Main find this camera further down.
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    // The size is half the visible height, so 10 units share 1920 px, and the screen's centre
    // (540, 960) looks at the world's origin.
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(5);  // 192 px per unit on 1920

    GameObject* sign = CreateUiObject("Sign");
    sign->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    sign->AddComponent<GraphicRaycaster>();
    RectOf(*sign).SetSizeDelta({4, 2});
    GameObject* plate = CreateUiObject("Plate", &sign->GetTransform());
    RectOf(*plate).SetSizeDelta({1, 1});
    // One unit right of the sign's centre is 192 px on the screen, so Plate is centred on (732,
    // 960) and spans world x 0.5 to 1.5.
    RectOf(*plate).SetAnchoredPosition({1, 0});
    plate->AddComponent<Image>();

    EventSystem& events = *EventSystem::Current();
    const std::vector<RaycastResult> hits = events.RaycastAt({540 + 192, 960});
    // The test stops here on a wrong count, because hits[0] is read next.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Plate");
    EXPECT_GT(hits[0].distance, 0.0f);  // along the ray, from the camera's near plane
    EXPECT_NEAR(hits[0].worldPosition.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hits[0].worldPosition.x, 1.0f, 1e-3f);
    EXPECT_TRUE(events.RaycastAt({540, 960}).empty());  // the sign itself has no graphic
    const Camera* camera = Camera::Main();
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(*plate), {540 + 192 + 48, 960 - 96},
                                                                          camera, local));
    // The point was 48 px right of Plate's centre and 96 px below it; divided by 192 px per unit
    // that is 0.25 and -0.5.
    EXPECT_NEAR(local.x, 0.25f, 1e-3f);
    EXPECT_NEAR(local.y, -0.5f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(*plate), {540 + 192, 960}, camera));
    // The screen's centre is world x 0, half a unit left of Plate's edge.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(*plate), {540, 960}, camera));

    // An overlay element over the same point comes first.
    MakeImage("Overlay", nullptr, {540 + 192, 960}, {50, 50});
    const std::vector<RaycastResult> both = events.RaycastAt({540 + 192, 960});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].gameObject->Name(), "Overlay");
    GameObject* overlay = both[0].gameObject.Get();
    // An overlay canvas is laid out in screen pixels, so no camera is passed. The image is 50 px
    // wide and ends 25 px from its centre: 24 is inside, 26 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(*overlay), {540 + 192 + 24, 960}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(*overlay), {540 + 192 + 26, 960}, nullptr));
}

TEST_F(EventSystemTest, CancelledTouchEndsTheDragAndNeverClicks) {
    BuildOverlap();
    Input::Post(InputEvent::FingerDown(7, {400, 800}));
    // Each event gets a frame of its own, so that the press, the move and the cancel are handled
    // one after the other.
    Frame();
    // A single move of 100 px is enough to begin the drag, and the finger is still over Back,
    // which reaches up to y 1050.
    Input::Post(InputEvent::FingerMove(7, {400, 900}));
    Frame();
    Input::Post(InputEvent::FingerCancel(7));
    Frames(2);
    EXPECT_EQ(Count(*log, "Back:begin"), 1);
    // A cancelled drag still gets its end event, so a handler that started something in begin can
    // finish it.
    EXPECT_EQ(Count(*log, "Back:end"), 1);
    EXPECT_EQ(Count(*log, "Back:click"), 0);
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, MouseWheelScrollsTheViewUnderThePointer) {
    GameObject* view = MakeImage("View", nullptr, {540, 960}, {600, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUiObject("Content", &view->GetTransform());
    RectTransform& contentRect = RectOf(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 1200});
    scroll->SetContent(&contentRect);
    scroll->SetHorizontal(false);
    // One unit of the wheel moves the content by 50 px, so a turn of -2 moves it by 100.
    scroll->SetScrollSensitivity(50);
    // The wheel turn goes to what lies under the pointer, so the mouse is brought over the view
    // first.
    Input::Post(InputEvent::MouseMove({540, 960}));
    Input::Post(InputEvent::MouseScroll({0, -2}));  // towards the user: further down the list
    Frames(2);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 100.0f, 0.01f);
    // This turn would take y from 100 to 100 - 500 = -400, but the wheel does not pull the content
    // past its edge as a finger can.
    Input::Post(InputEvent::MouseScroll({0, 10}));  // past the top: held at the edge
    Frames(2);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 0.0f, 0.01f);
}

// A scroll view without a picture of its own (a list of cells over the popup's back) still
// takes a drag or a wheel turn that starts between its cells.
TEST_F(EventSystemTest, AScrollViewScrollsFromTheGapsBetweenItsItems) {
    // Made without an image, so the view has no graphic of its own that a touch could hit.
    GameObject* view = CreateUiObject("View", &canvasObject->GetTransform());
    RectOf(*view).SetAnchors({0, 0}, {0, 0});
    RectOf(*view).SetSizeDelta({600, 400});
    RectOf(*view).SetAnchoredPosition({540, 960});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUiObject("Content", &view->GetTransform());
    RectTransform& contentRect = RectOf(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 1200});
    scroll->SetContent(&contentRect);
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    scroll->SetScrollSensitivity(50);
    GameObject* cell = MakeImage("Cell", content, {100, -100}, {150, 150});
    // Measured from the content's top-left corner at (240, 1160), the cell is centred on (340,
    // 1060) and ends at x 415. The drag and the wheel at x 800 are beyond it but still inside the
    // view, which ends at x 840.
    cell->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    Frames(2);
    InputScript::Drag({{800, 1060}, {800, 1260}}, 0.3f);  // up by 200 px, right of the cell
    Frames(40);
    // The content follows from where the drag began, just past the threshold, so it moves somewhat
    // less than the finger's 200 px.
    EXPECT_GT(contentRect.AnchoredPosition().y, 150.0f);
    // Kept because the wheel turn below adds its 100 px to wherever the drag has left the content.
    const float dragged = contentRect.AnchoredPosition().y;
    Input::Post(InputEvent::MouseMove({800, 960}));
    Input::Post(InputEvent::MouseScroll({0, -2}));
    Frames(2);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, dragged + 100.0f, 0.01f);
}

TEST_F(EventSystemTest, CameraCanvasFillsTheCameraViewAndTakesTouchesThroughIt) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5);  // 192 px per unit
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The camera stands at z -10 looking along +z, so a distance of 5 puts the canvas on the plane
    // z = -5.
    canvas->SetPlaneDistance(5);
    canvas->SetSortingOrder(3);
    GameObject* badge = MakeImage("Badge", nullptr, {540 + 192, 960}, {96, 96});
    AddProbe(badge, false);

    // Brings the layout up to date at once, so that the world rectangle can be read without
    // running a frame.
    Canvas::ForceUpdateCanvases();
    const Rect world = RectOf(*badge).WorldRect();
    // The badge is 192 px right of the screen's centre and 96 px wide, which at 192 px per unit
    // gives x 1 and width 0.5.
    EXPECT_NEAR(world.Center().x, 1.0f, 1e-3f);
    EXPECT_NEAR(world.width, 0.5f, 1e-3f);
    EXPECT_NEAR(badge->GetTransform().Position().z, -5.0f, 1e-3f);

    InputScript::Tap({540 + 192, 960});
    Frames(3);
    EXPECT_EQ(Count(*log, "Badge:click"), 1);

    // It is drawn by the cameras, with the canvas's sorting order.
    RenderSystem::WorldQueue().Clear();
    // The queue was emptied just before, so the single item counted below can only come from this
    // call.
    CanvasRendering::Draw(*canvas);
    ASSERT_EQ(RenderSystem::WorldQueue().Size(), 1u);
    EXPECT_EQ(RenderSystem::WorldQueue().Items()[0].sort.order, 3);
    // The queue is reached through a static call and outlives this canvas, so the drawn item is
    // not left in it.
    RenderSystem::WorldQueue().Clear();
}
