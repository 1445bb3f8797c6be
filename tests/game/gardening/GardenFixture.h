// A small garden for the garden's tests: a settable clock, the game's own assets, the
// garden tutorial finished (unless a test says otherwise), a particles controller whose
// Dirt entry has three systems and whose Star entry has one, and spots built on demand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/gardening/plants/GardeningPlant.h"
#include "game/gardening/plants/GardeningSpot.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/plants/PlantsParticlesController.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace garden_test {

using Gardening::GardeningDataManager;
using Gardening::GardeningTutorialController;
using Gardening::Plants::GardeningPlant;
using Gardening::Plants::GardeningPlantType;
using Gardening::Plants::GardeningSpot;
using Gardening::Plants::PlantParticleType;
using Gardening::Plants::PlantSpotSaveData;

// Derived fixtures that override SetUp must call this one first. It leaves the particles
// controller ready but creates no spot, so each test decides how many it needs and what is saved
// before they are initialized.
class GardenTest : public data_layer_test::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Resources::SetRoot({});  // the game's own catalogue and layout
        GardeningDataManager::ResetForTests();
        GardeningTutorialController::ResetForTests();
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 10, 0, 0, engine::DateTimeKind::Local));
        // Set after both resets, so that neither can undo it.
        GardeningDataManager::SetIsGardeningTutorialFinished(true);
        BuildParticles();
    }
    // Undoes SetUp in reverse: the garden's own static state goes first, while the data layer
    // beneath it is still up.
    void TearDown() override {
        GardeningTutorialController::ResetForTests();
        GardeningDataManager::ResetForTests();
        DataLayerTest::TearDown();
    }

    // Makes a system that emits nothing by itself: no loop, no play on awake and a rate of 0. With
    // a lifetime of 30 s, particles from explicit bursts stay alive, so the live count equals the
    // number emitted. A test that runs for more than 30 s would see the count fall.
    static engine::ParticleSystem* System(engine::Transform& parent) {
        auto* system = engine::GameObject::Create("System", &parent)->AddComponent<engine::ParticleSystem>();
        system->Main().loop = false;
        system->Main().playOnAwake = false;
        system->Main().startLifetime = 30.0f;
        system->Emission().rateOverTime = 0.0f;
        return system;
    }

    void BuildParticles() {
        engine::GameObject* root = engine::GameObject::Create("Particles");
        particles = root->AddComponent<Gardening::Plants::PlantsParticlesController>();
        Gardening::Plants::PlantParticle dirt{PlantParticleType::Dirt};
        for (int i = 0; i < 3; ++i) dirt.particles.push_back(System(root->GetTransform()));
        Gardening::Plants::PlantParticle star{PlantParticleType::Star};
        star.particles.push_back(System(root->GetTransform()));
        // The entries are filled in before Initialize. Puff gets an empty list, so a particle type
        // without systems is part of the setup too.
        particles->particles = {dirt, star, Gardening::Plants::PlantParticle{PlantParticleType::Puff}};
        particles->Initialize();
    }
    // Counts live particles in one system of the given type; for Dirt the default looks at the
    // first of its three. A type that has no entry gives -1, which can't be mistaken for an entry
    // that emitted nothing. The system index must lie within that entry's list.
    int Emitted(PlantParticleType type, std::size_t system = 0) const {
        for (const auto& entry : particles->particles) {
            if (entry.type == type) return entry.particles[system]->ParticleCount();
        }
        return -1;
    }

    // A spot of `index` with its hole, plant, glow and notification, not yet initialised.
    GardeningSpot* MakeSpot(int index = 0, engine::Vector3 at = {}) {
        engine::GameObject* root = engine::GameObject::Create("GardeningSpot_" + std::to_string(index));
        root->GetTransform().SetPosition(at);
        auto* spot = root->AddComponent<GardeningSpot>();
        spot->spotIndex = index;
        engine::GameObject* holeObject = engine::GameObject::Create("Hole", &root->GetTransform());
        auto* hole = holeObject->AddComponent<Gardening::Plants::GardeningHole>();
        hole->inputCollider = holeObject->AddComponent<engine::BoxCollider2D>();
        hole->inputCollider->SetSize({2.0f, 1.0f});
        hole->clickSound = UISounds::None;
        spot->hole = hole;
        spot->spriteTransform = &holeObject->GetTransform();
        engine::GameObject* plantObject = engine::GameObject::Create("Plant", &root->GetTransform());
        auto* plant = plantObject->AddComponent<GardeningPlant>();
        plant->clickSound = UISounds::None;
        plant->isInteractive = true;
        plant->glowSprite = engine::GameObject::Create("Glow", &plantObject->GetTransform())->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* note = engine::GameObject::Create("Notification", &plantObject->GetTransform());
        // The fixture keeps one notification pointer, so after several calls it refers to the spot
        // made last.
        notification = note->AddComponent<Gardening::Plants::GardeningPlantNotification>();
        // The plant is assigned before Bind so that the notification has something to bind to.
        notification->plant = plant;
        notification->Bind();
        spot->hole = hole;
        spot->plant = plant;
        return spot;
    }

    // A spot record planted `secondsAgo` before now.
    static void SavePlanted(int index, GardeningPlantType type, int secondsRequired, double secondsAgo,
                            bool isDouble = false) {
        PlantSpotSaveData data;
        data.type = type;
        data.startTime = engine::Clock::Now().AddMilliseconds(-secondsAgo * 1000.0);
        data.secondsRequired = secondsRequired;
        data.isDouble = isDouble;
        GardeningDataManager::SaveGardeningSpot(index, data);
    }

    // Press, release and click, as the event system delivers a tap.
    static void Tap(Utility::AnimatableButton& button) {
        engine::ui::PointerEventData e;
        button.OnPointerDown(e);
        button.OnPointerUp(e);
        button.OnPointerClick(e);
    }

    // Set in SetUp and used by Emitted; the object belongs to the scene and is not deleted here.
    Gardening::Plants::PlantsParticlesController* particles = nullptr;
    // Null until the first MakeSpot call.
    Gardening::Plants::GardeningPlantNotification* notification = nullptr;
};

}  // namespace garden_test
