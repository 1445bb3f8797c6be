/*
 * Takes incoming deep links to controller methods and supplies the non-template helpers that
 * parameter conversion uses. Awake builds the list of enabled links and a table of routes keyed by
 * scheme and authority. HandleDeepLink then takes a URL through parsing, the enabled check, the
 * controller lookup, the path match, the liveness check and query parsing before it calls the
 * method; a link that fails a step is logged and dropped. Both tables have to be filled before a
 * link is handled, so Awake subscribes last.
 */
#include "sdk/core/DeepLinkingManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Invariant.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/UriExtensions.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::DeepLinking {
namespace {

// Set in Awake and cleared by the same manager's OnDestroy, so instance() returns null outside
// that span.
DeepLinkingManager* liveManager = nullptr;

void Log(const std::string& message) { SDKDebug::Log(SDKDebug::ServiceName::DeepLinking, message); }

}  // namespace

namespace detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The class's own name, as a log reader knows it, without namespaces.
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// The exception ends in detail::Parameter, which reports it and substitutes the type's default, so
// the route method is still called.
void ConversionFailure(std::string_view text, std::string_view type) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid value for " + std::string(type) + ".");
}

// Blank text gives nothing, which ConvertScalar treats as a conversion failure. For " True " the
// first non-blank is at 1 and the last at 4, so four characters are taken and lower-cased to
// "true".
std::optional<bool> ParseBool(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    const std::string word =
        engine::text::ToLowerInvariant(text.substr(first, text.find_last_not_of(" \t") - first + 1));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

void ReportConversionFailure(std::string_view parameter, std::string_view type, std::string_view message) {
    Log("[DeepLinking] Error! Provided parameter " + engine::LogExcerpt(parameter) + " cannot be converted to " +
        std::string(type) + ". \nFull message: " + engine::LogExcerpt(message));
}

}  // namespace detail

// The result is a lookup key compared exactly. A link that names a port, such as deeplink:8080,
// therefore does not find a controller declared for plain deeplink.
DLControllerAttribute DLControllerAttribute::FromLink(const engine::Url& link) {
    return {link.Scheme(), LinkAuthority(link)};
}

DeepLinkingManager::DeepLinkingManager(std::optional<DeepLinkConfigObject> config,
                                       std::vector<IDeepLinkController*> controllerList)
    : deep_link_config(std::move(config)), controllers(std::move(controllerList)) {}

DeepLinkingManager* DeepLinkingManager::instance() { return liveManager; }

void DeepLinkingManager::Awake() {
    // A second manager returns before it registers or subscribes, so a link is not handled twice.
    if (liveManager != nullptr && liveManager != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    liveManager = this;
    SDKDebug::InitDebugService(SDKDebug::ServiceName::DeepLinking);

    // Without a configuration the list stays empty and HandleDeepLink refuses every link.
    if (deep_link_config) {
        for (const auto& platform : deep_link_config->platform_deep_link_data) {
            if (!platform.enabled || platform.platform != CURRENT_PLATFORM) continue;
            for (const auto& link : platform.deep_links) {
                if (!link.enabled) continue;
                // Several entries may name this platform and repeat a link; it is kept once. Both
                // sides have enabled set here, so only scheme, authority and route can differ.
                if (std::find(enabledDeepLinks_.begin(), enabledDeepLinks_.end(), link) == enabledDeepLinks_.end()) {
                    enabledDeepLinks_.push_back(link);
                }
            }
        }
    }
    // Routes must exist before the launch link is handled below. The static type here is the
    // interface, but typeid on the object still yields the concrete class name for the log.
    for (IDeepLinkController* controller : controllers) RegisterController(controller);

    // Kept across loads before the launch link is acted on: the link may load a scene.
    GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());

    linkSubscription_ = engine::Application::deepLinkActivated.Subscribe(
        this, [this](const std::string& url) { HandleDeepLink(url); });
    // The link that started the app is read here rather than awaited from the event; an empty text
    // means there was none.
    if (const std::string launch = engine::Application::AbsoluteURL(); !launch.empty()) HandleDeepLink(launch);
}

