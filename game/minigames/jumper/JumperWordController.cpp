/*
 * Picks the word of a run, tracks which of its letters are collected and looks up the letter
 * pictures. Setup draws a word type, turns its enum name into a LevelWord and hands that to the
 * word bar; UpdateLevelWord then marks letters and passes them on. In endless play the bar's
 * finished event leads through SetNextWord to a new word after a pause. For numbered levels,
 * SaveLevelFinishedWord stores a failure count and word id, which the next Setup reads to offer
 * the same word again.
 */
#include "game/minigames/jumper/JumperWordController.h"

#include <cctype>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/sound/SoundListData.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/minigames/jumper/WordBar.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

// --- letter pictures --------------------------------------------------------------------------

namespace LetterSpriteLoader {
namespace {
// The transparent comparator lets LoadSheet search with a string_view without building a string
// first.
std::map<std::string, std::vector<NamedSprite>, std::less<>>& Sheets() {
    static std::map<std::string, std::vector<NamedSprite>, std::less<>> sheets;
    return sheets;
}
}  // namespace

// Reads a sheet once and answers from the cache afterwards, even when it held no sprites. The
// returned reference survives later loads, because a map does not move its elements, but not
// ResetForTests.
const std::vector<NamedSprite>& LoadSheet(std::string_view path) {
    auto& sheets = Sheets();
    if (auto it = sheets.find(path); it != sheets.end()) return it->second;
    std::vector<NamedSprite> sprites;
    const nlohmann::json sheet = PrefabLayout::Load(path);
    for (const auto& entry : sheet.value("sprites", nlohmann::json::array())) {
        if (!entry.is_object() || !entry.contains("name")) continue;
        sprites.push_back({entry.value("name", std::string()), PrefabLayout::Look(entry, "look")});
    }
    return sheets.emplace(std::string(path), std::move(sprites)).first->second;
}

// The first sprite of that name wins. A miss is logged and returned as an empty optional, which
// callers have to check.
std::optional<engine::PlaceholderLook> FindMatchingSprite(const std::string& name, const std::vector<NamedSprite>& sprites) {
    for (const NamedSprite& sprite : sprites) {
        if (sprite.name == name) return sprite.look;
    }
    engine::Log::Error("Sprite '" + name + "' not found in sprite sheet.");
    return std::nullopt;
}

std::optional<engine::PlaceholderLook> LoadLetterSpriteFull(char letter) {
    // The sheets are searched by upper-case name, so 'a' and 'A' give the same picture. The cast
    // to unsigned char matters because toupper is undefined for negative char values.
    return FindMatchingSprite(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))),
                              LoadSheet(ALPHABET_FULL_PATH));
}

std::optional<engine::PlaceholderLook> LoadLetterSpriteEmpty(char letter) {
    return FindMatchingSprite(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))),
                              LoadSheet(ALPHABET_EMPTY_PATH));
}

void ResetForTests() { Sheets().clear(); }

engine::PlaceholderLook ForCanvas(engine::PlaceholderLook look, float height) { return MinigameScreen::CanvasLook(look, height); }
}  // namespace LetterSpriteLoader

void JumperPickUpLetter::Setup(char c) {
    letter = c;
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        if (auto look = LetterSpriteLoader::LoadLetterSpriteFull(c)) sprite->SetLook(*look);
        else sprite->SetLook({});  // shown empty
    }
}

// --- the word ---------------------------------------------------------------------------------

LevelWord::LevelWord(std::string_view word) {
    // Keeps letters only, in upper case, so an enum name such as Hot_Dog2 would become HOTDOG.
    // PickUpLetter relies on the upper case when it compares.
    for (char c : word) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            wordLetters.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))), false});
        }
    }
}

// Marks one letter per call, the leftmost still missing: in APPLE the first P fills the second
// place, the next P the third, and a further P changes nothing.
void LevelWord::PickUpLetter(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (WordLetter& letter : wordLetters) {
        if (letter.letter == upper && !letter.pickedUp) {
            letter.SetPickedUp(true);
            return;
        }
    }
}

// A word without letters counts as finished.
bool LevelWord::Finished() const {
    for (const WordLetter& letter : wordLetters) {
        if (!letter.pickedUp) return false;
    }
    return true;
}

