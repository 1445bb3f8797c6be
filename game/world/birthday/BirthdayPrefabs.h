// The birthday party's scene parts, from data/birthday/Party: the party's controllers on the
// room's party object, and the prefabs of the cake, the train parts, the train's balloons
// and the balloon riders.
//
//   BuildRoomParty(*room->bdayController);
#pragma once

class BirthdayController;

void RegisterBirthdayPrefabs();
void BuildRoomParty(BirthdayController& party);
