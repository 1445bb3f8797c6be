// AnimalDialog: the short conversation of two roaming creatures that meet face to face.
// They take turns with emotions, emoji bubbles and, in long dialogs with a dressed
// creature, dress-up poses, and then walk on. The creature that starts it owns the dialog
// and steps it every frame.
//
//   dialog.Init(self, other, angle);   // angle in degrees: below 30 the other is to the right
//   dialog.Update();                    // every frame, from the owner
//
// The dialog sees the creatures only through DialogCreature, which the adult creature
// implements.
#pragma once

#include <functional>

// What a dialog needs of a creature. Directions are "facing right" (true) or left.
class DialogCreature {
public:
    virtual ~DialogCreature() = default;
    virtual bool IsTalking() const = 0;
    virtual bool IsCrawling() const = 0;
    virtual bool HasClothes() const = 0;
    // Enters the talking state; a crawling creature stands up first and then calls back.
    virtual void BeginTalking(std::function<void()> onGetUp) = 0;
    // Back to roaming.
    virtual void SetWalkstate() = 0;
    virtual void ResetMovementTrack() = 0;
    // Animations, each looping; "queue" adds it after the current one.
    virtual void PlayTalk() = 0;
    virtual void PlayDirectionalIdle(bool facingRight, bool queue) = 0;
    virtual void PlayRandomDirectionalDialog(bool facingRight) = 0;
    virtual void PlayRandomCommunicationEmotion() = 0;
    virtual void PlayRandomResponse(bool facingRight) = 0;
    virtual void PlayRandomDressUp() = 0;
    virtual void PlayNeutral(bool queue) = 0;
    // The bubble shows a random emoji for the given seconds and the conversation sound plays.
    virtual void ShowRandomEmoji(float seconds) = 0;
};

enum class AnimalDialogState : int { Waiting = 0, Starting = 1, InProgress = 2, Completed = 3 };
enum class DialogType : int { Short = 0, Long = 1 };
enum class DialogAction : int { Animation = 0, Emoji = 1, DressUp = 2 };

class AnimalDialog {
public:
    static constexpr float CRAWL_EXTRA_SECONDS = 1.5f;

    AnimalDialogState state = AnimalDialogState::Waiting;
    DialogCreature* animalLeft = nullptr;
    DialogCreature* animalRight = nullptr;
    DialogType dialogType = DialogType::Short;
    int waitingSide = 0;  // 1 while the left creature's timer runs, 0 for the right
    float animalLeftTimer = 1.0f;
    float animalRightTimer = 1.0f;
    float communicateMin = 2.5f;
    float communicateMax = 5.0f;
    float minCommunicateAngle = 30.0f;
    float maxCommunicateAngle = 150.0f;
    int minIterations = 2;
    int maxIterations = 5;
    int iterations = 1;
    int iterationCount = 0;

    // Starts a dialog; an angle between the two limits (inclusive) starts none.
    void Init(DialogCreature& first, DialogCreature& second, float angle);
    // With the frame's time; the owner passes Time::DeltaTime().
    void Update(float deltaTime);
    void EndDialog();

    void InitNewDialogAction(DialogCreature& creature);
    void WaitForResponse(DialogCreature& creature);
    void CommunicateEmoji(DialogCreature& creature);
    void PlayAnimalLeftDialogAnim();
    void PlayAnimalRightDialogAnim();

private:
    float& TimerOf(const DialogCreature& creature) { return &creature == animalLeft ? animalLeftTimer : animalRightTimer; }
    void UpdateShort(float deltaTime);
    void UpdateLong(float deltaTime);
};
