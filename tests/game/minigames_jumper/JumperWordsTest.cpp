/*
 * Checks how a word's letters are collected, how an unfinished word is carried from one level to
 * the next through saved data, and how the word bar animates. Tests that depend on saved state
 * write it first and start the run afterwards, since the run picks its word from what is stored.
 * They then drive the controllers directly and compare the stored text or the bar's letters. Time
 * passes when a test calls Seconds, so a check on each side of a moment shows when it falls.
 */
#include "tests/game/minigames_jumper/JumperFixture.h"

#include "game/minigames/jumper/WordBar.h"
#include "sdk/core/SavedData.h"

namespace jumper_test {
namespace {

using testing_support::MemoryStore;
using Wrenfield::SavedData;

TEST(LevelWordTest, RepeatedLettersAreCollectedInOrderAndOtherCharactersSkipped) {
    // The hyphen is dropped and the letters become capitals, giving A, P, P, L, E at indexes 0 to
    // 4. The two P's sit at 1 and 2, so the first pick must mark 1 and leave 2 alone.
    LevelWord word("Ap-ple");
    EXPECT_EQ(word.Text(), "APPLE");
    word.PickUpLetter('p');
    EXPECT_TRUE(word.wordLetters[1].pickedUp);
    EXPECT_FALSE(word.wordLetters[2].pickedUp);
    word.PickUpLetter('P');
    EXPECT_TRUE(word.wordLetters[2].pickedUp);
    word.PickUpLetter('P');  // none left: nothing happens
    word.PickUpLetter('z');
    EXPECT_FALSE(word.Finished());
    for (char c : std::string("ALE")) word.PickUpLetter(c);
    EXPECT_TRUE(word.Finished());
}

TEST_F(JumperTest, EveryLevelWordFitsItsLevel) {
    JumperControllerV2& game = Open();
    JumperWordController& words = *game.jumperWordController;
    ASSERT_EQ(words.jumperWordLevelPresetDataList.size(), 16u);
    const auto& tops = game.presetController.presets.front().presetData->levelDistances;
    ASSERT_GE(tops.front(), 10);
    for (std::size_t level = 0; level < 16; ++level) {
        ASSERT_FALSE(words.jumperWordLevelPresetDataList[level].words.empty()) << level;
        for (WordSounds word : words.jumperWordLevelPresetDataList[level].words) {
            const int n = static_cast<int>(EnumName(word).size());
            // With a top of 10, four letters give d = 14 / 5 = 2 and end at 8, which fits. Five
            // letters give 15 / 6 = 2 and end at 10, level with the gift, and the check fails.
            const int d = (tops[level] + n) / (n + 1);  // ceiling of top / (n + 1)
            EXPECT_LT(n * d, tops[level]) << EnumName(word) << " at level " << level << ": its last letter must lie below the gift";
        }
    }
}

TEST_F(JumperTest, AnUnfinishedWordComesBackForTwoMoreWonLevelsAndFinishingItResetsTheCount) {
    // Stored before Play, because the word is chosen while the run is set up. From 1, two saves of
    // the unfinished word bring the count to 3, where Apple is given up.
    SavedData::SetInt("jumper_word_failed_times", 1);
    SavedData::SetInt("jumper_word_failed_id", static_cast<int>(WordSounds::Apple));
    JumperControllerV2& game = Play();
    JumperWordController& words = *game.jumperWordController;
    EXPECT_EQ(words.wordType, WordSounds::Apple) << "offered again, from another level's list too";
    words.SaveLevelFinishedWord();
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_times"), "2");
    words.Setup(0);
    EXPECT_EQ(words.wordType, WordSounds::Apple);
    words.SaveLevelFinishedWord();
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_times"), "3");
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_id"), "13");
    words.Setup(0);
    EXPECT_NE(words.wordType, WordSounds::Apple) << "after the third such level a word of the list is drawn";
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_times"), "0");
    // One pick per entry finishes the word even if a letter repeats, as each pick takes the next
    // copy not yet picked. Saving a finished word leaves the count at 0 instead of raising it to
    // 1.
    for (const WordLetter& letter : words.wordCurrent->wordLetters) words.wordCurrent->PickUpLetter(letter.letter);
    words.SaveLevelFinishedWord();
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_times"), "0");
}

TEST_F(JumperTest, AWonLevelLeavingTheWordUnfinishedStoresItAndALostRunChangesNeither) {
    SavedData::SetInt("jumper_word_failed_times", 1);
    SavedData::SetInt("jumper_word_failed_id", static_cast<int>(WordSounds::Apple));
    JumperControllerV2& lost = Play();
    lost.Failed(true);
    Seconds(1.2);
    // The ad offer may or may not appear after a failure. If it does, it has to be closed before
    // the run reaches GAMEOVER.
    if (SimpleAdPopup* offer = lost.uiController->WatchAdPopup(); offer && Shown(offer)) lost.uiController->AdPopupClose();
    EXPECT_EQ(lost.jumperState, JumperState::GAMEOVER);
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_times"), "1");
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_id"), "13");

    // This run starts from what the lost one left in storage. Had the loss been counted too, the
    // win would store 3 instead of 2.
    JumperControllerV2& won = Play();
    won.TakeGift();
    Seconds(1.2);
    EXPECT_EQ(won.jumperState, JumperState::WIN);
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_times"), "2");
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_id"), "13");
}

TEST_F(JumperTest, AStoredWordIdThatIsNoWordIsIgnoredAndALevelWordDrawn) {
    SavedData::SetInt("jumper_word_failed_times", 1);
    SavedData::SetInt("jumper_word_failed_id", 60);
    JumperControllerV2& game = Play();
    const auto& list = game.jumperWordController->jumperWordLevelPresetDataList[0].words;
    EXPECT_NE(std::find(list.begin(), list.end(), game.jumperWordController->wordType), list.end());
    EXPECT_EQ(MemoryStore::Text("jumper_word_failed_times"), "0");
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, "saved word id 60"));
}

