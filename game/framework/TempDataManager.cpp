/*
 * Creates the single instance on first use; a reset destroys it, so references taken from
 * instance() must not be kept across one.
 */
#include "game/framework/TempDataManager.h"

namespace {

std::unique_ptr<TempDataManager>& Slot() {
    static std::unique_ptr<TempDataManager> slot;
    return slot;
}

}  // namespace

TempDataManager& TempDataManager::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<TempDataManager>(ConstructionKey{});
    return *slot;
}

void TempDataManager::ResetForTests() { Slot().reset(); }
