// A data folder and an assets folder holding the game's creature skeleton, its slot
// attachment data and the rooms' item component data, with small item fixtures written
// by the tests; every run-long cache of the appearance layer starts empty.
#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/AnimalClothesManager.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/makeup/AnimalMakeUpsManager.h"
#include "game/appearance/makeup/MakeUpSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {

// Base of the item skin tests. Item files have to be written before a cache loads them, so a test
// calls Cloth or Tool first and then works through Clothes, MakeUp or the caches. Results are read
// from the creature's look with Shows and MaterialAt rather than from the spawned component.
class ItemSkinsTest : public DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        ForgetCaches();
        for (const char* file : {"skeletons/creature.json", "data/appearance/SlotAttachmentsData.json",
                                 "data/appearance/MakeUpSlotAttachmentData.json", "data/appearance/MakeUpSkinsManager.json"}) {
            CopyAsset(file);
        }
        // The paths inside these files carry no extension, while the files themselves are written
        // with .json: "Restaurant/Clothes/chef_hat" refers to Restaurant/Clothes/chef_hat.json. A
        // path added here needs a file written under the matching name.
        WriteAsset("data/appearance/ClothesManagerData.json",
                   R"({"attachmentsData": "data/appearance/SlotAttachmentsData", "animalSpineData": "skeletons/creature",
                       "animalSpineMaterial": {"name": "CreatureItem"},
                       "restaurantsClothes": ["data/appearance/RestaurantClothes/Diner"],
                       "masterChefItems": "data/appearance/RestaurantClothes/MasterChef"})");
        WriteAsset("data/appearance/RestaurantClothes/MasterChef.json",
                   R"({"chefClothes": ["Restaurant/Clothes/chef_hat"], "orderingAnimalClothes": []})");
        WriteAsset("data/appearance/RestaurantClothes/Diner.json",
                   R"({"chefClothes": [], "orderingAnimalClothes": ["Restaurant/Clothes/diner_cap"]})");
        // Restaurant items live outside the Clothes folder, so their textures are named after this
        // path, as in "Restaurant/Clothes/chef_hat#1".
        WriteAsset("Restaurant/Clothes/chef_hat.json", ClothJson("Hat", "chef_hat", 2));
        WriteAsset("Restaurant/Clothes/diner_cap.json", ClothJson("Hat", "diner_cap", 2));
    }
    void TearDown() override {
        // The caches are emptied while the base fixture is still up, the reverse of the order in
        // SetUp.
        ForgetCaches();
        DataLayerTest::TearDown();
    }

    // A new run of the game: the room components are made again too.
    void ForgetCaches() {
        // Only the pointers are dropped, so the next call of Clothes or MakeUp creates a new
        // component. A reference taken before this call no longer is the one they return. Saved
        // player data and written files are left alone, which lets a test dress creatures once and
        // replay several runs.
        clothes_ = nullptr;
        makeUp_ = nullptr;
        AnimalSkinsManager::ResetForTests();
        ClothSkinsCacheManager::ResetForTests();
        MakeUpSkinsCacheManager::ResetForTests();
        ItemTextures::ResetForTests();
    }

    void CopyAsset(const std::string& file) {
        // Read from the source tree, so the tests use the game's real data. A source that can't be
        // opened yields an empty asset here, not an error.
        std::ifstream in(engine::Resources::SourceTree() / "assets" / file);
        WriteAsset(file, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }

    // A cloth of `parts` pictures; `texture` names a texture its first picture shares.
    static std::string ClothJson(const std::string& type, const std::string& name, int parts,
                                 const std::string& texture = {}) {
        // ClothJson("Hat", "cap", 2) gives {"name": "cap", "type": "Hat", "clothParts": [{...},
        // {...}]}. The values go in without escaping, so a name must not hold quotes or
        // backslashes.
        std::string json = R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "clothParts": [)";
        for (int i = 0; i < parts; ++i) {
            json += std::string(i ? "," : "") + R"({"shape": "ellipse", "color": "#336699", "width": 50, "height": 20)";
            // Only picture 0 can share a texture; the others get their own, named by the item's
            // path and a number from 1, such as "Clothes/Hat/cap#2".
            if (i == 0 && !texture.empty()) json += R"(, "texture": ")" + texture + R"(")";
            json += "}";
        }
        return json + "]}";
    }
    void Cloth(const std::string& type, const std::string& name, int parts = 1, const std::string& texture = {}) {
        // Type and name form the path, so LoadItem finds the file only when asked with the same
        // pair: Hat and cap give Clothes/Hat/cap.json.
        WriteAsset("Clothes/" + type + "/" + name + ".json", ClothJson(type, name, parts, texture));
    }
    void Tool(const std::string& type, const std::string& name, const std::vector<std::string>& slots) {
        std::string json = R"({"toolName": ")" + name + R"(", "makeUpType": ")" + type + R"(", "makeUpSprites": [)";
        // One sprite for each slot name. The slot also ends the texture's name: Forehead, star and
        // Main give "MakeUp/Forehead/star#Main".
        for (std::size_t i = 0; i < slots.size(); ++i) {
            json += std::string(i ? "," : "") + R"({"slot": ")" + slots[i] +
                    R"(", "makeUpSprite": {"shape": "ellipse", "color": "#FF4081", "width": 20, "height": 12}})";
        }
        WriteAsset("MakeUp/" + type + "/" + name + ".json", json + "]}");
    }

    template <class K>
    static OrderedMap<K, std::string> Items(std::initializer_list<std::pair<K, std::string>> items) {
        OrderedMap<K, std::string> map;
        // A type given twice keeps the later name. Callers have to spell out K, since it can't be
        // deduced from nested braces.
        for (const auto& [type, name] : items) map.insert_or_assign(type, name);
        return map;
    }
    static void Wear(BabyTypes kind, PlayerDataManager::ClothesMap clothes) {
        // Goes into the player data, from which a later room set-up or LoadItemsData takes what
        // the creature wears.
        PlayerDataManager::Instance().SetAnimalClothing(kind, std::move(clothes), true);
    }
    static void Paint(BabyTypes kind, PlayerDataManager::FacePaintMap makeUp) {
        PlayerDataManager::Instance().SetAnimalFacePaint(kind, std::move(makeUp));
    }

    ClothSkinsManager& Clothes() {
        // Made on first use and kept until ForgetCaches, so a test can write its item files before
        // the component is initialized.
        if (!clothes_) {
            clothes_ = engine::GameObject::Create("Room")->AddComponent<ClothSkinsManager>();
            clothes_->Initialize();
        }
        return *clothes_;
    }
    MakeUpSkinsManager& MakeUp() {
        if (!makeUp_) {
            makeUp_ = engine::GameObject::Create("RoomMakeUp")->AddComponent<MakeUpSkinsManager>();
            makeUp_->Initialize();
        }
        return *makeUp_;
    }
    static ClothSkinsCacheManager& ClothCache() { return ClothSkinsCacheManager::instance(); }
    static MakeUpSkinsCacheManager& MakeUpCache() { return MakeUpSkinsCacheManager::instance(); }

    // A creature of the kind in the room, wearing its customization skin.
    engine::SkeletonAnimation& Spawn(BabyTypes kind) {
        // The skeleton data is set before the skin is asked for. Spawning also works after a room
        // set-up: items set up earlier then show on the new creature.
        auto* skeleton = engine::GameObject::Create("Creature")->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(engine::SkeletonDataAsset::Load("skeletons/creature"));
        AnimalSkinsManager::instance().SetCustomizationSkin(kind, *skeleton);
        return *skeleton;
    }
    static std::shared_ptr<engine::Skin> Look(BabyTypes kind) {
        return AnimalSkinsManager::instance().GetBabyCustomizationSkin(kind);
    }
    static int Slot(const char* name) {
        // Skins are searched by slot index plus placeholder name, so slot names are turned into
        // indices through the same skeleton that Spawn uses.
        return engine::SkeletonDataAsset::Load("skeletons/creature")->GetSkeletonData()->FindSlotIndex(name);
    }
    // The attachment the creature's look shows at a slot and placeholder, or null.
    static std::shared_ptr<engine::Attachment> Shows(BabyTypes kind, const char* slot, const char* placeholder) {
        auto look = Look(kind);
        // A kind without a look gives null just like an empty slot, so an EXPECT_FALSE on Shows
        // does not prove that the creature exists.
        return look ? look->GetAttachment(Slot(slot), placeholder) : nullptr;
    }
    // Takes any skin, a creature's look or a cached item's own, and serves make-up attachments as
    // well as clothes. Null means no attachment at the place or no material on it.
    static std::shared_ptr<engine::Material> MaterialAt(const engine::Skin& skin, const char* slot, const char* placeholder) {
        auto attachment = skin.GetAttachment(Slot(slot), placeholder);
        return attachment ? ClothSkinsCacheManager::TryGetMaterial(*attachment) : nullptr;
    }

    // Plain pointers to components that belong to their game objects; nothing here deletes them.
    ClothSkinsManager* clothes_ = nullptr;
    MakeUpSkinsManager* makeUp_ = nullptr;
};

}  // namespace data_layer_test
