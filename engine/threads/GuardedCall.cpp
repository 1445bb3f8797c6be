/*
 * Calls a task on the current thread and turns whatever it throws into a log entry and a false
 * result for the caller.
 */
#include "engine/threads/GuardedCall.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool RunGuarded(const std::function<void()>& task, std::string_view context) {
    try {
        task();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(std::string(context) + " failed: " + e.what());
    } catch (...) {
        Log::Exception(std::string(context) + " failed with an unknown exception");
    }
    return false;
}

}  // namespace engine
