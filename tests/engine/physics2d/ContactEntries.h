// ContactEntries: what a test's contact listener heard, one line per callback
// ("TriggerEnter Zone", "CollisionStay Floor"), shared by the 2D and the 3D physics tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace physics_test {

struct ContactEntries {
    std::vector<std::string> entries;

    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry ? 1 : 0;
        return n;
    }
    // Entries with the Stay ones left out: the shape of what happened.
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const auto& e : entries) {
            if (e.substr(0, e.find(' ')).find("Stay") == std::string::npos) out.push_back(e);
        }
        return out;
    }
    template <typename ColliderT>
    void Add(const char* what, const ColliderT& other) {
        entries.push_back(std::string(what) + " " + other.GetGameObject().Name());
    }
};

}  // namespace physics_test