TEST_F(JumperTest, TheWordBarsEntranceBlocksInputForThreeSecondsAndATenthPerLetterPair) {
    JumperControllerV2& game = Play();
    const int n = game.jumperWordController->WordLength();
    ASSERT_EQ(n, 3);
    EXPECT_FALSE(InputManager::CanInteract());
    game.uiController->RightButtonPress();
    EXPECT_FALSE(game.isJumping) << "the buttons wait too";
    // Stops a tenth of a second before the computed end; the next wait passes it by the same
    // amount, so the block is pinned to within 0.1 s on either side.
    Seconds(WordBar::EntranceSeconds(n) - 0.1);
    EXPECT_FALSE(InputManager::CanInteract());
    Seconds(0.2);
    EXPECT_TRUE(InputManager::CanInteract());
    EXPECT_TRUE(Shown(game.uiController->textStartGame.Get()));
    game.uiController->RightButtonPress();
    EXPECT_TRUE(game.isJumping);
}

TEST_F(JumperTest, AnEndlessWordIsCompleteOnlyWhenItsLastLetterArrives) {
    // The level presets cover indexes 0 to 15, so 16 is the first level past them and gives an
    // endless word. It must be set before Play.
    PlayerDataManager::Instance().SetMinigameLevel(16);
    JumperControllerV2& game = Play();
    JumperWordController& words = *game.jumperWordController;
    ASSERT_TRUE(words.IsEndless());
    WordBar& bar = *words.wordBar;
    Seconds(1.0);
    int finished = 0;
    bar.OnFinishedEndlessWord += [&] { ++finished; };
    // A copy of the text, as the word's state changes during the loop and a new word replaces it
    // later.
    const std::string text = words.wordCurrent->Text();
    for (char c : text) words.UpdateLevelWord(c, {100.0f, 100.0f, 0.0f});
    EXPECT_TRUE(words.CheckIsWordFinished());
    // Picking counts at once, but the event waits for the flight: it must fire between 1.4 and 1.6
    // s after the letters were sent.
    Seconds(1.4);
    EXPECT_EQ(finished, 0) << "picked, still flying";
    Seconds(0.2);
    EXPECT_EQ(finished, 1);
    Seconds(1.2);
    EXPECT_FALSE(words.CheckIsWordFinished()) << "a new endless word follows";
}

// A flying letter sheds sparkles that stay where they were shed; when it arrives its trail
// moves to the bar's storage, sheds no more and fades out there.
TEST_F(JumperTest, AFlyingLetterLeavesASparkleTrailThatFadesOutAfterItArrives) {
    JumperControllerV2& game = Play();
    JumperWordController& words = *game.jumperWordController;
    WordBar& bar = *words.wordBar;
    Seconds(1.0);
    words.UpdateLevelWord(words.wordCurrent->Text()[0], {100.0f, 100.0f, 0.0f});
    ASSERT_EQ(bar.jumperLetters.size(), 1u);
    UiParticleTrail* trail = bar.jumperLetters[0]->Emitter();
    ASSERT_NE(trail, nullptr);
    Seconds(0.4);
    EXPECT_GT(trail->ParticleCount(), 5);
    EXPECT_TRUE(trail->emitting);
    Seconds(1.2);
    EXPECT_TRUE(bar.jumperLetters.empty()) << "arrived";
    ASSERT_NE(engine::FindObjectOfType<UiParticleTrail>(), nullptr) << "the trail outlives its letter";
    // Looked up again instead of trusting the pointer taken from the letter, which is gone by now.
    // One letter was sent, so the trail found is that letter's.
    trail = engine::FindObjectOfType<UiParticleTrail>();
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(trail->GetTransform().Parent(), bar.particleStorage.Get());
    Seconds(1.0);
    EXPECT_EQ(engine::FindObjectOfType<UiParticleTrail>(), nullptr) << "faded out and gone";
}

TEST_F(JumperTest, AMissingLetterPictureIsLoggedByNameAndTheLetterShownEmpty) {
    EXPECT_FALSE(LetterSpriteLoader::FindMatchingSprite("1", LetterSpriteLoader::LoadSheet(LetterSpriteLoader::ALPHABET_FULL_PATH)));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Sprite '1' not found in sprite sheet."));
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_TRUE(LetterSpriteLoader::LoadLetterSpriteFull(c)) << c;
        EXPECT_TRUE(LetterSpriteLoader::LoadLetterSpriteEmpty(c)) << c;
    }
}

}  // namespace
}  // namespace jumper_test
