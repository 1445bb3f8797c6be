// PestFactory: makes pests and keeps removed ones for reuse, one pool per kind. A new pest
// is a sprite pest when its kind has a sprite look, else a skeletal one; it is named after
// its kind and goes back to its pool whenever it leaves the scene.
//
//   factory->Initialize();
//   PestBase* pest = nullptr;
//   if (factory->TryCreatePest(PestTypes::Snail, pest)) pest->BeginGrowing();
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "game/gardening/pests/PestDataObject.h"

namespace engine {
class Transform;
}

namespace Gardening::Pests {

class PestBase;

class PestFactory : public engine::Behaviour {
public:
    // Builds an inactive pest object of each look under the parent; the scene gives them.
    std::function<PestBase*(engine::Transform* parent)> spritePestTemplate;
    std::function<PestBase*(engine::Transform* parent)> spinePestTemplate;
    const std::vector<PestDataObject>* pestDataObjects = nullptr;
    engine::Transform* pestsParentTransform = nullptr;
    engine::Transform* particlesParentTransform = nullptr;

    void Initialize();
    // False (logged "Missing pest data for the type: <kind>") for a kind without data.
    bool TryCreatePest(PestTypes type, PestBase*& pest);
    void ReturnPest(PestBase& pest);

    const PestDataObject* DataOf(PestTypes type) const;
    int PooledCount(PestTypes type) const;

private:
    std::map<PestTypes, std::vector<PestBase*>> pestPool;
    std::map<PestTypes, const PestDataObject*> mappedPestData;
};

}  // namespace Gardening::Pests
