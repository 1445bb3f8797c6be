/*
 * Builds the info popup, the order bubble and the food menu by hand, with no scene, and steps them
 * through simulated frames. Helpers wire the objects and public fields that the widgets read; each
 * test then calls the widget directly and checks its state or the events it raised after a counted
 * number of frames. One frame stands for 0.1 s, so the frame counts follow from the times set in
 * the helpers: changing a time there means recounting the frames in the tests that use it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/restaurant/orders/OrderBubble.h"
#include "game/restaurant/plate/FoodMenuController.h"
#include "game/restaurant/popups/InfoPopupController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

// googletest makes a new fixture object for each test, so the captured log starts empty every time
// and no lines carry over from another test.
class RestaurantPanelsTest : public testing_support::EngineTest {
protected:
    engine::LogCapture log{engine::LogCapture::Quiet};
};

// The pixel size is the part of the icon that matters here: the bubble weighs it when it chooses
// between row and grid, and the menu when it shrinks an icon to the row's height. The look is a
// placeholder, so no image has to be loaded.
IngredientRef Icon(const char* name, FoodIngredientType type, engine::Vector2 pixels) {
    auto ingredient = std::make_shared<IngredientData>();
    ingredient->name = name;
    ingredient->type = type;
    engine::PlaceholderLook look;
    look.size = pixels;
    ingredient->uiSprite = look;
    return ingredient;
}

// --- info popup -----------------------------------------------------------------------------

struct Info {
    InfoPopupController* popup = nullptr;
    std::vector<std::string> events;
};

// Fills a struct owned by the caller instead of returning one, because both handlers keep a
// reference to it. The struct has to stay in place for as long as the popup can raise events.
void MakeInfo(Info& info) {
    GameObject* root = ui::CreateUiObject("Info");
    info.popup = root->AddComponent<InfoPopupController>();
    info.popup->image = ui::CreateUiObject("Image", &root->GetTransform())->AddComponent<ui::Image>();
    info.popup->rays = ui::CreateUiObject("Rays", &root->GetTransform())->AddComponent<ui::Image>();
    info.popup->message = ui::CreateUiObject("Message", &root->GetTransform())->AddComponent<ui::Text>();
    info.popup->showTime = 2.0f;
    info.popup->fadeTime = 0.4f;
    info.popup->OnClose += [&info] { info.events.push_back("close"); };
    info.popup->OnHomeButtonReach += [&info] { info.events.push_back("home"); };
    engine::PlaceholderLook egg;
    egg.size = {100, 140};
    info.popup->SetImage(egg, 1.0f);
    info.popup->SetMessage("New egg!");
}

TEST_F(RestaurantPanelsTest, AnInfoPopupClosesOnATapOnlyAfterItScaledIn) {
    Info info;
    MakeInfo(info);
    // The rays come out square although the picture set in MakeInfo is 100 x 140.
    EXPECT_EQ(ui::RectOf(info.popup->rays->GetGameObject()).SizeDelta(), engine::Vector2(200.0f, 200.0f));
    ui::PointerEventData tap;
    info.popup->Show();
    // Two frames are 0.2 s, half of the 0.4 s fadeTime, so the tap lands in the middle of the
    // scaling. Five more frames bring the total to 0.7 s, past the scaling but well inside the 2 s
    // showTime, so the wait that follows is ended by the second tap and not by the timer.
    Frames(2);
    info.popup->OnPointerClick(tap);  // still scaling in
    EXPECT_FALSE(info.popup->IsWaitingToClose());
    Frames(5);
    EXPECT_TRUE(info.popup->IsWaitingToClose());
    info.popup->OnPointerClick(tap);
    EXPECT_FALSE(info.popup->IsWaitingToClose());
    Frames(6);
    EXPECT_EQ(info.events, std::vector<std::string>{"close"}) << "no fly-out target: it scales out in place";

    // With a target the picture flies there: the home button is reached, then it closes.
    info.events.clear();
    info.popup->SetIconFlyOutTarget({300.0f, 400.0f, 0.0f});
    info.popup->Show();
    // 25 frames are 2.5 s, just past the 0.4 s of scaling and the 2 s stay. The flight may have
    // begun, but the target is not reached yet, so neither event has come. No tap is sent this
    // time: the popup leaves by its own timer.
    Frames(5 + 20);  // scale in, stay 2 s
    EXPECT_TRUE(info.events.empty());
    Frames(14);
    EXPECT_EQ(info.events, (std::vector<std::string>{"home", "close"}));
    EXPECT_EQ(info.popup->flyOutTarget, engine::Vector3()) << "a target is used once";
    EXPECT_FALSE(info.popup->GetGameObject().ActiveSelf());
}

// --- order bubble ---------------------------------------------------------------------------

OrderBubble* MakeBubble(float safeWidth) {
    // The canvas doubles as the safe area, and the bubble gets half of its width for icons: 1000
    // gives 500 px, 700 gives 350 px. That width decides between row and grid.
    GameObject* canvas = ui::CreateUiObject("Canvas");
    ui::RectOf(*canvas).SetSizeDelta({safeWidth, 960});
    GameObject* root = ui::CreateUiObject("Bubble", &canvas->GetTransform());
    auto* bubble = root->AddComponent<OrderBubble>();
    bubble->safeArea = &ui::RectOf(*canvas);
    bubble->minBubbleShowTime = 2.0f;
    bubble->showAniationTime = 0.2f;
    GameObject* row = ui::CreateUiObject("Row", &root->GetTransform());
    bubble->rowLayout = row->AddComponent<ui::HorizontalLayoutGroup>();
    bubble->rowLayout->SetSpacing(10);
    GameObject* grid = ui::CreateUiObject("Grid", &root->GetTransform());
    bubble->layoutGrid = grid->AddComponent<ui::GridLayoutGroup>();
    bubble->layoutGrid->SetCellSize({60, 60});
    for (int i = 0; i < 6; ++i) {
        // Each pass adds one cell to the row and one to the grid, so both lists end with six icons
        // and the same index means the same place in either layout.
        for (auto [parent, list] : {std::pair{row, &bubble->rowIngredientPanels}, std::pair{grid, &bubble->ingredientPanelsGrid}}) {
            GameObject* cell = ui::CreateUiObject("Cell" + std::to_string(i), &parent->GetTransform());
            list->push_back(ui::CreateUiObject("Icon", &cell->GetTransform())->AddComponent<ui::Image>());
        }
    }
    // Init runs once the panels and layouts are in place. The bubble is then hidden, so that a
    // test sees ShowIngredients bring it up by itself.
    bubble->Init();
    root->SetActive(false);
    return bubble;
}

// The level is static so that it outlives this call, whatever the returned Order keeps of it.
// Icons are listed 0.3 s apart, and hintTime is the number of seconds granted per remaining
// ingredient, with 0 meaning no time limit.
Order MakeOrder(int icons, float hintTime) {
    static FoodLevelData level;
    std::deque<IngredientRef> queue;
    for (int i = 0; i < icons; ++i) queue.push_back(Icon("I", FoodIngredientType::Fill, {100, 100}));
    return Order(level, std::move(queue), {}, OrderLevelData{.hintShowTimeMultiplier = hintTime, .timeBetweenIngredientHints = 0.3f},
                 false, 1.0f, 0);
}

TEST_F(RestaurantPanelsTest, ABubbleListsInARowOrAGridAndClosesAfterItsDisplayTime) {
    OrderBubble* bubble = MakeBubble(1000);  // 500 px: three 100 px icons fit a row
    int listed = 0;
    bubble->OnListingComplete += [&] { ++listed; };
    // Three 100 px icons and two 10 px gaps take 320 px of the 500 px, so the row is kept.
    bubble->ShowIngredients(MakeOrder(3, 1.0f));
    EXPECT_FALSE(bubble->isGrid);
    EXPECT_TRUE(bubble->IsActiveListing());
    Frames(10);  // three icons, 0.3 s apart
    EXPECT_EQ(listed, 1);
    EXPECT_FALSE(bubble->IsActiveListing());
    EXPECT_FLOAT_EQ(bubble->timerTime, 3.0f) << "max(2, 1 s x 3 left)";
    // 2.8 s after the listing check the bubble is still open, and 0.5 s later it has closed. The
    // two checks bracket the 3 s display time, which counts from the end of the listing and not
    // from ShowIngredients.
    Frames(28);
    EXPECT_TRUE(bubble->GetGameObject().ActiveSelf());
    Frames(5);
    EXPECT_FALSE(bubble->GetGameObject().ActiveSelf()) << "closed 3 s after the listing";

    OrderBubble* narrow = MakeBubble(700);  // 350 px: five icons do not fit
    // Five 100 px icons alone need 500 px, more than the 350 px at hand, so the grid is chosen.
    // Five cells of 60 px take 300 px there; a sixth would need 360 px.
    narrow->ShowIngredients(MakeOrder(5, 0.0f));
    EXPECT_TRUE(narrow->isGrid);
    EXPECT_EQ(narrow->maxColumns, 5);  // five 60 px cells fit in 350 px
    Frames(2);
    EXPECT_EQ(narrow->layoutGrid->ConstraintCount(), 1) << "the columns grow with each icon";
    Frames(20);
    EXPECT_EQ(narrow->layoutGrid->ConstraintCount(), 5);
    Frames(60);
    EXPECT_TRUE(narrow->GetGameObject().ActiveSelf()) << "a hint time of 0 keeps the bubble";

    // More icons than panels: the rest are not shown, nothing breaks.
    narrow->ShowIngredients(MakeOrder(8, 0.0f));
    Frames(40);
    // The count follows the order and not the panels: there are six panels, yet all eight
    // ingredients are counted as listed. 40 frames leave 4 s for a listing of about 2.4 s.
    EXPECT_EQ(narrow->ListedCount(), 8);
}

TEST_F(RestaurantPanelsTest, TheBubbleTimeRulesKeepTheShareOfTheNewTotal) {
    OrderBubble* bubble = MakeBubble(1000);
    // One second is below the minBubbleShowTime of 2 s set in MakeBubble, so the timer is raised
    // to 2. With 1 of those 2 s left, a new total of 4 keeps the half: 1 / 2 x 4 = 2 s.
    bubble->SetTimerTime(1.0f);
    EXPECT_FLOAT_EQ(bubble->timerTime, 2.0f);
    bubble->timeLeft = 1.0f;
    bubble->UpdateMaxTimerTime(4.0f);
    EXPECT_FLOAT_EQ(bubble->timeLeft, 2.0f);
    EXPECT_FLOAT_EQ(bubble->timerTime, 4.0f);
}

// --- menu -----------------------------------------------------------------------------------

TEST_F(RestaurantPanelsTest, TheMenuFillsBottomsBasesFillsTopsDrinksAndShrinksTallIcons) {
    GameObject* menuObject = ui::CreateUiObject("Menu");
    auto* menu = menuObject->AddComponent<FoodMenuController>();
    GameObject* row = ui::CreateUiObject("Row", &menuObject->GetTransform());
    // The height of the row becomes the menu's maxHeight, here 100, the limit against which the
    // icons are measured.
    ui::RectOf(*row).SetSizeDelta({500, 100});
    menu->layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    menu->maxIconScale = 1.0f;
    for (int i = 0; i < 5; ++i) {
        GameObject* button = ui::CreateUiObject("Item" + std::to_string(i), &row->GetTransform());
        auto* item = button->AddComponent<FoodItem>();
        item->image = ui::CreateUiObject("Icon", &button->GetTransform())->AddComponent<ui::Image>();
        menu->items.push_back(item);
    }
    menu->SetEnabled(false);  // it woke before its buttons were added: bind them now
    menu->SetEnabled(true);
    auto food = std::make_shared<FoodData>();
    food->bottoms = {Icon("Bun", FoodIngredientType::Bottom, {80, 40})};
    food->fills = {Icon("Patty", FoodIngredientType::Fill, {80, 40})};
    food->tops = {Icon("Top", FoodIngredientType::Top, {80, 40})};
    food->drinks = {Icon("Cola", FoodIngredientType::Drink, {50, 200})};  // taller than the row
    food->bases = {Icon("Sauce", FoodIngredientType::Base, {80, 40})};
    FoodLevelData level;
    level.food = food;
    // Each list holds index 0, the one entry of the matching food list. Derive comes after the
    // food and the indices are set and before the menu loads the level.
    level.availableBottoms = level.availableFills = level.availableTops = level.availableDrinks = level.availableBases = {0};
    level.Derive();
    menu->LoadFoodIngredients(level);
    std::vector<std::string> names;
    // A button without an ingredient yields "-", so a gap shows up as a difference in the list
    // instead of a null access.
    for (FoodItem* item : menu->items) names.push_back(item->ingredient ? item->ingredient->Name() : "-");
    EXPECT_EQ(names, (std::vector<std::string>{"Bun", "Sauce", "Patty", "Top", "Cola"}));
    EXPECT_EQ(menu->items[0]->GetGameObject().Name(), "Ingredient_Bun");
    EXPECT_FLOAT_EQ(menu->maxHeight, 100.0f);
    // The drink icon is 50 x 200 in a row 100 high, so both sides are halved to 25 x 100.
    const engine::Vector2 cola = menu->items[4]->Size();
    EXPECT_FLOAT_EQ(cola.y, 100.0f);
    EXPECT_FLOAT_EQ(cola.x, 25.0f) << "proportions kept";

    // A tap reports a flying copy; a hidden copy is reused before a new one is made.
    std::vector<std::string> taps;
    menu->OnTapFood += [&](ui::RectTransform*, IngredientRef food) { taps.push_back(food->Name()); };
    ui::PointerEventData tap;
    menu->items[2]->OnPointerClick(tap);
    // An ASSERT, because the next line reads the first pool entry and must not run on an empty
    // pool.
    ASSERT_EQ(menu->itemsPool.size(), 1u);
    menu->itemsPool[0]->GetGameObject().SetActive(false);
    menu->items[3]->OnPointerClick(tap);
    EXPECT_EQ(menu->itemsPool.size(), 1u);
    EXPECT_EQ(taps, (std::vector<std::string>{"Patty", "Top"}));
}

}  // namespace
