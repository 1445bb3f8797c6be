/*
 * Plays and stops groups of particle systems, each group tied to one skeleton bone through a
 * follower. The state methods decide whether to play or clear and then call the virtual
 * ForcePlayParticles and StopParticles, so subclasses add their body group there and leave the
 * state logic alone. Each group remembers whether it is playing and ignores a repeated start or
 * stop. Restarting an effect therefore takes a stop followed by a play.
 */
#include "game/world/creatures/particles/BabyParticlesPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Gives null for an index out of range and for an empty reference alike, so the single-system
// methods below skip both. The negative test comes first because the cast would turn -1 into a
// huge number.
engine::ParticleSystem* At(std::vector<engine::Ref<engine::ParticleSystem>>& systems, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= systems.size()) return nullptr;
    return systems[static_cast<std::size_t>(index)].Get();
}

void Start(engine::ParticleSystem& system) {
    // A clearing stop switches the object off, so it must be active again before Play.
    system.GetGameObject().SetActive(true);
    system.Play();
}

}  // namespace

// --- one bone's group ----------------------------------------------------------------------

void BabyBoneParticles::PlayFollowerParticles() {
    if (isPlaying) return;
    isPlaying = true;
    for (auto& system : particles) {
        if (system) Start(*system);
    }
}

// Without clear the objects stay active, so particles already in the air can live out their time.
void BabyBoneParticles::StopFollowerParticles(bool clear) {
    if (!isPlaying) return;
    for (auto& system : particles) {
        if (!system) continue;
        system->Stop(true, engine::ParticleStopBehavior::StopEmitting);
        if (clear) {
            system->Clear();
            system->GetGameObject().SetActive(false);
        }
    }
    isPlaying = false;
}

// Starts one system without touching isPlaying, so the whole-group guards neither block this call
// nor learn of it.
void BabyBoneParticles::PlayConcreteFollowerParticles(int index) {
    if (engine::ParticleSystem* system = At(particles, index)) Start(*system);
}

void BabyBoneParticles::StopConcreteFollowerParticles(int index) {
    if (engine::ParticleSystem* system = At(particles, index)) system->Stop(true, engine::ParticleStopBehavior::StopEmitting);
}

void BabyBoneParticles::SetConcreteBoneFollowerParticlesStartRotation(int index, float rotation) {
    if (engine::ParticleSystem* system = At(particles, index)) system->Main().startRotation = rotation;
}

void BabyBoneParticles::SetSkeletonAnimation(engine::SkeletonComponent& skeleton) {
    if (boneFollower) boneFollower->SetSkeletonComponent(&skeleton);
}

// Copies the group's settings to the follower once; later changes to these fields need another
// call to take effect.
void BabyBoneParticles::SetBoneFollowerParameters() {
    if (!boneFollower) return;
    boneFollower->SetBoneName(boneName);
    boneFollower->SetFollowBoneRotation(followBoneRotation);
    boneFollower->SetFollowXYPosition(followXYPosition);
    boneFollower->SetFollowZPosition(followZPosition);
}

// --- the player --------------------------------------------------------------------------

bool BabyParticlesPlayer::PlaysIn(AnimalState state) const {
    return std::find(statesToPlay.begin(), statesToPlay.end(), state) != statesToPlay.end();
}

void BabyParticlesPlayer::PlayParticlesByState(AnimalState state) {
    if (PlaysIn(state)) ForcePlayParticles();
}

// Clears exactly when the new state is not in the list. With Walking listed, a change to Walking
// stops with clear false and the old particles live on while the effect restarts; a change to an
// unlisted state removes them at once.
void BabyParticlesPlayer::StopParticlesByState(AnimalState state) { StopParticles(!PlaysIn(state)); }

void BabyParticlesPlayer::ForcePlayParticles() {
    for (auto& group : boneParticles) group.PlayFollowerParticles();
}

void BabyParticlesPlayer::StopParticles(bool clear) {
    for (auto& group : boneParticles) group.StopFollowerParticles(clear);
}

