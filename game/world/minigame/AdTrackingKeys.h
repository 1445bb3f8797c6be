// AdTrackingKeys: the action texts rewarded ads of the activities and mini-games report
// with (AdViewer::PlayAdRewarded's `action`), one constant per place that offers an ad.
//
//   Utility::AdViewer::PlayAdRewarded(location, onDone, AdTrackingKeys::POPIT_TRACK_KEY, label);
#pragma once

struct AdTrackingKeys {
    static constexpr const char* TEETHCLEANING_TOOTHBRUSH_TRACK_KEY = "TeethCleaningToothbrush";
    static constexpr const char* TEETHCLEANING_TOOTHPASTE_TRACK_KEY = "TeethCleaningToothpaste";
    static constexpr const char* POPIT_TRACK_KEY = "PopItPicture";
    static constexpr const char* DRESSUP_TRACK_KEY = "DressUpCategory";
    static constexpr const char* MASK_ITEM_TRACK_KEY = "MaskItem";
    static constexpr const char* MASK_STICKER_TRACK_KEY = "MaskSticker";
};
