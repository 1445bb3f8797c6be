// MermaidBed: the closed shell in the second room. The first tap (or a creature thrown at it)
// opens it for good ("MermaidBedState"); inside lies an egg with a price tag. Paid for in
// coins, the egg bounces out in three hops to the room's next egg place and becomes an egg of
// the mermaid kind. From then on the open shell is an ordinary bed.
//
//   bed->Init();                   // the room, once placed: the shell as saved
//   bed->OnTouchEnd(false);        // what a tap does, by state
//
//   Closed -> (tap, creature) -> Opening -> (tag grown) -> OpenedWithEgg -> (paid) -> Opened
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/toys/base/BedBehaviour.h"
#include "game/world/hub/AnimalSpawnData.h"

namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine

class MermaidBed : public BedBehaviour {
public:
    enum class ShellBedStates : int { Closed = 0, Opening = 1, OpenedWithEgg = 2, Opened = 3 };

    static constexpr const char* PILLOW_SLOT_AND_ATTACHMENT = "pillow";
    static constexpr float PRICE_TAG_SCALE = 1.7f;
    static constexpr float PRICE_TAG_PULSATE_SCALE = 1.95f;
    static constexpr float TAG_DELAY = 0.8f;
    static constexpr float TAG_GROW_TIME = 0.8f;
    static constexpr float HOP_TIME = 1.0f;
    static constexpr float HOP_HEIGHT = 4.0f;
    static constexpr float CAMERA_TIME = 4.0f;

    // --- template ---------------------------------------------------------------------------
    AnimalSpawnData mermaidSpawnData;                 // the kind and its price
    engine::Transform* shellLid = nullptr;            // the shell's top, raised when open
    engine::GameObject* egg = nullptr;
    engine::SpriteRenderer* eggSprite = nullptr;
    engine::SpriteRenderer* eggShadow = nullptr;
    engine::Color eggShadowColor{0.2f, 0.2f, 0.3f, 0.4f};
    engine::SpriteRenderer* priceTag = nullptr;
    engine::WorldText* priceText = nullptr;
    engine::GameObject* selfEquipCollider = nullptr;  // the bed's walk-in trigger, off until it is a bed
    engine::GameObject* pillow = nullptr;             // shown once it is a bed
    float openAngle = 60.0f;                          // degrees the lid opens
    float openLength = 0.6f;
    std::string idleOpened = "idle_opened";
    std::string idleClosed = "idle_closed";
    std::string openShell = "open_shell";
    std::string closeShell = "close_shell";

    // --- state ------------------------------------------------------------------------------
    ShellBedStates state = ShellBedStates::Closed;
    engine::Vector3 bouncingEggScale{1.2f, 0.9f, 0.0f};
    engine::Vector3 spawnedEggPosition;

    bool IsBedOpened() const;
    bool IsMermaidUnlocked() const;
    bool IsOpenedAndEggUnlocked() const { return state == ShellBedStates::Opened; }
    void SetState(ShellBedStates next) { state = next; }
    const std::string& ShellAnimation() const { return shellAnimation_; }

    // --- BedBehaviour -----------------------------------------------------------------------
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void OnTouchEnd(bool forced) override;
    void Init() override;
    void TryLoadBabyIntoToy() override;
    void BeginEquip(AnimalBehaviour* creature, bool equipLoad) override;
    void TryEnableHoverFeedback() override;

private:
    void PlayShell(const std::string& name);
    void OpenShell();
    bool TryBuy();
    void ReleaseEgg();
    void Hop(int index, engine::Vector3 from, engine::Vector3 start, float step);
    void EggLanded();
    void EnableBed();

    std::string shellAnimation_;
    engine::TweenRef tagTween_;
};
