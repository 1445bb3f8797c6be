// DraggableToyPart: a small piece of a toy the player drags into the toy while a creature
// sits in it (the smoothie maker's fruit). It starts hidden; the toy shows it, the player
// drags it with one finger, a target area under it lights up, and on release it takes the
// first free slot of that DraggableToyPartTarget or glides back to where it started.
// While a piece is held the owning toy's stay and inactivity timers stay at zero, so the
// creature does not leave mid-play.
//
//   part->toy = maker; part->targetTag = "SmoothieBlender";
//   part->Show(0.075f * i, 1.0f);               // pops up to scale 2, then takes touches
//   part->AutoMoveToTarget(blender->AddPartAndGetPos(*part), 0.2f, true);
//   part->Hide(0.0f, false, 0.0f);              // scales away and goes home
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/Touchable.h"

class ToyBase;
class DraggableToyPartTarget;

class DraggableToyPart : public Touchable {
public:
    static constexpr float SCALING_DURATION = 0.6f;
    static constexpr float SHOWN_SCALE = 2.0f;
    static constexpr float MOVE_DURATION = 0.5f;

    std::string targetTag;
    engine::Ref<ToyBase> toy;
    engine::Collider2D* col = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    float draggingZPos = -0.5f;
    engine::Transform* originalParent = nullptr;
    std::shared_ptr<WrenTouch> touch;
    engine::Vector3 initialPos;
    engine::Tween activeTween;
    engine::Ref<DraggableToyPartTarget> lastTouchedTargetArea;
    engine::Vector3 touchOffset;

    engine::Collider2D* Col() const { return col; }
    bool InTargetArea() const { return inTargetArea_; }
    void SetInTargetArea(bool value) { inTargetArea_ = value; }

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    virtual void Show(float delay, float alpha);
    virtual void PlayPartPlacementSound() {}

    void Hide(float delay, bool fadeOut, float customDuration);
    void AutoMoveToTarget(const engine::Vector3& position, float delay, bool forceTargetImmediately);

    void Start() override;
    void Update() override;

private:
    void SetColliderEnabled(bool enabled);
    void CheckTargetAreas();
    void Release();

    bool inTargetArea_ = false;
    bool started_ = false;
};

// One slot of a target: its point and the piece in it.
struct ToyPartTargetData {
    engine::Transform* pos = nullptr;
    engine::Ref<DraggableToyPart> toyPart;

    engine::Transform* Pos() const { return pos; }
    DraggableToyPart* ToyPart() const { return toyPart.Get(); }
};

class DraggableToyPartTarget : public engine::Behaviour {
public:
    std::vector<ToyPartTargetData> data;
    HoverFeedback* scalingFeedback = nullptr;
    engine::Event<> onAllTargetsFilled;

    HoverFeedback* ScalingFeedback() const { return scalingFeedback; }
    bool IsFull() const;
    bool HasParts() const;

    // Puts the piece into the first free slot and moves it there; false when every slot
    // is taken. Filling the last slot raises onAllTargetsFilled.
    bool TryAddPart(DraggableToyPart& part);
    // Books the first free slot for the piece and gives the slot's position; with every
    // slot taken the piece is not booked and the last slot's position is given (the
    // target's own position without slots).
    engine::Vector3 AddPartAndGetPos(DraggableToyPart& part);
    void Clear();
    // Lights the target while a piece is held over it.
    void SetHover(bool hovering);

private:
    ToyPartTargetData* FirstFree();
    void Book(ToyPartTargetData& slot, DraggableToyPart& part);
};
