// Carried, thrown and falling: the finger's drag with its edge pan, the drop targets in the
// order they are offered the creature, and the falls that end on the floor.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/InputManager.h"
#include "game/world/items/MachineToy.h"
#include "game/world/items/UnlockableItem.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/portal/PortalController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/states/AdultStates.h"
#include "game/world/states/AgentSteps.h"
#include "game/world/states/adult/AdultStateHelpers.h"

namespace StateMachine::AnimalStateBehaviours {

using namespace adult;

namespace {

// Gives null where no room is loaded, such as a test room or a mini-game, so callers must check
// the result. StopActiveHover does, and simply does nothing there.
HoverFeedbackController* ActiveHover() {
    RoomBase* room = RoomBase::instance();
    return room ? room->hoverFeedbackController.Get() : nullptr;
}

void StopActiveHover() {
    if (HoverFeedbackController* hover = ActiveHover()) hover->StopActiveHover();
}


}  // namespace

// --- AnimalDraggingState ---------------------------------------------------------------------

void AnimalDraggingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    PlaySound(host, AnimalSounds::AnimalPickup, 2.0f, false);
    PlayRandom(host, CommunicationEmotions(host), true);
    // Ends any collision grace period left over from walking or waiting.
    host.ignoreCollisionTimer = 0.0f;
    host.PlayAnimation(Anims(host).inTheAir, true);
    // With gravity off the creature does not drop between finger moves. It stays non-kinematic, so
    // it still answers to forces and collisions while carried.
    SetGravity(host, false);
    SetKinematic(host, false);
}

// Speed grows linearly with how deep the finger is in the edge band. With a band of 100 on a
// screen 1000 wide, x = 950 gives (950 - 900) / 100 = 0.5, half of EDGE_PAN_SPEED to the right,
// and x = 25 gives -0.75. Between the bands the result is exactly 0, which UpdateState uses to
// skip the camera.
float AnimalDraggingState::EdgePan(float fingerX, float screenWidth, float deltaTime) {
    if (fingerX > screenWidth - EDGE_BAND) return (fingerX - (screenWidth - EDGE_BAND)) / EDGE_BAND * EDGE_PAN_SPEED * deltaTime;
    if (fingerX < EDGE_BAND) return -(EDGE_BAND - fingerX) / EDGE_BAND * EDGE_PAN_SPEED * deltaTime;
    return 0.0f;
}

// Camera panning runs per frame and is scaled by DeltaTime, while the body follows the finger in
// FixedUpdateState, in step with the physics.
void AnimalDraggingState::UpdateState() {
    const auto touch = behaviour->touch();
    if (!touch) return;
    const float dx = EdgePan(touch->screenPos.x, static_cast<float>(engine::Screen::Width()), engine::Time::DeltaTime());
    if (dx == 0.0f) return;
    RoomBase* room = RoomBase::instance();
    CameraMovement* camera = room ? room->camMovement.Get() : nullptr;
    if (camera) camera->MovePosition(dx);
}

void AnimalDraggingState::FixedUpdateState() { agent_steps::FollowFinger(*behaviour); }

void AnimalDraggingState::OnDragEnd(bool checkIfShouldEquip) {
    // Everything below runs on the host: the switch to GetBackUp replaces this object.
    AnimalBehaviour& host = *behaviour;
    // The order matters here: the body is released first, then the state switches, and only then
    // is the creature offered to a target, so a target that sets its own state overrides GetBackUp
    // rather than being overridden by it.
    agent_steps::ReleaseBody(host);
    const auto touch = host.touch();
    host.SetState(AnimalState::GetBackUp);
    // If the touch is already gone, the creature is dropped where it stands.
    const engine::Vector3 finger = touch ? touch->pos : host.GetTransform().Position();
    ReleaseOnto(host, finger, checkIfShouldEquip);
    InputManager::EndDraggingAgent(host);
    // Cleared last, once the drop is settled and the input manager has been told that the drag is
    // over.
    host.setTouch(nullptr);
}

