/*
 * Checks how the caches for clothes and make-up count the users of an item, and when its skin and
 * textures go away. A test writes item files, spawns a creature and adds items through a skins
 * manager; what it then checks is the cache entry, the creature's look or the textures in memory.
 * An entry carries two counts, AnimalRefsCount for the creatures that chose the item and
 * UseRefsCount for its uses, and the two do not always move together. Some tests set a count by
 * hand to bring an entry into the state they need.
 */
#include "tests/game/appearance/ItemSkinsFixture.h"

namespace data_layer_test {
namespace {

class ItemSkinCacheTest : public ItemSkinsTest {
protected:
    std::shared_ptr<const ClothData> Item(ClothType type, const std::string& name) {
        return ClothCache().LoadItem(type, name);
    }
    // Adding a cloth raises both of its counts, even when the creature already wears it. `remove`
    // maps types to the items to take off in the same step. A failed ASSERT leaves only this
    // helper; the test body goes on.
    void Add(BabyTypes kind, ClothType type, const std::string& name, const PlayerDataManager::ClothesMap* remove = nullptr) {
        auto item = Item(type, name);
        ASSERT_TRUE(item) << name;
        Clothes().AddItemToAnimalSkin(kind, *item, remove);
    }
    static std::pair<int, int> Counts(const std::string& name) {
        // A missing entry gives -99 twice, which keeps it apart from an entry still cached at (0,
        // 0) and from the negative count one test sets.
        auto* ref = ClothCache().Find(name);
        return ref ? std::pair{ref->AnimalRefsCount, ref->UseRefsCount} : std::pair{-99, -99};
    }
};

TEST_F(ItemSkinCacheTest, TwoWearersShareOneBuiltSkin) {
    Cloth("Hat", "cap", 2);
    Spawn(BabyTypes::strawberry);
    Spawn(BabyTypes::pirate);
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");
    Add(BabyTypes::pirate, ClothType::Hat, "cap");

    // Each wearer adds one to both counts, 1 + 1 = 2, while the cache still holds a single entry.
    EXPECT_EQ(Counts("cap"), std::pair(2, 2));
    EXPECT_EQ(ClothCache().itemSkinsCache.size(), 1u);
    // Built once: each picture's texture was made resident once, and both looks show the
    // very same attachment.
    EXPECT_EQ(ItemTextures::LoadCount("Clothes/Hat/cap#1"), 1);
    ASSERT_TRUE(Shows(BabyTypes::strawberry, "hat", "hat"));
    EXPECT_EQ(Shows(BabyTypes::strawberry, "hat", "hat"), Shows(BabyTypes::pirate, "hat", "hat"));
}

TEST_F(ItemSkinCacheTest, ReplacingAnItemAndASlotConflictLowerDifferentCounts) {
    Cloth("Hat", "cap");
    Cloth("Hat", "beanie");
    Cloth("Tiara", "tiara");
    Spawn(BabyTypes::strawberry);
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");  // both counts at 2

    PlayerDataManager::ClothesMap sameType;
    sameType[ClothType::Hat] = "cap";
    // The item taken off has the type of the new one, so both of its counts fall: from (2, 2) to
    // (1, 1).
    Add(BabyTypes::strawberry, ClothType::Hat, "beanie", &sameType);
    EXPECT_EQ(Counts("cap"), std::pair(1, 1));

    PlayerDataManager::ClothesMap otherType;
    otherType[ClothType::Hat] = "beanie";
    // Now the item taken off has another type than the new one, so only the use is given back: the
    // beanie goes from (1, 1) to (1, 0).
    Add(BabyTypes::strawberry, ClothType::Tiara, "tiara", &otherType);
    EXPECT_EQ(Counts("beanie"), std::pair(1, 0));
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "hat", "hat"));
    // Taking a hat off clears hat_top as well, so what shows there now is the tiara.
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "hat_top", "hat_top"));
}

TEST_F(ItemSkinCacheTest, AnItemBothToRemoveAndNewStaysOnForClothesAndIsRebuiltForMakeUp) {
    Cloth("Hat", "cap");
    Spawn(BabyTypes::strawberry);
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");
    PlayerDataManager::ClothesMap same;
    same[ClothType::Hat] = "cap";
    // The cap is both the item to take off and the new one. A cloth is then not taken off at all,
    // so its counts only rise, from (1, 1) to (2, 2).
    Add(BabyTypes::strawberry, ClothType::Hat, "cap", &same);
    EXPECT_EQ(Counts("cap"), std::pair(2, 2));
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "hat", "hat"));

    Tool("Forehead", "star", {"Main"});
    auto tool = MakeUpCache().LoadItem(MakeUpType::Forehead, "star");
    ASSERT_TRUE(tool);
    MakeUp().AddItemToAnimalSkin(BabyTypes::strawberry, *tool, nullptr);
    // Kept to compare by identity: a skin reused from the cache would be this same object.
    auto first = MakeUpCache().Find("star")->Skin;
    PlayerDataManager::FacePaintMap again;
    again[MakeUpType::Forehead] = "star";
    MakeUp().AddItemToAnimalSkin(BabyTypes::strawberry, *tool, &again);
    // Taken off first: its counts came to 0, so the skin was dropped and built anew.
    ASSERT_TRUE(MakeUpCache().Find("star"));
    EXPECT_NE(MakeUpCache().Find("star")->Skin, first);
    EXPECT_EQ(MakeUpCache().Find("star")->AnimalRefsCount, 1);
    EXPECT_EQ(MakeUpCache().Find("star")->UseRefsCount, 1);
}

