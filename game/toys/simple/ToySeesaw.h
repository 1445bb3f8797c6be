// ToySeesaw: a seesaw with two one-creature seats (ToySeesawBase). With both seats taken
// the board rocks toward its limit on one side; there the creature on the raised end is
// thrown up in a small jump (with a somersault the player may have queued by tapping the
// full seesaw), lands, and the board turns the other way. A glow fades in while both seats
// are taken. A seat's creature counts its stay only while the board leans away from it,
// and each tap on the seesaw restarts the stays at random below a second.
//
//   seesaw->seats = {left, right};  seesaw->Init();
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/items/UnlockableItem.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine
class ToySeesaw;

// Marks a seat's object on the board (it has no behaviour of its own).
class SeesawSeat : public engine::Behaviour {};

class ToySeesawBase : public ToyBase {
public:
    static constexpr float PIVOT_LIFT = 0.6f;

    ToySeesaw* seesaw = nullptr;
    int side = 1;
    engine::Collider2D* colidableColl = nullptr;

    void Init() override;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void EndEquip() override;
    void EquipedUpdate() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void TryForceRemove() override;
};

class ToySeesaw : public UnlockableItem {
public:
    float rotationLimit = 20.0f;
    float speedMultiplier = 20.0f;
    engine::Transform* pivotTransform = nullptr;
    float jumpHeight = 1.0f;
    std::array<engine::Ref<ToySeesawBase>, 2> seats;
    std::vector<float> trickRotations{360.0f, -360.0f};
    engine::Ref<engine::SpriteRenderer> sunShineSprite;
    float trickRotation = 0.0f;  // the somersault of the running jump

    int Side() const { return side_; }
    void SetSide(int side) { side_ = side; }
    const std::array<engine::Ref<ToySeesawBase>, 2>& Seats() const { return seats; }
    float Rotation() const { return rot_; }
    float MidairY() const { return midairY_; }
    bool JumpInProgress() const { return jumpInProgress_; }
    float QueuedTrickRotation() const { return queuedTrickRotation_; }
    float AnimalRotation() const { return animalRotation_; }
    float SunShineAlpha() const { return sunShineAlpha_; }

    void Init() override;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void FixedUpdate() override;
    // The free seat nearest to a point, or none (seat 0 is the first best).
    ToySeesawBase* NearestFreeSeat(const engine::Vector3& point) const;

private:
    bool Taken(int index) const;
    void StartJump();
    void SwingOtherWay();
    void PlaceCreatures();

    int side_ = 1;
    float rot_ = 0.0f;
    float midairY_ = 0.0f;
    bool jumpInProgress_ = false;
    float jumpTimer_ = 0.0f;
    float queuedTrickRotation_ = 0.0f;
    float animalRotation_ = 0.0f;
    float sunShineAlpha_ = 0.0f;
};
