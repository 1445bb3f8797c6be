/*
 * Checks a creature's clothes and make-up wrappers, and the party hats manager that works through
 * the clothes wrappers, against a spawned skeleton. A test saves what the creature wears through
 * the fixture's Wear or Paint, then calls Enter, which loads the skins, spawns the creature and
 * sets up both wrappers on it. The outfit has to be saved before Enter, because the creature comes
 * in already wearing it. Results are read back from the skeleton's slots, from the hidden lists in
 * the wearer that both wrappers share, and from the stored data.
 */
#include "game/world/creatures/AnimalClothingWrapper.h"
#include "game/world/creatures/CelebrationHatsManager.h"
#include "tests/game/appearance/ItemSkinsFixture.h"

namespace data_layer_test {
namespace {

class ClothingWrappersTest : public ItemSkinsTest {
protected:
    void SetUp() override {
        ItemSkinsTest::SetUp();
        // The tests look for the cap in two slots, hat and hat_top, so an outfit with it covers
        // more than one place on the skeleton.
        Cloth("Hat", "cap", 2);
        Cloth("Tiara", "tiara");
        Cloth("Glasses", "specs");
        Cloth("BirthdayHat", "party", 2);
    }
    // A creature in the room wearing its saved clothes, with its two wrappers.
    struct Creature {
        // Both wrappers are initialised with this one wearer, and the tests read its lists of
        // hidden items directly.
        ClothingWearer wearer;
        AnimalClothingWrapper* clothes = nullptr;
        AnimalMakeUpWrapper* makeUp = nullptr;
    };
    // The order matters: the skins of the kind are loaded first, then the wearer gets its kind and
    // its skeleton, and only then is it handed to the two Init calls.
    Creature& Enter(BabyTypes kind) {
        auto& creature = creatures_.emplace_back(std::make_unique<Creature>());
        Clothes().InitializeAnimalItemSkins(kind);
        MakeUp().InitializeAnimalItemSkins(kind);
        creature->wearer.animalType = kind;
        creature->wearer.skeletonAnimation = &Spawn(kind);
        // The wrappers go on the same game object as the skeleton animation, not on one of their
        // own.
        auto* object = &creature->wearer.skeletonAnimation->GetGameObject();
        creature->clothes = object->AddComponent<AnimalClothingWrapper>()->Init(creature->wearer);
        creature->makeUp = object->AddComponent<AnimalMakeUpWrapper>()->Init(creature->wearer);
        return *creature;
    }
    // The attachment the creature's skeleton shows in a slot now.
    static const engine::Attachment* OnSkeleton(const Creature& creature, const char* slot) {
        // Null when the slot is empty, which is what the EXPECT_FALSE checks rely on. The pointer
        // owns nothing, so read it before the clothes change again.
        return creature.wearer.skeletonAnimation->GetSkeleton()->Slots()[Slot(slot)].GetAttachment().get();
    }

    // Held by pointer so that a creature keeps its address when the vector grows. The party test
    // keeps three references from Enter at once, and they would dangle if the creatures lay in the
    // vector itself.
    std::vector<std::unique_ptr<Creature>> creatures_;
};

TEST_F(ClothingWrappersTest, HidingATypeTwiceRecordsItOnceAndShowingKeepsTheOthersHidden) {
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}, {ClothType::Glasses, "specs"}}));
    auto& strawberry = Enter(BabyTypes::strawberry);
    ASSERT_TRUE(OnSkeleton(strawberry, "hat"));

    EXPECT_TRUE(strawberry.clothes->HideClothType(ClothType::Hat));
    // The hat is already hidden, so the call reports false and adds nothing: three hide calls
    // leave two entries in the list.
    EXPECT_FALSE(strawberry.clothes->HideClothType(ClothType::Hat));
    EXPECT_TRUE(strawberry.clothes->HideClothType(ClothType::Glasses));
    EXPECT_EQ(strawberry.wearer.hiddenClothTypeItems,
              (std::vector<ClothingWearer::ClothItem>{{ClothType::Hat, "cap"}, {ClothType::Glasses, "specs"}}));
    EXPECT_FALSE(OnSkeleton(strawberry, "hat"));
    EXPECT_EQ(ClothCache().Find("cap")->UseRefsCount, 1);  // hidden, not released

    // The result does not tell whether the item came back. With the glasses still hidden this call
    // gives true, while the last one gives false although the glasses do reappear.
    EXPECT_TRUE(strawberry.clothes->ShowHiddenClothType(ClothType::Hat));
    EXPECT_TRUE(OnSkeleton(strawberry, "hat"));
    EXPECT_FALSE(OnSkeleton(strawberry, "glasses"));
    EXPECT_FALSE(strawberry.clothes->ShowHiddenClothType(ClothType::Glasses));
    EXPECT_TRUE(OnSkeleton(strawberry, "glasses"));
}

