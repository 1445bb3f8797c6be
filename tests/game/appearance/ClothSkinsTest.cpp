/*
 * Follows clothes from their saved names to the attachments on a creature's skin. The cache loads
 * an item by type and name, CreateItemSkin lays its parts over the places of the type's template
 * skin, and the manager puts the result on the animal. Tests that look at an animal first write
 * the assets, then call Wear, InitializeAnimalsItemSkins and Spawn in that order, and only then
 * ask Shows. The others call the cache directly, and the last one runs over the game's own content
 * instead of small test files.
 */
#include "tests/game/appearance/ItemSkinsFixture.h"

namespace data_layer_test {
namespace {

using ClothSkinsTest = ItemSkinsTest;

TEST_F(ClothSkinsTest, UnknownOrClimbingSavedNamesAreSkippedAndTheOtherItemsStillLoad) {
    Cloth("Glasses", "specs");
    Cloth("Hat", "cap");
    // The names cover an item that does not exist, a climb out of the type's folder with either
    // kind of slash, and a path that reaches into a pack's folder.
    for (const char* bad : {"no_such_hat", "../x", "..\\x", "IAP/ClothesPack1/Hat/crown"}) {
        SCOPED_TRACE(bad);
        // Caches and log are emptied for each name, so a skin or warning left by the previous
        // round cannot satisfy the checks.
        ForgetCaches();
        log_.Clear();
        Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, bad}, {ClothType::Glasses, "specs"}}));
        Clothes().InitializeAnimalsItemSkins({BabyTypes::strawberry});
        Spawn(BabyTypes::strawberry);
        EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                                  std::string("Item data not found: ") + bad + ". Animal: strawberry. Ignoring."));
        EXPECT_TRUE(Shows(BabyTypes::strawberry, "glasses", "glasses"));
        EXPECT_FALSE(Shows(BabyTypes::strawberry, "hat", "hat"));
        // The cache refuses the name when asked directly too, so the skip does not depend on the
        // path through the saved clothes.
        EXPECT_FALSE(ClothCache().LoadItem(ClothType::Hat, bad));
    }
}

TEST_F(ClothSkinsTest, ItemsOfATypeAreRegularThenRestaurantThenFirstPack) {
    Cloth("Hat", "b_cap");
    Cloth("Hat", "a_cap");
    WriteAsset("Clothes/IAP/ClothesPack1/Hat/crown.json", ClothJson("Hat", "crown", 2));
    Clothes();  // registers the restaurant clothes
    std::vector<std::string> names;
    for (const auto& item : ClothCache().LoadItemsDataByType(ClothType::Hat)) names.push_back(item->Name());
    // b_cap was written first yet comes second, so regular items are sorted by name. The two
    // restaurant hats follow, and the pack's crown comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"a_cap", "b_cap", "chef_hat", "diner_cap", "crown"}));

    names.clear();
    for (const auto& item : ClothCache().LoadRegularClothesByTypes({ClothType::Hat})) names.push_back(item->Name());
    // This list leaves out the restaurant hats but still ends with the first pack.
    EXPECT_EQ(names, (std::vector<std::string>{"a_cap", "b_cap", "crown"}));
    EXPECT_TRUE(ClothCache().TryGetDataFromPack(ClothesPackItem::Pack1, ClothType::Hat, "crown"));
    // The crown exists only in the first pack's folder, and a lookup in another pack does not fall
    // back to it.
    EXPECT_FALSE(ClothCache().TryGetDataFromPack(ClothesPackItem::BeachDressup, ClothType::Hat, "crown"));
}

