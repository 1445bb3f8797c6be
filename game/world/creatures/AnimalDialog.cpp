/*
 * Runs a talk between two creatures as a small state machine driven by Update. Init decides who
 * stands on the left, and the talk begins at once or, if one of them is crawling, after that
 * creature's stand-up callback. In a short dialog both act together and each walks off when its
 * own timer ends. In a long one a single timer runs at a time and the turn passes between them
 * until the iterations are used up. EndDialog clears both pointers, so code that runs later has to
 * test them.
 */
#include "game/world/creatures/AnimalDialog.h"

#include "engine/core/Random.h"

void AnimalDialog::Init(DialogCreature& first, DialogCreature& second, float angle) {
    animalLeftTimer = engine::Random::Range(communicateMin, communicateMax);
    animalRightTimer = engine::Random::Range(communicateMin, communicateMax);
    dialogType = static_cast<DialogType>(engine::Random::Range(0, 2));
    // With the default limits, an angle of 20 puts the first creature on the left and 160 puts it
    // on the right. At 90, or at exactly 30 or 150, the dialog completes at once and neither
    // creature is made to talk.
    if (angle < minCommunicateAngle) {
        animalLeft = &first;
        animalRight = &second;
    } else if (angle > maxCommunicateAngle) {
        animalRight = &first;
        animalLeft = &second;
    } else {
        EndDialog();
        return;
    }
    iterations = engine::Random::Range(minIterations, maxIterations);
    iterationCount = 0;
    animalLeft->ResetMovementTrack();
    animalRight->ResetMovementTrack();

    // The callback holds this, so the dialog object must still exist and stay at the same address
    // when the creature has stood up.
    auto getUp = [this] { state = AnimalDialogState::Starting; };
    if (animalLeft->IsCrawling()) {
        animalLeftTimer += CRAWL_EXTRA_SECONDS;
        animalRightTimer += CRAWL_EXTRA_SECONDS;
        state = AnimalDialogState::Waiting;
        animalLeft->BeginTalking(getUp);
        animalRight->BeginTalking(nullptr);
    } else if (animalRight->IsCrawling()) {
        animalLeftTimer += CRAWL_EXTRA_SECONDS;
        animalRightTimer += CRAWL_EXTRA_SECONDS;
        state = AnimalDialogState::Waiting;
        animalRight->BeginTalking(getUp);
        animalLeft->BeginTalking(nullptr);
    } else {
        animalLeft->BeginTalking(nullptr);
        animalRight->BeginTalking(nullptr);
        state = AnimalDialogState::Starting;
    }
}

void AnimalDialog::EndDialog() {
    state = AnimalDialogState::Completed;
    animalLeft = nullptr;
    animalRight = nullptr;
}

void AnimalDialog::Update(float deltaTime) {
    switch (state) {
        case AnimalDialogState::Starting:
            // The stand-up callback can set Starting after EndDialog has already cleared the
            // creatures, and this test then ends the dialog instead of dereferencing null.
            if (animalLeft == nullptr || animalRight == nullptr) {
                EndDialog();
                return;
            }
            InitNewDialogAction(*animalLeft);
            if (dialogType == DialogType::Long) {
                WaitForResponse(*animalRight);
            } else {
                InitNewDialogAction(*animalRight);
            }
            state = AnimalDialogState::InProgress;
            break;
        case AnimalDialogState::InProgress:
            if (dialogType == DialogType::Short) {
                UpdateShort(deltaTime);
            } else {
                UpdateLong(deltaTime);
            }
            break;
        default:
            break;
    }
}

void AnimalDialog::UpdateShort(float deltaTime) {
    // One creature leaves per frame at most.
    for (DialogCreature** slot : {&animalLeft, &animalRight}) {
        // The slot is a pointer to the member itself, so clearing it removes that creature from
        // the dialog while the other carries on with its own timer.
        DialogCreature* creature = *slot;
        if (creature == nullptr) continue;
        if (!creature->IsTalking()) {
            *slot = nullptr;
            break;
        }
        float& timer = (slot == &animalLeft) ? animalLeftTimer : animalRightTimer;
        timer -= deltaTime;
        if (timer <= 0.0f) {
            creature->SetWalkstate();
            *slot = nullptr;
            break;
        }
    }
    if (animalLeft == nullptr && animalRight == nullptr) EndDialog();
}

void AnimalDialog::UpdateLong(float deltaTime) {
    if (animalLeft == nullptr || animalRight == nullptr) return;
    if (!animalRight->IsTalking()) {
        animalLeft->SetWalkstate();
        EndDialog();
        return;
    }
    if (!animalLeft->IsTalking()) {
        animalRight->SetWalkstate();
        EndDialog();
        return;
    }
    // The timer that runs belongs to the creature that acted last, not to the one waiting:
    // WaitForResponse on the right creature sets waitingSide to 1, which selects the left timer.
    float& timer = waitingSide == 1 ? animalLeftTimer : animalRightTimer;
    timer -= deltaTime;
    if (timer > 0.0f) return;
    // The opening turn has already counted one. With iterations at 3, the first two expiries swap
    // the roles and raise the count to 2 and 3, and the third sends both creatures walking.
    if (iterationCount < iterations) {
        if (waitingSide == 1) {
            InitNewDialogAction(*animalRight);
            WaitForResponse(*animalLeft);
        } else {
            InitNewDialogAction(*animalLeft);
            WaitForResponse(*animalRight);
        }
    } else {
        animalLeft->SetWalkstate();
        animalRight->SetWalkstate();
        EndDialog();
    }
}

void AnimalDialog::InitNewDialogAction(DialogCreature& creature) {
    const bool dressUpAllowed = dialogType == DialogType::Long && creature.HasClothes();
    const auto action = static_cast<DialogAction>(engine::Random::Range(0, dressUpAllowed ? 3 : 2));
    // The timer is drawn before the action because CommunicateEmoji shows its bubble for exactly
    // this time.
    TimerOf(creature) = engine::Random::Range(communicateMin, communicateMax);
    const bool isLeft = &creature == animalLeft;
    if (dialogType == DialogType::Long) {
        if (action == DialogAction::DressUp) {
            creature.PlayRandomDressUp();
        } else {
            CommunicateEmoji(creature);
            creature.PlayTalk();
            creature.PlayDirectionalIdle(isLeft, false);
        }
        return;
    }
    if (action == DialogAction::Emoji) CommunicateEmoji(creature);
    if (isLeft) {
        PlayAnimalLeftDialogAnim();
    } else {
        PlayAnimalRightDialogAnim();
    }
}

void AnimalDialog::WaitForResponse(DialogCreature& creature) {
    const bool isLeft = &creature == animalLeft;
    creature.PlayDirectionalIdle(isLeft, false);
    waitingSide = isLeft ? 0 : 1;
    creature.PlayRandomResponse(isLeft);
    ++iterationCount;
}

void AnimalDialog::CommunicateEmoji(DialogCreature& creature) { creature.ShowRandomEmoji(TimerOf(creature)); }

void AnimalDialog::PlayAnimalLeftDialogAnim() {
    if (animalLeft == nullptr) return;
    animalLeft->PlayRandomDirectionalDialog(true);
    animalLeft->PlayDirectionalIdle(true, true);
}

void AnimalDialog::PlayAnimalRightDialogAnim() {
    if (animalRight == nullptr) return;
    animalRight->PlayRandomCommunicationEmotion();
    animalRight->PlayDirectionalIdle(false, true);
    animalRight->PlayNeutral(true);
}
