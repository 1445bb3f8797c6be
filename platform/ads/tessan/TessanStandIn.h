// TessanStandIn: a desktop stand-in for the maker's native ad library, reached through
// the Java bridge under the class "com.wrenfield.tessan.TessanBridge" (static methods
// only; "getInstance" hands out the bridge object). It records every call, keeps filters,
// the target campaign and the settings it is given, "loads" an ad on the stand-ins'
// background thread after a delay and answers with the callback messages registered
// with it ("setStaticEvents" and the rest), delivered to the named scene object on the
// main thread. A show puts up the placeholder full-screen ad; the tap that closes it sends
// the completed (videos, playables) and closed messages.
//
//   TessanStandIn::Install();                                        // once: the Java classes
//   auto& tessan = TessanStandIn::Instance();
//   tessan.SetLoadAnswer(TessanStandIn::AdKind::Interstitial, {TessanStandIn::Answer::NoFill});
//   tessan.SetShowError(TessanStandIn::AdKind::RewardedVideo, "TIMEOUT_ERROR");
//   tessan.CallsOf("loadInterstitial");     // args as text: "context", "activity", values
//
// An AdOffset argument is recorded as "com.wrenfield.ads.models.AdOffset{x=12, y=-40}".
#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/CallRecorder.h"
#include "platform/android/JavaBridge.h"

namespace platform::ads {

class TessanStandIn {
public:
    static constexpr const char* BRIDGE_CLASS = "com.wrenfield.tessan.TessanBridge";
    static constexpr const char* AD_OFFSET_CLASS = "com.wrenfield.ads.models.AdOffset";
    // The name the placeholder ad shows.
    static constexpr const char* NETWORK_NAME = "Brisko";
    static constexpr std::chrono::milliseconds DEFAULT_LOAD_DELAY{150};

    enum class AdKind { Interstitial, InterstitialVideo, RewardedVideo, Playable, Panel };

    struct Answer {
        enum Kind { Loaded, NoFill, Error, Cached };
        Kind kind = Loaded;
        std::string text;  // the message text (an error's message)
    };

    using Call = android::JavaCall;

    static TessanStandIn& Instance();
    // Registers the bridge and AdOffset classes and the player activity class.
    static void Install();

    // Forgets calls, registrations, held ads, scripts and settings.
    void Reset();
    void SetLoadDelay(std::chrono::milliseconds delay);
    // What every later load of that kind answers (Loaded with an empty text by default).
    void SetLoadAnswer(AdKind kind, Answer answer);
    // A show of that kind answers this error message instead of opening; nullopt: opens.
    void SetShowError(AdKind kind, std::optional<std::string> message);
    // What "getConversionModelJson" answers (null by default).
    void SetConversionModelJson(std::optional<std::string> json);
    // The getters answer null (no filters list, no campaign text).
    void SetGettersAnswerNull(bool null);

    std::vector<Call> Calls() const { return calls_.All(); }
    std::vector<Call> CallsOf(std::string_view method) const { return calls_.Of(method); }
    void ClearCalls() { calls_.Clear(); }
    std::vector<std::string> Filters() const;
    bool HasAd(AdKind kind) const;
    bool HasCachedAd(AdKind kind) const;

    // What the Java bridge routes here.
    android::JavaValue Invoke(std::string_view method, android::JavaArgs args);

private:
    enum class Role { Loaded, Opened, Clicked, Closed, NoFill, Error, Cached, Completed };
    struct Registration {
        std::string objectName;
        std::map<Role, std::string> methods;
    };

    TessanStandIn() = default;
    void Record(std::string_view method, android::JavaArgs args);
    void Register(std::string_view method, android::JavaArgs args);
    void Load(AdKind kind);
    void Show(AdKind kind, bool fromCache);
    // Sends the message of that role now from the calling thread, if one is registered.
    void Send(AdKind kind, Role role, const std::string& text);
    void SendLog(const std::string& line);
    void CloseShown(AdKind kind);

    mutable std::mutex mutex_;
    android::CallRecorder<Call> calls_;
    std::map<AdKind, Registration> registrations_;
    std::optional<Registration> logRegistration_;
    std::optional<Registration> conversionRegistration_;
    std::map<AdKind, Answer> loadAnswers_;
    std::map<AdKind, std::string> showErrors_;
    std::map<AdKind, int> ready_;
    std::map<AdKind, int> cached_;
    std::set<std::string> filters_;
    std::string targetCampaign_;
    std::optional<std::string> conversionModelJson_;
    bool gettersNull_ = false;
    bool initialized_ = false;
    bool debugMode_ = false;
    bool cappingEnabled_ = true;
    std::chrono::milliseconds loadDelay_ = DEFAULT_LOAD_DELAY;
};

}  // namespace platform::ads
