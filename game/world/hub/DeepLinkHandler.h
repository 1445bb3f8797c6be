// DeepLinkHandler: opens a scene by name for links such as
// babies://deeplink/open?sceneName=MainRoom (when the deep-link configuration enables
// them). The scene is loaded directly, replacing the open scenes, not through the
// transition. Made with the SDK root, handed to the deep-link router when the router is
// made (so a launch link finds it), and kept across scene loads.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/core/DeepLinkRoutes.h"

class DeepLinkHandler : public engine::Behaviour, public Wrenfield::DeepLinking::IDeepLinkController {
public:
    // Loaded when a link names no scene.
    static constexpr const char* DEFAULT_SCENE = "Wrenfield_Loading_Screen";

    std::optional<Wrenfield::DeepLinking::DLControllerAttribute> ControllerAttribute() const override {
        return Wrenfield::DeepLinking::DLControllerAttribute{"babies", "deeplink"};
    }
    void DeclareRoutes(Wrenfield::DeepLinking::RouteTable& routes) override {
        routes.Add({"open"}, this, &DeepLinkHandler::OpenScene, {"sceneName"});
    }

    void Awake() override;
    // A link is outside input: the loading scene (which works only inside a transition)
    // and names that are no scene of the game are refused with a logged error.
    void OpenScene(std::string sceneName);
};
