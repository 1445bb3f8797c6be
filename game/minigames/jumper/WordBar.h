// The word bar of the jumper's screen: the word's picture and one slot per letter, outlined
// until the letter arrives and filled afterwards; and the letters that fly into it.
//
//   bar->Setup(word, picture, endless, true);   // staged entrance; input blocked 3 + 0.3 n s
//   bar->AddLetter('P', screenPoint, nullptr);  // a collected letter flies in over 1.5 s
//
// A flying letter swings out to one side and back to the other on its way (one sine
// period, 200 units wide) to the first unfilled slot of its letter; the slot fills when it
// arrives, so a slot may stay outlined for 1.5 s after its letter was collected. An endless
// word reports OnFinishedEndlessWord when its last letter arrives, not when it is picked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/view/UiParticleTrail.h"
#include "game/minigames/jumper/JumperWordController.h"

class JumperUIController;

class WordBarLetter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> fallDownLetterImage;  // the big letter of the entrance
    bool isPickedUp = false;
    char letter = 0;

    char Letter() const { return letter; }
    bool IsPickedUp() const { return isPickedUp; }
    // The entrance: the big letter waits, falls to `position` rocking, then drops away.
    void Setup(char c, float initialTime, float afterAnimationTimeOffset, const engine::Vector3& position);
    void Setup(char c);
    // Fills the slot; false when it was filled already.
    bool SetActivated();

private:
    engine::Routine AnimateFallDown(float initialTime, float afterAnimationTimeOffset, engine::Vector3 position);
};

class JumperLetter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<UiParticleTrail> emit;  // the sparkles it sheds on its way
    double time = 0.0;
    char value = 0;
    engine::Vector3 origin;

    UiParticleTrail* Emitter() const { return emit.Get(); }
    void Setup(double startTime, char letter, const engine::Vector3& from);
    // Arrived: the letter hides and its trail goes under `parent`, stops and fades out there.
    void DetachParticles(engine::Transform& parent);
};

class WordBar : public engine::Behaviour {
public:
    static constexpr float FLIGHT_SECONDS = 1.5f;
    static constexpr float FLIGHT_AMPLITUDE = 200.0f;

    engine::Ref<engine::ui::RectTransform> root;
    engine::Ref<JumperUIController> jumperUIController;
    engine::Ref<engine::ui::RectTransform> safeArea;
    engine::Ref<engine::Transform> letterContent;
    engine::Ref<engine::ui::Image> wordIllustration;
    engine::PlaceholderLook letterPickupFX;
    engine::PlaceholderLook letterTrailLook;        // one sparkle of a flying letter's trail
    engine::Ref<engine::Transform> particleStorage;  // receives the trails of arrived letters
    float slotWidth = 56.0f;
    float slotHeight = 64.0f;
    engine::Event<> OnFinishedEndlessWord;

    std::vector<engine::Ref<WordBarLetter>> wordBarLetters;
    std::vector<engine::Ref<JumperLetter>> jumperLetters;
    engine::Vector3 endPoint;
    std::optional<LevelWord> setWord;
    bool endlessLevel = false;

    void Setup(const LevelWord& word, const engine::PlaceholderLook* illustration, bool endless, bool animation);
    void AddLetter(char letter, const engine::Vector3& screenPosition, engine::Transform* parent);
    void UpdateWord(const LevelWord& word) { setWord = word; }
    void RemoveWord();
    void SetWordIllustration(const engine::PlaceholderLook* sprite);
    void UpdateVisual();
    void UpdateVisualEndless(int stillFlying);
    void UpdateWordBarWidth();
    engine::Vector3 FindMatchingBarLetterPosition(char letter) const;
    static engine::Vector3 GetRectMiddlePosition(const engine::ui::RectTransform& rect);
    // Seconds of the staged entrance for a word of n letters: input comes back after them.
    static float EntranceSeconds(int letters) { return 3.0f + 0.3f * static_cast<float>(letters); }

    void Update() override;

private:
    WordBarLetter* CreateSlot(int index, int count);
    void SetupUnanimated();
    void SetupAnimated();
    engine::Routine EnableInputAfter(float seconds);
};
