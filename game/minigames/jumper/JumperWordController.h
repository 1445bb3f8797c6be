// The jumper's words: the word of a level (levels 0 to 15 each draw one from their list and
// keep an unfinished one for up to two more won levels), the endless words from level 16,
// the letters lying on platforms and the letter pictures.
//
//   words->Setup(level);                       // draws or restores the word, sets the bar up
//   char c = words->GetLetter(2);              // 0 past the end of the word
//   words->UpdateLevelWord('P', screenPoint);  // collected: flies into the bar
//   words->SaveLevelFinishedWord();            // at a won level
//
// Saved: "jumper_word_failed_times" (won levels that left the word unfinished, 0 when the
// word was finished or freshly drawn) and "jumper_word_failed_id" (that word's value). A
// stored id that is no word is not trusted: it is logged and a word of the level's list
// is drawn instead. The word lists are data (assets/data/minigames/jumper/JumperWords.json).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/sound/SoundTypes.h"

class WordBar;
class WordSoundListData;
namespace engine {
class AudioClip;
}

// The pictures of the letters: two sheets whose sprites are named by upper-case letters.
namespace LetterSpriteLoader {
inline constexpr const char* ALPHABET_FULL_PATH = "Letters/alphabet_full";
inline constexpr const char* ALPHABET_EMPTY_PATH = "Letters/alphabet_empty";

struct NamedSprite {
    std::string name;
    engine::PlaceholderLook look;
};

// Every sprite of the sheet at the resource path (empty, logged, when it is missing).
const std::vector<NamedSprite>& LoadSheet(std::string_view path);
std::optional<engine::PlaceholderLook> LoadLetterSpriteFull(char letter);
std::optional<engine::PlaceholderLook> LoadLetterSpriteEmpty(char letter);
// The first sprite named `name`; none, with "Sprite 'X' not found in sprite sheet.", else.
std::optional<engine::PlaceholderLook> FindMatchingSprite(const std::string& name, const std::vector<NamedSprite>& sprites);
void ResetForTests();
// A sheet's look (world units) drawn on the screen `height` pixels high: its corner,
// outline and label grow with it.
engine::PlaceholderLook ForCanvas(engine::PlaceholderLook look, float height);
}  // namespace LetterSpriteLoader

// A letter lying on a platform.
class JumperPickUpLetter : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    char letter = 0;

    char Letter() const { return letter; }
    void Setup(char c);
};

struct WordLetter {
    char letter = 0;
    bool pickedUp = false;
    void SetPickedUp(bool value) { pickedUp = value; }
};

class LevelWord {
public:
    LevelWord() = default;
    // Upper-cased; characters that are no letters are skipped.
    explicit LevelWord(std::string_view word);

    std::vector<WordLetter> wordLetters;

    const std::vector<WordLetter>& WordlLetters() const { return wordLetters; }
    // Marks the first not yet collected letter equal to c (any case); nothing when none.
    void PickUpLetter(char c);
    bool Finished() const;
    std::string Text() const;
};

// The word lists, one per level from level 0.
struct JumperLevelWordData {
    std::vector<WordSounds> words;
};

class JumperWordController : public engine::Behaviour {
public:
    static constexpr const char* JUMPER_FAILED_WORD_TIMES_KEY = "jumper_word_failed_times";
    static constexpr const char* JUMPER_FAILED_WORD_ID_KEY = "jumper_word_failed_id";
    static constexpr int ENDLESS_WORDS_LEVEL = 16;

    engine::Ref<WordBar> wordBar;
    std::shared_ptr<const WordSoundListData> wordData;
    engine::PlaceholderLook letterTemplate;  // the look behind a letter lying on a platform
    std::vector<JumperLevelWordData> jumperWordLevelPresetDataList;
    WordSounds wordType = WordSounds::Cat;
    std::optional<LevelWord> wordCurrent;

    // Reads the lists: {"levels": [["Cat", "Bus"], ...]}; an unknown word is logged and skipped.
    static std::vector<JumperLevelWordData> ListsFromJson(const nlohmann::json& json, std::string_view owner);

    void Setup(int levelId);
    void SetStartingWordTypeRandom();
    void SetStartingWordTypeFromLevel(int levelId);
    void SetupWord(const std::string& word);
    const engine::PlaceholderLook* GetIllustrationSprite() const;
    std::shared_ptr<engine::AudioClip> GetWordAudioClip() const;
    void UpdateLevelWord(char letter, const engine::Vector3& screenPosition);
    char GetLetter(int index) const;
    char GetNextUnpicked() const;
    int WordLength() const;
    const LevelWord* WordCurrent() const { return wordCurrent ? &*wordCurrent : nullptr; }
    const engine::PlaceholderLook& LetterTemplate() const { return letterTemplate; }
    void SetNextWord();
    void SaveLevelFinishedWord();
    bool CheckIsWordFinished() const;
    bool IsEndless() const { return endless_; }

    void OnDestroy() override;

private:
    engine::Routine SetNewWordAfterDelay(float delay);
    bool endless_ = false;
    engine::SubscriptionId endlessSubscription_ = 0;
};
