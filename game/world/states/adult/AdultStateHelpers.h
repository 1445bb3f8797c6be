// Small steps the adult states share: the body's physics switches, pacifier and facing
// choices, the creature's animation table and lists, and its sounds.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace StateMachine::AnimalStateBehaviours::adult {

inline void SetKinematic(AnimalBehaviour& host, bool kinematic) {
    if (host.rb) host.rb->SetIsKinematic(kinematic);
}

// The 3D set, made when the creature holds the 2D one or none (the host rebuilds the body
// on a switch, so a creature that already has it keeps its body).
inline void Use3DPhysics(AnimalBehaviour& host) {
    if (host.physics2D || !host.Has3DPhysics()) host.Toggle2DPhysics(false);
}

inline void SetGravity(AnimalBehaviour& host, bool on) {
    if (host.rb) host.rb->SetUseGravity(on);
}

// The animation table, or an empty one when the creature has none.
inline const AnimalAnimationsData& Anims(const AnimalBehaviour& host) {
    static const AnimalAnimationsData none;
    return host.animationsData ? *host.animationsData : none;
}

inline const SpineAni& Pacified(const AnimalBehaviour& host, const SpineAni& withPacifier, const SpineAni& without) {
    return host.IsUsingPacifier ? withPacifier : without;
}

// Facing follows the last walk: right when destination.x - start.x >= 0.
inline bool FacingRight(const AnimalBehaviour& host) { return host.destination.x - host.start.x >= 0.0f; }

inline const SpineAni& Side(const AnimalDirectionalAnimationData& pair, bool right) {
    return right ? pair.Right() : pair.Left();
}

// The communication emotions for the pacifier state; empty without the creature's lists.
inline const std::vector<SpineAni>& CommunicationEmotions(const AnimalBehaviour& host) {
    static const std::vector<SpineAni> none;
    const AnimalAnimationsList* lists = host.animList.Get();
    if (!lists) return none;
    return host.IsUsingPacifier ? lists->ActionCommunicationEmotionsPacifier() : lists->ActionCommunicationEmotions();
}

inline void PlayRandom(AnimalBehaviour& host, const std::vector<SpineAni>& list, bool loop) {
    if (host.animController && !list.empty()) host.animController->PlayRandomAnimation(list, loop);
}

inline void ResetTrack(AnimalBehaviour& host, AnimationTrack track) {
    if (host.animController) host.animController->ResetTrack(static_cast<int>(track));
}

// The start of a walk (or a dizzy stagger): where it starts and where it goes; a walk that
// was blocked draws its point a second time.
inline void BeginWalk(AnimalBehaviour& host) {
    const engine::Vector3 here = host.GetTransform().Position();
    host.start = host.lastPos = {here.x, here.y};
    host.destination = host.NewDestinationForAnimal();
    if (host.checkForObjectsInPath) {
        host.destination = host.NewDestinationForAnimal();
        host.checkForObjectsInPath = false;
    }
}

// One physics step's push on the floor toward the destination (only while grounded).
inline void PushTowardDestination(AnimalBehaviour& host) {
    const engine::Vector3 here = host.GetTransform().Position();
    engine::Vector3 direction{host.destination.x - here.x, 0.0f, host.destination.y - here.z};
    direction = direction.Magnitude() < 1e-5f ? engine::Vector3::Zero() : direction.Normalized();
    host.lastPos = {here.x, here.y};
    if (host.isGrounded && host.rb) host.rb->AddForce(direction * host.runForce);
}

inline bool Completed(const SpineAnimationsController::Entry& entry) { return entry && entry->IsComplete(); }

// A creature sound at volume 1, positioned at the creature unless `spatial` is false.
inline void PlaySound(AnimalBehaviour& host, AnimalSounds sound, float volume = 1.0f, bool spatial = true) {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSound(sound, {volume, spatial, host.GetTransform().Position().x});
    }
}

inline void ShowBubble(AnimalBehaviour& host, MindBubbleState icon, float seconds) {
    if (MindBubble* bubble = host.mindBubble.Get()) bubble->Show(icon, seconds);
}

inline void HideBubble(AnimalBehaviour& host) {
    if (MindBubble* bubble = host.mindBubble.Get()) bubble->Hide();
}

}  // namespace StateMachine::AnimalStateBehaviours::adult
