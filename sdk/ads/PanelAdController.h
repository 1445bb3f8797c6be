// PanelAdController: shows a panel ad at "start_panel" for as long as its scene lives.
// Until an ad is loaded it asks the layer again every frame.
//
//   auto* panel = root->AddComponent<PanelAdController>();   // autoShow, autoClose
//   panel->animationOnClose = true;
#pragma once

#include "engine/core/Component.h"

namespace Wrenfield {

class PanelAdController : public engine::Behaviour {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_WAITING = 1;
    static constexpr int STATE_SHOWING = 2;

    bool animationOnClose = false;
    bool autoShow = true;
    bool autoClose = true;
    int state = STATE_DISABLED;
    bool printLogs = false;

    void Show();
    void Hide();

    // Engine hooks.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Wrenfield
