/*
 * Carries callbacks from the native library to the subscribers of the static events, and keeps
 * operations asked for too early until Init has run. A callback arrives either as a text message
 * through ReceiveNativeMessage or through a delegate handed over by SetEventCallbacks; both ways
 * end in EventOf and Raise. The bridge, the initialised flag and the waiting queue are static, so
 * they are shared by the whole run and do not depend on one scene object. Awake has to make an
 * object current before InitNativeBridge can succeed.
 */
#include "sdk/adnetworks/brisko/Brisko.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "sdk/adnetworks/brisko/BriskoAndroid.h"
#include "sdk/ads/AdServices.h"

namespace Wrenfield::Ads {

using EventId = BriskoEvent::EventId;

// Static, so operations such as AddFilter can reach the bridge without a component in the scene.
std::unique_ptr<INativeBridge> Brisko::brisko = std::make_unique<BriskoAndroid>();

// --- the subscriber lists ---

template <typename Change>
void BriskoEventHandlers::Swap(Change&& change) {
    // Copy, change, then publish if nobody else published meanwhile. A failed exchange loads the
    // newest list into seen, so the next round starts from it: two threads adding 2 and 3 to [1]
    // end with both, since the loser copies [1, 2] and adds 3. The change may therefore run
    // several times and must be repeatable.
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
        auto next = std::make_shared<List>(*seen);
        change(*next);
        if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

BriskoEventHandlers::Subscription BriskoEventHandlers::Subscribe(Handler handler) {
    // One counter serves the subscriber lists of all events, so an id passed to the wrong event's
    // Unsubscribe matches nothing there.
    static std::atomic<Subscription> nextId{1};
    const Subscription id = nextId++;
    // The handler is copied, not moved, because Swap may call this again after a lost exchange.
    Swap([&](List& list) { list.emplace_back(id, handler); });
    return id;
}

// An unknown id changes nothing. A raise already under way on the older list still calls the
// removed handler.
void BriskoEventHandlers::Unsubscribe(Subscription subscription) {
    Swap([&](List& list) { std::erase_if(list, [&](const auto& entry) { return entry.first == subscription; }); });
}

bool BriskoEventHandlers::HasSubscribers() const { return !list_.load()->empty(); }

void BriskoEventHandlers::Raise(const BriskoEvent& event) const {
    // Holding this pointer keeps the list alive during the walk, so a handler may subscribe or
    // unsubscribe, even itself; the change counts from the next raise.
    const std::shared_ptr<const List> list = list_.load();
    for (const auto& entry : *list) entry.second(event);
}

void BriskoEventHandlers::Clear() {
    Swap([](List& list) { list.clear(); });
}

// --- events by id and by callback method ---

BriskoEventHandlers* Brisko::EventOf(EventId id) {
    // The macro writes one case per event. The production id request is named by hand because it
    // has no event, and without a default label a compiler can warn about an id left out.
    switch (id) {
#define BRISKO_EVENT_CASE(Id, Name) \
    case EventId::Id: return &Name;
        BRISKO_EVENTS(BRISKO_EVENT_CASE)
#undef BRISKO_EVENT_CASE
        case EventId::PODUCTION_APP_ID_REQUEST: break;
    }
    return nullptr;
}

std::optional<EventId> Brisko::EventIdOfMethod(std::string_view method) {
// The literals are joined at compile time, so the event OnInterstitialLoaded answers to exactly
// "OnInterstitialLoadedCallback", case included.
#define BRISKO_EVENT_METHOD(Id, Name) \
    if (method == #Name "Callback") return EventId::Id;
    BRISKO_EVENTS(BRISKO_EVENT_METHOD)
#undef BRISKO_EVENT_METHOD
    return std::nullopt;
}

bool Brisko::ReceiveNativeMessage(std::string_view method, const std::string& text) {
    const auto id = EventIdOfMethod(method);
    if (!id) return false;  // "RequestProductionAppId" and other names: no such method
    // Needs no null check: the id came from the same BRISKO_EVENTS list that EventOf is built
    // from.
    BriskoEventHandlers* event = EventOf(*id);
    if (!event->HasSubscribers()) return true;  // dropped: no BriskoEvent is made
    event->Raise(BriskoEvent{*id, text});
    return true;
}

// --- lifecycle ---

void Brisko::Awake() {
    // The first object to wake stays current. A later one on another game object is destroyed
    // whole, but a second component on the same game object is left alone, since destroying that
    // object would take the current client with it.
    if (!current) {
        current = this;
        engine::Object::DontDestroyOnLoad(&GetGameObject());
    } else if (&current->GetGameObject() != &GetGameObject()) {
        engine::Object::Destroy(&GetGameObject());
    }
}

void Brisko::OnDestroy() {
    // A duplicate going away must not clear the reference to the real client.
    if (current.Get() == this) current.Reset();
}

void Brisko::InitNativeBridge() {
    if (!brisko) return;
    if (!current) throw std::runtime_error("Brisko: no Brisko object in the scene to receive the native callbacks");
    // The name is read at this moment and becomes the address the native library sends its
    // messages to.
    brisko->InitNativeBridge(current->GetGameObject().Name());
    SetEventCallbacks();
}

void Brisko::SetEventCallbacks() {
    if (!brisko) return;
    // Makes one delegate per id, each with its own copy of the id. The bridge receives a plain
    // list without ids, so the order inside each group carries the meaning; it matches the order
    // of the method names in BriskoAndroid::InitNativeBridge.
    auto callbacks = [](std::initializer_list<EventId> ids) {
        std::vector<EventCallbackDelegate> list;
        for (EventId id : ids) {
            list.push_back([id](const std::string& message) {
                BriskoEventHandlers* event = EventOf(id);
                if (event && event->HasSubscribers()) event->Raise(BriskoEvent{id, message});
            });
        }
        return list;
    };
    brisko->SetInterstitialEventCallbacks(callbacks({EventId::INTERSTITIAL_LOADED, EventId::INTERSTITIAL_OPENED,
                                                     EventId::INTERSTITIAL_CLICKED, EventId::INTERSTITIAL_CLOSED,
                                                     EventId::INTERSTITIAL_NOFILL, EventId::INTERSTITIAL_ERROR,
                                                     EventId::INTERSTITIAL_CACHED}));
    brisko->SetInterstitialVideoEventCallbacks(callbacks(
        {EventId::INTERSTITIAL_VIDEO_LOADED, EventId::INTERSTITIAL_VIDEO_OPENED, EventId::INTERSTITIAL_VIDEO_CLOSED,
         EventId::INTERSTITIAL_VIDEO_COMPLETED, EventId::INTERSTITIAL_VIDEO_CLICKED, EventId::INTERSTITIAL_VIDEO_NOFILL,
         EventId::INTERSTITIAL_VIDEO_ERROR, EventId::INTERSTITIAL_VIDEO_CACHED}));
    brisko->SetRewardedVideoEventCallbacks(callbacks(
        {EventId::REWARDED_VIDEO_LOADED, EventId::REWARDED_VIDEO_OPENED, EventId::REWARDED_VIDEO_CLOSED,
         EventId::REWARDED_VIDEO_COMPLETED, EventId::REWARDED_VIDEO_CLICKED, EventId::REWARDED_VIDEO_NOFILL,
         EventId::REWARDED_VIDEO_ERROR, EventId::REWARDED_VIDEO_CACHED}));
    brisko->SetPlayableEventCallbacks(callbacks({EventId::PLAYABLE_LOADED, EventId::PLAYABLE_OPENED,
                                                 EventId::PLAYABLE_CLOSED, EventId::PLAYABLE_COMPLETED,
                                                 EventId::PLAYABLE_CLICKED, EventId::PLAYABLE_NOFILL,
                                                 EventId::PLAYABLE_ERROR, EventId::PLAYABLE_CACHED}));
    brisko->SetPanelEventCallbacks(callbacks({EventId::PANEL_LOADED, EventId::PANEL_SHOW, EventId::PANEL_CLICK,
                                              EventId::PANEL_NOFILL, EventId::PANEL_ERROR}));
    // This setter takes a single delegate, so a list of one is made and its front taken.
    brisko->SetConversionModelUpdated(callbacks({EventId::CONVERSION_MODEL_UPDATE}).front());
    brisko->SetMessageLoggedEventCallback(callbacks({EventId::LOGGED_MESSAGE}).front());
}

void Brisko::Init() {
    // A second call does nothing. If the bridge throws, the flag stays false and the queue stays
    // whole, so Init can be called again.
    if (initialized || !brisko) return;
    brisko->Init();
    initialized = true;
    // The operations that waited, in the order they were asked for; ones they start run at once.
    auto released = std::exchange(waiting, {});
    // Walks a local list, as the queue was emptied by the exchange and the flag is already set; an
    // operation that asks for another cannot alter the list being walked.
    for (auto& operation : released) operation();
}

void Brisko::ShowPanel(bool animated) {
    // The flag is set only after Init has found a bridge, so it also guards the pointer. The
    // offset is read anew on each call.
    if (initialized) brisko->ShowPanel(animated, AdServices::GetPanelAdOffset());
}

// --- waiting operations ---

void Brisko::WhenInitialized(std::function<void()> operation) {
    if (initialized) operation();
    else waiting.push_back(std::move(operation));
}

void Brisko::AddFilter(const std::string& filter) {
    if (!brisko) return;
    // The text is captured by copy because the operation may run long after the caller's string is
    // gone.
    WhenInitialized([filter] { brisko->AddFilter(filter); });
}

void Brisko::RemoveFilter(const std::string& filter) {
    if (!brisko) return;
    WhenInitialized([filter] { brisko->RemoveFilter(filter); });
}

void Brisko::GetFilters(std::function<void(std::vector<std::string>)> done) {
    // Without a bridge the callback is still called, at once and with an empty list, so the caller
    // is not left waiting.
    if (!brisko) return done({});
    WhenInitialized([done = std::move(done)] { done(brisko->GetFilters()); });
}

void Brisko::SetTargetAdCampaign(const std::string& campaignId) {
    if (!brisko) return;
    WhenInitialized([campaignId] { brisko->SetTargetAdCampaign(campaignId); });
}

void Brisko::GetTargetAdCampaign(std::function<void(std::string)> done) {
    if (!brisko) return done({});
    WhenInitialized([done = std::move(done)] { done(brisko->GetTargetAdCampaign()); });
}

// Waiting operations are dropped without running, so their callbacks are not called. The current
// scene object stays, but the fresh bridge is unbound until InitNativeBridge is called again.
void Brisko::ResetForTests() {
    brisko = std::make_unique<BriskoAndroid>();
    initialized = false;
    waiting.clear();
#define BRISKO_CLEAR_EVENT(Id, Name) Name.Clear();
    BRISKO_EVENTS(BRISKO_CLEAR_EVENT)
#undef BRISKO_CLEAR_EVENT
}

}  // namespace Wrenfield::Ads
