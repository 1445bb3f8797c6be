/*
 * Registers how the machine toys are made and builds the washing machine out of its layout data. A
 * registered builder gets an object, adds the machine component and hands both to the build
 * function, which fills the component's fields from the layout. Skeletons come before the parts
 * that follow their bones, and the drum's loads before the check that counts them. The countdown
 * comes last, and the machine can be built without it.
 */
#include "game/toys/machines/MachinePrefabs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "game/framework/timers/Timer.h"
#include "game/framework/timers/TimerPrefab.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/machines/SkipWashingPopup.h"
#include "game/toys/machines/demasking/DemaskingPrefab.h"
#include "game/toys/machines/greenhouse/GreenhousePrefab.h"
#include "game/toys/machines/mermaidbed/MermaidBedPrefab.h"
#include "game/world/portal/PortalBoxPrefab.h"
#include "game/toys/machines/vacuum/VacuumPrefab.h"
#include "game/toys/machines/ToyWashingMachine.h"

namespace {

// The object's name and its layout key are separate: `name` labels the child, `key` picks the
// entry that gives its position and look. The position is local to the root, so the part moves
// with the machine.
engine::SpriteRenderer* Part(engine::GameObject& root, const char* name, const nlohmann::json& layout, const char* key) {
    engine::GameObject* part = engine::GameObject::Create(name, &root.GetTransform());
    const nlohmann::json& entry = PrefabLayout::Part(layout, key);
    part->GetTransform().SetLocalPosition(PrefabLayout::Vec3(entry, "position"));
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(PrefabLayout::Look(entry, "look"));
    return sprite;
}

// A group of the machine's particles: one system (from the layout's part) played together
// and left active when done.
ParticlesController* Effect(const char* name, engine::GameObject& root, const nlohmann::json& layout, const char* key) {
    // The controller sits on the particle system's own object and its list holds that one system,
    // so playing the controller plays just this effect.
    engine::ParticleSystem* system = PrefabLayout::ParticlePart(name, root.GetTransform(), PrefabLayout::Part(layout, key));
    auto* controller = system->GetGameObject().AddComponent<ParticlesController>();
    controller->disableOnComplete = false;
    controller->particles.push_back(system);
    return controller;
}

}  // namespace

