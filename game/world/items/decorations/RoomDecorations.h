// Interactive decorations: small room objects that answer a tap with an animation, a sound,
// particles or a change of the sky, without creatures and without saving anything. The
// item display places the room's decorations from their records and calls Init; the party
// slides its own in (PartyDecorations.h).
//
//   InteractiveItemBase            Init
//     ClickableInteractiveItemBase   OnClick (a tap routed by the touch system)
//       AnimationPlayInteractiveItem   animator trigger "Clicked", a cool-down, ResetClick
//         LightSwitchInteractiveItem     cycles the sky's gradients
//         WormInteractiveItem            rests in one of three poses
//         CeilingDecorationInteractiveItem  slides in for the party
//       BaloonPopInteractiveItem        balloons that pop and grow back
//       MusicalPathInteractiveItem      tiles that sound and light up
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/input/Touchable.h"
#include "game/world/items/decorations/ISpawnable.h"

namespace engine {
class Animator;
class AudioClip;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class GradientBackground;

class InteractiveItemBase : public Touchable {
public:
    virtual void Init() = 0;
    bool CameraMovementAllowed() const override { return false; }
};

class ClickableInteractiveItemBase : public InteractiveItemBase {
public:
    virtual void OnClick() = 0;
    // The tap: where it touched (world), then OnClick.
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    engine::Vector3 LastTouch() const { return lastTouch_; }
    void SetLastTouch(const engine::Vector3& at) { lastTouch_ = at; }

private:
    engine::Vector3 lastTouch_;
};

class AnimationPlayInteractiveItem : public ClickableInteractiveItemBase {
public:
    engine::Ref<engine::Animator> animator;
    float timeToAllowClickAgain = 1.0f;

    bool CanBeClicked() const { return canBeClicked_; }

    void Init() override {}
    void OnClick() override;
    virtual void ResetClick();
    void Update() override;

protected:
    void SetTrigger(const std::string& name);
    bool canBeClicked_ = true;
    float timer_ = 0.0f;
};

class LightSwitchInteractiveItem : public AnimationPlayInteractiveItem {
public:
    // Two colours each: the sky's top and bottom.
    std::vector<std::pair<engine::Color, engine::Color>> gradients;
    float animTime = 1.0f;
    engine::Ref<GradientBackground> sky;

    int Index() const { return index_; }

    // The room's sky, when the scene has not set one.
    void Init() override;
    void OnClick() override;
    void OnDestroy() override;

private:
    int index_ = 0;
    engine::Tween tween_;
    bool warned_ = false;
};

class WormInteractiveItem : public AnimationPlayInteractiveItem {
public:
    int LastPose() const { return lastPose_; }
    void ResetClick() override;

private:
    int lastPose_ = -1;
};

class CeilingDecorationInteractiveItem : public AnimationPlayInteractiveItem, public ISpawnable {
public:
    static constexpr float MIN_DELAY = 0.5f;
    static constexpr float MAX_DELAY = 1.5f;

    void Spawn(const engine::Vector3& spawnOffset, const engine::Vector3& target, const engine::Vector3& anchor) override;
    void Despawn() override;
};

class BaloonPopInteractiveItem : public ClickableInteractiveItemBase {
public:
    struct BaloonObject {
        engine::Ref<engine::GameObject> baloon;
        bool popped = false;
        float timer = 0.0f;
    };

    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    float timeToUnpop = 5.0f;
    std::vector<BaloonObject> baloons;
    int particleAmount = 5;
    engine::Vector3 particleEmitOffset;
    std::function<int(int, int)> drawIndex;

    void Init() override;
    void OnClick() override;
    void Update() override;

private:
    void Burst(const engine::Vector3& at);
    std::vector<engine::Vector3> shapeModules_;
};

class MusicalPathInteractiveItem : public ClickableInteractiveItemBase {
public:
    struct PathTile {
        std::shared_ptr<engine::AudioClip> clip;
        engine::Ref<engine::SpriteRenderer> tileRenderer;
        float timer = 0.0f;
    };

    engine::Ref<engine::ParticleSystem> particles;
    int particleAmount = 10;
    engine::Vector3 particleEmitOffset;
    float fadeOutTime = 2.0f;
    std::vector<PathTile> pathTiles;

    // The tile nearest to a world point in x and y (the first on a tie); -1 without tiles.
    int NearestTile(const engine::Vector3& at) const;

    void Init() override;
    void OnClick() override;
    void Update() override;

private:
    engine::Vector3 shapeModule_;
};
