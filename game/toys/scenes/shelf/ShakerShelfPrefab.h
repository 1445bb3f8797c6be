// The shaker shelf's template, registered for both of the main room's shelf records
// ("Toys/ShakerShelf", "Toys/ShakerDisplay"; the scene keeps one shelf): the toy's body
// from the placeholder toy, the shelf's panels, its world-space canvas with the looping
// lines, the markers and the zoom-out button, all from data/toys/ShakerShelf.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace Toys {
class ToyShakerDisplay;
}

inline constexpr const char* SHAKER_SHELF_DATA = "data/toys/ShakerShelf";

void RegisterShakerShelfPrefabs();
void BuildShakerShelf(engine::GameObject& root, Toys::ToyShakerDisplay& shelf, const nlohmann::json& layout);
