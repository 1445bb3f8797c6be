// RoomItemPrefabs: the builders of the room's items, registered by the names their records
// give as templates: the toys' own prefabs, the wardrobe, and every template of
// data/rooms/ItemTemplates (the mirror, or a placeholder toy labelled with its name). The
// item displays load an item by its template's name and never know its class.
//
//   RegisterRoomItemPrefabs();   // with the room's prefabs; names already registered are left alone
#pragma once

void RegisterRoomItemPrefabs();
