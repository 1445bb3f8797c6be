/*
 * Answers the Java bridge's static calls in place of a native ad library. BridgeClass forwards
 * each call to Invoke, which records it and then stores a setting, registers message names, or
 * starts a load or show. Loads and shows answer later through StandInScheduler, and Send looks up
 * which scene object and method to message for that ad kind and role. mutex_ guards the shared
 * state and isn't recursive, so code releases it before calling Send or SendLog, which take it
 * themselves.
 */
#include "platform/ads/tessan/TessanStandIn.h"

#include <array>
#include <memory>

#include "engine/threads/MainThreadQueue.h"
#include "platform/ads/PlaceholderAdScreen.h"
#include "platform/ads/StandInScheduler.h"
#include "platform/android/NativeMessages.h"
#include "platform/android/PlayerActivity.h"

namespace platform::ads {
namespace {

using android::JavaArgs;
using android::JavaObject;
using android::JavaObjectRef;
using android::JavaValue;
using AdKind = TessanStandIn::AdKind;

// The library's offset model: a no-argument constructor and two public int fields.
class AdOffsetObject : public JavaObject {
public:
    JavaValue Call(std::string_view method, JavaArgs) override {
        android::NoSuchMethod(TessanStandIn::AD_OFFSET_CLASS, method);
    }
    void SetField(std::string_view field, JavaValue value) override {
        // Only a 32-bit int is accepted; a value of another type throws before either field
        // changes.
        const auto* number = std::get_if<std::int32_t>(&value);
        if (!number) throw android::JavaException(std::string(field) + ": an int field");
        std::lock_guard lock(mutex_);
        if (field == "x") x_ = *number;
        else if (field == "y") y_ = *number;
        else JavaObject::SetField(field, value);
    }
    // Gives the recorded form of the offset, for example "{x=12, y=-40}" after the class name,
    // reading both fields under one lock so that neither changes halfway.
    std::string Text() const {
        std::lock_guard lock(mutex_);
        return std::string(TessanStandIn::AD_OFFSET_CLASS) + "{x=" + std::to_string(x_) + ", y=" + std::to_string(y_) +
               "}";
    }

private:
    mutable std::mutex mutex_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

class AdOffsetClass : public android::JavaClass {
public:
    JavaValue CallStatic(std::string_view method, JavaArgs) override {
        android::NoSuchMethod(TessanStandIn::AD_OFFSET_CLASS, method);
    }
    JavaObjectRef New(JavaArgs args) override {
        // Only the no-argument constructor exists here; a call with arguments is left to the base
        // class.
        if (!args.empty()) return JavaClass::New(args);
        return std::make_shared<AdOffsetObject>();
    }
};

// An opaque handle for getInstance to return. It has no instance methods, since the library's
// calls are static ones on BridgeClass.
class BridgeObject : public JavaObject {
public:
    JavaValue Call(std::string_view method, JavaArgs) override { android::NoSuchMethod(TessanStandIn::BRIDGE_CLASS, method); }
};

class BridgeClass : public android::JavaClass {
public:
    JavaValue CallStatic(std::string_view method, JavaArgs args) override {
        return TessanStandIn::Instance().Invoke(method, args);
    }
};

// Turns an argument into the text kept in the call record. The activity and the application
// context get fixed words, so a recorded call compares equal whatever object was passed, and an
// offset is written out with its fields. A null reference skips these checks and goes to ValueText
// with the plain values.
std::string ArgText(const JavaValue& value) {
    if (const auto* object = std::get_if<JavaObjectRef>(&value); object && *object) {
        if (*object == android::PlayerActivity::CurrentActivity()) return "activity";
        if (*object == android::PlayerActivity::ApplicationContext()) return "context";
        if (const auto* offset = dynamic_cast<const AdOffsetObject*>(object->get())) return offset->Text();
    }
    return android::ValueText(value);
}

// One row ties an ad kind to the method names that load and show it. Invoke searches the rows by
// name and MethodsOf by kind, so a new kind needs a row here as well as its callback setter in
// Register.
struct AdMethods {
    AdKind kind;
    const char* load;
    const char* show;
    const char* showCached;  // nullptr: none
    const char* label;       // what the placeholder says
};

constexpr std::array<AdMethods, 5> AD_METHODS{{
    {AdKind::Interstitial, "loadInterstitial", "showInterstitial", "showCachedInterstitial", "interstitial"},
    {AdKind::InterstitialVideo, "loadInterstitialVideo", "showInterstitialVideo", "showCachedInterstitialVideo",
     "interstitial video"},
    {AdKind::RewardedVideo, "loadRewardedVideo", "showRewardedVideo", "showCachedRewardedVideo", "rewarded video"},
    {AdKind::Playable, "loadPlayable", "showPlayable", "showCachedPlayable", "playable"},
    {AdKind::Panel, "loadPanel", "showPanel", nullptr, "panel"},
}};

const AdMethods& MethodsOf(AdKind kind) {
    for (const auto& methods : AD_METHODS) {
        if (methods.kind == kind) return methods;
    }
    // Reached only for a kind without a row; each current AdKind has one.
    return AD_METHODS[0];
}

// Settings the library takes and keeps to itself.
bool IsSetting(std::string_view method) {
    // Names must match exactly. Invoke tests this list after its own branches, so a setting that
    // gains real behaviour there no longer depends on its entry here.
    static constexpr std::string_view SETTINGS[] = {
        "setCacheIdleTimeout", "setCacheFailedTimeout", "setCacheHandleTimeout", "setConnectionTimeout", "setVastUrl",
        "setCacheStaticLimit", "setCacheVideoLimit", "setCachePanelLimit", "setCachedAdsQueueLimit",
        "setAutoCacheStaticState", "setAutoCacheVideoState", "setAutoCachePanelState", "setCachedAdsQueueState",
        "interstitialVideoDuration", "setCloseableVideo", "setCampaignCappingState", "setCreativeCappingState",
        "setGameCappingState", "setCampaignInRowCappingState", "setCreativeInRowCappingState",
        "setGameInRowCappingState", "setCampaignMaxLoadsCappingState", "setCreativeMaxLoadsCappingState",
        "setGameMaxLoadsCappingState", "setCampaignsCappedByAdType", "setCreativeCappedByAdType",
        "setGamesCappedByAdType", "setCampaignsInRowLimit", "setCreativeInRowLimit", "setGameInRowLimit",
        "setCappingPerCampaign", "setCappingPerCreative", "setCappingPerGame", "setInstallAppTracking",
        "setInstallTrackingUrl", "setSingularEnabled", "setProductionAppId", "setPlatformName", "print"};
    for (auto setting : SETTINGS) {
        if (setting == method) return true;
    }
    return false;
}

}  // namespace

TessanStandIn& TessanStandIn::Instance() {
    // Never destroyed: the stand-ins' thread may still answer while the process exits.
    static TessanStandIn* standIn = new TessanStandIn();
    return *standIn;
}

void TessanStandIn::Install() {
    android::JavaRuntime::RegisterClass(BRIDGE_CLASS, std::make_shared<BridgeClass>());
    android::JavaRuntime::RegisterClass(AD_OFFSET_CLASS, std::make_shared<AdOffsetClass>());
    android::PlayerActivity::Install();
}

// Brings each scripted value back to its starting state: capping on, debug mode off, the default
// load delay and no init. A test that loads afterwards must call "init" again or its loads answer
// NOT_INITIALIZED.
void TessanStandIn::Reset() {
    std::lock_guard lock(mutex_);
    calls_.Clear();
    registrations_.clear();
    logRegistration_.reset();
    conversionRegistration_.reset();
    loadAnswers_.clear();
    showErrors_.clear();
    ready_.clear();
    cached_.clear();
    filters_.clear();
    targetCampaign_.clear();
    conversionModelJson_.reset();
    gettersNull_ = false;
    initialized_ = false;
    debugMode_ = false;
    cappingEnabled_ = true;
    loadDelay_ = DEFAULT_LOAD_DELAY;
}

void TessanStandIn::SetLoadDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    loadDelay_ = delay;
}

void TessanStandIn::SetLoadAnswer(AdKind kind, Answer answer) {
    std::lock_guard lock(mutex_);
    loadAnswers_[kind] = std::move(answer);
}

void TessanStandIn::SetShowError(AdKind kind, std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    if (message) showErrors_[kind] = *message;
    else showErrors_.erase(kind);
}

void TessanStandIn::SetConversionModelJson(std::optional<std::string> json) {
    // The registration is copied under the lock and the message sent after it is released, so
    // sending never happens with mutex_ held. Clearing the model with nullopt also sends the
    // update.
    std::optional<Registration> update;
    {
        std::lock_guard lock(mutex_);
        conversionModelJson_ = std::move(json);
        update = conversionRegistration_;
    }
    // The library tells the game that it holds a new model; the text is not used.
    if (update && update->methods.count(Role::Loaded)) {
        android::NativeMessages::Send(update->objectName, update->methods[Role::Loaded], "");
    }
}

void TessanStandIn::SetGettersAnswerNull(bool null) {
    std::lock_guard lock(mutex_);
    gettersNull_ = null;
}

// The filters come out sorted and without duplicates, because they are held in a set.
std::vector<std::string> TessanStandIn::Filters() const {
    std::lock_guard lock(mutex_);
    return {filters_.begin(), filters_.end()};
}

// ready_ counts ads, and an entry can remain at zero after a show, so the count is tested as well
// as the key.
bool TessanStandIn::HasAd(AdKind kind) const {
    std::lock_guard lock(mutex_);
    auto it = ready_.find(kind);
    return it != ready_.end() && it->second > 0;
}

bool TessanStandIn::HasCachedAd(AdKind kind) const {
    std::lock_guard lock(mutex_);
    auto it = cached_.find(kind);
    return it != cached_.end() && it->second > 0;
}

void TessanStandIn::Record(std::string_view method, JavaArgs args) {
    Call call{std::string(method), {}};
    for (const JavaValue& arg : args) call.args.push_back(ArgText(arg));
    calls_.Add(std::move(call));
}

JavaValue TessanStandIn::Invoke(std::string_view method, JavaArgs args) {
    // Recording comes first, so a call that then fails on a bad argument or an unknown name still
    // appears in Calls.
    Record(method, args);
    if (method == "getInstance") {
        android::Arg<JavaObjectRef>(args, 0, method);
        // Created once, so every getInstance call returns the same object.
        static JavaObjectRef bridge = std::make_shared<BridgeObject>();
        return bridge;
    }
    if (method == "init") {
        // The argument is checked before the flag is set, so an init that throws here leaves the
        // library uninitialized.
        android::Arg<JavaObjectRef>(args, 0, method);
        std::lock_guard lock(mutex_);
        initialized_ = true;
    } else if (method.starts_with("set") && method.ends_with("Events")) {
        Register(method, args);
    } else if (method == "setProductionAppIdRequest" || method == "setConversionModelUpdate" ||
               method == "setLoggedMessageEvent") {
        // These names end in "Event", "Request" or "Update", not "Events", so the test above
        // misses them and they are listed by name.
        Register(method, args);
    } else if (method == "setDebugMode") {
        std::lock_guard lock(mutex_);
        debugMode_ = android::Arg<bool>(args, 0, method);
    } else if (method == "setIsCappingEnabled") {
        std::lock_guard lock(mutex_);
        cappingEnabled_ = android::Arg<bool>(args, 0, method);
    } else if (method == "getIsCappingEnabled") {
        std::lock_guard lock(mutex_);
        return cappingEnabled_;
    } else if (method == "addFilter" || method == "removeFilter") {
        const std::string filter = android::StringArg(args, 0, method);
        std::lock_guard lock(mutex_);
        if (method == "addFilter") filters_.insert(filter);
        else filters_.erase(filter);
    } else if (method == "getFilters") {
        std::lock_guard lock(mutex_);
        // The null script covers the filters and the target campaign only; the capping flag and
        // the conversion model ignore it.
        if (gettersNull_) return {};
        return std::make_shared<android::JavaStringArray>(std::vector<std::string>(filters_.begin(), filters_.end()));
    } else if (method == "setTargetAdCampaign") {
        const std::string campaign = android::StringArg(args, 0, method);
        std::lock_guard lock(mutex_);
        targetCampaign_ = campaign;
    } else if (method == "getTargetAdCampaign") {
        std::lock_guard lock(mutex_);
        if (gettersNull_) return {};
        return targetCampaign_;
    } else if (method == "getConversionModelJson") {
        std::lock_guard lock(mutex_);
        if (!conversionModelJson_) return {};
        return *conversionModelJson_;
    } else if (IsSetting(method)) {
        // The value itself isn't kept beyond the call record; only its presence is required.
        if (args.empty()) throw android::JavaException(std::string(method) + ": missing argument 0");
    } else {
        for (const auto& ad : AD_METHODS) {
            if (method == ad.load) {
                Load(ad.kind);
                return {};
            }
            // showCached is tested for null before the comparison because the panel has no cached
            // variant, and comparing a string_view with a null pointer is undefined behaviour.
            if (method == ad.show || (ad.showCached && method == ad.showCached)) {
                Show(ad.kind, ad.showCached && method == ad.showCached);
                return {};
            }
        }
        if (method == "hidePanel") return {};
        android::NoSuchMethod(BRIDGE_CLASS, method);
    }
    return {};
}

// Stores the scene object and message names for one callback setter. Argument 0 is the object, and
// argument i + 1 is the method for role i of the chosen list. For "setStaticEvents" argument 1 is
// thus Loaded and argument 7 Cached, eight arguments in all.
void TessanStandIn::Register(std::string_view method, JavaArgs args) {
    static const std::vector<Role> STATIC_ROLES{Role::Loaded, Role::Opened, Role::Clicked, Role::Closed,
                                                Role::NoFill, Role::Error,  Role::Cached};
    // The order is the argument order and differs from the static list: Closed and Completed come
    // before Clicked here. Reordering a list would send messages to the wrong methods.
    static const std::vector<Role> VIDEO_ROLES{Role::Loaded,  Role::Opened, Role::Closed, Role::Completed,
                                               Role::Clicked, Role::NoFill, Role::Error,  Role::Cached};
    static const std::vector<Role> PANEL_ROLES{Role::Loaded, Role::Opened, Role::Clicked, Role::NoFill, Role::Error};
    static const std::vector<Role> ONE_ROLE{Role::Loaded};

    const std::vector<Role>* roles = &ONE_ROLE;
    std::optional<AdKind> kind;
    if (method == "setStaticEvents") kind = AdKind::Interstitial, roles = &STATIC_ROLES;
    else if (method == "setVideoInterstitialEvents") kind = AdKind::InterstitialVideo, roles = &VIDEO_ROLES;
    else if (method == "setVideoEvents") kind = AdKind::RewardedVideo, roles = &VIDEO_ROLES;
    else if (method == "setPlayableEvents") kind = AdKind::Playable, roles = &VIDEO_ROLES;
    else if (method == "setPanelEvents") kind = AdKind::Panel, roles = &PANEL_ROLES;
    else if (method != "setLoggedMessageEvent" && method != "setProductionAppIdRequest" &&
             method != "setConversionModelUpdate") {
        android::NoSuchMethod(BRIDGE_CLASS, method);
    }

    // Built in full before the lock is taken, so an argument that throws leaves the earlier
    // registration untouched.
    Registration registration;
    registration.objectName = android::StringArg(args, 0, method);
    for (std::size_t i = 0; i < roles->size(); ++i) {
        registration.methods[(*roles)[i]] = android::StringArg(args, i + 1, method);
    }
    std::lock_guard lock(mutex_);
    if (kind) registrations_[*kind] = std::move(registration);
    else if (method == "setLoggedMessageEvent") logRegistration_ = std::move(registration);
    else if (method == "setConversionModelUpdate") conversionRegistration_ = std::move(registration);
    // The production app id request is registered and never asked for on this desktop.
}

// Copies the delay, the init flag and the scripted answer when the load is requested, so changing
// a script or calling init afterwards doesn't alter a load already waiting. Without a script the
// answer is Loaded with an empty text.
void TessanStandIn::Load(AdKind kind) {
    std::chrono::milliseconds delay;
    bool initialized;
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        delay = loadDelay_;
        initialized = initialized_;
        if (auto it = loadAnswers_.find(kind); it != loadAnswers_.end()) answer = it->second;
    }
    SendLog(std::string("load ") + MethodsOf(kind).label);
    StandInScheduler::After(delay, [this, kind, initialized, answer] {
        // A load requested before init still waits out the delay, then reports an error and adds
        // no ad.
        if (!initialized) return Send(kind, Role::Error, "NOT_INITIALIZED");
        switch (answer.kind) {
            case Answer::Loaded: {
                // The braces end the lock before Send takes the same mutex. The count also rises
                // before the message goes out, so a game that shows the ad on hearing Loaded finds
                // it there.
                std::lock_guard lock(mutex_);
                ++ready_[kind];
                break;
            }
            case Answer::Cached: {
                std::lock_guard lock(mutex_);
                ++cached_[kind];
                break;
            }
            case Answer::NoFill:
            case Answer::Error: break;
        }
        // Indexed by Answer::Kind, so the order must follow that enum: NoFill is 1 and picks
        // Role::NoFill.
        static constexpr Role ROLES[] = {Role::Loaded, Role::NoFill, Role::Error, Role::Cached};
        Send(kind, ROLES[answer.kind], answer.text);
    });
}

