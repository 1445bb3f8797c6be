#include "game/world/items/ItemStandIns.h"

#include "game/framework/PlayerDataManager.h"
#include "game/framework/Scenes.h"
#include "game/world/rooms/RoomBase.h"

bool ActivityToyStandIn::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) {
    PlayerDataManager::Instance().SetIsActivityPlayed(Activity());
    return ToyBase::EquipToy(creature, selfEquipped, instant);
}

void ToyGreenhouse::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    ToyBase::OnTouch(touch);
    if (RoomBase* room = RoomBase::instance()) room->ToScene(Scenes::Gardening);
}

bool ToyGreenhouse::EquipToy(AnimalBehaviour*, bool, bool) {
    PlayerDataManager::Instance().SetIsActivityPlayed(ActivitiesList::Gardening);
    if (RoomBase* room = RoomBase::instance()) room->ToScene(Scenes::Gardening);
    return true;
}
