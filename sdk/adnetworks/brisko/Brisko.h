// Brisko: the app's client of the maker's own ad network. One scene component for the
// whole run (on the SDK root "Wrenfield", whose name the native library addresses); it
// owns the bridge to the native library, passes settings and ad requests through, holds
// ad requests back until Init, and turns each callback message into a BriskoEvent on one
// of 38 static events. It decides nothing about ads.
//
//   Brisko* client = Brisko::instance();
//   client->InitNativeBridge();      // throws when no Brisko object exists
//   client->Init();
//   client->LoadInterstitial();      // nothing before Init
//   auto id = Brisko::OnInterstitialLoaded.Subscribe([](const BriskoEvent& e) { ... });
//   Brisko::GetFilters([](std::vector<std::string> filters) { ... });   // waits for Init
//
// Main thread, except subscribing and unsubscribing, which are safe from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/android/NativeMessages.h"
#include "sdk/adnetworks/brisko/BriskoEvent.h"
#include "sdk/adnetworks/brisko/INativeBridge.h"

namespace Wrenfield::Ads {

// One event's subscribers. The list is swapped whole with a compare-and-swap, so
// subscribing races with nothing; a raise walks the list as it was when it began.
class BriskoEventHandlers {
public:
    using Handler = std::function<void(const BriskoEvent&)>;
    using Subscription = int;

    Subscription Subscribe(Handler handler);
    void Unsubscribe(Subscription subscription);
    bool HasSubscribers() const;
    void Raise(const BriskoEvent& event) const;
    void Clear();

private:
    using List = std::vector<std::pair<Subscription, Handler>>;
    template <typename Change>
    void Swap(Change&& change);

    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
};

class Brisko final : public engine::Behaviour, public platform::android::INativeMessageReceiver {
public:
    static Brisko* instance() { return current.Get(); }

#define BRISKO_DECLARE_EVENT(Id, Name) static inline BriskoEventHandlers Name;
    BRISKO_EVENTS(BRISKO_DECLARE_EVENT)
#undef BRISKO_DECLARE_EVENT
    // The event of an id; nullptr for the id no callback carries.
    static BriskoEventHandlers* EventOf(BriskoEvent::EventId id);
    // The callback method that raises an event: its name with "Callback" appended.
    static std::optional<BriskoEvent::EventId> EventIdOfMethod(std::string_view method);

    static bool is_initialized() { return initialized; }
    static INativeBridge& bridge() { return *brisko; }

    // Start-up, in the adapter's order.
    void InitNativeBridge();
    void SetEventCallbacks();
    void Init();
    void InitSharedData(const std::string&) {}
    void TrackInstall() {}

    // Settings: straight to the bridge, initialised or not.
#define BRISKO_CLIENT_BOOL(Operation, method) \
    void Operation(bool value) { brisko->Operation(value); }
#define BRISKO_CLIENT_INT(Operation, method) \
    void Operation(int value) { brisko->Operation(value); }
#define BRISKO_CLIENT_TEXT(Operation, method) \
    void Operation(const std::string& value) { brisko->Operation(value); }
    BRISKO_BOOL_SETTINGS(BRISKO_CLIENT_BOOL)
    BRISKO_INT_SETTINGS(BRISKO_CLIENT_INT)
    BRISKO_TEXT_SETTINGS(BRISKO_CLIENT_TEXT)
#undef BRISKO_CLIENT_BOOL
#undef BRISKO_CLIENT_INT
#undef BRISKO_CLIENT_TEXT
    void Print(const std::string& tag, const std::string& message) { brisko->Print(tag, message); }

    // Ad requests: only once initialised.
#define BRISKO_CLIENT_REQUEST(Operation, method) \
    void Operation() {                           \
        if (initialized) brisko->Operation();    \
    }
    BRISKO_CONTEXT_REQUESTS(BRISKO_CLIENT_REQUEST)
#undef BRISKO_CLIENT_REQUEST
    void LoadPanel() {
        if (initialized) brisko->LoadPanel();
    }
    // With the ad-service layer's panel offset.
    void ShowPanel(bool animated);
    void HidePanel(bool animated) {
        if (initialized) brisko->HidePanel(animated);
    }

    std::optional<ConversionModel> GetConversionModel() { return brisko->GetConversionModel(); }

    // Waiting operations: run now once initialised, otherwise when Init runs, in the
    // order they were asked for; results come to the callback on the main thread.
    static void AddFilter(const std::string& filter);
    static void RemoveFilter(const std::string& filter);
    static void GetFilters(std::function<void(std::vector<std::string>)> done);
    static void SetTargetAdCampaign(const std::string& campaignId);
    static void GetTargetAdCampaign(std::function<void(std::string)> done);

    // A callback message from the native library (main thread).
    bool ReceiveNativeMessage(std::string_view method, const std::string& text) override;

    void Awake() override;
    void OnDestroy() override;

    // Tests: a fresh bridge, no subscribers, not initialised, nothing waiting.
    static void ResetForTests();

private:
    static void WhenInitialized(std::function<void()> operation);

    static inline engine::Ref<Brisko> current;
    static std::unique_ptr<INativeBridge> brisko;
    static inline bool initialized = false;
    static inline std::vector<std::function<void()>> waiting;
};

}  // namespace Wrenfield::Ads
