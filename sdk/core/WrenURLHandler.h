// WrenURLHandler: opens store links (cross-promotion). The platform's URL opener is a
// seam: the desktop build has no store, so until one is set the URL is only logged.
//
//   WrenURLHandler::OpenAppStore("market://details?id=com.wrenfield.other");
//   WrenURLHandler::SetUrlOpener([](const std::string& url) { platformOpen(url); });
#pragma once

#include <functional>
#include <string>

namespace Wrenfield {

class WrenURLHandler {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    static void OpenAppStore(const std::string& url);
    // Empty: back to logging only.
    static void SetUrlOpener(UrlOpener opener);

private:
    static inline UrlOpener urlOpener;
};

}  // namespace Wrenfield
