/*
 * Keeps named callbacks per moment and runs them in the order their names were first set.
 */
#include "game/framework/prefabs/SceneHooks.h"

#include <map>
#include <utility>
#include <vector>

namespace SceneHooks {

namespace {

using Named = std::vector<std::pair<std::string, Hook>>;

std::map<std::string, Named>& Moments() {
    static std::map<std::string, Named> moments;
    return moments;
}

}  // namespace

void Set(const std::string& moment, const std::string& name, Hook hook) {
    Named& hooks = Moments()[moment];
    for (auto& [existing, slot] : hooks) {
        if (existing == name) {
            // Replaced in place, so a name set again keeps its turn and is not run twice.
            slot = std::move(hook);
            return;
        }
    }
    hooks.emplace_back(name, std::move(hook));
}

void Run(const std::string& moment, engine::GameObject* at) {
    auto it = Moments().find(moment);
    if (it == Moments().end()) return;
    // A copy: a hook may set hooks of its own.
    const Named hooks = it->second;
    for (const auto& [name, hook] : hooks) {
        // An empty hook is skipped, so setting one silences its name.
        if (hook) hook(at);
    }
}

}  // namespace SceneHooks
