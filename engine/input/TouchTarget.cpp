/*
 * Keeps a single owner and query for the whole process; Set overwrites the pair, Clear empties it
 * only for the current owner, and At runs the query.
 */
#include "engine/input/TouchTarget.h"

#include <utility>

namespace engine {
namespace {

struct Registered {
    const void* owner = nullptr;
    TouchTarget::Query query;
};

Registered& Current() {
    // Built on first use, so static initialisation order does not matter.
    static Registered current;
    return current;
}

}  // namespace

void TouchTarget::Set(const void* owner, Query query) { Current() = {owner, std::move(query)}; }

void TouchTarget::Clear(const void* owner) {
    if (Current().owner == owner) Current() = {};
}

bool TouchTarget::Available() { return static_cast<bool>(Current().query); }

GameObject* TouchTarget::At(Vector2 screen) { return Available() ? Current().query(screen) : nullptr; }

}  // namespace engine