void BuildWashingMachine(engine::GameObject& root, ToyWashingMachine& machine, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, machine, layout);
    // The collider is looked up here, not created, so whatever puts it on the root has to run
    // before this line.
    machine.collideableCollider = root.GetComponent<engine::BoxCollider2D>();
    // A layout without these two keys gives false for both, so a creature can be taken out by hand
    // or teleported out only where the data says so.
    machine.animalCanBeRemovedManually = layout.value("animalCanBeRemovedManually", false);
    machine.animalCanBeTeleportedOut = layout.value("animalCanBeTeleportedOut", false);

    machine.openAnim = ToyAnimation(layout, "openAnim");
    machine.closeAnim = ToyAnimation(layout, "closeAnim");
    machine.addClothesAnim = ToyAnimation(layout, "addClothesAnim");
    machine.completeAnim = ToyAnimation(layout, "completeAnim");
    machine.buttonOffAnim = ToyAnimation(layout, "buttonOffAnim");
    machine.buttonWorkingAnim = ToyAnimation(layout, "buttonWorkingAnim");
    machine.basketAppearAnim = ToyAnimation(layout, "basketAppearAnim");
    machine.basketDisappearAnim = ToyAnimation(layout, "basketDisappearAnim");
    machine.workingRegularAnims = ToyAnimations(layout, "workingRegularAnims");
    machine.workingIntenseAnims = ToyAnimations(layout, "workingIntenseAnims");
    // The length of this list matters: it is compared with the number of drum loads further down.
    machine.basketEmptyingAnims = ToyAnimations(layout, "basketEmptyingAnims");

    // The machine's skeleton draws its body, door, dial and light; the basket's skeleton
    // moves the basket's picture; the washing in the window turns with the drum's bone.
    machine.skeletonAnimationToy = PrefabLayout::SkeletonPart("WashingMachineSkeleton", root.GetTransform(), PrefabLayout::Part(layout, "skeleton"));
    // The basket has a skeleton of its own, apart from the machine's, so the two can play
    // different animations at the same time.
    machine.skeletonAnimationBasket = PrefabLayout::SkeletonPart("BasketSkeleton", root.GetTransform(), PrefabLayout::Part(layout, "basketSkeleton"));
    machine.basketRenderer = Part(root, "Basket", layout, "basket");
    // The picture needs both its own object and the basket's skeleton, so this link can only be
    // made after the two lines above.
    PrefabLayout::FollowBone(machine.basketRenderer->GetGameObject(), machine.skeletonAnimationBasket, "basket");
    const nlohmann::json& drum = PrefabLayout::Part(layout, "drum");
    engine::GameObject* drumObject = engine::GameObject::Create("Drum", &root.GetTransform());
    drumObject->GetTransform().SetLocalPosition(PrefabLayout::Vec3(drum, "position"));
    // Only the drum object follows the bone. The loads below are its children, so they turn with
    // it without a link of their own, and their layout positions are relative to the drum.
    PrefabLayout::FollowBone(*drumObject, machine.skeletonAnimationToy, "drum");
    // A drum entry with no "clothes", or with one that isn't an array, adds no loads; the machine
    // is still built.
    if (const auto loads = drum.find("clothes"); loads != drum.end() && loads->is_array()) {
        int index = 0;
        for (const nlohmann::json& load : *loads) {
            // Names count up from zero in layout order, the same order as `machine.clothes`: three
            // loads become DrumClothes0 to DrumClothes2 at indexes 0 to 2.
            engine::GameObject* part = engine::GameObject::Create("DrumClothes" + std::to_string(index++), &drumObject->GetTransform());
            part->GetTransform().SetLocalPosition(PrefabLayout::Vec3(load, "position"));
            auto* sprite = part->AddComponent<engine::SpriteRenderer>();
            sprite->SetLook(PrefabLayout::Look(load, "look"));
            // Loads start hidden, so a newly built machine shows an empty drum until something
            // enables their sprites.
            sprite->SetEnabled(false);
            machine.clothes.push_back(sprite);
        }
    }
    // Runs after the loop because it needs the final count. With four emptying animations and
    // three loads it warns that the loads stop at 3; equal or fewer animations pass silently. It
    // only logs, and neither list is changed.
    if (machine.basketEmptyingAnims.size() > machine.clothes.size()) {
        engine::Log::Warning(std::string("WashingMachine: more basketEmptyingAnims than drum clothes in '") +
                             WASHING_MACHINE_DATA + "'; the loads stop at " + std::to_string(machine.clothes.size()));
    }

    machine.clothingParticles = Effect("ClothingParticles", root, layout, "clothingParticles");
    machine.headGearParticles = Effect("HeadGearParticles", root, layout, "headGearParticles");
    machine.laundryParticles = Effect("LaundryParticles", root, layout, "laundryParticles");
    machine.dustParticles = Effect("DustParticles", root, layout, "dustParticles");
    // Unlike the four effects above, the bubbles are kept as a bare particle system with no
    // controller around it.
    machine.bubbleParticles = PrefabLayout::ParticlePart("BubbleParticles", root.GetTransform(), PrefabLayout::Part(layout, "bubbleParticles"));

    engine::GameObject* top = engine::GameObject::Create("JumpTarget", &root.GetTransform());
    top->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "jumpTarget", {0.0f, 1.6f, -0.05f}));
    // An empty object marks the spot and only its transform is kept, so the point moves along with
    // the machine.
    machine.jumpTarget = &top->GetTransform();

    // If no timer can be created, both the timer and its animator stay unset, so users of the
    // machine's timer have to test it first, as the skip popup does.
    if (Timer* timer = TimerPrefab::Create(&root.GetTransform())) {
        timer->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "timerOffset", {0.0f, 2.8f, -0.1f}));
        machine.washingTimer = timer;
        // The countdown grows in and shrinks away by its animator's states.
        if (auto controller = engine::AnimatorController::Load(layout.value("timerAnimator", std::string("data/animators/WashingTimer")))) {
            // The animator is added only once its controller has loaded. After a failed load the
            // countdown still exists, but `timerAnimator` is left unset.
            machine.timerAnimator = timer->GetGameObject().AddComponent<engine::Animator>();
            machine.timerAnimator->SetController(controller);
        }
    }
}

void RegisterMachinePrefabs() {
    engine::Prefabs::Register(WASHING_MACHINE_PREFAB, [](engine::GameObject& root) {
        auto* machine = root.AddComponent<ToyWashingMachine>();
        // The layout is loaded inside the lambda, so it is read when a machine is built and not at
        // registration.
        BuildWashingMachine(root, *machine, PrefabLayout::Load(WASHING_MACHINE_DATA));
    });
    SkipWashingPopup::RegisterPrefab();
    RegisterVacuumPrefabs();
    RegisterGreenhousePrefab();
    RegisterPortalBoxPrefab();
    RegisterDemaskingPrefab();
    RegisterMermaidBedPrefab();
}
