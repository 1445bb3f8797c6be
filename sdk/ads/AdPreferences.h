// AdPreferences: banner size and position that the ad-service layer passes with every
// load request.
//
//   AdServices::SetAdLoadPreferences(AdPreferences::DefaultSettings());
#pragma once

namespace Wrenfield {

enum class BannerSizeOptions { Small = 0, Large = 1, Smart = 2 };
enum class BannerPositionOptions { Top = 0, Bottom = 1 };

// A plain value: changing a copy does not affect the one it was copied from.
// SuperAwesomeWrapper::LoadAd receives it but does not use it.
class AdPreferences {
public:
    // Gives the same result as the default constructor. The defaults are written both here and in
    // the member initialisers, so change them together.
    static AdPreferences DefaultSettings() { return AdPreferences(BannerSizeOptions::Small, BannerPositionOptions::Bottom); }

    AdPreferences() = default;
    AdPreferences(BannerSizeOptions size, BannerPositionOptions position) : bannerSize(size), bannerPosition(position) {}

    BannerSizeOptions BannerSize() const { return bannerSize; }
    void SetBannerSize(BannerSizeOptions value) { bannerSize = value; }
    BannerPositionOptions BannerPosition() const { return bannerPosition; }
    void SetBannerPosition(BannerPositionOptions value) { bannerPosition = value; }

private:
    // Used by the default constructor; the two-argument one replaces both values.
    BannerSizeOptions bannerSize = BannerSizeOptions::Small;
    BannerPositionOptions bannerPosition = BannerPositionOptions::Bottom;
};

}  // namespace Wrenfield
