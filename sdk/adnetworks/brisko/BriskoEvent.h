// BriskoEvent: one callback of the maker's native ad library as a value: which callback
// (EventId) and the message text exactly as the library sent it.
//
// BRISKO_EVENTS lists the 38 events that carry a callback, as (EventId, event name);
// the library calls the method named after the event with "Callback" appended
// ("OnInterstitialLoaded" arrives as "OnInterstitialLoadedCallback").
#pragma once

#include <string>

namespace Wrenfield::Ads {

// The user defines X with two parameters and passes it in, so one list can produce declarations,
// tables or dispatch code. The list and the EventId enum are written separately: a new event with
// a callback needs an entry in both, with the same identifier. A position in this list is not
// always the EventId value, because PODUCTION_APP_ID_REQUEST is missing here:
// CONVERSION_MODEL_UPDATE is entry 36 counted from 0, but its enum value is 37.
#define BRISKO_EVENTS(X)                                             \
    X(INTERSTITIAL_LOADED, OnInterstitialLoaded)                     \
    X(INTERSTITIAL_OPENED, OnInterstitialOpened)                     \
    X(INTERSTITIAL_CLICKED, OnInterstitialClicked)                   \
    X(INTERSTITIAL_CLOSED, OnInterstitialClosed)                     \
    X(INTERSTITIAL_NOFILL, OnInterstitialNoFill)                     \
    X(INTERSTITIAL_ERROR, OnInterstitialError)                       \
    X(INTERSTITIAL_CACHED, OnInterstitialCached)                     \
    X(INTERSTITIAL_VIDEO_LOADED, OnInterstitialVideoLoaded)          \
    X(INTERSTITIAL_VIDEO_OPENED, OnInterstitialVideoOpened)          \
    X(INTERSTITIAL_VIDEO_CLOSED, OnInterstitialVideoClosed)          \
    X(INTERSTITIAL_VIDEO_COMPLETED, OnInterstitialVideoCompleted)    \
    X(INTERSTITIAL_VIDEO_CLICKED, OnInterstitialVideoClicked)        \
    X(INTERSTITIAL_VIDEO_NOFILL, OnInterstitialVideoNoFill)          \
    X(INTERSTITIAL_VIDEO_ERROR, OnInterstitialVideoError)            \
    X(INTERSTITIAL_VIDEO_CACHED, OnInterstitialVideoCached)          \
    X(REWARDED_VIDEO_LOADED, OnRewardedVideoLoaded)                  \
    X(REWARDED_VIDEO_OPENED, OnRewardedVideoOpened)                  \
    X(REWARDED_VIDEO_CLOSED, OnRewardedVideoClosed)                  \
    X(REWARDED_VIDEO_COMPLETED, OnRewardedVideoCompleted)            \
    X(REWARDED_VIDEO_CLICKED, OnRewardedVideoClicked)                \
    X(REWARDED_VIDEO_NOFILL, OnRewardedVideoNoFill)                  \
    X(REWARDED_VIDEO_ERROR, OnRewardedVideoError)                    \
    X(REWARDED_VIDEO_CACHED, OnRewardedVideoCached)                  \
    X(PLAYABLE_LOADED, OnPlayableLoaded)                             \
    X(PLAYABLE_OPENED, OnPlayableOpened)                             \
    X(PLAYABLE_CLOSED, OnPlayableClosed)                             \
    X(PLAYABLE_COMPLETED, OnPlayableCompleted)                       \
    X(PLAYABLE_CLICKED, OnPlayableClicked)                           \
    X(PLAYABLE_NOFILL, OnPlayableNoFill)                             \
    X(PLAYABLE_ERROR, OnPlayableError)                               \
    X(PLAYABLE_CACHED, OnPlayableCached)                             \
    X(PANEL_LOADED, OnPanelLoaded)                                   \
    X(PANEL_SHOW, OnPanelShow)                                       \
    X(PANEL_CLICK, OnPanelClick)                                     \
    X(PANEL_NOFILL, OnPanelNoFill)                                   \
    X(PANEL_ERROR, OnPanelError)                                     \
    X(CONVERSION_MODEL_UPDATE, OnConversionModelUpdate)              \
    X(LOGGED_MESSAGE, OnLoggedNativeMessage)

// The text is held in a std::string, so a copy of the event stays valid by itself. BriskoWrapper
// reads data just for errors and logged messages; its other handlers ignore it.
struct BriskoEvent {
    // Values count up from 0 without gaps, so an enumerator inserted in the middle shifts those
    // after it. The groups start at 0 (interstitial), 7 (interstitial video), 15 (rewarded video),
    // 23 (playable) and 31 (panel).
    enum class EventId {
        // The static interstitial group has no COMPLETED value, unlike the two video groups and
        // the playable one.
        INTERSTITIAL_LOADED = 0,
        INTERSTITIAL_OPENED,
        INTERSTITIAL_CLICKED,
        INTERSTITIAL_CLOSED,
        INTERSTITIAL_NOFILL,
        INTERSTITIAL_ERROR,
        INTERSTITIAL_CACHED,
        INTERSTITIAL_VIDEO_LOADED,
        INTERSTITIAL_VIDEO_OPENED,
        INTERSTITIAL_VIDEO_CLOSED,
        INTERSTITIAL_VIDEO_COMPLETED,
        INTERSTITIAL_VIDEO_CLICKED,
        INTERSTITIAL_VIDEO_NOFILL,
        INTERSTITIAL_VIDEO_ERROR,
        INTERSTITIAL_VIDEO_CACHED,
        REWARDED_VIDEO_LOADED,
        REWARDED_VIDEO_OPENED,
        REWARDED_VIDEO_CLOSED,
        REWARDED_VIDEO_COMPLETED,
        REWARDED_VIDEO_CLICKED,
        REWARDED_VIDEO_NOFILL,
        REWARDED_VIDEO_ERROR,
        REWARDED_VIDEO_CACHED,
        PLAYABLE_LOADED,
        PLAYABLE_OPENED,
        PLAYABLE_CLOSED,
        PLAYABLE_COMPLETED,
        PLAYABLE_CLICKED,
        PLAYABLE_NOFILL,
        PLAYABLE_ERROR,
        PLAYABLE_CACHED,
        // The panel group has no CLOSED, COMPLETED or CACHED value.
        PANEL_LOADED,
        PANEL_SHOW,
        PANEL_CLICK,
        PANEL_NOFILL,
        PANEL_ERROR,
        PODUCTION_APP_ID_REQUEST,  // no callback carries it
        CONVERSION_MODEL_UPDATE,
        LOGGED_MESSAGE,
    };

    // There is no default value: a plain "BriskoEvent e;" leaves id indeterminate, so whoever
    // creates an event must set it.
    EventId id;
    // May be empty; the type puts no rule on the format.
    std::string data;
};

}  // namespace Wrenfield::Ads
