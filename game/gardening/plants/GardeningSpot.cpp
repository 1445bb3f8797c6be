#include "game/gardening/plants/GardeningSpot.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/gardening/background/PositionAdjuster.h"
#include "game/gardening/plants/GardeningPlant.h"
#include "game/gardening/plants/PlantData.h"

namespace Gardening::Plants {

void GardeningSpot::Initialize() {
    PlantSpotSaveData record = GardeningDataManager::LoadGardeningSpot(spotIndex);
    if (record.type != GardeningPlantType::none && !IsPlantKind(record.type)) {
        engine::Log::Error(std::string(GardeningDataManager::SPOT_PREFIX) + std::to_string(spotIndex) +
                           ": the saved type " + std::to_string(static_cast<int>(record.type)) +
                           " is no plant kind; the spot reads as empty");
        record = PlantSpotSaveData{};
    }
    const bool empty = record.type == GardeningPlantType::none;
    if (hole != nullptr) hole->Initialize(empty, record.holeScale, this);
    if (plant != nullptr) plant->Initialize(!empty, record, this);
    GetTransform().SetPosition(PositionAdjuster::AdjustZAxisForGardening(GetTransform().Position()));
    isPlanted = !empty;
    initialized = true;
}

void GardeningSpot::SeedPlanted(const PlantData& kind) {
    if (hole != nullptr) hole->ChangeInteractivity(false);
    AnimateHoleScale(kind.holeScale);
    PlantSpotSaveData record = kind.GenerateSaveData();
    // The tutorial's plant comes up nearly grown, where the tutorial holds it until it is
    // watered: the child then waits only the last part of its time, not all of it. The
    // start goes back so that the saved record says the same after a reload.
    if (GardeningPlant::TutorialHoldsGrowth()) {
        record.startTime = record.startTime.AddSeconds(-GardeningPlant::TUTORIAL_MAX_PROGRESS * record.secondsRequired);
    }
    if (plant != nullptr) plant->Initialize(true, record, this);
    GardeningDataManager::SetHasPlantedSeed(kind.type, true);
    SaveGardeningSpotData();
    isPlanted = true;
}

void GardeningSpot::PlantHarvested(const PlantSpotSaveData&) {
    if (hole != nullptr) hole->ChangeInteractivity(true);
    AnimateHoleScale(1.0f);
    if (plant != nullptr) plant->Enable(false);
    isPlanted = false;
}

void GardeningSpot::SaveGardeningSpotData() {
    if (plant == nullptr) return;
    // A fruit already counted must not be picked again: a garden closed during the
    // harvest's animation keeps the spot empty.
    GardeningDataManager::SaveGardeningSpot(spotIndex, plant->IsHarvesting() ? PlantSpotSaveData{} : plant->Data());
}

void GardeningSpot::AnimateHoleScale(float multiplier) {
    if (spriteTransform == nullptr) return;
    holeTween.Kill();
    holeTween = engine::Tweens::Scale(*spriteTransform, engine::Vector3(multiplier, multiplier, multiplier), SCALE_DURATION)
                    .SetEase(engine::Ease::InOutBack);
}

void GardeningSpot::OnDisable() {
    // The scene closing saves what the plant holds, as the home button does. Here and not
    // when the spot is destroyed: its children, the plant among them, go before it.
    if (initialized) SaveGardeningSpotData();
}

// --- the hole ------------------------------------------------------------------------------

void GardeningHole::Initialize(bool interactive, float holeScale, GardeningSpot* owner) {
    spot = owner;
    if (spot != nullptr) spot->AnimateHoleScale(holeScale);
    ChangeInteractivity(interactive);
}

void GardeningHole::ChangeInteractivity(bool interactive) {
    IsInteractive(interactive);
    if (inputCollider != nullptr) inputCollider->SetEnabled(interactive);
}

bool GardeningHole::Overlaps(const engine::Bounds& worldBox) const {
    if (inputCollider == nullptr) return false;
    // From the collider's box and the transform, so a hole whose touches are switched off
    // (its seed bubble is open) still takes a dropped seed.
    const engine::Vector3 scale = GetTransform().LossyScale();
    const engine::Vector2 half(inputCollider->Size().x * std::fabs(scale.x) * 0.5f,
                               inputCollider->Size().y * std::fabs(scale.y) * 0.5f);
    const engine::Vector3 centre = GetTransform().TransformPoint(
        engine::Vector3(inputCollider->Offset().x, inputCollider->Offset().y, 0.0f));
    return centre.x - half.x < worldBox.Max().x && centre.x + half.x > worldBox.Min().x &&
           centre.y - half.y < worldBox.Max().y && centre.y + half.y > worldBox.Min().y;
}

void GardeningHole::PlantSeed(const PlantData& kind) {
    if (spot != nullptr) spot->SeedPlanted(kind);
    OnSeedPlanted.Invoke(*this);
}

GardeningPlantType GardeningHole::PlantedType() const {
    if (spot == nullptr || !spot->IsPlanted() || spot->plant == nullptr) return GardeningPlantType::none;
    return spot->plant->Data().type;
}

bool GardeningHole::IsPlanted() const { return spot != nullptr && spot->IsPlanted(); }

void GardeningHole::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    OnHoleClicked.Invoke(*this);
}

}  // namespace Gardening::Plants
