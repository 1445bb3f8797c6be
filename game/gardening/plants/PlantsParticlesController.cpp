/*
 * Fires garden particle bursts by moving an entry's systems to a world point and then either
 * emitting a set number of particles or restarting the effect. Each request looks up its entry by
 * kind, and harvest bursts first turn the plant into a particle kind. Positions are taken relative
 * to the controller's position stored by Initialize, so that has to run before the first burst.
 */
#include "game/gardening/plants/PlantsParticlesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace Gardening::Plants {

namespace {
constexpr const char* EMIT_NOTHING_WARNING = "trying to emit <= 0 particles!";
}

// Built once by adding the plant's number to Banana, so the plant kinds must keep the same order
// as the fruit block of PlantParticleType. Plant number 3 gives 2 + 3 = 5, Carrot.
const std::map<GardeningPlantType, PlantParticleType>& PlantsParticlesController::HarvestParticleDictionary() {
    static const std::map<GardeningPlantType, PlantParticleType> dictionary = [] {
        std::map<GardeningPlantType, PlantParticleType> map;
        for (int kind = 0; kind < static_cast<int>(GardeningPlantType::none); ++kind) {
            map[static_cast<GardeningPlantType>(kind)] =
                static_cast<PlantParticleType>(static_cast<int>(PlantParticleType::Banana) + kind);
        }
        return map;
    }();
    return dictionary;
}

// The stored position does not follow the controller; after moving it, call this again or bursts
// land off by the distance moved.
void PlantsParticlesController::Initialize() {
    const engine::Vector3 position = GetTransform().Position();
    for (PlantParticle& entry : particles) entry.Initialize(position);
}

PlantParticle* PlantsParticlesController::Entry(PlantParticleType type) {
    for (PlantParticle& entry : particles) {
        if (entry.type != type) continue;
        // Stopping here also keeps EmitParticles from dividing by a size of zero.
        if (entry.particles.empty()) {
            engine::Log::Warning("Garden particles: the entry " + EnumName(type) + " has no particle systems");
            return nullptr;
        }
        return &entry;
    }
    engine::Log::Warning("Garden particles: no entry for " + EnumName(type));
    return nullptr;
}

void PlantsParticlesController::EmitParticles(PlantParticleType type, const engine::Vector3& position, int amount) {
    if (amount < 1) {
        engine::Log::Warning(EMIT_NOTHING_WARNING);
        return;
    }
    PlantParticle* entry = Entry(type);
    if (entry == nullptr) return;
    // Null systems still count in the division, so their share is not emitted. An amount of 2 over
    // three systems gives 0 each: the shapes move but nothing is emitted.
    const int each = amount / static_cast<int>(entry->particles.size());
    for (engine::ParticleSystem* system : entry->particles) {
        if (system == nullptr) continue;
        system->Shape().position = position - entry->parentPos + entry->particleEmitOffset;
        // PlayParticles leaves its offset in the transform; without this reset it would add to the
        // shape's offset.
        system->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        if (each > 0) system->Emit(each);
    }
}

void PlantsParticlesController::PlayParticles(PlantParticleType type, const engine::Vector3& position) {
    PlantParticle* entry = Entry(type);
    if (entry == nullptr) return;
    for (engine::ParticleSystem* system : entry->particles) {
        if (system == nullptr) continue;
        system->Shape().position = engine::Vector3::Zero();
        system->GetTransform().SetLocalPosition(position - entry->parentPos + entry->particleEmitOffset);
        // Cleared first, so a repeated call restarts the effect without leftovers of the last one.
        system->Clear();
        system->Play();
    }
}

void PlantsParticlesController::EmitHarvestParticles(GardeningPlantType plant, const engine::Vector3& position,
                                                     int amount) {
    if (amount < 1) {
        engine::Log::Warning(EMIT_NOTHING_WARNING);
        return;
    }
    const auto& dictionary = HarvestParticleDictionary();
    auto it = dictionary.find(plant);
    // The none kind has no entry and ends here without a warning.
    if (it == dictionary.end()) return;
    EmitParticles(it->second, position, amount);
}

}  // namespace Gardening::Plants
