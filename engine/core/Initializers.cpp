/*
 * Keeps one process-wide list of named callbacks and runs those of a phase in order, marking each
 * as run so that a later Run passes over it.
 */
#include "engine/core/Initializers.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    InitPhase phase;
    std::string name;
    std::function<void()> init;
    int order;
    bool ran = false;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void Initializers::Add(InitPhase phase, std::string name, std::function<void()> init, int order) {
    auto& entries = Entries();
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& e) { return e.phase == phase && e.name == name; });
    if (same != entries.end()) {
        // The replacement keeps the entry's place in the list and its ran flag, so one that has
        // already run is not run again.
        same->init = std::move(init);
        same->order = order;
        return;
    }
    entries.push_back(Entry{phase, std::move(name), std::move(init), order});
}

void Initializers::Run(InitPhase phase) {
    auto& entries = Entries();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].phase != phase || entries[i].ran) continue;
        // Set before the call, so an init that throws is not retried and one that itself calls Run
        // is not entered twice.
        entries[i].ran = true;
        // A copy, because init may call Add, and growing the vector would move the function being
        // executed.
        auto init = entries[i].init;
        try {
            init();
        } catch (const std::exception& e) {
            Log::Exception("Initialiser '" + entries[i].name + "' failed: " + e.what());
        }
    }
}

void Initializers::Clear() { Entries().clear(); }

}  // namespace engine
