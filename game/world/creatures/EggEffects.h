// EggEffects: the egg's particle bursts, read from data/creatures/EggEffects: the chips a
// tap on a cracking egg throws off ("EggTapEffect", a prefab that destroys itself once its
// last particle has faded) and the stars the newborn comes out in ("FXStarExplosion", a
// burst kept on the egg and played at hatching).
//
//   EggEffects::Register();                                      // with the room's prefabs
//   baby->FXStarExplosion = EggEffects::AddBurst(root, "FXStarExplosion");
//   baby->FXStarExplosion->Play();
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace EggEffects {

inline constexpr const char* ASSET = "data/creatures/EggEffects";
inline constexpr const char* TAP_EFFECT = "EggTapEffect";

// Registers the tap effect's prefab (once).
void Register();
// A child of `parent` named after the effect that bursts it when played; it stays for
// the next play. Nullptr (logged) when the asset has no such effect.
engine::ParticleSystem* AddBurst(engine::GameObject& parent, std::string_view effect);

}  // namespace EggEffects
