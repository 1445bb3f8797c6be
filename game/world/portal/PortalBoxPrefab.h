// The portal box's prefab "PortalBox" (data/toys/PortalBox): the box, its chains, the
// pirate and princess locks with their sparkles, and the key that shows above it.
//
//   PortalBox* box = BuildPortalBoxObject();   // placed at the data's position, hidden until Init
#pragma once

class PortalBox;

inline constexpr const char* PORTAL_BOX_PREFAB = "PortalBox";
inline constexpr const char* PORTAL_BOX_DATA = "data/toys/PortalBox";

void RegisterPortalBoxPrefab();
// A box from the prefab at the data's position.
PortalBox* BuildPortalBoxObject();
