// Utils: the names of the Brisko native protocol: the scene object that receives the
// library's callback messages, the message names, the library's bridge class and the
// engine's player class that holds the current activity.
#pragma once

#include "platform/android/PlayerActivity.h"

namespace Wrenfield::Ads {

// These names are plain text that the C++ compiler cannot check against the Java side, so a
// spelling mistake shows only at run time. Inside Wrenfield::Ads this struct hides the namespace
// Wrenfield::Utils, so code that includes this header has to write ::Wrenfield::Utils to reach the
// namespace, as BriskoWrapper.cpp does.
struct Utils {
    static constexpr const char* BRISKO_OBJECT_NAME = "Wrenfield";
    // Written with dots, the form Java's Class.forName takes; JNI's FindClass expects slashes
    // instead.
    static constexpr const char* ANDROID_NATIVE_BRIDGE_CLASS = "com.wrenfield.tessan.TessanBridge";
    // This and the field name below are taken from PlayerActivity, so the engine's names are kept
    // in one place and a change there carries over.
    static constexpr const char* ANDROID_PLAYER_CLASS = platform::android::PlayerActivity::CLASS_NAME;
    static constexpr const char* ANDROID_CURRENT_ACTIVITY_FIELD = platform::android::PlayerActivity::CURRENT_ACTIVITY_FIELD;
    // Lies in a different Java package from the bridge class, so its name cannot be built from
    // that one.
    static constexpr const char* JAVA_CLASS_AD_OFFSET = "com.wrenfield.ads.models.AdOffset";

    // The callback names follow one rule: the event name from BRISKO_EVENTS with "Callback"
    // appended. OnInterstitialLoaded gives "OnInterstitialLoadedCallback". If an event name
    // changes in that list, the text here has to change with it.
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_LOADED = "OnInterstitialLoadedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_OPENED = "OnInterstitialOpenedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_CLICKED = "OnInterstitialClickedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_CLOSED = "OnInterstitialClosedCallback";
    // The constants spell NO_FILL with an underscore, while the EventId values have NOFILL; code
    // that pastes an EventId name into a constant name would not find this one.
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_NO_FILL = "OnInterstitialNoFillCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_ERROR = "OnInterstitialErrorCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_CACHED = "OnInterstitialCachedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_LOADED = "OnInterstitialVideoLoadedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_OPENED = "OnInterstitialVideoOpenedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLOSED = "OnInterstitialVideoClosedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_COMPLETED = "OnInterstitialVideoCompletedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CLICKED = "OnInterstitialVideoClickedCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_NO_FILL = "OnInterstitialVideoNoFillCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_ERROR = "OnInterstitialVideoErrorCallback";
    static constexpr const char* METHOD_NAME_EVENT_INTERSTITIAL_VIDEO_CACHED = "OnInterstitialVideoCachedCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_LOADED = "OnRewardedVideoLoadedCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_OPENED = "OnRewardedVideoOpenedCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_CLOSED = "OnRewardedVideoClosedCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_COMPLETED = "OnRewardedVideoCompletedCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_CLICKED = "OnRewardedVideoClickedCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_NO_FILL = "OnRewardedVideoNoFillCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_ERROR = "OnRewardedVideoErrorCallback";
    static constexpr const char* METHOD_NAME_EVENT_REWARDED_VIDEO_CACHED = "OnRewardedVideoCachedCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_LOADED = "OnPlayableLoadedCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_OPENED = "OnPlayableOpenedCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_CLOSED = "OnPlayableClosedCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_COMPLETED = "OnPlayableCompletedCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_CLICKED = "OnPlayableClickedCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_NO_FILL = "OnPlayableNoFillCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_ERROR = "OnPlayableErrorCallback";
    static constexpr const char* METHOD_NAME_EVENT_PLAYABLE_CACHED = "OnPlayableCachedCallback";
    // The panel has five messages and none for closed, completed or cached, which matches its
    // EventId group.
    static constexpr const char* METHOD_NAME_EVENT_PANEL_LOADED = "OnPanelLoadedCallback";
    static constexpr const char* METHOD_NAME_EVENT_PANEL_SHOW = "OnPanelShowCallback";
    static constexpr const char* METHOD_NAME_EVENT_PANEL_CLICK = "OnPanelClickCallback";
    static constexpr const char* METHOD_NAME_EVENT_PANEL_NO_FILL = "OnPanelNoFillCallback";
    static constexpr const char* METHOD_NAME_EVENT_PANEL_ERROR = "OnPanelErrorCallback";
    // The one message name here that breaks the "Callback" rule. BRISKO_EVENTS has no entry for
    // it, so code generated from that list does not cover it.
    static constexpr const char* METHOD_NAME_PRODUCTION_APP_ID_REQUEST = "RequestProductionAppId";
    static constexpr const char* METHOD_NAME_CONVERSION_MODEL_UPDATE = "OnConversionModelUpdateCallback";
    // The event is OnLoggedNativeMessage, so the message name keeps the word Native although the
    // constant and the EventId leave it out.
    static constexpr const char* METHOD_NAME_LOGGED_MESSAGE_EVENT = "OnLoggedNativeMessageCallback";
};

}  // namespace Wrenfield::Ads
