/*
 * Checks that JSON assets become typed game data and that prefab layouts are kept once read. The
 * FromJson readers get parsed JSON and a source name, which they put in front of their error
 * messages; a member that is absent or unusable leaves its default in place. The layout test goes
 * through real files in a temporary folder, since what matters there is when the disk is read
 * again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/ContentData.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ConfigurationAssetsTest, ToyAssetsReadTheirKindAndSharedMembers) {
    // Enum members may be given by name or by number: "type" is the text PlayPen, while "giftbox"
    // is 7 and also ends as PlayPen.
    auto toy = ToyDataFromJson(nlohmann::json::parse(R"({"kind": "AnimalUnlockableToyData", "toyPosition": [3, 0, 1.5],
        "giftXOffset": 1.2, "loadPath": "Toys/PlayPen", "numberOfAnimals": 3, "type": "PlayPen", "giftbox": 7})"),
                               "test");
    auto* unlock = dynamic_cast<AnimalUnlockableToyData*>(toy.get());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->ToyPosition(), engine::Vector3(3.0f, 0.0f, 1.5f));
    EXPECT_FLOAT_EQ(unlock->GiftXOffset(), 1.2f);
    // The JSON gives no position offset, so the zero vector is the default showing through.
    EXPECT_EQ(unlock->GiftPositionOffset(), engine::Vector3());
    EXPECT_EQ(unlock->LoadPath(), "Toys/PlayPen");
    // For this kind the shared unlock requirement is fed by "numberOfAnimals".
    EXPECT_EQ(unlock->UnlockRequirement(), 3);
    EXPECT_EQ(unlock->ToyType(), ToyUnlockedByAnimalType::PlayPen);
    EXPECT_EQ(unlock->GiftboxType(), GiftboxType::PlayPen);

    auto jumper = ToyDataFromJson(nlohmann::json::parse(R"({"kind": "JumperUnlockableToyData", "toyType": 12})"), "t");
    EXPECT_EQ(dynamic_cast<JumperUnlockableToyData&>(*jumper).ToyType(), UnlockableItemType::Slide);
}

TEST(ConfigurationAssetsTest, ABadMemberCostsOnlyItselfAndAnUnknownKindNothingElse) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    // Two members are bad and one is good. The unknown name "Rocket" leaves DemaskingMachine, the
    // text "far" is reported as no number, and "loadPath" is still read.
    auto toy = ToyDataFromJson(nlohmann::json::parse(R"({"kind": "SpecialUnlockableToyData", "type": "Rocket",
        "giftZOffset": "far", "loadPath": "Toys/Easel"})"), "bad.json");
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(dynamic_cast<SpecialUnlockableToyData&>(*toy).ToyType(), SpecialUnlockableItems::DemaskingMachine);
    EXPECT_EQ(toy->LoadPath(), "Toys/Easel");
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "bad.json: \"giftZOffset\" is not a number"));
    // An unknown kind and JSON that is no object both give null instead of throwing, so callers
    // have to check the result.
    EXPECT_EQ(ToyDataFromJson(nlohmann::json::parse(R"({"kind": "Spaceship"})"), "x"), nullptr);
    EXPECT_EQ(ToyDataFromJson(nlohmann::json::parse("[]"), "x"), nullptr);
}

TEST(ConfigurationAssetsTest, FoodsStickersAndClothButtonsKeepTheirDefaults) {
    // A colour of six hex digits has no alpha part and comes out opaque: #FF0000 gives (1, 0, 0,
    // 1).
    auto foods = KitchenFoodsData::FromJson(nlohmann::json::parse(R"({"data": [{"name": "pizza", "type": 3,
        "tier": 1, "price": 15, "mainColor": "#FF0000"}], "specialFood": []})"), "foods");
    ASSERT_EQ(foods.Foods().size(), 1u);
    EXPECT_EQ(foods.Foods()[0].FoodType(), KitchenFoodType::Pizza);
    EXPECT_EQ(foods.Foods()[0].FoodTier(), KitchenFoodTier::Average);
    EXPECT_EQ(foods.Foods()[0].MainFoodColor(), engine::Color(1, 0, 0, 1));

    // With only an id given, the two scales show their separate defaults, 0.75 in the scene and 1
    // otherwise.
    auto stickers = StickersData::FromJson(nlohmann::json::parse(R"({"stickers": [{"id": 4}]})"), "stickers");
    ASSERT_EQ(stickers.Stickers().size(), 1u);
    EXPECT_FLOAT_EQ(stickers.Stickers()[0].ScaleMultInScene(), 0.75f);
    EXPECT_FLOAT_EQ(stickers.Stickers()[0].ScaleMultiplier(), 1.0f);

    // Names and numbers may be mixed in one array, and their order is kept: "Hat" first, then 10
    // as Tiara.
    auto buttons = ClothTypeButtonDataHolder::FromJson(
        nlohmann::json::parse(R"({"buttonData": [{"id": 1, "types": ["Hat", 10]}]})"), "buttons");
    ASSERT_EQ(buttons.ButtonData().size(), 1u);
    EXPECT_EQ(buttons.ButtonData()[0].Types(), (std::vector<ClothType>{ClothType::Hat, ClothType::Tiara}));
}

}  // namespace

// A layout kept for the run must not keep a failed read: the next use reads again.
TEST(ConfigurationAssetsTest, ALayoutThatFailedToReadIsReadAgainAtItsNextUse) {
    testing_support::TempFolder assets;
    engine::Resources::SetRoot(assets.Path());
    engine::LogCapture log(engine::LogCapture::Quiet);
    // Both calls fail to read, but the count below allows just one error: a missing layout is
    // reported once, however often it is asked for.
    EXPECT_TRUE(PrefabLayout::LoadOnce("prefabs/Later").empty());
    EXPECT_TRUE(PrefabLayout::LoadOnce("prefabs/Later").empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "'prefabs/Later' could not be read"));

    ASSERT_TRUE(engine::Files::WriteText(assets.Path() / "prefabs" / "Later.json", R"({"size": [4, 2]})"));
    const nlohmann::json& layout = PrefabLayout::LoadOnce("prefabs/Later");
    EXPECT_EQ(PrefabLayout::Vec(layout, "size", {}), engine::Vector2(4.0f, 2.0f));
    ASSERT_TRUE(engine::Files::WriteText(assets.Path() / "prefabs" / "Later.json", R"({"size": [9, 9]})"));
    // Comparing addresses shows that the kept object came back. Had the file been read again, its
    // new size of 9 by 9 would have replaced the 4 by 2 that callers may still refer to.
    EXPECT_EQ(&PrefabLayout::LoadOnce("prefabs/Later"), &layout) << "a good read is kept";
    // The root is shared by the whole process and the temporary folder goes away with this test.
    engine::Resources::SetRoot({});
}