std::string LevelWord::Text() const {
    std::string text;
    for (const WordLetter& letter : wordLetters) text.push_back(letter.letter);
    return text;
}

// --- the controller ---------------------------------------------------------------------------

std::vector<JumperLevelWordData> JumperWordController::ListsFromJson(const nlohmann::json& json, std::string_view owner) {
    std::vector<JumperLevelWordData> lists;
    for (const auto& level : json.value("levels", nlohmann::json::array())) {
        JumperLevelWordData data;
        for (const auto& word : level.is_array() ? level : nlohmann::json::array()) {
            // An entry that is not a string becomes an empty name and goes through the same lookup
            // as the others.
            const std::string name = word.is_string() ? word.get<std::string>() : std::string();
            // Unknown words are logged and left out. The level in the message is right because the
            // list is appended only after its words are read.
            if (auto value = ParseEnum<WordSounds>(name)) data.words.push_back(*value);
            else engine::Log::Error(std::string(owner) + ": unknown word \"" + name + "\" in level " + std::to_string(lists.size()));
        }
        // Appended even when empty, since a level's id is its index here; skipping one would shift
        // the lists of all later levels.
        lists.push_back(std::move(data));
    }
    return lists;
}

// Chooses the word first, because both the letters and the illustration follow from wordType.
// Levels from ENDLESS_WORDS_LEVEL up draw from all lists and keep going word after word.
void JumperWordController::Setup(int levelId) {
    endless_ = levelId >= ENDLESS_WORDS_LEVEL;
    if (!endless_) {
        SetStartingWordTypeFromLevel(levelId);
    } else {
        SetStartingWordTypeRandom();
        // An id of 0 means not subscribed, so repeated calls do not add a second handler that
        // would skip through words twice as fast.
        if (WordBar* bar = wordBar.Get(); bar && endlessSubscription_ == 0) {
            engine::Ref<JumperWordController> self = this;
            endlessSubscription_ = bar->OnFinishedEndlessWord += [self] {
                if (self) self->SetNextWord();
            };
        }
    }
    SetupWord(std::string(EnumName(wordType)));
    if (WordBar* bar = wordBar.Get(); bar && wordCurrent) bar->Setup(*wordCurrent, GetIllustrationSprite(), endless_, true);
}

void JumperWordController::OnDestroy() {
    if (WordBar* bar = wordBar.Get(); bar && endlessSubscription_ != 0) bar->OnFinishedEndlessWord -= endlessSubscription_;
    endlessSubscription_ = 0;
}

// Offers a failed word again twice. After the first and second failure the stored count is 1 or 2
// and the saved word returns, with the count left standing; after the third it is 3, so a fresh
// word is drawn and the count starts over.
void JumperWordController::SetStartingWordTypeFromLevel(int levelId) {
    const int failedTimes = SavedData::GetInt(JUMPER_FAILED_WORD_TIMES_KEY, 0);
    if (SavedData::HasKey(JUMPER_FAILED_WORD_TIMES_KEY) && (failedTimes == 1 || failedTimes == 2)) {
        const int id = SavedData::GetInt(JUMPER_FAILED_WORD_ID_KEY, -1);
        if (IsDefined(static_cast<WordSounds>(id))) {
            wordType = static_cast<WordSounds>(id);
            return;
        }
        // A corrupt store must not pick a word outside the table: draw a fresh one.
        engine::Log::Warning("JumperWordController: the saved word id " + std::to_string(id) +
                             " is no word; a word of the level's list is drawn");
    }
    // The range is checked before the list is touched. A level without words falls back to a draw
    // from all the lists.
    if (levelId < 0 || levelId >= static_cast<int>(jumperWordLevelPresetDataList.size()) ||
        jumperWordLevelPresetDataList[static_cast<std::size_t>(levelId)].words.empty()) {
        engine::Log::Error("JumperWordController: no word list for level " + std::to_string(levelId));
        SetStartingWordTypeRandom();
    } else {
        const auto& words = jumperWordLevelPresetDataList[static_cast<std::size_t>(levelId)].words;
        // Using the size as the bound relies on Range leaving out its upper limit.
        wordType = words[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(words.size())))];
    }
    // Reached only when a fresh word was wanted, so failures of an earlier word do not count
    // against it.
    SavedData::SetInt(JUMPER_FAILED_WORD_TIMES_KEY, 0);
}