void AnimalDraggingState::ReleaseOnto(AnimalBehaviour& host, const engine::Vector3& finger, bool checkIfShouldEquip) {
    if (!host.CanInteract()) return;
    // The creature's own collider lies under the finger and could be returned as the target, so it
    // is off for the query. It goes back on before any return below.
    if (host.collideableCollider) host.collideableCollider->SetEnabled(false);
    engine::GameObject* target = InputManager::GetCollisionObject(finger);
    if (host.collideableCollider) host.collideableCollider->SetEnabled(true);
    if (target == nullptr) {
        StopActiveHover();
        return;
    }
    // Past this point the drop can change the creature or start a game. With the flag false only
    // the hover over empty space has been dealt with.
    if (!checkIfShouldEquip) return;

    RoomBase* room = RoomBase::instance();
    // Without a room (a test room, a mini-game) the scene's own item display.
    ItemsDisplayBase* display = room ? room->itemsDisplay.Get() : engine::FindObjectOfType<ItemsDisplayBase>();
    // Pods take adults only. A Baby dropped on one falls through to the portal check and then to
    // TryEquipItem.
    const bool adultOnPod = target->CompareTag(AnimalBehaviour::COL_MACHINE_POD_TAG) && host.LifeType() == BabyLifeTypes::Adult;
    // The matching machine's pods; the steps below still run.
    if (Machine* machine = display ? display->MatchingMachine.Get() : nullptr; machine && adultOnPod) {
        if (target->Name() == "pod1_snap") machine->TryPutAnimalInPod(host, 0);
        if (target->Name() == "pod2_snap") machine->TryPutAnimalInPod(host, 1);
    }
    auto* demasking = display ? dynamic_cast<MachineToy*>(display->DemaskingMachine.Get()) : nullptr;
    // An occupied pod is skipped, so the creature inside is not replaced. The hover is switched
    // off only when the creature goes in.
    if (demasking && adultOnPod && target->Name() == "pod_snap" && !demasking->IsPodOcupied()) {
        demasking->PutAnimalInPod(host);
        if (demasking->hoverFeedback) demasking->hoverFeedback->SetHovering(false);
    }
    if (PortalController* portal = display ? display->portalController.Get() : nullptr) {
        if (portal->CheckCollision(target->Name())) {
            // No room activity can be running yet, so the portal always starts its game.
            portal->OnTouch(nullptr);
            if (GamesManager* games = room ? room->gamesManager.Get() : nullptr) games->PlayGame(GamesList::JumperPortal);
            host.StopParticlesPlayer(true);
            engine::Tweens::Scale(host.GetTransform(), 0.0f, 0.3f);
            TempDataManager::instance().SelectedAnimalForJumper = host.AnimalType();
            PlayerDataManager::Instance().SetIsMinigamePlayed(GamesList::JumperPortal);
            // The portal has taken the creature and is shrinking it to nothing, so it must not
            // also be offered to an item.
            return;
        }
        if (portal->hoverFeedback) portal->hoverFeedback->SetHovering(false);
    }
    TryEquipItem(host, *target);
}

void AnimalDraggingState::TryEquipItem(AnimalBehaviour& host, engine::GameObject& target) {
    auto* collideable = target.GetComponent<Collideable>();
    Touchable* item = collideable ? collideable->Touchable() : nullptr;
    // The item takes the creature as it can: a toy seats it, a bed lays it down.
    auto* unlockable = dynamic_cast<UnlockableItem*>(item);
    // Both casts yield null for a target that is no unlockable item, and then nothing happens
    // here. The hover is stopped only when an item refuses the creature; one that accepts is left
    // to handle its own feedback.
    if (unlockable != nullptr && !unlockable->TakeDroppedAnimal(host)) StopActiveHover();
}

// --- AnimalGetBackUpState ------------------------------------------------------------------------

