// RunGuarded(task, "worker task"): runs a queued action so that a throw is logged as an
// exception instead of ending the thread that drains the queue.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Returns false when the task threw.
bool RunGuarded(const std::function<void()>& task, std::string_view context);

}  // namespace engine
