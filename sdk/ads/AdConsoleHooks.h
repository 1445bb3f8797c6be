// AdConsoleHooks: what the ad-service layer tells the developer console. The console
// sets these when it starts; until then nothing listens and the calls do nothing.
//
//   AdConsoleHooks::showErrorText = [](const std::string& text) { overlay.Show(text); };
#pragma once

#include <functional>
#include <string>

namespace Wrenfield {

struct AdConsoleHooks {
    // The on-screen debug error text.
    static inline std::function<void(const std::string& text)> showErrorText;
    // The last finished ad: network title, ad type and whether it counted as completed.
    static inline std::function<void(const std::string& title, const std::string& adType, bool completed)>
        updateLastAdInfo;

    static void ShowErrorText(const std::string& text) {
        if (showErrorText) showErrorText(text);
    }
    static void UpdateLastAdInfo(const std::string& title, const std::string& adType, bool completed) {
        if (updateLastAdInfo) updateLastAdInfo(title, adType, completed);
    }
};

}  // namespace Wrenfield
