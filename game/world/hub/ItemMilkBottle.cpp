#include "game/world/hub/ItemMilkBottle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"

namespace {

// How close to a newborn's centre the bottle must be let go, in room units.
constexpr float FEED_REACH = 1.2f;

}  // namespace

void ItemMilkBottle::Start() { home_ = GetTransform().Position(); }

void ItemMilkBottle::OnTouch(const std::shared_ptr<WrenTouch>& touch) { Touchable::OnTouch(touch); }

void ItemMilkBottle::Update() {
    if (!activeTouch) return;
    if (activeTouch->active) {
        GetTransform().SetPosition({activeTouch->pos.x, activeTouch->pos.y, home_.z});
        return;
    }
    Release();
}

void ItemMilkBottle::Release() {
    const engine::Vector3 at = GetTransform().Position();
    OnTouchEnd(false);
    if (AnimalsManager* animals = AnimalsManager::Instance()) {
        for (const auto& baby : animals->BabyAnimals) {
            auto* newborn = baby ? baby->GetComponent<AnimalBabyBehaviour>() : nullptr;
            if (newborn == nullptr || newborn->LifeType() != BabyLifeTypes::Newborn) continue;
            if (newborn->Status() != AnimalBabyStatus::Hungry) continue;
            const engine::Vector3 centre = baby->GetTransform().Position();
            if (std::abs(centre.x - at.x) > FEED_REACH || std::abs(centre.y + 0.5f - at.y) > FEED_REACH * 1.5f) continue;
            newborn->ChangeStatus(AnimalBabyStatus::Eat);
            break;
        }
    }
    GetTransform().SetPosition(home_);
}
