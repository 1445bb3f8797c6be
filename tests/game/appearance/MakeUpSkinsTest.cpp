/*
 * Checks how make-up tools become materials on a creature's face, in the make-up activity and in
 * ordinary rooms. An activity loads the saved make-up, gets its paint areas and then applies
 * tools; the tests read the resulting materials back from the look and compare them with the masks
 * on the areas. Rooms go through the skins manager without paint areas and show only some of the
 * types. The last tests follow a tool through saving, leaving, unloading and being used again.
 */
#include "tests/game/appearance/ItemSkinsFixture.h"

namespace data_layer_test {
namespace {

class MakeUpSkinsTest : public ItemSkinsTest {
protected:
    // Paint areas for every paint place of the game's make-up types.
    static MakeUpSkinsCacheManager::PaintAreas Areas(const MakeUpSlotAttachmentData& data) {
        MakeUpSkinsCacheManager::PaintAreas areas;
        for (const auto& type : data.makeUpAttachmentsList) {
            for (const auto& place : type.attachments) {
                // Eyelashes get no area of their own, so they have no mask to bring along and take
                // the one of the place before them.
                if (IsEyelashSlot(place.slotType)) continue;
                auto area = std::make_shared<MakeUpPaintArea>();
                area->slot = place.slotType;
                area->faceSide = place.side;
                // One area for each place, so left and right of the same slot stay separate and
                // can carry different masks.
                areas[type.type].push_back(area);
            }
        }
        return areas;
    }
    static std::shared_ptr<MakeUpPaintArea> AreaOf(const MakeUpSkinsCacheManager::PaintAreas& areas, MakeUpType type,
                                                   FaceDirection side, MakeUpSlot slot) {
        // at() throws when the type has no areas, while a type without this side and slot gives
        // null. Side and slot are both needed, as a type may use one slot on both sides.
        for (const auto& area : areas.at(type)) {
            if (area->faceSide == side && area->slot == slot) return area;
        }
        return nullptr;
    }
    // The order matters: the skins manager is assigned before LoadItemsData, which puts the saved
    // make-up of the kind on the look, and the areas are handed over before a test applies a tool.
    // Each call makes a new activity, so calling it twice stands for two visits.
    AnimalMakeUpsManager& Activity(BabyTypes kind) {
        auto* manager = engine::GameObject::Create("MakeUpActivity")->AddComponent<AnimalMakeUpsManager>();
        manager->skinsManager = &MakeUp();
        manager->LoadItemsData(kind);
        manager->SetMakeUpAreas(Areas(MakeUp().AttachmentsData()));
        return *manager;
    }
};

TEST_F(MakeUpSkinsTest, PaintPlacesGetMasksAndEyelashesShareTheMaskBeforeThem) {
    Tool("Facepaint", "tiger", {"Main", "EyelidsOpen", "EyelashClosed"});
    Spawn(BabyTypes::strawberry);
    auto& activity = Activity(BabyTypes::strawberry);
    activity.ApplyMakeUpSkin(*MakeUpCache().LoadItem(MakeUpType::Facepaint, "tiger"));
    auto look = Look(BabyTypes::strawberry);

    // Places: face_l Main, eyelid_l EyelidsOpen, eyelash_l EyelashClosed, then the right side.
    auto eyelid = MaterialAt(*look, "eyelid_l", "eyelid");
    ASSERT_TRUE(eyelid);
    // The number in the name is the position among all places of the tool, counted through both
    // sides. The left side has three places, so its eyelid is 2 and the right one is 3 + 2 = 5.
    EXPECT_EQ(eyelid->Name(), "tiger_Material_2_EyelidsOpen");
    EXPECT_EQ(MaterialAt(*look, "eyelid_r", "eyelid")->Name(), "tiger_Material_5_EyelidsOpen");
    // In the activity the picture sits in _ReplaceTex and the main texture stays empty; the mask
    // of the area comes with it.
    EXPECT_FALSE(eyelid->MainTexture());
    EXPECT_TRUE(eyelid->GetTexture("_ReplaceTex"));
    EXPECT_EQ(eyelid->GetFloat("_IsFlipped"), 1.0f);  // a Left place
    // The material must hold the very mask of its area, not an equal copy, so the two are compared
    // as pointers.
    auto mask = AreaOf(activity.MakeUpAreas(), MakeUpType::Facepaint, FaceDirection::Left, MakeUpSlot::EyelidsOpen)->Mask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(eyelid->GetTexture("_MaskTex"), mask);

    auto right = MaterialAt(*look, "eyelid_r", "eyelid");
    // The property is not set at all on the right side, rather than set to 0.
    EXPECT_FALSE(right->IsSet(engine::Material::PropertyToID("_IsFlipped")));
    auto lash = MaterialAt(*look, "eyelash_l", "eyelash");
    ASSERT_TRUE(lash);
    // The lash is place 3 and the eyelid place 2, so the lash takes over the eyelid's mask and
    // both are uncovered together.
    EXPECT_EQ(lash->GetTexture("_MaskTex"), mask);
    EXPECT_FALSE(lash->MainTexture());
    EXPECT_TRUE(lash->GetTexture("_ReplaceTex"));
}

TEST_F(MakeUpSkinsTest, AFadeInTypeTintsWithoutAMaskAndAFrontPlaceIsNotFlipped) {
    Tool("Blush", "rose", {"Main"});
    Tool("Forehead", "star", {"Main"});
    Spawn(BabyTypes::strawberry);
    auto& activity = Activity(BabyTypes::strawberry);
    activity.ApplyMakeUpSkin(*MakeUpCache().LoadItem(MakeUpType::Blush, "rose"));
    activity.ApplyMakeUpSkin(*MakeUpCache().LoadItem(MakeUpType::Forehead, "star"));
    auto look = Look(BabyTypes::strawberry);

    auto cheek = MaterialAt(*look, "cheek_l", "blush");
    ASSERT_TRUE(cheek);
    EXPECT_EQ(cheek->ShaderName(), MakeUp().spineTintMaterial->ShaderName());
    // The tint starts as white with an alpha of 0.35. Nothing is painted through a mask for this
    // type, so neither the material nor its area holds one.
    EXPECT_EQ(cheek->GetColor("_Color"), engine::Color(1, 1, 1, 0.35f));
    EXPECT_FALSE(cheek->GetTexture("_MaskTex"));
    EXPECT_FALSE(AreaOf(activity.MakeUpAreas(), MakeUpType::Blush, FaceDirection::Left, MakeUpSlot::Main)->Mask());

    auto forehead = MaterialAt(*look, "forehead", "forehead");
    EXPECT_EQ(forehead->ShaderName(), MakeUp().drawMaterial->ShaderName());
    EXPECT_TRUE(forehead->GetTexture("_MaskTex"));
    // The forehead lies on neither side, so like a right place it leaves the flip property unset.
    EXPECT_FALSE(forehead->IsSet(engine::Material::PropertyToID("_IsFlipped")));
}

TEST_F(MakeUpSkinsTest, ASecondToolOfOneTypeReplacesTheFirstWhileOtherTypesStay) {
    Tool("Forehead", "star", {"Main"});
    Tool("Forehead", "heart", {"Main"});
    Tool("Nose", "dot", {"Nose"});
    // Saved before the activity is made, because LoadItemsData is what puts both tools on.
    Paint(BabyTypes::strawberry, Items<MakeUpType>({{MakeUpType::Forehead, "star"}, {MakeUpType::Nose, "dot"}}));
    Spawn(BabyTypes::strawberry);
    auto& activity = Activity(BabyTypes::strawberry);
    // Without this the check below that the star is gone would also pass if it had never been
    // cached.
    ASSERT_TRUE(MakeUpCache().Find("star"));

    // The heart has the star's type, so the star loses its choice and its use, (1, 1) to (0, 0),
    // and its entry goes. The dot has another type and is not touched.
    activity.ApplyMakeUpSkin(*MakeUpCache().LoadItem(MakeUpType::Forehead, "heart"));
    EXPECT_FALSE(MakeUpCache().Find("star"));  // both counts reached 0
    EXPECT_TRUE(MakeUpCache().Find("dot"));
    EXPECT_EQ(MaterialAt(*Look(BabyTypes::strawberry), "forehead", "forehead")->Name(), "heart_Material_1_Main");
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "nose_paint", "nose"));
    EXPECT_EQ(*activity.CurrentItems().get(MakeUpType::Forehead), "heart");
}

