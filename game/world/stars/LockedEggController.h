// LockedEggController: an egg that stands in the room but cannot hatch yet. It shows how
// many collectables (stars or stickers) its creature needs, and now and then, and whenever
// it is tapped, a thought bubble with a lock picture for two seconds. Its owner places it,
// adds it to the creature manager's locked newborns and destroys it when the collection is
// complete; the egg keeps no saved state.
//
//   egg->SetAnimalType(BabyTypes::dream);   // or keep the template's kind
//   egg->SetStars(7);
//   egg->OnTouched += [this] { OnEggTouch(); };
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/WorldText.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/input/Touchable.h"

class MindBubble;

class LockedEggController : public Touchable {
public:
    static constexpr float BUBBLE_TIME = 2.0f;
    static constexpr float MIN_BUBBLE_WAIT = 4.0f;
    static constexpr float MAX_BUBBLE_WAIT = 12.0f;
    static constexpr const char* PREFAB = "LockedEgg";

    // --- set with the template ---
    BabyTypes animalType = BabyTypes::dream;
    engine::WorldText* starsLabel = nullptr;
    MindBubble* mindBubble = nullptr;
    engine::GameObject* appearFx = nullptr;
    engine::GameObject* spawnStarsFx = nullptr;
    engine::SpriteRenderer* lockIcon = nullptr;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::Event<> OnTouched;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    BabyTypes AnimalType() const { return animalType; }
    int Stars() const { return stars_; }
    bool AppearEffectsShown() const { return appearShown_; }

    void SetAnimalType(BabyTypes kind);
    // The skeleton's skin named after the kind followed by " egg".
    void SetSkin();
    void SetStars(int count);
    void SetLockIcon(const engine::PlaceholderLook& icon, float scale);
    void ShowAppearEffects();
    void ShowSpawnStarsEffects();
    // Shows the bubble for two seconds unless it is already up.
    void TryShowBubble();
    bool BubblePending() const { return static_cast<bool>(hideTimer_); }

    void Start() override;

    // The "LockedEgg" template (with the star hunt's other templates).
    static void RegisterPrefab();

private:
    engine::Routine RandomBubble();
    engine::Routine HideBubbleLater();
    engine::RoutineHandle hideTimer_;
    int stars_ = 0;
    bool appearShown_ = false;
};
