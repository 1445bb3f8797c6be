/*
 * Checks what a creature wears as a whole: which items stay selected when another is put on or
 * taken off, what reaches the player data, and which textures remain after leaving a room. A
 * dress-up component holds the selection, and each change also goes to the look, the cache counts
 * and the player data, so the tests compare several of these after one step. The last two tests
 * leave out the dress-up component and drive the skins managers from saved data, as rooms do.
 */
#include "game/appearance/ItemSkinsRelease.h"
#include "tests/game/appearance/ItemSkinsFixture.h"

namespace data_layer_test {
namespace {

class WornItemsTest : public ItemSkinsTest {
protected:
    void SetUp() override {
        ItemSkinsTest::SetUp();
        // The first entry names std::pair so that the type of the list can be deduced; the plain
        // braces after it take that type over.
        for (auto [type, name] : {std::pair{"Hat", "cap"}, {"Hat", "beanie"}, {"Tiara", "tiara"}, {"Glasses", "specs"},
                                  {"Dress", "dress"}, {"Shirt", "tee"}, {"Skirt", "skirt"}}) {
            Cloth(type, name, 2);
        }
        // Only the strawberry is spawned here; a test that needs to see another kind spawns it
        // itself.
        Spawn(BabyTypes::strawberry);
    }
    AnimalClothesManager& Dresser(BabyTypes kind = BabyTypes::strawberry) {
        auto* manager = engine::GameObject::Create("DressUp")->AddComponent<AnimalClothesManager>();
        // Assigned before LoadItemsData, which takes the saved clothes of the kind as the first
        // selection.
        manager->skinsManager = &Clothes();
        manager->LoadItemsData(kind);
        return *manager;
    }
    void Put(AnimalClothesManager& dresser, ClothType type, const std::string& name) {
        // The item comes from the cache's loader, so its file must have been written. A failed
        // ASSERT ends only this helper.
        auto item = ClothCache().LoadItem(type, name);
        ASSERT_TRUE(item) << name;
        dresser.AddItem(*item);
    }
    static std::vector<std::string> Names(const PlayerDataManager::ClothesMap& map) {
        // Types are left out and the names keep the order of the map, so the expected lists depend
        // on that order as well.
        std::vector<std::string> names;
        for (const auto& [type, name] : map) names.push_back(name);
        return names;
    }
};

TEST_F(WornItemsTest, ANewTypeTakesOffWhatSharesItsSlotsAWornTypeJustReplaces) {
    auto& dresser = Dresser();
    Put(dresser, ClothType::Shirt, "tee");
    Put(dresser, ClothType::Skirt, "skirt");
    Put(dresser, ClothType::Glasses, "specs");
    Put(dresser, ClothType::Dress, "dress");  // covers the torso and the legs
    // The dress is a new type, so every worn item on its body slots goes: the tee and the skirt.
    // The glasses share none of them and stay.
    EXPECT_EQ(Names(dresser.CurrentItems()), (std::vector<std::string>{"specs", "dress"}));
    EXPECT_EQ(ClothCache().Find("tee")->UseRefsCount, 0);
    EXPECT_EQ(ClothCache().Find("tee")->AnimalRefsCount, 1);  // another type: only one use less
    // The skirt itself is off, so the attachment at this slot belongs to the dress.
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "skirt", "skirt"));

    Put(dresser, ClothType::Hat, "cap");
    Put(dresser, ClothType::Tiara, "tiara");  // shares the head with the cap
    EXPECT_EQ(Names(dresser.CurrentItems()), (std::vector<std::string>{"specs", "dress", "tiara"}));

    // Saved data may hold two items on one body slot; a worn type's new item replaces its
    // own without looking at the slots, so the tiara stays.
    Wear(BabyTypes::pirate, Items<ClothType>({{ClothType::Hat, "cap"}, {ClothType::Tiara, "tiara"}}));
    auto& other = Dresser(BabyTypes::pirate);
    Put(other, ClothType::Hat, "beanie");
    EXPECT_EQ(Names(other.CurrentItems()), (std::vector<std::string>{"beanie", "tiara"}));
}

TEST_F(WornItemsTest, AddingTheSelectedClothAgainKeepsItAndRaisesItsCounts) {
    auto& dresser = Dresser();
    Put(dresser, ClothType::Hat, "cap");
    Put(dresser, ClothType::Hat, "cap");
    // The selection holds one item for each type, so it stays at one entry while the two adds
    // leave both counts at 2.
    EXPECT_EQ(Names(dresser.CurrentItems()), (std::vector<std::string>{"cap"}));
    EXPECT_EQ(ClothCache().Find("cap")->AnimalRefsCount, 2);
    EXPECT_EQ(ClothCache().Find("cap")->UseRefsCount, 2);
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "hat", "hat"));
}

TEST_F(WornItemsTest, RemovingItemsReportsAndSavesOnlyWhenAsked) {
    auto& dresser = Dresser();
    Put(dresser, ClothType::Hat, "cap");
    EXPECT_EQ(Stored("AnimalClothes"), "<absent>");  // changes are handed over, not written
    // The player data knows the change at once, although nothing has been stored yet.
    EXPECT_EQ(*PlayerDataManager::Instance().GetBabyClothing(BabyTypes::strawberry).get(ClothType::Hat), "cap");

    // An empty list and a type that isn't worn both report false. In the next list one type of the
    // two is worn, and that is enough for true.
    EXPECT_FALSE(dresser.TryRemoveItems({}, false));
    EXPECT_FALSE(dresser.TryRemoveItem(ClothType::Shoes, false));
    EXPECT_TRUE(dresser.TryRemoveItems({ClothType::Shoes, ClothType::Hat}, false));
    EXPECT_TRUE(dresser.CurrentItems().empty());
    EXPECT_TRUE(PlayerDataManager::Instance().GetBabyClothing(BabyTypes::strawberry).empty());

    Put(dresser, ClothType::Glasses, "specs");
    // Only this call writes to storage. The stored text holds the glasses alone, so the earlier
    // removal of the hat counts too.
    dresser.SaveSkinData();
    EXPECT_EQ(StoredJson("AnimalClothes"), R"({"strawberry":{"Glasses":"specs"}})");
}