// Hiding head gear empties both hat slots and leaves the glasses alone. It is recorded in
// hiddenClothSlotItems, a separate list from the one used for hiding by type, and that list must
// be empty once the gear is back.
TEST_F(ClothingWrappersTest, HeadGearComesOffForTheBodySlotAndGoesBackOn) {
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}, {ClothType::Glasses, "specs"}}));
    auto& strawberry = Enter(BabyTypes::strawberry);
    strawberry.clothes->HideHeadGear();
    EXPECT_FALSE(OnSkeleton(strawberry, "hat"));
    EXPECT_FALSE(OnSkeleton(strawberry, "hat_top"));
    EXPECT_TRUE(OnSkeleton(strawberry, "glasses"));
    strawberry.clothes->ShowHeadGear();
    EXPECT_TRUE(OnSkeleton(strawberry, "hat_top"));
    EXPECT_TRUE(strawberry.wearer.hiddenClothSlotItems.empty());
}

TEST_F(ClothingWrappersTest, RemovingAllMakeUpSavesNoneEvenWhenNoneWasWorn) {
    auto& strawberry = Enter(BabyTypes::strawberry);
    strawberry.makeUp->RemoveAllMakeup();
    // The kind gets an entry with an empty object, which is not the same as having no entry at
    // all.
    EXPECT_EQ(StoredJson("AnimalMakeUp"), R"({"strawberry":{}})");

    Tool("Blush", "rose", {"Main"});
    Paint(BabyTypes::pirate, Items<MakeUpType>({{MakeUpType::Blush, "rose"}}));
    auto& pirate = Enter(BabyTypes::pirate);
    ASSERT_TRUE(OnSkeleton(pirate, "cheek_l"));
    pirate.makeUp->RemoveMakeupOfType(MakeUpType::Blush);
    EXPECT_FALSE(OnSkeleton(pirate, "cheek_l"));
    // Removing a single type clears it from the skeleton only; the stored face paint still names
    // the rose.
    EXPECT_EQ(*PlayerDataManager::Instance().GetAnimalFacePaint(BabyTypes::pirate).get(MakeUpType::Blush), "rose");
}

TEST_F(ClothingWrappersTest, PartyHatsReplaceTheHeadGearUntilThePartyEnds) {
    // The colour and label written here are what the test later recognises the party hat by:
    // #AB47BC reads back as AB47BCFF with full alpha, and the label follows it, giving
    // "AB47BCFFparty".
    WriteAsset("Clothes/BirthdayHat/party.json", R"({"name": "party", "type": "BirthdayHat", "clothParts": [
        {"color": "#AB47BC", "label": "brim"}, {"shape": "triangle", "color": "#AB47BC", "label": "party"}]})");
    Wear(BabyTypes::strawberry, Items<ClothType>({{ClothType::Hat, "cap"}}));
    Wear(BabyTypes::pirate, Items<ClothType>({{ClothType::Tiara, "tiara"}}));
    auto& strawberry = Enter(BabyTypes::strawberry);
    auto& pirate = Enter(BabyTypes::pirate);
    auto& dj = Enter(BabyTypes::dj);  // wears nothing but its outfit's headphones
    // Joins colour and label into one text, so that two items differ if either does, and gives
    // "none" for an empty slot.
    auto label = [](const Creature& creature, const char* slot) {
        const engine::Attachment* shown = OnSkeleton(creature, slot);
        return shown ? shown->Look().color.ToHtmlRGBA() + shown->Look().label : std::string("none");
    };
    dj.wearer.ApplySkeletonChanges();  // the outfit joined the look after the skeleton took it
    // Taken before any party hat goes on. The dj is read in the hat slot, where its headphones
    // show, the other two in hat_top.
    const std::string before[] = {label(strawberry, "hat_top"), label(pirate, "hat_top"), label(dj, "hat")};

    auto* hats = engine::GameObject::Create("Party")->AddComponent<CelebrationHatsManager>();
    // With a single hat in the list, all three guests must end up with the same one, however the
    // manager chooses.
    hats->birthdayHats = {ClothCache().LoadItem(ClothType::BirthdayHat, "party")};
    for (auto* guest : {&strawberry, &pirate, &dj}) hats->PutHatOnAnimal(*guest->clothes);
    EXPECT_EQ(hats->animalHat.size(), 3u);
    for (auto* guest : {&strawberry, &pirate, &dj}) EXPECT_EQ(label(*guest, "hat_top"), "AB47BCFFparty");

    hats->RemoveHats({pirate.clothes, dj.clothes}, strawberry.clothes);
    EXPECT_TRUE(hats->animalHat.empty());
    EXPECT_EQ(label(strawberry, "hat_top"), before[0]);
    EXPECT_EQ(label(pirate, "hat_top"), before[1]);
    EXPECT_EQ(label(dj, "hat"), before[2]);
    // Without these two checks the comparisons above would also pass for slots that were empty
    // both before and after.
    EXPECT_NE(before[0], "none");
    EXPECT_NE(before[2], "none");
}

TEST_F(ClothingWrappersTest, TheGamesPartyHatsLoadFromTheirList) {
    CopyAsset("data/appearance/CelebrationHats.json");
    auto* hats = engine::GameObject::Create("Party")->AddComponent<CelebrationHatsManager>();
    // The root is switched to the source tree before Initialize, so the hats are loaded from the
    // game's own assets.
    engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
    hats->Initialize();
    EXPECT_EQ(hats->birthdayHats.size(), 3u);
    for (const auto& hat : hats->birthdayHats) EXPECT_EQ(hat->Type(), ClothType::BirthdayHat);
}

}  // namespace
}  // namespace data_layer_test
