// AdConsoleHooks: the ad-service layer's on-screen debug error text. Whoever shows that
// text sets the hook; until then nothing listens and the call does nothing.
//
//   AdConsoleHooks::showErrorText = [](const std::string& text) { overlay.Show(text); };
#pragma once

#include <functional>
#include <string>

namespace Wrenfield {

struct AdConsoleHooks {
    // The on-screen debug error text.
    static inline std::function<void(const std::string& text)> showErrorText;

    static void ShowErrorText(const std::string& text) {
        if (showErrorText) showErrorText(text);
    }
};

}  // namespace Wrenfield