void AnimalGetBackUpState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    // The squared limit 1e-10 means a speed below 0.00001, so this waits until the body is
    // practically at rest. Until then the fall goes on, and CheckForGroundCollision may end the
    // state first.
    if (!host.rb || host.rb->Velocity().SqrMagnitude() >= 1e-10f) return;
    if (host.isGrounded) {
        host.SetWalkstate();
        return;
    }
    // Stuck still in the air: kicked loose.
    const auto uniform = [&host](float min, float max) { return min + (max - min) * host.drawValue(); };
    // Sideways the kick goes either way, but vertically it is never downward: a draw of 0.75 gives
    // 5 on x or z and 7.5 on y. VelocityChange ignores mass, so heavy and light creatures are
    // kicked alike.
    host.rb->AddForce({uniform(-10.0f, 10.0f), uniform(0.0f, 10.0f), uniform(-10.0f, 10.0f)}, engine::ForceMode::VelocityChange);
}

// The usual end of a fall. Only the floor's tag counts, so bumping into furniture or another
// creature leaves the state running.
void AnimalGetBackUpState::CheckForGroundCollision(engine::GameObject& other) {
    if (!other.CompareTag(AnimalBehaviour::COL_BOTTOM_TAG)) return;
    AnimalBehaviour& host = *behaviour;
    host.SetWalkstate();
    PlaySound(host, AnimalSounds::AnimalDrop);
    if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->poofParticlesPrefab, host.GetTransform().Position());
}

// --- moved and flung ---------------------------------------------------------------------------------

void AnimalTeleportedState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    // Transform changes made outside the simulation reach the physics bodies now, before the body
    // is released at its new place.
    engine::Physics::SyncTransforms();
    // Meal and transition states poll this entry to learn when they are done, so one left by an
    // interrupted animation must not survive the move.
    if (host.animController) host.animController->trackableEntry = nullptr;
    ResetTrack(host, AnimationTrack::Eat);
    HideBubble(host);
    agent_steps::ReleaseBody(host);
    host.PlayAnimation(Anims(host).inTheAir, true);
}

void AnimalMidAirState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    host.PlayAnimation(Anims(host).inTheAir, true);
    SetGravity(host, false);
    SetKinematic(host, false);
}

void AnimalPhysicsTakeOverState::FixedUpdateState() { agent_steps::SettleUpright(*behaviour); }

void AnimalDizzyState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    BeginWalk(host);
    // The timer starts part of the way to the 5 second limit in UpdateState, so creatures recover
    // at different times: a draw of 0.4 starts it at 0.6 and leaves 4.4 seconds.
    host.timer = 1.5f * host.drawValue();
    host.runForce = host.moveForce * (0.5f + 0.5f * host.drawValue());
    if (host.animController) host.animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    Use3DPhysics(host);
    SetKinematic(host, false);
    host.PlayAnimation(Side(Anims(host).walkDizzy, host.destination.x >= host.start.x), true);
}

void AnimalDizzyState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    if (host.ignoreCollisionTimer >= 0.0f) host.ignoreCollisionTimer -= engine::Time::DeltaTime();
    const engine::Vector3 here = host.GetTransform().Position();
    const float speed = host.rb ? host.rb->Velocity().Magnitude() : 0.0f;
    // The destination is a point on the floor plane, so world z is compared with its second
    // coordinate and height is ignored. A creature that is blocked and has stopped counts as
    // arrived.
    if (engine::Vector2::Distance({here.x, here.z}, host.destination) <= AnimalWalkingState::ARRIVE_DISTANCE ||
        speed <= AnimalWalkingState::STOPPED_SPEED) {
        static constexpr AnimalState next[] = {AnimalState::Walking, AnimalState::Waiting};
        host.SelectRandomState(next);
        return;
    }
    host.timer += engine::Time::DeltaTime();
    if (host.timer >= 5.0f) {
        host.timer = 0.0f;
        host.SetWalkstate();
    }
}

void AnimalDizzyState::FixedUpdateState() { PushTowardDestination(*behaviour); }

}  // namespace StateMachine::AnimalStateBehaviours