TEST_F(ClothSkinsTest, PartsTextureThePlacesInOrderAndExtraPartsAreIgnored) {
    // The cap has three parts, while a hat has only two places to put them, hat and hat_top.
    Cloth("Hat", "cap", 3);
    auto cap = ClothCache().LoadItem(ClothType::Hat, "cap");
    ASSERT_TRUE(cap);
    auto skin = ClothCache().CreateItemSkin(Clothes().AttachmentsData(), engine::Material(), *cap,
                                            *Clothes().TemplateOf(ClothType::Hat), "cap");
    ASSERT_TRUE(skin);
    int textured = 0;
    for (const auto& entry : skin->Entries()) {
        // An attachment without an item's picture gives no material and is not counted.
        if (auto material = ClothSkinsCacheManager::TryGetMaterial(*entry.attachment)) {
            ++textured;
            EXPECT_TRUE(material->MainTexture());
        }
    }
    EXPECT_EQ(textured, 2);
    // Material numbers start at 1 and follow the order of the places: the first part goes to hat,
    // the second to hat_top.
    EXPECT_EQ(MaterialAt(*skin, "hat", "hat")->Name(), "cap_Material_1");
    EXPECT_EQ(MaterialAt(*skin, "hat_top", "hat_top")->Name(), "cap_Material_2");
    // The clone is drawn as the picture: its shape and colour, a hundredth of its pixels.
    const auto& look = skin->GetAttachment(Slot("hat"), "hat")->Look();
    EXPECT_EQ(look.shape, engine::LookShape::Ellipse);
    // A width of 0.5 stands for a picture 50 pixels wide.
    EXPECT_FLOAT_EQ(look.size.x, 0.5f);
}

TEST_F(ClothSkinsTest, PlacesSharingAPlaceholderTakeItsEntriesOneEachOnlyWithTheFlag) {
    Cloth("Shoes", "boots", 2);
    auto boots = ClothCache().LoadItem(ClothType::Shoes, "boots");
    // The test works on its own copy, so flipping the flag below does not alter the manager's
    // data.
    SlotAttachmentsData data = Clothes().AttachmentsData();
    const auto& templateSkin = *Clothes().TemplateOf(ClothType::Shoes);
    for (bool sameNames : {true, false}) {
        SCOPED_TRACE(sameNames);
        for (auto& attachment : data.clothAttachments) {
            if (attachment.type == ClothType::Shoes) attachment.isUsingSameNames = sameNames;
        }
        auto skin = ClothCache().CreateItemSkin(data, engine::Material(), *boots, templateSkin, "boots");
        auto left = MaterialAt(*skin, "shoe_l", "shoe");
        auto right = MaterialAt(*skin, "shoe_r", "shoe");
        ASSERT_TRUE(left);
        // With the flag, shoe_l takes the first part and shoe_r gets a part of its own. Without
        // it, both parts go to shoe_l, where the second replaces the first, and shoe_r is left
        // with nothing.
        EXPECT_EQ(left->Name(), sameNames ? "boots_Material_1" : "boots_Material_2");
        EXPECT_EQ(right != nullptr, sameNames);
    }
}

TEST_F(ClothSkinsTest, BadDataIsLoggedAndSkipped) {
    // A type without its slot attachment, a place without its template entry, a broken file.
    WriteAsset("data/appearance/SlotAttachmentsData.json", R"({"clothAttachments": [
        {"type": "Hat", "spineSkinTemplateName": "clothes/Hat", "attachments": [{"skinSlotName": "brim"}, {"skinSlotName": "hat_top"}]},
        {"type": "Nonsense"}]})");
    Cloth("Hat", "cap", 2);
    Cloth("Shirt", "tee");
    WriteAsset("Clothes/Shirt/broken.json", "{ not json");
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}, {ClothType::Shirt, "tee"}}));
    Clothes().InitializeAnimalsItemSkins({BabyTypes::strawberry});
    Spawn(BabyTypes::strawberry);

    // The hat's "brim" place is missing from the template, which costs only that place: the part
    // for hat_top still goes on.
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "has no place \"brim\""));
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "hat_top", "hat_top"));
    // The data written above has no entry for Shirt, so the template name in the message is empty
    // and the shirt is left off.
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "No template skin \"\" for the item type Shirt"));
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "top", "top"));
    // No animal wears the broken file, so this warning shows that loading reads items beyond the
    // ones worn.
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "Clothes/Shirt/broken"));
}

