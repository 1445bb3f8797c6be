/*
 * Checks the popup that hints which two creatures to match, and the scheme rows that show such
 * matches. A test adds creatures to AnimalDataManager, lets frames pass or asks for a hint itself,
 * then reads the popup's state, its type and the labels of its three pictures. Time moves only by
 * the frames a test runs, so the frame counts are chosen to fall just before or after a limit.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "game/framework/AnimalDataManager.h"
#include "game/world/hub/PopupMatchingHint.h"
#include "game/world/hub/PopupMatchingScheme.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace {

// Two combinations: strawberry + princess = cupid, then pirate + fox = fairy; every kind
// but the fox has pictures. Frames are 0.1 s.
class MatchingHintTest : public data_layer_test::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        scheme.combinations = {{"Cupid", BabyTypes::cupid, BabyTypes::strawberry, BabyTypes::princess},
                               {"Fairy", BabyTypes::fairy, BabyTypes::pirate, BabyTypes::fox}};
        for (BabyTypes kind : {BabyTypes::strawberry, BabyTypes::princess, BabyTypes::cupid, BabyTypes::pirate, BabyTypes::fairy}) {
            auto entry = std::make_shared<AnimalSpawnData>();
            entry->animalType = kind;
            // Egg and grown-up pictures get different labels, so a test can tell from the text
            // alone which of the two was drawn: "princess egg" or "princess".
            entry->egg.label.text = EnumName(kind) + " egg";
            entry->grownUp.label.text = EnumName(kind);
            dataset.spawnData.push_back(entry);
        }
    }

    PopupMatchingHint* MakeHint() {
        engine::GameObject* object = engine::GameObject::Create("Hint");
        auto* made = object->AddComponent<PopupMatchingHint>();
        made->matchingSchemeData = &scheme;
        made->animalsDataset = &dataset;
        // At 0.1 s a frame, this time and the cool-down each last about 10 frames.
        made->activeTime = 1.0f;
        made->coolDownTime = 1.0f;
        for (auto** slot : {&made->hintObject.animal1, &made->hintObject.animal2, &made->hintObject.result}) {
            *slot = engine::GameObject::Create("Picture", &object->GetTransform())->AddComponent<engine::SpriteRenderer>();
        }
        return made;
    }

    static void Add(BabyTypes kind, BabyLifeTypes stage = BabyLifeTypes::Adult) {
        AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(0, kind, stage));
    }
    static const std::string& Text(engine::SpriteRenderer* sprite) { return sprite->Look().label.text; }

    MatchingSchemeData scheme;
    AnimalsSpawnDataset dataset;
};

TEST_F(MatchingHintTest, AFullHintStaysUntilItsEggExistsThenHides) {
    Add(BabyTypes::strawberry);
    Add(BabyTypes::princess);
    PopupMatchingHint* hint = MakeHint();
    Frames(5);
    EXPECT_EQ(hint->state, PopupState::Active);
    EXPECT_EQ(hint->popupType, PopupMatchingHint::PopupType::Hint);
    EXPECT_EQ(Text(hint->hintObject.result), "cupid egg");
    Frames(50);  // no time limit for a full hint
    EXPECT_EQ(hint->state, PopupState::Active);
    // An egg is enough to count the result as made; the hint does not wait for an adult cupid.
    Add(BabyTypes::cupid, BabyLifeTypes::Egg);
    Frames(10);
    EXPECT_EQ(hint->state, PopupState::Inactive);
    EXPECT_FALSE(hint->currentHintAnimal);
}

// Only the strawberry lives: the cupid pair is an optional hint with the princess as an egg.
// It hides after activeTime, unless asked again meanwhile; a full hint replaces it at once.
TEST_F(MatchingHintTest, AnOptionalHintHidesAfterItsTimeUnlessAskedAgainAndGivesWayToAFullOne) {
    Add(BabyTypes::strawberry);
    PopupMatchingHint* hint = MakeHint();
    Frames(5);
    ASSERT_EQ(hint->popupType, PopupMatchingHint::PopupType::OptionalHint);
    EXPECT_EQ(Text(hint->hintObject.animal2), "princess egg");
    EXPECT_FLOAT_EQ(hint->hintObject.animal2->GetTransform().LocalScale().x, hint->eggScale);
    // These 6 frames and the 8 after the new request make 1.4 s, past the 1 s limit, so a hint
    // still active then proves the restart. Another 4 frames bring the time since the restart to
    // 1.2 s, and it hides.
    Frames(6);
    hint->TryShowOptionalHint();  // restarts its time
    Frames(8);
    EXPECT_EQ(hint->state, PopupState::Active);
    Frames(4);
    EXPECT_NE(hint->state, PopupState::Active);

    hint->TryShowHintWithAnimal(BabyTypes::strawberry);
    Frames(5);
    Add(BabyTypes::princess);
    // No frame runs between this call and the checks, so the change to the full hint must happen
    // inside the call.
    hint->TryShowHint();
    EXPECT_EQ(hint->popupType, PopupMatchingHint::PopupType::Hint);
    EXPECT_EQ(Text(hint->hintObject.animal2), "princess");
}

TEST_F(MatchingHintTest, NoHintDuringTheCoolDownAndOneLookWhenItEnds) {
    PopupMatchingHint* hint = MakeHint();
    Frames(2);
    hint->BeginCoolDown();
    Add(BabyTypes::strawberry);
    Add(BabyTypes::princess);
    hint->TryShowHint();
    EXPECT_EQ(hint->state, PopupState::CoolDown);
    // After 0.9 s the cool-down still holds; the next 2 frames reach 1.1 s. Nobody asks again in
    // between, so the hint found then comes from the popup's own look as the cool-down ends.
    Frames(9);
    EXPECT_EQ(hint->state, PopupState::CoolDown);
    Frames(2);
    EXPECT_EQ(hint->popupType, PopupMatchingHint::PopupType::Hint);
    EXPECT_TRUE(hint->currentHintAnimal);
}

// The fairy's fox has no pictures: its pair becomes the current hint but is never drawn.
TEST_F(MatchingHintTest, APairWithoutPicturesIsNeverDrawn) {
    Add(BabyTypes::pirate);
    Add(BabyTypes::fox);
    // With a cupid alive the first combination is already made, which leaves the pirate and fox
    // pair as the one to hint.
    Add(BabyTypes::cupid);
    PopupMatchingHint* hint = MakeHint();
    Frames(5);
    EXPECT_EQ(hint->popupType, PopupMatchingHint::PopupType::Hint);
    EXPECT_EQ(hint->state, PopupState::Inactive);
    EXPECT_TRUE(Text(hint->hintObject.animal1).empty());
    EXPECT_FALSE(hint->TryShowHintWithAnimal(BabyTypes::strawberry));  // its only pair is made
}

TEST_F(MatchingHintTest, SchemeRowsDimEveryKindWithoutAnAdultTheResultIncluded) {
    Add(BabyTypes::strawberry);
    Add(BabyTypes::princess, BabyLifeTypes::Egg);
    engine::Resources::SetRoot({});  // the game's creature skeleton
    auto* row = engine::GameObject::Create("Row")->AddComponent<DisplayMatchingSchemeListItem>();
    for (auto** spine : {&row->spineObject1, &row->spineObject2, &row->spineResult}) {
        *spine = engine::GameObject::Create("Spine")->AddComponent<engine::SkeletonGraphic>();
        (*spine)->SetSkeletonDataAsset("skeletons/creature");
    }
    row->type1 = BabyTypes::strawberry;
    row->type2 = BabyTypes::princess;
    row->result = BabyTypes::cupid;
    // The skin name is this prefix followed by the kind's name, so the space at its end is needed
    // to get "toddler/baby strawberry".
    row->skinPrefix = "toddler/baby ";
    // This local hides the fixture's field of the same name. The row's kinds and prefix are set
    // before Init, which dresses and dims it.
    auto* scheme = engine::GameObject::Create("Scheme")->AddComponent<PopupMatchingScheme>();
    scheme->items = {row};
    scheme->Init();
    ASSERT_TRUE(row->spineObject1->IsValid());
    ASSERT_NE(row->spineObject1->GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(row->spineObject1->GetSkeleton()->GetSkin()->Name(), "toddler/baby strawberry");
    EXPECT_FLOAT_EQ(row->spineObject1->GetColor().a, 1.0f);
    // The princess exists only as an egg and there is no cupid at all, yet both get the same half
    // alpha: just an adult gives full colour.
    EXPECT_FLOAT_EQ(row->spineObject2->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(row->spineResult->GetColor().a, 0.5f);
}

}  // namespace
