/*
 * Binds the Java objects that the native ad library needs and makes those calls to it that take
 * more than a simple forward. InitNativeBridge comes first: it stores the activity, the context
 * and the library's bridge object, then tells the library which object and method names to send
 * its callbacks to. The other methods check these references before they act, and return a default
 * or do nothing while one they need is missing. The calls themselves go to static methods of the
 * bridge class, so the stored bridge object serves as the sign that binding succeeded.
 */
#include "sdk/adnetworks/brisko/BriskoAndroid.h"

#include "sdk/adnetworks/brisko/BriskoUtils.h"

namespace Wrenfield::Ads {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;
using platform::android::JavaValue;

void BriskoAndroid::InitNativeBridge(const std::string& objectName) {
    // The activity and its context first; what was stored before a failure stays stored.
    {
        // If a call here throws on the first binding, nativeBridge is still empty, so later
        // operations stay without effect even when the activity was already stored.
        AndroidJavaClass player(Utils::ANDROID_PLAYER_CLASS);
        activity = player.GetStatic<AndroidJavaObject>(Utils::ANDROID_CURRENT_ACTIVITY_FIELD);
        context = activity.Call<AndroidJavaObject>("getApplicationContext");
    }
    AndroidJavaClass bridge(Utils::ANDROID_NATIVE_BRIDGE_CLASS);
    // Has to precede the registrations below, because Register returns without a call while this
    // reference is empty.
    nativeBridge = bridge.CallStatic<AndroidJavaObject>("getInstance", activity);
    // The names travel as separate arguments and are told apart by position, so their order must
    // not change. Here clicked comes before closed, while the video groups below put closed and
    // completed before clicked.
    SetStaticEvents(objectName, {Utils::METHOD_NAME_EVENT_INTERSTITIAL_LOADED, Utils::METHOD_NAME_EVENT_INTERSTITIAL_OPENED,
                                 Utils::METHOD_NAME_EVENT_INTERSTITIAL_CLICKED, Utils::METHOD_NAME_EVENT_INTERSTITIAL_CLOSED,
                                 Utils::METHOD_NAME_EVENT_INTERSTITIAL_NO_FILL, Utils::METHOD_NAME_EVENT_INTERSTITIAL_ERROR,
                                 Utils::METHOD_NAME_EVENT_INTERSTITIAL_CACHED});
    SetVideoInterstitialEvents(
        objectName, {Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_LOADED, Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_OPENED,
                     Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLOSED, Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_COMPLETED,
                     Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLICKED, Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_NO_FILL,
                     Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_ERROR, Utils::METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CACHED});
    SetVideoEvents(objectName, {Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_LOADED, Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_OPENED,
                                Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_CLOSED, Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_COMPLETED,
                                Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_CLICKED, Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_NO_FILL,
                                Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_ERROR, Utils::METHOD_NAME_EVENT_REWARDED_VIDEO_CACHED});
    SetPlayableEvents(objectName, {Utils::METHOD_NAME_EVENT_PLAYABLE_LOADED, Utils::METHOD_NAME_EVENT_PLAYABLE_OPENED,
                                   Utils::METHOD_NAME_EVENT_PLAYABLE_CLOSED, Utils::METHOD_NAME_EVENT_PLAYABLE_COMPLETED,
                                   Utils::METHOD_NAME_EVENT_PLAYABLE_CLICKED, Utils::METHOD_NAME_EVENT_PLAYABLE_NO_FILL,
                                   Utils::METHOD_NAME_EVENT_PLAYABLE_ERROR, Utils::METHOD_NAME_EVENT_PLAYABLE_CACHED});
    SetPanelEvents(objectName, {Utils::METHOD_NAME_EVENT_PANEL_LOADED, Utils::METHOD_NAME_EVENT_PANEL_SHOW,
                                Utils::METHOD_NAME_EVENT_PANEL_CLICK, Utils::METHOD_NAME_EVENT_PANEL_NO_FILL,
                                Utils::METHOD_NAME_EVENT_PANEL_ERROR});
    // The last three registrations carry one method name each, so the Java side gets two strings:
    // the object name and the method name.
    SetProductionAppIdRequest(objectName, std::string(Utils::METHOD_NAME_PRODUCTION_APP_ID_REQUEST));
    SetConversionModelUpdated(objectName, std::string(Utils::METHOD_NAME_CONVERSION_MODEL_UPDATE));
    SetLoggedMessageEvent(objectName, std::string(Utils::METHOD_NAME_LOGGED_MESSAGE_EVENT));
}

// Passes the application context, and does nothing while the bridge object or the context is
// unbound, so InitNativeBridge has to run before it.
void BriskoAndroid::Init() { CallNC("init"); }

// Builds the argument list at run time because its length varies by group: the object name comes
// first, then the names in the given order. The five panel names make six arguments, the seven
// interstitial names eight. CallN fits calls whose arguments are fixed in the source.
void BriskoAndroid::Register(const char* method, const std::string& objectName, const std::vector<std::string>& names) {
    if (!nativeBridge || !activity) return;
    std::vector<JavaValue> args;
    args.emplace_back(objectName);
    for (const auto& name : names) args.emplace_back(name);
    platform::android::JavaRuntime::FindClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS)->CallStatic(method, args);
}

std::vector<std::string> BriskoAndroid::GetFilters() {
    if (!nativeBridge) return {};
    // Asks for the raw Java value because the answer is an array. If StringArrayOf yields nothing,
    // the result is an empty list, which a caller cannot tell from an unbound bridge or from no
    // filters set.
    const JavaValue answer = AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<JavaValue>("getFilters");
    return platform::android::StringArrayOf(answer).value_or(std::vector<std::string>{});
}

std::string BriskoAndroid::GetTargetAdCampaign() {
    // An unbound bridge gives an empty string and makes no Java call.
    if (!nativeBridge) return {};
    return AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<std::string>("getTargetAdCampaign");
}

std::optional<ConversionModel> BriskoAndroid::GetConversionModel() {
    // Nothing is returned while unbound; otherwise the library answers in JSON text and the result
    // is whatever FromJson makes of it.
    if (!nativeBridge) return std::nullopt;
    const std::string json =
        AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<std::string>("getConversionModelJson");
    return ConversionModel::FromJson(json);
}

void BriskoAndroid::LoadPanel() {
    // The panel calls need the activity as well as the context, so they cannot go through CallNC,
    // which passes the context alone.
    if (!nativeBridge || !activity || !context) return;
    AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<void>("loadPanel", activity, context);
}

void BriskoAndroid::ShowPanel(bool animated, const AdOffset& offset) {
    if (!nativeBridge || !activity || !context) return;
    // The offset crosses to Java as an object of the library's own class. It is made anew for each
    // call, and both fields must be set before it is passed on.
    auto offsetObject = AndroidJavaObject::New(Utils::JAVA_CLASS_AD_OFFSET);
    offsetObject.Set("x", offset.x);
    offsetObject.Set("y", offset.y);
    AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<void>("showPanel", activity, context, animated, offsetObject);
}

void BriskoAndroid::HidePanel(bool animated) {
    // Takes the same three references as ShowPanel, but no offset.
    if (!nativeBridge || !activity || !context) return;
    AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<void>("hidePanel", activity, context, animated);
}

bool BriskoAndroid::GetIsCappingEnabled() {
    // The default here is true, so that answer alone does not show that the library was asked.
    if (!nativeBridge) return true;
    return AndroidJavaClass(Utils::ANDROID_NATIVE_BRIDGE_CLASS).CallStatic<bool>("getIsCappingEnabled");
}

}  // namespace Wrenfield::Ads
