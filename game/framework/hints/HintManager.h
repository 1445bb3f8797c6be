// HintManager (stand-in): the two static hooks that popups use to step a tutorial hint
// aside while they are open. Until the hint system exists no hint is ever current or
// queued, so both do nothing; the hint system replaces this file with the real manager.
//
//   popups.OnShow += [] { HintManager::HideCurrentHint(); };
//   popups.OnHide += [] { HintManager::TryShowCurrentHintOrShowEnqueued(); };
#pragma once

class HintManager {
public:
    // Hides the object that shows the current hint, when there is one.
    static void HideCurrentHint() {}
    // Shows the current hint again, else the next queued one.
    static void TryShowCurrentHintOrShowEnqueued() {}
};
