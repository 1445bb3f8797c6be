/*
 * Runs the dialog between two creatures against fakes, without a room or animations. A test sets
 * the fakes' flags, calls Init with the meeting angle and steps Update by hand; the dialog answers
 * through the creature interface, which the fakes log by name. Kind and length of a dialog are
 * drawn at random, so cases seed the generator or check ranges.
 */
#include "game/world/creatures/AnimalDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace {

// The talking flag works both ways: BeginTalking and SetWalkstate change it for the dialog, and a
// test clears it to play a creature being taken away. Idle, neutral and track calls are not
// logged.
struct FakeCreature : DialogCreature {
    bool talking = false;
    bool crawling = false;
    bool clothes = false;
    // Kept instead of run, so the test decides when the creature has stood up. It stays empty if
    // the dialog passes no callback.
    std::function<void()> onGetUp;
    std::vector<std::string> calls;

    bool IsTalking() const override { return talking; }
    bool IsCrawling() const override { return crawling; }
    bool HasClothes() const override { return clothes; }
    void BeginTalking(std::function<void()> callback) override {
        talking = true;
        onGetUp = std::move(callback);
    }
    void SetWalkstate() override {
        talking = false;
        calls.push_back("walk");
    }
    void ResetMovementTrack() override {}
    void PlayTalk() override { calls.push_back("talk"); }
    void PlayDirectionalIdle(bool, bool) override {}
    void PlayRandomDirectionalDialog(bool) override { calls.push_back("dialog"); }
    void PlayRandomCommunicationEmotion() override { calls.push_back("emotion"); }
    void PlayRandomResponse(bool) override { calls.push_back("response"); }
    void PlayRandomDressUp() override { calls.push_back("dressup"); }
    void PlayNeutral(bool) override {}
    void ShowRandomEmoji(float) override { calls.push_back("emoji"); }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls) n += call == name;
        return n;
    }
};

// Gives up after 2000 frames of 0.1 s, that is 200 s, without reporting it, so the caller has to
// check the state itself.
void RunUntilDone(AnimalDialog& dialog, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && dialog.state != AnimalDialogState::Completed; ++i) dialog.Update(0.1f);
}

TEST(AnimalDialogTest, OnlyAClearlySidewaysMeetingStartsADialogAndSidesFollowTheAngle) {
    // 30 and 150 themselves already count as not sideways; 10 and 170 below do count, with a on
    // the left at 10 and b at 170.
    for (float angle : {30.0f, 90.0f, 150.0f}) {
        FakeCreature a, b;
        AnimalDialog dialog;
        dialog.Init(a, b, angle);
        EXPECT_EQ(dialog.state, AnimalDialogState::Completed) << angle;
        EXPECT_FALSE(a.talking || b.talking) << angle;
    }
    FakeCreature a, b;
    AnimalDialog right;
    right.Init(a, b, 10.0f);
    EXPECT_EQ(right.animalLeft, &a);
    EXPECT_EQ(right.state, AnimalDialogState::Starting);
    AnimalDialog left;
    left.Init(a, b, 170.0f);
    EXPECT_EQ(left.animalLeft, &b);
    EXPECT_GE(left.iterations, 2);
    EXPECT_LE(left.iterations, 4);
}

TEST(AnimalDialogTest, ACrawlingCreatureStandsUpBeforeTheDialogStarts) {
    FakeCreature a, b;
    b.crawling = true;
    AnimalDialog dialog;
    dialog.Init(a, b, 10.0f);
    EXPECT_EQ(dialog.state, AnimalDialogState::Waiting);
    EXPECT_GE(dialog.animalLeftTimer, 4.0f);
    ASSERT_TRUE(b.onGetUp);
    EXPECT_FALSE(a.onGetUp);
    dialog.Update(0.1f);
    EXPECT_EQ(dialog.state, AnimalDialogState::Waiting);
    // The crawling flag is still true here, so it is the callback alone that moves the dialog on,
    // at once and without another Update.
    b.onGetUp();
    EXPECT_EQ(dialog.state, AnimalDialogState::Starting);
}

// Across many seeded dialogs of both kinds: every dialog ends with both creatures walking,
// and no creature without clothes is ever dressed up.
TEST(AnimalDialogTest, DialogsEndWithBothWalkingAndUndressedCreaturesNeverPose) {
    engine::Random::InitState(7);
    int longDialogs = 0;
    for (int i = 0; i < 40; ++i) {
        FakeCreature a, b;
        // Declared after the creatures, so it is destroyed before them and its pointers to them do
        // not outlive them.
        AnimalDialog dialog;
        dialog.Init(a, b, 10.0f);
        longDialogs += dialog.dialogType == DialogType::Long;
        RunUntilDone(dialog);
        EXPECT_EQ(dialog.state, AnimalDialogState::Completed);
        EXPECT_EQ(dialog.animalLeft, nullptr);
        EXPECT_FALSE(a.talking || b.talking);
        EXPECT_EQ(a.Count("dressup") + b.Count("dressup"), 0);
    }
    EXPECT_GT(longDialogs, 0);
}

TEST(AnimalDialogTest, LeavingALongDialogSendsThePartnerWalkingAtOnce) {
    engine::Random::InitState(1);
    for (int i = 0; i < 50; ++i) {
        FakeCreature a, b;
        AnimalDialog dialog;
        dialog.Init(a, b, 10.0f);
        if (dialog.dialogType != DialogType::Long) continue;
        dialog.Update(0.1f);
        // The flag is cleared directly, not through SetWalkstate, because the dialog has to notice
        // the loss in its next Update and then send a walking once.
        b.talking = false;  // dragged away
        dialog.Update(0.1f);
        EXPECT_EQ(dialog.state, AnimalDialogState::Completed);
        EXPECT_EQ(a.Count("walk"), 1);
        return;
    }
    FAIL() << "no long dialog drawn";
}

}  // namespace
