/*
 * Hands out pests by kind, taking a removed one from that kind's pool before building a new one.
 * Initialize must run first, since TryCreatePest refuses kinds it has not mapped. A pest's own
 * OnPestDestroyed event brings it back through ReturnPest.
 */
#include "game/gardening/pests/PestFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gardening/pests/PestBase.h"

namespace Gardening::Pests {

void PestFactory::Initialize() {
    pestPool.clear();
    mappedPestData.clear();
    if (pestDataObjects == nullptr) return;
    for (const PestDataObject& data : *pestDataObjects) {
        pestPool[data.pestType];
        // Points into the caller's list, which must outlive this map and not be resized. If a kind
        // appears twice, the later entry wins.
        mappedPestData[data.pestType] = &data;
    }
}

const PestDataObject* PestFactory::DataOf(PestTypes type) const {
    auto it = mappedPestData.find(type);
    return it != mappedPestData.end() ? it->second : nullptr;
}

int PestFactory::PooledCount(PestTypes type) const {
    auto it = pestPool.find(type);
    return it != pestPool.end() ? static_cast<int>(it->second.size()) : 0;
}

bool PestFactory::TryCreatePest(PestTypes type, PestBase*& pest) {
    pest = nullptr;
    const PestDataObject* data = DataOf(type);
    if (data == nullptr) {
        engine::Log::Info("Missing pest data for the type: " + std::string(EnumName(type)));
        return false;
    }
    std::vector<PestBase*>& pool = pestPool[type];
    if (!pool.empty()) {
        pest = pool.back();
        pool.pop_back();
        // A reused pest keeps its data and its subscription from when it was built, so it is only
        // reset; subscribing again would pool it twice.
        pest->ResetInitValues();
        return true;
    }
    const auto& make = data->pestSprite ? spritePestTemplate : spinePestTemplate;
    if (!make) return false;
    pest = make(pestsParentTransform);
    if (pest == nullptr) return false;
    pest->GetGameObject().SetName(std::string(EnumName(type)));
    pest->OnPestDestroyed.Subscribe(this, [this](PestBase& p) { ReturnPest(p); });
    pest->Init(*data, particlesParentTransform);
    return true;
}

void PestFactory::ReturnPest(PestBase& pest) { pestPool[pest.PestType()].push_back(&pest); }

}  // namespace Gardening::Pests
