// ScaleByZ: objects further back in a room are drawn smaller: scale 1 - z / 40 (1 at
// z 0, 1.25 at z -10, 0.875 at z 5), times a multiplier that hover feedback animates.
// Objects marked incrementOffset are nudged back by 0.0001 each in creation order so
// that none share a depth; each room start resets that counter.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/input/HoverFeedback.h"

// Its scaleMultiplier and activeFeedback are the hover scaler's.
//
//   ScaleByZ::ForHover(toyObject, *toy.hoverFeedback);   // the toy swells when hovered
//   ScaleByZ::ForHover(machineObject, *pod.hover);       // both pods swell the machine
class ScaleByZ : public HoverScaler {
public:
    static float ScaleAtZ(float z) { return z / -10.0f * 0.25f + 1.0f; }
    // The object's scaler (made on the first call) as the one the feedback swells. A room
    // item's drawing is sized for where it stands, so this scaler leaves its size alone at
    // any depth and while nothing swells it (its appear and hide tweens keep working); a
    // swell multiplies the scale the object had when it began.
    static ScaleByZ& ForHover(engine::GameObject& object, HoverFeedback& feedback);

    static void ResetOffsetCounter() { offs = 0; }
    static int OffsetCounter() { return offs; }

    bool ignoreScaleByZ = false;
    bool incrementOffset = false;

    engine::Transform* scaleTransform = nullptr;  // its own, taken when made

    engine::Vector3 ScaledTransform() const { return scaledTransform_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Scale();
    void SwellOnly();

    bool swellOnly_ = false;
    float restingMultiplier_ = 1.0f;
    bool swelling_ = false;
    engine::Vector3 restingScale_;

    static inline int offs = 0;
    engine::Vector3 scaledTransform_;
};