TEST_F(ItemSkinCacheTest, UnloadingReleasesTexturesButKeepsSkinAndMaterialsAndASetUpReloadsThem) {
    Cloth("Hat", "cap", 2, "Clothes/Shared/blue");
    Cloth("Glasses", "specs", 1, "Clothes/Shared/blue");
    Spawn(BabyTypes::strawberry);
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");
    Add(BabyTypes::strawberry, ClothType::Glasses, "specs");
    auto* cap = ClothCache().Find("cap");
    // The use count stays at 2, so the unloading below meets uses left over with no creature that
    // chose the item.
    cap->AnimalRefsCount = 0;

    ClothCache().TryUnloadItemAssets("cap");
    EXPECT_EQ(cap->UseRefsCount, 0);  // from 2: no creature has chosen it
    ASSERT_TRUE(ClothCache().Find("cap"));
    // Held so that the checks after the reload can tell a refilled material from a newly made one.
    auto hatMaterial = MaterialAt(*cap->Skin, "hat", "hat");
    auto topMaterial = MaterialAt(*cap->Skin, "hat_top", "hat_top");
    ASSERT_TRUE(hatMaterial && topMaterial);
    EXPECT_FALSE(hatMaterial->MainTexture());
    EXPECT_FALSE(ItemTextures::IsResident("Clothes/Hat/cap#2"));
    // The first picture's texture is shared with the glasses, which still show it.
    EXPECT_TRUE(ItemTextures::IsResident("Clothes/Shared/blue"));
    EXPECT_EQ(hatMaterial->Name(), "cap_Material_1");

    // The entry has to outlive the set-up below, since `cap` is read again after it. The set-up
    // brings the use count from 0 to 1 and leaves this one at 1.
    cap->AnimalRefsCount = 1;
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}}));
    Clothes().InitializeAnimalsItemSkins({BabyTypes::strawberry});
    EXPECT_EQ(Counts("cap"), std::pair(1, 1));
    EXPECT_EQ(MaterialAt(*cap->Skin, "hat_top", "hat_top"), topMaterial);
    EXPECT_TRUE(topMaterial->MainTexture());
    // Loaded once when the skin was built and once by the set-up; the second add of the cap loaded
    // nothing.
    EXPECT_EQ(ItemTextures::LoadCount("Clothes/Hat/cap#2"), 2);
}

TEST_F(ItemSkinCacheTest, TheCleanUpDropsOnlyWhatNoCreatureChose) {
    Cloth("Hat", "cap");
    Cloth("Shirt", "tee");
    Spawn(BabyTypes::strawberry);
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");
    Add(BabyTypes::strawberry, ClothType::Shirt, "tee");
    // The clean-up goes by AnimalRefsCount alone. The cap has 1 there and stays, its use count of
    // -3 untouched; the tee has 0 and goes, although its use count is 1.
    ClothCache().Find("cap")->UseRefsCount = -3;
    ClothCache().Find("tee")->AnimalRefsCount = 0;
    // Fetched before the clean-up, because the entry it is reached through is gone afterwards.
    auto teeMaterial = MaterialAt(*ClothCache().Find("tee")->Skin, "top", "top");

    ClothCache().CleanUnusedItemSkinsCache();
    EXPECT_EQ(Counts("cap"), std::pair(1, -3));
    EXPECT_FALSE(ClothCache().Find("tee"));
    EXPECT_FALSE(teeMaterial->MainTexture());
    EXPECT_FALSE(ItemTextures::IsResident("Clothes/Shirt/tee#1"));
}

TEST_F(ItemSkinCacheTest, TakingAnItemOffClearsTheTypesSlotsAndCountsUnlessIgnored) {
    Cloth("Hat", "cap", 2);
    EXPECT_FALSE(Clothes().TryRemoveItemFromAnimalSkin(BabyTypes::strawberry, ClothType::Hat, "cap", false));
    Spawn(BabyTypes::strawberry);
    Add(BabyTypes::strawberry, ClothType::Hat, "cap");

    // With the last argument true the slots are emptied but the counts stay at (1, 1).
    EXPECT_TRUE(Clothes().TryRemoveItemFromAnimalSkin(BabyTypes::strawberry, ClothType::Hat, "cap", true));
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "hat", "hat"));
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "hat_top", "hat_top"));
    EXPECT_EQ(Counts("cap"), std::pair(1, 1));
    // Still true although the slots are already empty, and this time both counts fall. The cloth's
    // entry stays cached at (0, 0), whereas a make-up entry is dropped at that point.
    EXPECT_TRUE(Clothes().TryRemoveItemFromAnimalSkin(BabyTypes::strawberry, ClothType::Hat, "cap", false));
    EXPECT_EQ(Counts("cap"), std::pair(0, 0));
}

}  // namespace
}  // namespace data_layer_test
