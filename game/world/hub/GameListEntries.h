// The games popup's entries: GameListGame (one mini-game) with its food-game and
// portal-jumper variants, and GameListActivity (one activity). Each switches between an
// unlocked look (its button takes taps, pictures in full colour) and a locked look (the
// button dimmed, the eggs of the creatures it waits for shown, and covered by a handler
// that answers a tap with the not-enough sound and the eggs' scale and colour pulses).
//
//   entry->SetLockKinds({BabyTypes::scientist});  // whose egg the locked entry shows
//   entry->Enable();               // unlocked
//   entry->Disable();              // locked: dimmed, the cover takes taps
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/world/badges/NotificationController.h"

class LerpColor;
class LerpScale;

class GameListGame : public engine::Behaviour {
public:
    GamesList gameId = GamesList::Jumper;
    engine::ui::Button* play = nullptr;
    std::vector<engine::ui::Image*> dimmingImages;
    std::vector<engine::Color> dimmingImageColors;  // each image's own colour, unlocked
    engine::Color dimmColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::GameObject* inactiveClickHandler = nullptr;  // covers a locked entry
    engine::GameObject* animalEggs = nullptr;            // the eggs of a locked entry
    // One egg per creature kind the entry waits for (a plain egg where no kind does), with
    // its scale and colour pulse, in kind order.
    std::vector<engine::ui::Image*> eggImages;
    std::vector<LerpScale*> inactiveScaleFeedback;
    std::vector<LerpColor*> inactiveColorFeedback;
    std::vector<BabyTypes> lockKinds;
    NotificationController* notification = nullptr;  // the entry's new-item badge
    // On the jumper's entry: a present, shown while the jumper still has toys to give.
    engine::GameObject* giftHint = nullptr;
    int pulses = 0;  // how often a locked entry was tapped

    // The locked entry shows an egg of each kind (None: a plain egg).
    void SetLockKinds(const std::vector<BabyTypes>& kinds);
    virtual void Enable();
    virtual void Disable();
    virtual void OnClickInactive();
    bool Unlocked() const { return unlocked_; }
    std::string EntryName() const;
    NotificationController* Notification() const { return notification; }
    void OnEnable() override;

    // Adds the entry to a button of the popup: its cover and its eggs.
    template <typename T = GameListGame>
    static T* AttachTo(engine::GameObject& button);

protected:
    bool unlocked_ = true;
    void BuildParts(engine::GameObject& button);
    // Called once the eggs of SetLockKinds are built.
    virtual void OnLockKindsSet() {}
    // Starts the pulses of egg `index`.
    void PulseEgg(std::size_t index);
};

class GameListFoodGame : public GameListGame {};

// The portal jumper's locked entry shows which of its two creatures the player has: the
// picture of a kind that lives as an adult, the egg of one that does not, and only those
// eggs pulse.
class GameListPortalJumperGame : public GameListGame {
public:
    BabyTypes firstBabyType = BabyTypes::pirate;
    BabyTypes secondBabyType = BabyTypes::princess;
    void Disable() override;
    void OnClickInactive() override;
};

// An activity's entry. The face paint and the garden wait for one creature: their entry
// shows that creature's picture (`animal`) once it lives as an adult, its egg (`animalEgg`)
// before; only that egg pulses at a tap on the locked entry. The other activities show the
// plain eggs (`eggs`) of the adults or the toy they wait for while locked.
class GameListActivity : public GameListGame {
public:
    ActivitiesList activityId = ActivitiesList::Eating;
    engine::GameObject* animal = nullptr;
    engine::GameObject* animalEgg = nullptr;
    engine::GameObject* eggs = nullptr;
    LerpScale* eggInactiveScaleFeedback = nullptr;
    LerpColor* eggInactiveColorFeedback = nullptr;

    // Whether the entry waits for one creature of its own (face paint, garden).
    bool WaitsForItsCreature() const { return activityId == ActivitiesList::MakeUp || activityId == ActivitiesList::Gardening; }
    void Enable() override;
    void Disable() override;
    void OnClickInactive() override;
    void OnEnable() override;  // an activity shows no present

protected:
    void OnLockKindsSet() override;
};

template <typename T>
T* GameListGame::AttachTo(engine::GameObject& button) {
    if (auto* existing = button.GetComponent<T>()) return existing;
    auto* entry = button.AddComponent<T>();
    entry->BuildParts(button);
    return entry;
}