// Uses up one held ad, from the cached or the ready count, and reports Opened. After a single load
// the first show takes the count from 1 to 0 and a second one answers NO_AD_LOADED. A scripted
// error is checked first and leaves the counts alone.
void TessanStandIn::Show(AdKind kind, bool fromCache) {
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        if (auto it = showErrors_.find(kind); it != showErrors_.end()) {
            error = it->second;
        } else {
            int& held = fromCache ? cached_[kind] : ready_[kind];
            if (held > 0) --held;
            else error = "NO_AD_LOADED";
        }
    }
    if (error) {
        // Even with no delay the answer goes through the scheduler, so errors and openings take
        // the same path as load answers.
        StandInScheduler::After(std::chrono::milliseconds(0), [this, kind, error] { Send(kind, Role::Error, *error); });
        return;
    }
    StandInScheduler::After(std::chrono::milliseconds(0), [this, kind] { Send(kind, Role::Opened, ""); });
    if (kind == AdKind::Panel) return;  // a panel sits in a corner of the game: no full-screen ad
    auto put = [this, kind] {
        PlaceholderAdScreen::Show(NETWORK_NAME, MethodsOf(kind).label, [this, kind] { CloseShown(kind); });
    };
    // The placeholder screen is put up on the main thread: at once if the show came from there,
    // otherwise through the queue.
    if (engine::IsMainThread()) put();
    else engine::MainThreadQueue::Post(put);
}

