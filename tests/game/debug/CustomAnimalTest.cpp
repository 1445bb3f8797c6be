/*
 * Exercises a tool that builds a result creature out of the skins of two others. Stepping the base
 * or combine creature changes its skin, the toggles choose which slots come from the combine
 * creature, and Combine puts the mix on the result. The tests compare slots by attachment colour,
 * and check that neither the sources nor the shared skin data are altered by the mixing.
 */
#include "game/debug/combiner/CustomAnimal.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/EngineFixture.h"

namespace {

// Wires up by hand the creatures, text and toggles that the tool works on, with real skeleton
// assets behind them.
class CustomAnimalTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root has to point at the assets before the first Creature call, which loads its
        // skeleton from there.
        engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
        tool = engine::GameObject::Create("Tool")->AddComponent<CustomAnimal>();
        tool->baseAnimal = Creature("Base");
        tool->combineAnimal = Creature("Combine");
        tool->skeletonAnimation = Creature("Result");
        tool->donorA = Creature("DonorA");
        tool->donorB = Creature("DonorB");
        tool->baseAnimalText = engine::ui::CreateUiObject("BaseText")->AddComponent<engine::ui::Text>();
        for (const char* slot : {"head", "tail"}) {
            // The toggle's object name doubles as the slot name: switching on the one called head
            // is what puts "head" into slotFilter.
            auto* toggle = engine::ui::CreateUiObject(slot)->AddComponent<engine::ui::Toggle>();
            toggle->SetIsOnWithoutNotify(false);
            tool->slotFilterToggle.emplace_back(toggle);
        }
    }
    void TearDown() override {
        engine::Resources::SetRoot({});
        EngineTest::TearDown();
    }

    static engine::SkeletonAnimation* Creature(const char* name) {
        auto* skeleton = engine::GameObject::Create(name)->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(CustomAnimal::SKELETON);
        // The skin is named before Initialize so that the creature starts as the bear, which is
        // also the skin Reset brings back.
        skeleton->SetInitialSkinName("bear");
        skeleton->Initialize(false);
        return skeleton;
    }
    // The colour of the attachment a creature shows in a slot.
    static std::string Look(engine::SkeletonAnimation* creature, const char* slot) {
        // Colour stands for the skin a part came from, so a comparison says something only where
        // the two skins differ in that slot. A slot without an attachment gives "none".
        const auto& attachment = creature->GetSkeleton()->FindSlot(slot)->GetAttachment();
        return attachment ? attachment->Look().color.ToHtmlRGB() : "none";
    }

    CustomAnimal* tool = nullptr;
};

TEST_F(CustomAnimalTest, TheBaseCycleSkipsTheLastSkinAndStartsAgain) {
    // The first step gives the bunny, so steps 1 to 17 run from bunny to boar and the 18th is the
    // bunny again.
    for (int i = 0; i < 17; ++i) tool->NextBaseAnimal();
    EXPECT_EQ(tool->baseAnimalText->GetText(), "Base Animal: boar");
    tool->NextBaseAnimal();
    EXPECT_EQ(tool->baseAnimalText->GetText(), "Base Animal: bunny");
    // The first donor follows the base creature's skin as the cycle moves.
    EXPECT_EQ(tool->donorA->GetSkeleton()->GetSkin()->Name(), "bunny");
}

TEST_F(CustomAnimalTest, CombineTakesTheToggledSlotsFromTheCombineCreatureAndLeavesTheSourcesAlone) {
    tool->NextBaseAnimal();     // bunny
    tool->NextCombineAnimal();  // bunny
    tool->NextCombineAnimal();  // cat
    const std::string bunnyHead = Look(tool->baseAnimal.Get(), "head");
    const std::string catHead = Look(tool->combineAnimal.Get(), "head");
    // With equal colours the checks below would pass whichever creature the head came from, so the
    // test stops here in that case.
    ASSERT_NE(bunnyHead, catHead);

    tool->Combine();  // nothing toggled: all from the base creature
    EXPECT_EQ(Look(tool->skeletonAnimation.Get(), "head"), bunnyHead);
    EXPECT_EQ(Look(tool->skeletonAnimation.Get(), "ear_l"), Look(tool->baseAnimal.Get(), "ear_l"));

    tool->slotFilterToggle[0]->SetIsOn(true);  // head
    // The filter is read again on this call, so the head now comes from the cat while the body,
    // which has no toggle on, stays with the base creature.
    tool->Combine();
    EXPECT_EQ(tool->slotFilter, std::vector<std::string>{"head"});
    EXPECT_EQ(Look(tool->skeletonAnimation.Get(), "head"), catHead);
    EXPECT_EQ(Look(tool->skeletonAnimation.Get(), "body"), Look(tool->baseAnimal.Get(), "body"));
    // The skin data is shared: the base creature and a fresh one still show the bunny's head.
    EXPECT_EQ(Look(tool->baseAnimal.Get(), "head"), bunnyHead);
    engine::SkeletonAnimation* fresh = Creature("Fresh");
    fresh->GetSkeleton()->SetSkin("bunny");
    // Going back to the setup pose makes the slots take their attachments from the skin just set.
    fresh->GetSkeleton()->SetSlotsToSetupPose();
    EXPECT_EQ(Look(fresh, "head"), bunnyHead);

    // Only the result returns to its first skin; the chosen base animal and its label stay as they
    // were.
    tool->Reset();
    EXPECT_EQ(tool->skeletonAnimation->GetSkeleton()->GetSkin()->Name(), "bear");
    EXPECT_EQ(tool->baseAnimalText->GetText(), "Base Animal: bunny");
    EXPECT_EQ(Look(tool->baseAnimal.Get(), "head"), bunnyHead);
}

}  // namespace
