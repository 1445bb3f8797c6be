/*
 * Checks how AnimalSkinsManager builds, caches and hands out creature skins, using skeleton files
 * read from the source tree. The fixture resets the manager's single instance around each test and
 * gives it one freshly parsed asset, which the skeletons made by NewSkeleton share. The outfit
 * tests mostly use one sign: whether the "hat" slot of a skin holds an attachment named "hat".
 * Order of calls matters throughout, because the call that first fills a kind's cache decides what
 * later calls for that kind return.
 */
#include "game/appearance/AnimalSkinsManager.h"

#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "game/framework/PlayerDataManager.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using engine::Skin;

// The game's own creature skeleton, read from the source tree.
std::shared_ptr<engine::SkeletonDataAsset> CreatureAsset(const char* file = "creature") {
    // The default argument gives assets/skeletons/creature.json. A file that cannot be opened
    // leaves the text empty, and the JSON parser then throws, so a missing skeleton ends the test
    // with an exception rather than a null asset.
    std::ifstream in(engine::Resources::SourceTree() / "assets" / "skeletons" / (std::string(file) + ".json"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::SkeletonDataAsset::FromJson(nlohmann::json::parse(text), std::string("skeletons/") + file);
}

// Gives each test an empty manager that already knows the creature asset, plus helpers to make
// skeletons and look into skins.
class AnimalSkinsManagerTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        // The manager is a single instance that outlives a test, so skins cached by the test
        // before must be dropped before this test's asset is set.
        AnimalSkinsManager::ResetForTests();
        asset_ = CreatureAsset();
        Skins().TrySetDataAsset(asset_);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the manager is reset while the data layer beneath it is still
        // up.
        AnimalSkinsManager::ResetForTests();
        DataLayerTest::TearDown();
    }

    static AnimalSkinsManager& Skins() { return AnimalSkinsManager::instance(); }
    engine::SkeletonAnimation& NewSkeleton() {
        auto* skeleton = engine::GameObject::Create("Creature")->AddComponent<engine::SkeletonAnimation>();
        // The skeleton gets the same asset as the manager, so slot indices mean the same thing in
        // the manager's skins and in this skeleton.
        skeleton->SetSkeletonDataAsset(asset_);
        return *skeleton;
    }
    // The attachment a skin holds in a slot, by slot and placeholder name.
    std::shared_ptr<engine::Attachment> In(const Skin& skin, const char* slot, const char* name) const {
        // The result is null when the slot holds nothing under that name, which lets the tests use
        // it directly as a yes or no.
        return skin.GetAttachment(asset_->GetSkeletonData()->FindSlotIndex(slot), name);
    }

    std::shared_ptr<engine::SkeletonDataAsset> asset_;
};

TEST_F(AnimalSkinsManagerTest, EveryKindHasItsOwnBaseSkinAndAnOutfitSkin) {
    auto data = asset_->GetSkeletonData();
    ASSERT_TRUE(data);
    std::set<std::string> looks;
    for (int k = 1; k <= 40; ++k) {
        // The loop relies on the kinds being numbered 1 to 40 without gaps; each number must give
        // a name that has a skin in the skeleton.
        const auto kind = static_cast<BabyTypes>(k);
        const std::string name = AnimalSkinsManager::GetSkinName(kind);
        auto base = data->FindSkin(name);
        ASSERT_TRUE(base) << name;
        EXPECT_TRUE(data->FindSkin(name + " dressup")) << name;
        std::string look;
        for (const auto& entry : base->Entries()) {
            const auto& a = entry.attachment->Look();
            // The look is a string with shape, colour, width and vertical offset for each entry.
            // Height and horizontal offset are left out, so two kinds that differ only in those
            // count as alike.
            look += std::to_string(static_cast<int>(a.shape)) + a.color.ToHtmlRGBA() + std::to_string(a.size.x) +
                    std::to_string(a.offset.y) + ";";
        }
        looks.insert(look);
    }
    // Equal strings collapse in the set, so one pair of kinds that look the same would give 39
    // here.
    EXPECT_EQ(looks.size(), 40u) << "two kinds look alike";
    for (const char* file : {"creature_egg", "creature_newborn"}) EXPECT_TRUE(CreatureAsset(file)->GetSkeletonData()) << file;
    EXPECT_TRUE(CreatureAsset("creature_egg")->GetSkeletonData()->FindSkin("strawberry egg"));
    EXPECT_TRUE(CreatureAsset("creature_newborn")->GetSkeletonData()->FindSkin("newborn/baby nimbo newborn"));
}