TEST_F(MakeUpSkinsTest, RoomsShowOnlyTheirTypesAndLeavingTheActivityTakesTheOthersOff) {
    Tool("Blush", "rose", {"Main"});
    Tool("Facepaint", "tiger", {"Main", "EyelidsOpen", "EyelashClosed"});
    Paint(BabyTypes::strawberry, Items<MakeUpType>({{MakeUpType::Blush, "rose"}, {MakeUpType::Facepaint, "tiger"}}));
    // The room is set up before the creature exists; its look still gets the blush when it is
    // spawned. The face paint is saved too, but it is not a type that rooms show.
    MakeUp().InitializeAnimalsItemSkins({BabyTypes::strawberry});
    Spawn(BabyTypes::strawberry);
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "cheek_l", "blush"));
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "face_l", "facepaint"));

    auto& activity = Activity(BabyTypes::strawberry);  // shows every saved type
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "face_l", "facepaint"));
    // Saved while both types are still selected. Taking the face paint off afterwards changes the
    // look and the cache, but the stored data keeps both entries, and the next visit reads them.
    activity.SaveSkinData();
    activity.TryRemoveNonMainSceneMakeUpAssets();
    EXPECT_FALSE(Shows(BabyTypes::strawberry, "face_l", "facepaint"));
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "cheek_l", "blush"));
    EXPECT_FALSE(MakeUpCache().Find("tiger"));
    EXPECT_EQ(StoredJson("AnimalMakeUp"), R"({"strawberry":{"Blush":"rose","Facepaint":"tiger"}})");

    Activity(BabyTypes::strawberry);  // the next visit shows it again
    EXPECT_TRUE(Shows(BabyTypes::strawberry, "face_l", "facepaint"));
}

TEST_F(MakeUpSkinsTest, ACachedToolPutBackToUseGetsItsTexturesAgain) {
    Tool("Nose", "dot", {"Nose"});
    Paint(BabyTypes::strawberry, Items<MakeUpType>({{MakeUpType::Nose, "dot"}}));
    MakeUp().InitializeAnimalsItemSkins({BabyTypes::strawberry});
    MakeUp().TryUnloadAllAnimalsItemAssets();
    // Held across the second set-up: the cached skin is reused, so this same material has to get
    // its texture back. It was built without paint areas, so its picture is the main texture and
    // not _ReplaceTex.
    auto material = MaterialAt(*MakeUpCache().Find("dot")->Skin, "nose_paint", "nose");
    EXPECT_FALSE(material->MainTexture());
    EXPECT_EQ(material->Name(), "dot_Material_1_Nose");

    MakeUp().InitializeAnimalItemSkins(BabyTypes::strawberry);
    EXPECT_TRUE(material->MainTexture());
    // The use count is 1 again and not 2, because unloading had taken the first use away.
    EXPECT_EQ(MakeUpCache().Find("dot")->UseRefsCount, 1);
}

}  // namespace
}  // namespace data_layer_test