void BabyParticlesPlayer::SetAllBoneFollowersParameters(engine::SkeletonComponent& skeleton) {
    for (auto& group : boneParticles) SetConcreteBoneFollowerParameters(group, skeleton);
}

void BabyParticlesPlayer::SetDataAsset() {
    for (auto& group : boneParticles) SetConcreteBoneFollowerDataAsset(group);
}

// Reached by the plain player and by joy, which does not override it; only embers apply a
// rotation.
void BabyParticlesPlayer::SetConcreteParticlesStartRotation(int, float) { engine::Log::Info("No implementation"); }

void BabyParticlesPlayer::SetConcreteBoneFollowerParameters(BabyBoneParticles& group, engine::SkeletonComponent& skeleton) {
    // The skeleton is assigned first, so the follower already has it when the bone name is set.
    group.SetSkeletonAnimation(skeleton);
    group.SetBoneFollowerParameters();
}

void BabyParticlesPlayer::SetConcreteBoneFollowerDataAsset(BabyBoneParticles& group) {
    // Overwrites the group's own asset name with the player's.
    group.skeletonDataAsset = skeletonDataAsset;
}

// --- embers --------------------------------------------------------------------------------

void EmberParticlesPlayer::ForcePlayParticles() {
    BabyParticlesPlayer::ForcePlayParticles();
    bodyParticles.PlayFollowerParticles();
}

void EmberParticlesPlayer::StopParticles(bool clear) {
    BabyParticlesPlayer::StopParticles(clear);
    // Even without clearing, this resets the body group's isPlaying, so the next play starts it
    // again.
    bodyParticles.StopFollowerParticles(false);  // the embers fade out, never vanish
}

void EmberParticlesPlayer::SetAllBoneFollowersParameters(engine::SkeletonComponent& skeleton) {
    BabyParticlesPlayer::SetAllBoneFollowersParameters(skeleton);
    SetConcreteBoneFollowerParameters(bodyParticles, skeleton);
}

void EmberParticlesPlayer::SetDataAsset() {
    BabyParticlesPlayer::SetDataAsset();
    SetConcreteBoneFollowerDataAsset(bodyParticles);
}

// Turns a system of the body group only; the bone groups keep their start rotation.
void EmberParticlesPlayer::SetConcreteParticlesStartRotation(int index, float rotation) {
    bodyParticles.SetConcreteBoneFollowerParticlesStartRotation(index, rotation);
}

// --- joy -------------------------------------------------------------------------------------

void JoyParticlesPlayer::ForcePlayParticles() {
    BabyParticlesPlayer::ForcePlayParticles();
    // The draw runs from 0 to 99: 0 to 32 plays system 0, 33 to 65 plays system 1, and 66 to 99
    // plays both, so the last case has 34 chances in 100.
    const int draw = engine::Random::Range(0, 100);
    if (draw < PLAY_PARTICLES_PERCENTAGE) {
        bodyParticles.PlayConcreteFollowerParticles(0);
    } else if (draw < 2 * PLAY_PARTICLES_PERCENTAGE) {
        bodyParticles.PlayConcreteFollowerParticles(1);
    } else {
        bodyParticles.PlayConcreteFollowerParticles(0);
        bodyParticles.PlayConcreteFollowerParticles(1);
    }
}

// The draw is not remembered, so both systems are stopped whichever was started. The clear flag
// reaches only the bone groups; the body systems just stop emitting.
void JoyParticlesPlayer::StopParticles(bool clear) {
    BabyParticlesPlayer::StopParticles(clear);
    bodyParticles.StopConcreteFollowerParticles(0);
    bodyParticles.StopConcreteFollowerParticles(1);
}

void JoyParticlesPlayer::SetAllBoneFollowersParameters(engine::SkeletonComponent& skeleton) {
    BabyParticlesPlayer::SetAllBoneFollowersParameters(skeleton);
    SetConcreteBoneFollowerParameters(bodyParticles, skeleton);
}

void JoyParticlesPlayer::SetDataAsset() {
    BabyParticlesPlayer::SetDataAsset();
    SetConcreteBoneFollowerDataAsset(bodyParticles);
}
