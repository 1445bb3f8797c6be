// RoomEffects: the rooms' particle effects, shaped by assets/data/rooms/RoomEffects.json:
// each a list of emitters that burst together. The rooms spawn "StarParticles",
// "DisappearParticles" and "PoofParticles", which go away once played; "HatSparkles" is a
// pooled ParticlesController the party plays over a creature given a hat; AddEffect puts
// any listed effect (the party's "Confetti") under an object, to be played when asked.
//
//   RoomEffects::Register();                                      // the prefabs above
//   engine::ParticleSystem* pop = RoomEffects::AddEffect(balloon, "Confetti");
//   pop->Play();                                                  // every emitter at once
#pragma once

#include <string>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace RoomEffects {

constexpr const char* DATA = "data/rooms/RoomEffects";
constexpr const char* HAT_SPARKLES = "HatSparkles";

void Register();
// The effect's first emitter on a new child `effect` of `parent`, the others under it;
// it plays (with its others) only when told to. Null when the data has no such effect.
engine::ParticleSystem* AddEffect(engine::GameObject& parent, const std::string& effect);

}  // namespace RoomEffects
