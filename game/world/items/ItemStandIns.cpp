/*
 * Saves the activity's played flag before ToyBase::EquipToy runs, so the flag is set whatever that
 * call returns.
 */
#include "game/world/items/ItemStandIns.h"

#include "game/framework/PlayerDataManager.h"
#include "game/framework/Scenes.h"
#include "game/world/rooms/RoomBase.h"

bool ActivityToyStandIn::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) {
    PlayerDataManager::Instance().SetIsActivityPlayed(Activity());
    return ToyBase::EquipToy(creature, selfEquipped, instant);
}
