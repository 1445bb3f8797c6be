// PlantsParticlesController: the garden's particle bursts (dirt, stars, fruit pieces,
// tool effects), one entry per kind with one or more particle systems. The scene keeps
// one; garden pieces reach it through Instance().
//
//   PlantsParticlesController::Instance()->EmitParticles(PlantParticleType::Dirt, hole, 80);
//   controller->EmitHarvestParticles(GardeningPlantType::carrot, plant, 6);   // Carrot pieces
//   controller->PlayParticles(PlantParticleType::DoubleEffect, plant);
//
// EmitParticles spreads the amount over the entry's systems (whole-number division, so 80
// over three systems is 26 each). A kind without an entry, or an entry without systems,
// logs a warning and emits nothing.
#pragma once

#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/framework/EnumNames.h"
#include "game/framework/gardening/GardeningTypes.h"
#include "game/framework/singletons/Singleton.h"

namespace engine {
class ParticleSystem;
}

namespace Gardening::Plants {

enum class PlantParticleType : int {
    Dirt = 0, Star = 1, Banana = 2, Blueberry = 3, Broccoli = 4, Carrot = 5, Corn = 6, Grapes = 7, Onion = 8,
    Pineapple = 9, Potato = 10, Strawberry = 11, Tomato = 12, Watermelon = 13, GrassLight = 14, GrassDark = 15,
    MovingPestClick = 16, MovingPestDisappear = 17, MushroomDie = 18, DoubleEffect = 19, SpeedUpEffect = 20,
    Puff = 21,
};

struct PlantParticle {
    PlantParticleType type = PlantParticleType::Dirt;
    engine::Vector3 particleEmitOffset;
    std::vector<engine::ParticleSystem*> particles;
    engine::Vector3 parentPos;  // the controller's position at initialisation

    void Initialize(const engine::Vector3& controllerPosition) { parentPos = controllerPosition; }
};

class PlantsParticlesController : public Singleton<PlantsParticlesController> {
public:
    std::vector<PlantParticle> particles;

    void Initialize();
    void EmitParticles(PlantParticleType type, const engine::Vector3& position, int amount);
    void PlayParticles(PlantParticleType type, const engine::Vector3& position);
    void EmitHarvestParticles(GardeningPlantType plant, const engine::Vector3& position, int amount);

    // Banana to watermelon, each to the particle kind of the same name.
    static const std::map<GardeningPlantType, PlantParticleType>& HarvestParticleDictionary();

protected:
    void ValidAwake() override {}

private:
    // The first entry of that kind with at least one system; logs and gives null otherwise.
    PlantParticle* Entry(PlantParticleType type);
};

}  // namespace Gardening::Plants

template <>
struct EnumNames<Gardening::Plants::PlantParticleType> {
    using P = Gardening::Plants::PlantParticleType;
    static constexpr std::array<std::pair<P, std::string_view>, 22> entries{{
        {P::Dirt, "Dirt"}, {P::Star, "Star"}, {P::Banana, "Banana"}, {P::Blueberry, "Blueberry"},
        {P::Broccoli, "Broccoli"}, {P::Carrot, "Carrot"}, {P::Corn, "Corn"}, {P::Grapes, "Grapes"},
        {P::Onion, "Onion"}, {P::Pineapple, "Pineapple"}, {P::Potato, "Potato"}, {P::Strawberry, "Strawberry"},
        {P::Tomato, "Tomato"}, {P::Watermelon, "Watermelon"}, {P::GrassLight, "GrassLight"},
        {P::GrassDark, "GrassDark"}, {P::MovingPestClick, "MovingPestClick"},
        {P::MovingPestDisappear, "MovingPestDisappear"}, {P::MushroomDie, "MushroomDie"},
        {P::DoubleEffect, "DoubleEffect"}, {P::SpeedUpEffect, "SpeedUpEffect"}, {P::Puff, "Puff"},
    }};
};
