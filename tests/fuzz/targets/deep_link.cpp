// Deep links: any text another app sends is routed, refused or logged, and parameter
// values of every supported type are converted or reported, never a crash.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "sdk/core/DeepLinkingManager.h"
#include "sdk/core/SDKDebug.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Wrenfield::DeepLinking;

namespace {

enum class Room { Kitchen = 0, Garden = 1 };

}  // namespace

template <>
struct Wrenfield::DeepLinking::DeepLinkEnum<Room> {
    static std::optional<Room> Parse(std::string_view text) {
        if (text == "Kitchen") return Room::Kitchen;
        if (text == "Garden") return Room::Garden;
        return std::nullopt;
    }
};

namespace {

// Routes with one parameter of each type a route may take.
class Receiver : public engine::Behaviour, public IDeepLinkController {
public:
    std::optional<DLControllerAttribute> ControllerAttribute() const override {
        return DLControllerAttribute{"babies", "deeplink"};
    }
    void DeclareRoutes(RouteTable& routes) override {
        routes.Add({"open"}, this, &Receiver::Open, {"sceneName"});
        routes.Add({"/gift/"}, this, &Receiver::Gift, {"ids", "names", "room", "amount", "double"});
        routes.Add({"numbers"}, this, &Receiver::Numbers, {"big", "f", "d", "rooms"});
    }
    void Open(std::string) {}
    void Gift(std::vector<int>, std::vector<std::string>, Room, int, bool) {}
    void Numbers(long long, float, double, std::vector<Room>) {}
};

DeepLinkingManager& Manager() {
    static DeepLinkingManager* manager = [] {
        fuzzing::QuietSetUp();
        Receiver* receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
        DeepLinkConfigObject config;
        std::vector<DeepLinkData> links = {{true, "babies", "deeplink", "/open/"},
                                           {true, "babies", "deeplink", "gift"},
                                           {true, "babies", "deeplink", "numbers"}};
        config.platform_deep_link_data.push_back({true, "android", std::move(links)});
        return engine::GameObject::Create("DeepLinking")
            ->AddComponent<DeepLinkingManager>(std::move(config), std::vector<IDeepLinkController*>{receiver});
    }();
    return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DeepLinkingManager& manager = Manager();
    manager.HandleDeepLink(std::string(fuzzing::Text(data, size)));
    Wrenfield::SDKDebug::ResetForTests();  // the debug log would grow with every input
    return 0;
}
