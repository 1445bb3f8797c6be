// SortingLayers: the named sorting layers in drawing order ("Default" is always there,
// first unless moved). Renderers name their layer; lower layers draw first.
//
//   SortingLayers::SetLayers({"Background", "Default", "Creatures", "Foreground", "UI"});
//   int id = SortingLayers::NameToID("Creatures");   // stable while the layer exists
//   int position = SortingLayers::GetLayerValueFromID(id);
//
// An id survives reordering; a name that is not a layer maps to "Default" (id 0).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SortingLayer {
    int id = 0;
    std::string name;
    int value = 0;  // position in drawing order
};

class SortingLayers {
public:
    // Replaces the order; "Default" is kept (added first when missing). Names already
    // known keep their ids.
    static void SetLayers(const std::vector<std::string>& names);
    // Appends a layer at the end (or returns the existing id).
    static int Add(std::string_view name);
    static std::vector<SortingLayer> Layers();

    static int NameToID(std::string_view name);  // 0 for unknown names
    static std::string IDToName(int id);         // "Default" for unknown ids
    static bool IsValid(int id);
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
};

}  // namespace engine