TEST_F(AnimalSkinsManagerTest, TheSharedCacheDecidesWhetherACustomSkinCarriesTheOutfit) {
    // pirate's outfit puts a hat on; SetSkin first caches the dressed default skin.
    Skins().SetSkin(BabyTypes::pirate, NewSkeleton());
    EXPECT_TRUE(In(*Skins().CreateSkin(BabyTypes::pirate, "jumperSkin"), "hat", "hat"));
    // The cached name is the kind's name, an underscore and the given name: "pirate" and
    // "jumperSkin" give "pirate_jumperSkin".
    EXPECT_EQ(Skins().CreateSkin(BabyTypes::pirate, "jumperSkin")->Name(), "pirate_jumperSkin");

    // CreateSkin first caches the plain base skin, which SetSkin then puts on.
    Skins().CreateSkin(BabyTypes::princess, "x");
    auto& skeleton = NewSkeleton();
    Skins().SetSkin(BabyTypes::princess, skeleton);
    // SetSkin reused the plain skin that CreateSkin had cached. Had SetSkin come first for this
    // kind, it would have cached the dressed one, as for pirate above.
    EXPECT_FALSE(In(*skeleton.GetSkeleton()->GetSkin(), "hat", "hat"));
}

TEST_F(AnimalSkinsManagerTest, TheOutfitGoesOnOnceAndStaysOffOnceRemoved) {
    auto& skeleton = NewSkeleton();
    Skins().SetCustomizationSkin(BabyTypes::pirate, skeleton);
    auto skin = Skins().GetBabyCustomizationSkin(BabyTypes::pirate);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->Name(), "pirate_Customization");
    // The skeleton wears the very object held in the cache, so a later change to the cached skin
    // is a change to what the skeleton wears.
    EXPECT_EQ(skeleton.GetSkeleton()->GetSkin(), skin);
    EXPECT_TRUE(In(*skin, "hat", "hat"));
    EXPECT_TRUE(PlayerDataManager::Instance().GetHasDefaultClothes(BabyTypes::pirate, false));

    // A second call with the skin cached adds nothing again.
    skin->RemoveAttachment(asset_->GetSkeletonData()->FindSlotIndex("hat"), "hat");
    // The hat has just been taken out of the cached skin by hand, so it would be back if this call
    // dressed the skin again.
    Skins().SetCustomizationSkin(BabyTypes::pirate, NewSkeleton());
    EXPECT_FALSE(In(*skin, "hat", "hat"));

    // Taken off for now: it returns with the next customization skin.
    Skins().TryAddDefaultClothes(BabyTypes::pirate, true);
    // This strips the cached skin but leaves the kind's claim to its outfit in place, which the
    // rebuild below brings to light.
    Skins().FakeRemoveClothes(BabyTypes::pirate);
    EXPECT_FALSE(In(*skin, "hat", "hat"));
    // Dropping the cached skin forces the next SetCustomizationSkin to build a new one. Without
    // this step the stripped skin would be reused and the hat could not return.
    Skins().RemoveCustomizationSkinFromCache(BabyTypes::pirate);
    Skins().SetCustomizationSkin(BabyTypes::pirate, NewSkeleton());
    EXPECT_TRUE(In(*Skins().GetBabyCustomizationSkin(BabyTypes::pirate), "hat", "hat"));

    // Taken off for good.
    Skins().TryRemoveDefaultClothes(BabyTypes::pirate, false);
    // The same rebuild as before now gives a bare skin, because this removal outlasts the cache.
    Skins().RemoveCustomizationSkinFromCache(BabyTypes::pirate);
    Skins().SetCustomizationSkin(BabyTypes::pirate, NewSkeleton());
    EXPECT_FALSE(In(*Skins().GetBabyCustomizationSkin(BabyTypes::pirate), "hat", "hat"));
}

