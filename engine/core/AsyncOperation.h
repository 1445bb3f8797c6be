// AsyncOperation: the progress of a scene load or unload, or of a release of assets,
// advanced by the frame loop.
//
//   auto op = SceneManager::LoadSceneAsync("MainRoom", LoadSceneMode::Additive);
//   op->SetAllowSceneActivation(false);   // Progress() stops at 0.9
//   ...
//   op->SetAllowSceneActivation(true);    // activates on the next frame
//   op->Completed() += [](AsyncOperation&) { ... };
#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Raised once, on the main thread, when the operation is done. Subscribing after
    // that has no effect; check IsDone() first.
    Event<AsyncOperation&>& Completed() { return completed_; }

    // For the engine's own operations.
    void SetProgress(float progress) { progress_ = progress; }
    void Finish() {
        if (done_) return;
        progress_ = 1.0f;
        done_ = true;
        completed_.Invoke(*this);
        completed_.Clear();
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int priority_ = 0;
    Event<AsyncOperation&> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