TEST_F(ClothSkinsTest, CustomSkinsAndHeadGearGoThroughTheTemplates) {
    Cloth("Hat", "cap", 2);
    Cloth("Tiara", "tiara");
    Cloth("Shirt", "tee");
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}, {ClothType::Shirt, "tee"}}));
    Clothes().InitializeAnimalsItemSkins({BabyTypes::strawberry});
    Spawn(BabyTypes::strawberry);

    // Takes off what is worn in the head slot and returns it as type and name pairs. The shirt
    // belongs to another slot, so it is neither returned nor removed.
    const auto removed = Clothes().RemoveAndGetSlotItems(BabyTypes::strawberry, ClothingSlot::Head, true);
    EXPECT_EQ(removed, (std::vector<ClothSkinsManager::ClothItem>{{ClothType::Hat, "cap"}}));
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "hat", "hat"));
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "top", "top"));
    // The name alone is enough here, because the cap's skin was cached when the animal's items
    // were initialized.
    Clothes().TryAddClothToCustomSkinFromCache(*Look(BabyTypes::strawberry), "cap");
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "hat", "hat"));

    // An uncached cloth is built for the custom skin each time and never cached.
    auto skin = engine::Skin::Create("party");
    auto tiara = ClothCache().LoadItem(ClothType::Tiara, "tiara");
    Clothes().AddClothToCustomSkin(*skin, *tiara);
    Clothes().AddClothToCustomSkin(*skin, *tiara);
    EXPECT_FALSE(ClothCache().Find("tiara"));
    EXPECT_EQ(ItemTextures::LoadCount("Clothes/Tiara/tiara#1"), 1);  // the second build found it resident
    EXPECT_TRUE(skin->GetAttachment(Slot("hat_top"), "hat_top"));
    Clothes().RemoveCustomSkinCloth(*skin, *tiara);
    // The skin started empty and the tiara was added twice, yet one removal empties it: the second
    // build replaced the first instead of adding to it.
    EXPECT_EQ(skin->Count(), 0u);
}

TEST_F(ClothSkinsTest, TheGamesContentDressesEveryType) {
    CopyAsset("data/appearance/ClothesManagerData.json");
    for (const char* list : {"MasterChef", "Diner", "FastFood"}) {
        CopyAsset(std::string("data/appearance/RestaurantClothes/") + list + ".json");
    }
    const auto root = engine::Resources::SourceTree() / "assets";
    // The root is switched before this test first calls Clothes(), so the loads that follow look
    // in the game's own assets.
    engine::Resources::SetRoot(root);
    ClothSkinsManager& clothes = Clothes();
    for (ClothType type : EnumValues<ClothType>()) {
        SCOPED_TRACE(EnumName(type));
        ASSERT_TRUE(clothes.TemplateOf(type));
        const auto items = ClothCache().LoadItemsDataByType(type);
        // This must stop the test, since a type without items would run through the loop below
        // without checking anything.
        ASSERT_FALSE(items.empty());
        const auto* places = clothes.AttachmentsData().ClothAttachments(type);
        ASSERT_TRUE(places);
        for (const auto& item : items) {
            // Each item needs exactly one part per place: a missing part would leave a place bare,
            // and a surplus one would be ignored without a sign.
            EXPECT_EQ(item->clothParts.size(), places->attachments.size()) << item->Name();
            auto skin = ClothCache().CreateItemSkin(clothes.AttachmentsData(), engine::Material(), *item,
                                                    *clothes.TemplateOf(type), item->Name());
            int textured = 0;
            for (const auto& entry : skin->Entries()) textured += ClothSkinsCacheManager::TryGetMaterial(*entry.attachment) != nullptr;
            // Counting the results as well as the parts catches two places that write to the same
            // slot and name, since the later one would replace the earlier and the count would
            // fall short.
            EXPECT_EQ(textured, static_cast<int>(places->attachments.size())) << item->Name();
        }
    }
    EXPECT_FALSE(ClothCache().LoadRegularClothSets().empty());
    EXPECT_FALSE(ClothCache().AdditionalClotheNames.empty());
    // Missing places, missing templates and unreadable files are all logged as warnings, so a
    // count of zero covers every item loaded above.
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 0u);
}

}  // namespace
}  // namespace data_layer_test