// Draws a list, then a word from it, so a word in a short list comes up more often than one in a
// long list. If there are no lists, or the drawn one is empty, wordType keeps its value.
void JumperWordController::SetStartingWordTypeRandom() {
    if (jumperWordLevelPresetDataList.empty()) {
        engine::Log::Error("JumperWordController: no word lists");
        return;
    }
    const auto& list = jumperWordLevelPresetDataList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(jumperWordLevelPresetDataList.size())))];
    if (list.words.empty()) return;
    wordType = list.words[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.words.size())))];
}

// Builds the word anew, with no letter collected, even if it is the same word as before.
void JumperWordController::SetupWord(const std::string& word) { wordCurrent.emplace(word); }

const engine::PlaceholderLook* JumperWordController::GetIllustrationSprite() const {
    return wordData ? wordData->GetSpriteFromType(wordType) : nullptr;
}

std::shared_ptr<engine::AudioClip> JumperWordController::GetWordAudioClip() const {
    return wordData ? wordData->GetAudioClipFromType(wordType) : nullptr;
}

// The word is updated before the bar, so the bar is given the state that already includes this
// letter. A letter the word does not need is still passed to AddLetter.
void JumperWordController::UpdateLevelWord(char letter, const engine::Vector3& screenPosition) {
    if (!wordCurrent) return;
    wordCurrent->PickUpLetter(letter);
    if (WordBar* bar = wordBar.Get()) {
        bar->UpdateWord(*wordCurrent);
        bar->AddLetter(letter, screenPosition, nullptr);
    }
}

// Returns 0 when there is no word or the index lies outside it, so callers have to test for 0
// before using the letter.
char JumperWordController::GetLetter(int index) const {
    if (!wordCurrent || index < 0 || index >= static_cast<int>(wordCurrent->wordLetters.size())) return 0;
    return wordCurrent->wordLetters[static_cast<std::size_t>(index)].letter;
}

// Goes by word order, not by the order of collecting: in HAT with only the A taken it gives H. A
// finished word gives 0.
char JumperWordController::GetNextUnpicked() const {
    if (!wordCurrent) return 0;
    for (const WordLetter& letter : wordCurrent->wordLetters) {
        if (!letter.pickedUp) return letter.letter;
    }
    return 0;
}

// Gives -1 without a word, which keeps that case apart from a word of length 0.
int JumperWordController::WordLength() const { return wordCurrent ? static_cast<int>(wordCurrent->wordLetters.size()) : -1; }

bool JumperWordController::CheckIsWordFinished() const { return wordCurrent && wordCurrent->Finished(); }

// Speaks the finished word at once, while wordType still names it; the coroutine replaces it a
// second later.
void JumperWordController::SetNextWord() {
    if (SoundController* sounds = SoundController::Instance()) {
        if (auto clip = GetWordAudioClip()) sounds->PlayAudioClip(clip);
    }
    StartCoroutine(SetNewWordAfterDelay(1.0f));
}

// Until the delay is over, wordCurrent is still the finished word. The bar is then cleared before
// the new word is drawn and set up, and the last argument differs from the first Setup's.
engine::Routine JumperWordController::SetNewWordAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (WordBar* bar = wordBar.Get()) bar->RemoveWord();
    SetStartingWordTypeRandom();
    SetupWord(std::string(EnumName(wordType)));
    if (WordBar* bar = wordBar.Get(); bar && wordCurrent) bar->Setup(*wordCurrent, GetIllustrationSprite(), true, false);
}

// Call it once at the end of a level, since each call with an unfinished word adds a failure. The
// id is saved beside the count so that SetStartingWordTypeFromLevel can bring the same word back.
void JumperWordController::SaveLevelFinishedWord() {
    if (CheckIsWordFinished()) {
        SavedData::SetInt(JUMPER_FAILED_WORD_TIMES_KEY, 0);
        return;
    }
    SavedData::SetInt(JUMPER_FAILED_WORD_TIMES_KEY, SavedData::GetInt(JUMPER_FAILED_WORD_TIMES_KEY, 0) + 1);
    SavedData::SetInt(JUMPER_FAILED_WORD_ID_KEY, static_cast<int>(wordType));
}
