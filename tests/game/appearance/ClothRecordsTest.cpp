/*
 * Checks the records that clothes and sets of clothes are read into: defaults, unknown members,
 * icon scale, slot names and the parts of a set. Single clothes are parsed from text inside the
 * tests, so they need no asset files. The set test does write files, because a set names its items
 * by type and name and has to load each one.
 */
#include <gtest/gtest.h>

#include "game/appearance/clothes/ClothData.h"
#include "tests/game/appearance/ItemSkinsFixture.h"

namespace data_layer_test {
namespace {

using ClothRecordsTest = ItemSkinsTest;

// Each record gets the same made-up path, whatever its type. Malformed text makes the JSON parser
// throw, so a null result can only come from FromJson itself.
std::shared_ptr<const ClothData> Parse(const std::string& text) {
    return ClothData::FromJson(nlohmann::json::parse(text), "Clothes/Hat/x", nullptr);
}

TEST_F(ClothRecordsTest, ListFieldsReadWithTheirDefaultsAndUnknownMembersAreKept) {
    // Only the name and type are given, so every value checked below is a default.
    auto bare = Parse(R"({"name": "cap", "type": "Hat"})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->UnlockType(), LockType::Unlocked);
    EXPECT_EQ(bare->Style(), ClothStyleType::Neutral);
    EXPECT_FLOAT_EQ(bare->NotificationY(), 60.0f);
    EXPECT_FLOAT_EQ(bare->NotificationX(), 110.0f);
    EXPECT_FALSE(bare->Icon());
    EXPECT_EQ(bare->GetIconSize(), engine::Vector2());

    auto full = Parse(R"({"name": "crown", "type": "Tiara", "price": 40, "unlockType": "Included",
        "style": "Girl", "order": 3, "icon": {"color": "#FFD700", "width": 80, "height": 60},
        "notificationY": 12, "panelColour": "#123456"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Price(), 40);
    EXPECT_EQ(full->UnlockType(), LockType::Included);
    // Included counts as free even though this record also has a price of 40.
    EXPECT_TRUE(IsFreeLockType(full->UnlockType()));
    EXPECT_EQ(full->Style(), ClothStyleType::Girl);
    EXPECT_EQ(full->Order(), 3);
    EXPECT_EQ(full->GetIconSize(), engine::Vector2(80, 60));
    EXPECT_FLOAT_EQ(full->NotificationY(), 12.0f);
    // Only members without a field of their own land in extra: panelColour is kept there, while
    // price, which was read into Price(), is not.
    EXPECT_EQ(full->extra.value("panelColour", ""), "#123456");
    EXPECT_FALSE(full->extra.contains("price"));

    // The lock type may be a number as well as a name: 2 gives Ad, while 9 matches no lock type
    // and falls back to Unlocked.
    EXPECT_EQ(Parse(R"({"name": "a", "type": "Hat", "unlockType": 2})")->UnlockType(), LockType::Ad);
    EXPECT_EQ(Parse(R"({"name": "a", "type": "Hat", "unlockType": 9})")->UnlockType(), LockType::Unlocked);
}

TEST_F(ClothRecordsTest, TheIconScaleIsTheCustomScaleOnlyAboveZero) {
    // Each pair is the scale in the file and the scale shown. Zero and -2 both give 1, so such a
    // value can neither hide nor flip the icon, while 0.5 and 1.75 pass through unchanged.
    for (auto [custom, shown] : {std::pair{0.0f, 1.0f}, {-2.0f, 1.0f}, {0.5f, 0.5f}, {1.75f, 1.75f}}) {
        auto cloth = Parse(R"({"name": "cap", "type": "Hat", "iconCustomScale": )" + std::to_string(custom) + "}");
        ASSERT_TRUE(cloth);
        EXPECT_FLOAT_EQ(cloth->IconScale(), shown) << custom;
    }
}

TEST_F(ClothRecordsTest, ASkinSlotNameOnceChosenIsNeverWrittenOver) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Both "<None>" and the empty string count as not chosen, so "brim" replaces them; "cap" is a
    // choice and stays.
    for (const Case& c : {Case{"cap", "cap"}, Case{"<None>", "brim"}, Case{"", "brim"}}) {
        SpineAttachmentInfo info{c.before, {}};
        info.SetSkinSlotName("brim");
        EXPECT_EQ(info.SkinSlotName(), c.after) << c.before;
    }
}

TEST_F(ClothRecordsTest, ASetReadsItsItemsInOrderAndLeavesOutTheMissingOnes) {
    Cloth("Hat", "cap");
    Cloth("Shirt", "tee");
    WriteAsset("Clothes/ClothesSets/summer.json", R"({"name": "summer", "style": "Boy", "maxIconSize": 90,
        "clothes": [{"type": "Shirt", "name": "tee"}, {"type": "Pants", "name": "gone"}, {"type": "Hat", "name": "cap"}]})");
    auto set = ClothSetData::Read(*engine::Resources::LoadTextAsset("Clothes/ClothesSets/summer"));
    ASSERT_TRUE(set && set->SetParts());
    // Three items are listed, but the pants have no file, so two remain. The gap closes and the
    // listed order is kept, shirt before hat.
    ASSERT_EQ(set->SetParts()->size(), 2u);
    EXPECT_EQ((*set->SetParts())[0]->Name(), "tee");
    EXPECT_EQ((*set->SetParts())[1]->Name(), "cap");
    EXPECT_EQ(set->Style(), ClothStyleType::Boy);
    EXPECT_FLOAT_EQ(set->MaxIconSize(), 90.0f);
    // The item left out is reported by its asset path, which tells a maintainer which file the set
    // is lacking.
    EXPECT_TRUE(log_.Mentions("Clothes/Pants/gone"));

    auto remove = Parse(R"({"name": "none", "type": "Hat", "isRemoveEntry": true, "order": -1, "cellHeightInScroll": 70})");
    ClothSetData takeOffAll;
    // A set can also be made from a single cloth. It takes over the list fields, here the remove
    // flag, order -1 and cell height 70, but gets no parts.
    takeOffAll.InitFromClothData(*remove);
    EXPECT_TRUE(takeOffAll.IsRemoveEntry());
    EXPECT_EQ(takeOffAll.Order(), -1);
    EXPECT_FLOAT_EQ(takeOffAll.CellHeight(), 70.0f);
    EXPECT_FALSE(takeOffAll.SetParts());
}

}  // namespace
}  // namespace data_layer_test
