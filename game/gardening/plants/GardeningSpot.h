// GardeningSpot: one of the garden's three planting spots, saved under its own index
// ("GardeningSpot_<index>"). It shows either its hole (empty: a tap opens the seed bubble)
// or its plant (planted), never both.
//
//   spot->Initialize();                       // from the saved record
//   spot->hole->PlantSeed(carrotData);        // planted now, saved, hole shrinks away
//   spot->SaveGardeningSpotData();
//
// A saved record whose type is no plant kind logs an error naming its key and reads as
// an empty spot.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningClickableObject.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace Gardening::Plants {

class GardeningHole;
class GardeningPlant;
class PlantData;

class GardeningSpot : public engine::Behaviour {
public:
    static constexpr float SCALE_DURATION = 0.35f;

    GardeningHole* hole = nullptr;
    GardeningPlant* plant = nullptr;
    engine::Transform* spriteTransform = nullptr;  // the hole's picture, scaled
    int spotIndex = 0;

    void Initialize();
    void SeedPlanted(const PlantData& kind);
    void PlantHarvested(const PlantSpotSaveData& record);
    void SaveGardeningSpotData();
    void AnimateHoleScale(float multiplier);
    bool IsPlanted() const { return isPlanted; }

    void OnDisable() override;

private:
    bool isPlanted = false;
    bool initialized = false;
    engine::Tween holeTween;
};

class GardeningHole : public ClickableObject::GardeningClickableObject {
public:
    engine::BoxCollider2D* inputCollider = nullptr;  // catches the touches
    GardeningSpot* spot = nullptr;
    engine::Event<GardeningHole&> OnHoleClicked;
    engine::Event<GardeningHole&> OnSeedPlanted;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::Hole;
    }

    void Initialize(bool interactive, float holeScale, GardeningSpot* owner);
    void ChangeInteractivity(bool interactive);
    // Whether the hole's world box and `worldBox` overlap (strictly, on all four sides).
    bool Overlaps(const engine::Bounds& worldBox) const;
    void PlantSeed(const PlantData& kind);
    GardeningPlantType PlantedType() const;
    bool IsPlanted() const;
    GardeningSpot* Spot() const { return spot; }

protected:
    void HandleObjectClick() override;
};

}  // namespace Gardening::Plants