TEST_F(AnimalSkinsManagerTest, NoOutfitWhileTheKindWearsAnyClothItem) {
    PlayerDataManager::ClothesMap clothes;
    clothes[ClothType::Hat] = "cap";
    PlayerDataManager::Instance().SetAnimalClothing(BabyTypes::pirate, clothes, true);
    Skins().SetCustomizationSkin(BabyTypes::pirate, NewSkeleton());
    // The saved cap holds the outfit back, and SetCustomizationSkin does not draw the cap itself,
    // so the place stays empty.
    EXPECT_FALSE(In(*Skins().GetBabyCustomizationSkin(BabyTypes::pirate), "hat", "hat"));
    EXPECT_FALSE(Skins().BabyContainsDefaultClothes(BabyTypes::pirate));
}

TEST_F(AnimalSkinsManagerTest, ItemsThatArriveEarlyAreMergedIntoTheCustomizationSkin) {
    const int glasses = asset_->GetSkeletonData()->FindSlotIndex("glasses");
    auto item = Skin::Create("sunglasses");
    // The attachment is borrowed from pirate's base skin. Which one it is does not matter, since
    // the test only asks whether something sits in the glasses slot at the end.
    item->SetAttachment(glasses, "glasses", CreatureAsset()->GetSkeletonData()->FindSkin("toddler/baby pirate")->Entries()[0].attachment);
    Skins().SetAttachmentsToCustomizationSkin(BabyTypes::farmer, *item);
    // With no customization skin yet, the items wait in a stand-by skin, recognised by its "_temp"
    // name.
    EXPECT_EQ(Skins().GetBabyCustomizationSkin(BabyTypes::farmer)->Name(), "farmer_temp");
    Skins().SetCustomizationSkin(BabyTypes::farmer, NewSkeleton());
    auto skin = Skins().GetBabyCustomizationSkin(BabyTypes::farmer);
    EXPECT_EQ(skin->Name(), "farmer_Customization");
    // The glasses were never set again after the stand-by skin, so finding them here proves that
    // its contents were carried over.
    EXPECT_TRUE(skin->GetAttachment(glasses, "glasses"));
}

TEST_F(AnimalSkinsManagerTest, AUiCustomSkinOnTheCustomizationSkinIsNotKept) {
    Skins().SetCustomizationSkin(BabyTypes::dj, NewSkeleton());
    auto* ui = engine::GameObject::Create("Picker")->AddComponent<engine::SkeletonGraphic>();
    ui->SetSkeletonDataAsset(asset_);
    Skins().SetCustomSkin(BabyTypes::dj, *ui, "pickerSkin", true);
    EXPECT_EQ(ui->GetSkeleton()->GetSkin()->Name(), "pickerSkin");
    // Nothing was cached for the kind, and the skin's name above lacks the "dj_" prefix that the
    // kept skin below has.
    EXPECT_FALSE(Skins().GetCustomSkin(BabyTypes::dj));

    auto& world = NewSkeleton();
    Skins().SetCustomSkin(BabyTypes::dj, world, "jumperSkin", false);
    EXPECT_EQ(Skins().GetCustomSkin(BabyTypes::dj)->Name(), "dj_jumperSkin");
    // Dropping only the custom skin unloads nothing.
    const int unloads = asset_->TextureUnloadCount();
    // With both flags false only the custom skin is dropped. The texture unload count is read just
    // before, so even one unload would show.
    Skins().TryUnloadSkin(BabyTypes::dj, false, false);
    EXPECT_FALSE(Skins().GetCustomSkin(BabyTypes::dj));
    EXPECT_EQ(asset_->TextureUnloadCount(), unloads);
    // With the first flag true the asset's textures are unloaded too, although no custom skin is
    // left to drop by now.
    Skins().TryUnloadSkin(BabyTypes::dj, true, false);
    EXPECT_GT(asset_->TextureUnloadCount(), unloads);
}

}  // namespace
}  // namespace data_layer_test
