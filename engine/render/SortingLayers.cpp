/*
 * Keeps one process-wide list of named layers in drawing order and translates between a layer's
 * name, id and position. SetLayers and Add change the list and finish with Renumber, so value
 * equals the index whenever a lookup runs. Ids are handed out from a counter and do not depend on
 * position.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {

struct Registry {
    std::vector<SortingLayer> layers{{0, "Default", 0}};  // in drawing order
    // Starts after Default's 0; ids of dropped layers are not handed out again.
    int nextId = 1;

    void Renumber() {
        for (std::size_t i = 0; i < layers.size(); ++i) layers[i].value = static_cast<int>(i);
    }
    const SortingLayer* ById(int id) const {
        for (const auto& l : layers) if (l.id == id) return &l;
        return nullptr;
    }
    const SortingLayer* ByName(std::string_view name) const {
        for (const auto& l : layers) if (l.name == name) return &l;
        return nullptr;
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void SortingLayers::SetLayers(const std::vector<std::string>& names) {
    Registry& r = TheRegistry();
    std::vector<SortingLayer> next;
    // Skips names already taken and looks ids up in the old list, which must therefore stay in
    // place until the loop is done. With Default 0 and A 1 known, {"B", "A"} gives Default 0, B 2,
    // A 1.
    auto push = [&](const std::string& name) {
        for (const auto& l : next) if (l.name == name) return;
        const SortingLayer* known = r.ByName(name);
        next.push_back({known ? known->id : r.nextId++, name, 0});
    };
    if (std::find(names.begin(), names.end(), "Default") == names.end()) push("Default");
    for (const auto& name : names) {
        if (!name.empty()) push(name);
    }
    r.layers = std::move(next);
    r.Renumber();
}

int SortingLayers::Add(std::string_view name) {
    Registry& r = TheRegistry();
    if (const SortingLayer* known = r.ByName(name)) return known->id;
    r.layers.push_back({r.nextId++, std::string(name), 0});
    r.Renumber();
    return r.layers.back().id;
}

std::vector<SortingLayer> SortingLayers::Layers() { return TheRegistry().layers; }

int SortingLayers::NameToID(std::string_view name) {
    const SortingLayer* l = TheRegistry().ByName(name);
    return l ? l->id : 0;
}

std::string SortingLayers::IDToName(int id) {
    const SortingLayer* l = TheRegistry().ById(id);
    return l ? l->name : "Default";
}

bool SortingLayers::IsValid(int id) { return TheRegistry().ById(id) != nullptr; }

int SortingLayers::GetLayerValueFromID(int id) {
    const Registry& r = TheRegistry();
    const SortingLayer* l = r.ById(id);
    // An unknown id sorts where Default does, which need not be position 0.
    if (!l) l = r.ById(0);
    return l ? l->value : 0;
}

int SortingLayers::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

}  // namespace engine
