/*
 * Covers the small helpers of the framework: the in-memory TempDataManager, enum names, collection
 * and vector functions, tile listing, layer masks, random ranges and colour text. The tests are
 * independent of one another and mostly fix the edge cases callers depend on, such as empty lists,
 * division by zero, rounding of halves and unreadable text. Code that draws on shared state,
 * namely the manager, the engine or its random stream, is reset or seeded inside the test that
 * uses it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tilemap/TileMap.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/FloatingMinMax.h"
#include "game/framework/LayerMaskExtensions.h"
#include "game/framework/SerializableVectors.h"
#include "game/framework/StringExtensions.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/TilemapExtensions.h"
#include "game/framework/Vector3Extensions.h"

namespace {

using engine::Vector3;

TEST(TempDataManager, StartsFromItsInitialValuesAndPointsBackToTheRoom) {
    // The manager is shared by the whole process, so the reset removes whatever an earlier test
    // has set.
    TempDataManager::ResetForTests();
    auto& temp = TempDataManager::instance();
    EXPECT_EQ(temp.PreviousRoomScene(), Scenes::MainRoom);
    EXPECT_EQ(static_cast<int>(temp.PreviousRoomScene()), 1);
    EXPECT_EQ(temp.NewPaintingIndex, -1);
    EXPECT_TRUE(temp.ShowSpecialKitchenItems);
    EXPECT_EQ(temp.SelectedAnimalForJumper, BabyTypes::None);
    EXPECT_EQ(temp.SelectedFoodLevel, nullptr);

    // The previous scene follows from the recently visited room at the time of the call, so
    // setting Second is enough to get SecondRoom.
    temp.RecentlyVisitedRoom = RoomID::Second;
    EXPECT_EQ(TempDataManager::instance().PreviousRoomScene(), Scenes::SecondRoom);
    TempDataManager::ResetForTests();
    EXPECT_EQ(TempDataManager::instance().RecentlyVisitedRoom, RoomID::Main);
}

TEST(EnumNames, NamesAreTheDeclaredTextAndUnknownValuesTheirNumber) {
    EXPECT_EQ(EnumName(BabyTypes::nimbo), "nimbo");
    EXPECT_EQ(EnumName(Scenes::Basketball), "Basketball");
    EXPECT_EQ(EnumName(static_cast<BabyTypes>(77)), "77");
    EXPECT_EQ(ParseEnum<BabyLifeTypes>("Newborn"), BabyLifeTypes::Newborn);
    // Parsing is case-sensitive: "newborn" is no name and gives an empty optional, not a default
    // value.
    EXPECT_EQ(ParseEnum<BabyLifeTypes>("newborn"), std::nullopt);
    // A new kind changes this count, and the last value too if it is added at the end.
    EXPECT_EQ(EnumValues<BabyTypes>().size(), 41u);
    EXPECT_EQ(EnumValues<BabyTypes>().back(), BabyTypes::nimbo);
}

TEST(CollectionExtensions, RandomItemOfAnEmptyListIsTheDefault) {
    EXPECT_EQ(CollectionExtensions::GetRandomItemFromList(std::vector<BabyTypes>{}), BabyTypes::None);
    const std::vector<int> one{7};
    EXPECT_EQ(CollectionExtensions::GetRandomItemFromList(one), 7);
}

TEST(CollectionExtensions, ShufflesKeepEveryElement) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items;
    CollectionExtensions::Shuffle(shuffled);
    std::vector<int> viaRandom = items;
    engine::Random::InitState(5);
    LinqExtensions::ShuffleList(viaRandom);
    std::vector<int> again = items;
    engine::Random::InitState(5);
    LinqExtensions::ShuffleList(again);
    EXPECT_EQ(viaRandom, again);  // the engine's stream decides
    // Sorting both results must give 0 to 19 again, which would reveal a lost or doubled element.
    for (auto* list : {&shuffled, &viaRandom}) {
        std::sort(list->begin(), list->end());
        EXPECT_EQ(*list, items);
    }
}

TEST(CollectionExtensions, SlicesAndAppendsFollowTheKeyOrder) {
    const std::vector<int> items{1, 2, 3, 4};
    // Start 1 and count 2 take the elements at indexes 1 and 2. A range that runs past the end,
    // such as 3 plus 2 in a list of four, throws and is not shortened.
    EXPECT_EQ(CollectionExtensions::GetValuesFromIndexCount(items, 1, 2), (std::vector<int>{2, 3}));
    EXPECT_THROW(CollectionExtensions::GetValuesFromIndexCount(items, 3, 2), std::out_of_range);

    std::map<char, std::vector<int>> lists{{'a', {10}}, {'b', {20, 21}}, {'c', {}}};
    const std::vector<char> keys{'b', 'z', 'c', 'a'};
    // The order comes from the keys, not from the map: b adds 20 and 21, z is missing and is
    // skipped, c is empty and adds nothing, a adds 10.
    const auto appended = CollectionExtensions::AppendItemsFromDictionary(items, lists, keys);
    EXPECT_EQ(appended.ToVector(), (std::vector<int>{1, 2, 3, 4, 20, 21, 10}));
    // Lazy: a walk after the dictionary changed sees it as it is then.
    lists['z'] = {99};
    lists.erase('b');
    EXPECT_EQ(appended.ToVector(), (std::vector<int>{1, 2, 3, 4, 99, 10}));
    const std::vector<int> none;
    // The temporary key vector lives until the end of the full expression, so the lazy result has
    // to be walked within it, as here.
    EXPECT_EQ(CollectionExtensions::AppendItemsFromDictionary(none, lists, std::vector<char>{'c'}).ToVector(),
              std::vector<int>{});

    int first = -1;
    EXPECT_TRUE(LinqExtensions::TryGetFirstValue(items, first));
    EXPECT_EQ(first, 1);
    // On an empty list the output is overwritten with the default, so the 1 from the call above
    // does not remain.
    EXPECT_FALSE(LinqExtensions::TryGetFirstValue(std::vector<int>{}, first));
    EXPECT_EQ(first, 0);
}

TEST(Vector3Extensions, RoundsHalvesToEvenAndDividesByZeroAsZero) {
    // These values lie exactly halfway in binary: 0.125 is 12.5 hundredths and goes to the even
    // 12, and -2.125 goes to -2.12 in the same way.
    const Vector3 rounded = Vector3Extensions::Round({0.125f, -2.125f, 1.5f}, 2);
    EXPECT_FLOAT_EQ(rounded.x, 0.12f);
    EXPECT_FLOAT_EQ(rounded.y, -2.12f);
    EXPECT_FLOAT_EQ(rounded.z, 1.5f);

    // A zero divisor gives 0 for that component instead of infinity; the others divide normally, 4
    // / 2 = 2 and 4 / 8 = 0.5.
    const Vector3 divided = Vector3Extensions::DivideBy({4, 4, 4}, {2, 0, 8});
    EXPECT_EQ(divided, Vector3(2, 0, 0.5f));
    EXPECT_EQ(Vector3Extensions::MultiplyBy({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
    EXPECT_EQ(Vector3Extensions::MultiplyBy({1, 2, 3}, 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3Extensions::Clamp({-5, 0.5f, 9}, {0, 0, 0}, {1, 1, 1}), Vector3(0, 0.5f, 1));

    // Construction rounds to two places. The float nearest to 1.005 lies slightly below it, so the
    // result is 1.0 and not 1.01.
    EXPECT_EQ(SerializableVector3(Vector3{1.005f, 2.0f, -0.125f}).Vector(), Vector3(1.0f, 2.0f, -0.12f));
    EXPECT_EQ(json_form::ToText(SerializableVector3(Vector3{1.25f, 0, 3})), R"({"x":1.25,"y":0.0,"z":3.0})");
}

TEST(TilemapExtensions, TilesComeRowByRowFromTheBottomLeftAndOnlyInsideTheBounds) {
    engine::Engine::Instance().Initialize({});
    auto* map = engine::GameObject::Create("Map")->AddComponent<engine::TileMap>();
    // The cells are set out of order on purpose. The result is sorted by y and then by x, so (0,
    // 0) comes first, then (-1, 1), then (2, 1).
    for (const engine::Vector3Int& cell : {engine::Vector3Int{2, 1, 0}, engine::Vector3Int{-1, 1, 0},
                                           engine::Vector3Int{0, 0, 0}, engine::Vector3Int{5, 5, 0}}) {
        map->SetTile(cell, true);
    }
    map->SetCellBounds({{-2, 0, 0}, {4, 3, 0}});  // (5, 5) lies outside
    const auto tiles = TilemapExtensions::GetTiles(*map);
    EXPECT_EQ(tiles, (std::vector<engine::Vector3Int>{{0, 0, 0}, {-1, 1, 0}, {2, 1, 0}}));
    engine::Engine::Instance().Initialize({});
}

TEST(LayerMaskExtensions, GivesTheLowestLayerAboveZero) {
    // An empty mask gives 0, while a mask with just bit 0 gives -1, so the two results must not be
    // treated alike. Otherwise bit 0 is passed over: with bits 0 and 31 set the answer is 31.
    EXPECT_EQ(LayerMaskExtensions::ToSingleLayer(0), 0);
    EXPECT_EQ(LayerMaskExtensions::ToSingleLayer((1u << 3) | (1u << 5)), 3);
    EXPECT_EQ(LayerMaskExtensions::ToSingleLayer(1), -1);
    EXPECT_EQ(LayerMaskExtensions::ToSingleLayer(1u | (1u << 31)), 31);
}

TEST(FloatingMinMax, EqualBoundsGiveTheMinimum) {
    FloatingMinMax range;
    // An untouched range has equal bounds, so the result is exact and does not depend on the
    // random stream.
    EXPECT_EQ(range.GenerateAmplitude(), 1.0f);
    range.minSpeed = 2.0f;
    range.maxSpeed = 3.0f;
    const float speed = range.GenerateSpeed();
    EXPECT_GE(speed, 2.0f);
    EXPECT_LE(speed, 3.0f);
}

TEST(StringExtensions, ColourTextReadsBackAndOtherTextIsMagenta) {
    const engine::Color magenta{1, 0, 1, 1};
    EXPECT_EQ(StringExtensions::ToColor(std::nullopt), magenta);
    EXPECT_EQ(StringExtensions::ToColor(std::string("red")), magenta);
    // Spaces around the numbers are optional. Text with the RGBA( prefix but no numbers gives all
    // zeros, whereas text without the prefix gives magenta.
    EXPECT_EQ(StringExtensions::ToColor(std::string("RGBA(0.1, 0.2,0.3 , 1)")), engine::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(StringExtensions::ToColor(std::string("RGBA(")), engine::Color(0, 0, 0, 0));
    // The components are exact binary fractions with short decimals, so an exact comparison after
    // the round trip is fair.
    const engine::Color c{0.5f, 0.25f, 0.125f, 0.75f};
    EXPECT_EQ(StringExtensions::ToColor(StringExtensions::ToColorText(c)), c);
}

}  // namespace