TEST_F(WornItemsTest, RemovingAllWithTheCacheIgnoredKeepsSelectionAndCounts) {
    TempDataManager::instance().SelectedAnimalForActivity = BabyTypes::strawberry;
    auto& dresser = Dresser();
    Put(dresser, ClothType::Hat, "cap");
    Put(dresser, ClothType::Glasses, "specs");
    // The look is emptied, but both items stay selected and the cap keeps its use count of 1. The
    // later call with false therefore still has a selection to clear.
    dresser.RemoveAllItems(true);
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "hat", "hat"));
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "glasses", "glasses"));
    EXPECT_EQ(dresser.CurrentItems().size(), 2u);
    EXPECT_EQ(ClothCache().Find("cap")->UseRefsCount, 1);
    dresser.RemoveAllItems(false);
    EXPECT_TRUE(dresser.CurrentItems().empty());
}

TEST_F(WornItemsTest, LeavingARoomReleasesByTargetScene) {
    Tool("Forehead", "star", {"Main"});
    // strawberry is kept loaded; the glasses are worn by both creatures.
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}, {ClothType::Glasses, "specs"}}));
    Wear(BabyTypes::pirate, Items<ClothType>({{ClothType::Hat, "chef_hat"}, {ClothType::Shirt, "tee"},
                                              {ClothType::Glasses, "specs"}}));
    Paint(BabyTypes::strawberry, Items<MakeUpType>({{MakeUpType::Forehead, "star"}}));
    struct Case {
        Scenes target;
        bool capResident, specsResident, teeResident, starResident;
    };
    // Three outcomes. Leaving for DressUp keeps every listed texture. MakeUp, Runner and
    // TeethCleaning keep what the strawberry wears: the cap, the star and the shared glasses, but
    // not the pirate's tee. SecondRoom and Jumper release all four, although the strawberry is
    // passed as kept.
    const Case cases[] = {
        {Scenes::DressUp, true, true, true, true},       {Scenes::MakeUp, true, true, false, true},
        {Scenes::Runner, true, true, false, true},       {Scenes::TeethCleaning, true, true, false, true},
        {Scenes::SecondRoom, false, false, false, false}, {Scenes::Jumper, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.target));
        ForgetCaches();
        Spawn(BabyTypes::strawberry);
        Spawn(BabyTypes::pirate);
        Clothes().InitializeAnimalsItemSkins({BabyTypes::strawberry, BabyTypes::pirate});
        MakeUp().InitializeAnimalsItemSkins({BabyTypes::strawberry, BabyTypes::pirate});
        // One use for each of the two creatures. This makes sure that the 0 expected later is a
        // real drop.
        ASSERT_EQ(ClothCache().Find("specs")->UseRefsCount, 2);

        ReleaseItemSkinsForScene(c.target, Clothes(), MakeUp(), {BabyTypes::strawberry});
        for (const char* item : {"cap", "specs", "tee"}) {
            ASSERT_TRUE(ClothCache().Find(item)) << item;
            // The uses end at 0 for every target, even where the textures stay. The target decides
            // only about the textures, and the entries remain cached in each case.
            EXPECT_EQ(ClothCache().Find(item)->UseRefsCount, 0) << item;
        }
        EXPECT_EQ(MakeUpCache().Find("star")->UseRefsCount, 0);
        EXPECT_EQ(ItemTextures::IsResident("Clothes/Hat/cap#1"), c.capResident);
        EXPECT_EQ(ItemTextures::IsResident("Clothes/Glasses/specs#1"), c.specsResident);
        EXPECT_EQ(ItemTextures::IsResident("Clothes/Shirt/tee#1"), c.teeResident);
        EXPECT_EQ(ItemTextures::IsResident("MakeUp/Forehead/star#Main"), c.starResident);
        // Restaurant clothes are never released.
        ASSERT_TRUE(ClothCache().Find("chef_hat"));
        // Worn by the pirate alone, who isn't kept, and yet its use count stays at 1 for each
        // target.
        EXPECT_EQ(ClothCache().Find("chef_hat")->UseRefsCount, 1);
        EXPECT_TRUE(ItemTextures::IsResident("Restaurant/Clothes/chef_hat#1"));
    }
}

TEST_F(WornItemsTest, ARoomSetUpDropsWhatOnlyTheOtherRoomsCreaturesWore) {
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}}));
    Wear(BabyTypes::pirate, Items<ClothType>({{ClothType::Shirt, "tee"}}));
    Clothes().InitializeAnimalsItemSkins({BabyTypes::strawberry, BabyTypes::pirate});
    // Unloading alone keeps the entries in the cache; it is the next set-up that drops the tee.
    Clothes().TryUnloadAllAnimalsItemAssets();

    Clothes().InitializeAnimalsItemSkins({BabyTypes::strawberry});
    EXPECT_EQ(ClothCache().Find("cap")->UseRefsCount, 1);
    EXPECT_FALSE(ClothCache().Find("tee"));
    // A set-up without creatures doesn't clear the cache: the cap, in use until now, is still
    // there.
    Clothes().InitializeAnimalsItemSkins({});
    EXPECT_TRUE(ClothCache().Find("cap"));
}

}  // namespace
}  // namespace data_layer_test
