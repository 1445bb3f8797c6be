// DeepLinkingManager: routes deep links (scheme://authority/route?name=value&...) that
// start the app or arrive while it runs to the route methods of registered controllers.
// A link is acted on only when the configuration asset enables it for this platform.
//
//   auto* manager = object->AddComponent<DeepLinkingManager>(DeepLinkConfigObject::LoadAsset(),
//                                                             std::vector<IDeepLinkController*>{opener});
//   DeepLinkingManager::instance()->RegisterController(otherController);
//
// One live manager, kept across scene loads; a second one destroys its object. Every log
// line goes to the DeepLinking service of SDKDebug.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Event.h"
#include "sdk/core/DeepLinkConfigObject.h"
#include "sdk/core/DeepLinkRoutes.h"

namespace Wrenfield::DeepLinking {

class DeepLinkingManager : public engine::Behaviour {
public:
    static constexpr const char* CURRENT_PLATFORM = "android";

    DeepLinkingManager(std::optional<DeepLinkConfigObject> config = std::nullopt,
                       std::vector<IDeepLinkController*> controllers = {});

    static DeepLinkingManager* instance();

    void Awake() override;
    void OnDestroy() override;

    template <typename T>
    void RegisterController(T* controller) {
        static_assert(std::is_base_of_v<IDeepLinkController, T>, "a deep-link controller implements IDeepLinkController");
        Register(controller, detail::TypeName(controller ? typeid(*controller) : typeid(T)));
    }

    // Acts on one link (the text of a URL).
    void HandleDeepLink(const std::string& url);

    const std::vector<DeepLinkData>& enabled_deep_links() const { return enabledDeepLinks_; }

private:
    void Register(IDeepLinkController* controller, const std::string& typeName);

    std::optional<DeepLinkConfigObject> deep_link_config;
    std::vector<IDeepLinkController*> controllers;
    std::vector<DeepLinkData> enabledDeepLinks_;
    std::set<const void*> deep_link_controller_instances;
    std::unordered_map<DLControllerAttribute, std::vector<RouteMethodInstance>, DLControllerAttributeHash>
        controller_routes;
    engine::SubscriptionId linkSubscription_{};
};

}  // namespace Wrenfield::DeepLinking