void DeepLinkingManager::OnDestroy() {
    // A duplicate that Awake turned away never subscribed, and it must not clear the live
    // manager's pointer.
    if (liveManager != this) return;
    engine::Application::deepLinkActivated.Unsubscribe(linkSubscription_);
    liveManager = nullptr;
}

void DeepLinkingManager::Register(IDeepLinkController* controller, const std::string& typeName) {
    if (controller == nullptr) {
        Log("[DeepLinking] Error! Cannot register a null controller");
        return;
    }
    // The object's address identifies it, so registering the same controller twice does not add
    // its routes twice.
    if (!deep_link_controller_instances.insert(controller).second) {
        Log("[DeepLinking] Warning! Deep link controller of type '" + typeName + "' already registered");
        return;
    }
    const auto attribute = controller->ControllerAttribute();
    if (!attribute) {
        Log("[DeepLinking] Error! Cannot register controller. Class '" + typeName + "' is missing DLControllerAttribute");
        return;
    }
    // A controller that is a scene object may be destroyed later; its routes then must
    // not call into it.
    std::function<bool()> alive = [] { return true; };
    if (auto* object = dynamic_cast<engine::Object*>(controller)) {
        alive = [ref = engine::Ref<engine::Object>(object)] { return static_cast<bool>(ref); };
    }
    RouteTable table(std::move(alive));
    controller->DeclareRoutes(table);
    // Controllers may share a scheme and authority. Their routes are appended, so for equal paths
    // the one registered first is found first.
    auto& routes = controller_routes[*attribute];
    for (auto& route : table.Routes()) routes.push_back(std::move(route));
}

void DeepLinkingManager::HandleDeepLink(const std::string& url) {
    std::string error;
    const auto link = engine::Url::Parse(url, &error);
    if (!link) {
        // A link is outside text of any length: the log gets a readable part of it.
        Log("[DeepLinking] Error! Cannot read the deep link: " + engine::LogExcerpt(error));
        Logging::WrenLogger::LogWarning("Deep link refused: cannot read '" + engine::LogExcerpt(url) +
                                        "': " + engine::LogExcerpt(error));
        return;
    }
    // One line for every link that arrives, so a developer sees it reached the game.
    const std::string arrived = "Deep link arrived: scheme '" + engine::LogExcerpt(link->Scheme()) + "', host '" +
                                engine::LogExcerpt(link->Host()) + "'";
    auto refuse = [&](const std::string& why) { Logging::WrenLogger::LogWarning(arrived + "; refused: " + why); };
    // Checked before the controller lookup: a registered route alone is not enough, the
    // configuration must also enable the link.
    const bool enabled = std::any_of(enabledDeepLinks_.begin(), enabledDeepLinks_.end(),
                                     [&](const DeepLinkData& data) { return data.Matches(*link); });
    if (!enabled) return refuse("not one of the app's enabled deep links");
    const auto entry = controller_routes.find(DLControllerAttribute::FromLink(*link));
    if (entry == controller_routes.end()) return refuse("no controller handles this host");
    const std::string path = TrimSlashes(link->Path());
    for (const RouteMethodInstance& route : entry->second) {
        // Slashes are trimmed on both sides, so a route declared as "/open/" matches the path
        // "open". The first match decides, and later routes with the same path are not tried.
        if (TrimSlashes(route.route_attribute.route) != path) continue;
        if (!route.alive()) {
            Log("[DeepLinking] Error! The controller of route '" + route.route_attribute.route + "' no longer exists");
            return refuse("the controller of route '" + route.route_attribute.route + "' no longer exists");
        }
        // Parsed only once a live route is found. An unreadable query refuses the link, whereas a
        // single value that does not convert merely becomes its default.
        QueryMap query;
        try {
            query = UriExtensions::ParseQueryString(*link);
        } catch (const std::exception& failure) {
            Log("[DeepLinking] Error! Cannot read the deep link: " + engine::LogExcerpt(failure.what()));
            return refuse("its query cannot be read: " + engine::LogExcerpt(failure.what()));
        }
        Logging::WrenLogger::Log(arrived + ", route '" + engine::LogExcerpt(path) + "'");
        route.method(query);
        return;
    }
    refuse("no route '" + engine::LogExcerpt(path) + "'");
}

}  // namespace Wrenfield::DeepLinking
