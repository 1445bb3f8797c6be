// The room hub's prefabs, registered by name for the rooms that place them:
//
//   "ShopPopup"          the egg shop: one button per kind of the creature dataset
//                        (layout prefabs/ShopPopup)
//   "GiftBox"            the ordinary gift box with its coins, machine, special and toy looks
//   "CoinsBox..."        the animated coins boxes named by data/hub/Gifts
//   "Toys/MatchingMachine"  the matching machine, its pods "pod1_snap" / "pod2_snap" tagged
//                        "MachinePod" and its start button
//
// The toys and the activities' room items are registered from above (RegisterRoomItemPrefabs).
//
//   RegisterHubPrefabs();   // once; names already registered are left alone
#pragma once

void RegisterHubPrefabs();