void TessanStandIn::CloseShown(AdKind kind) {
    // Both messages go out from one task, so Completed comes before Closed. A plain interstitial
    // gets only Closed, while interstitial videos, rewarded videos and playables get both. Panels
    // never come here, as Show returns before putting up a screen.
    StandInScheduler::After(std::chrono::milliseconds(0), [this, kind] {
        if (kind != AdKind::Interstitial) Send(kind, Role::Completed, "");
        Send(kind, Role::Closed, "");
    });
}

// Names are looked up at sending time, so an answer uses the latest registration, even one made
// after the load began. A kind or role with no registration is dropped silently. The names are
// copied out so the lock is free before the message is sent.
void TessanStandIn::Send(AdKind kind, Role role, const std::string& text) {
    std::string objectName, method;
    {
        std::lock_guard lock(mutex_);
        auto it = registrations_.find(kind);
        if (it == registrations_.end()) return;
        auto found = it->second.methods.find(role);
        if (found == it->second.methods.end()) return;
        objectName = it->second.objectName;
        method = found->second;
    }
    android::NativeMessages::Send(std::move(objectName), std::move(method), text);
}

// A line goes out only when debug mode is on and a log receiver is registered; the receiver's one
// method is stored under Role::Loaded.
void TessanStandIn::SendLog(const std::string& line) {
    std::optional<Registration> log;
    {
        std::lock_guard lock(mutex_);
        if (!debugMode_) return;
        log = logRegistration_;
    }
    if (log) android::NativeMessages::Send(log->objectName, log->methods[Role::Loaded], line);
}

}  // namespace platform::ads
