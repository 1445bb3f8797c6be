// PlaceholderAdScreen: the full-screen ad the ad SDK stand-ins put up over the game in
// place of a real creative: a coloured sheet naming the network and the ad type, which a
// tap anywhere closes. It lives on an overlay canvas of its own above the game and the
// SDK's ad cover, and survives scene loads. One at a time: a new show replaces the
// screen (the earlier one's close action is dropped).
//
//   PlaceholderAdScreen::Show("Tessan", "interstitial", [] { SendClosed(); });   // main thread
//   PlaceholderAdScreen::Close();          // what a tap does (tests)
#pragma once
#include <functional>
#include <string>

namespace platform::ads {

class PlaceholderAdScreen {
public:
    static constexpr const char* ROOT_NAME = "[PlaceholderAd]";
    static constexpr const char* SHEET_NAME = "PlaceholderAd";
    static constexpr int SORTING_ORDER = 31500;

    static void Show(const std::string& network, const std::string& adType, std::function<void()> closed);
    static void Close();
    static bool IsShown();
    // "<network> ad" and the ad type, "" while hidden.
    static std::string ShownText();
};

}  // namespace platform::ads
