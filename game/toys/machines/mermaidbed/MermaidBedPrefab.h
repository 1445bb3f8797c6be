// The shell bed's prefab "Toys/SpecialMermaidBed" (the second room's special item), from
// data/toys/MermaidBed: the shell and its lid, the egg (the kind's own egg look) with its
// shadow, the price tag, the pillow and the bed's walk-in trigger, sleeping place and countdown.
#pragma once

inline constexpr const char* MERMAID_BED_PREFAB = "Toys/SpecialMermaidBed";
inline constexpr const char* MERMAID_BED_DATA = "data/toys/MermaidBed";

void RegisterMermaidBedPrefab();
