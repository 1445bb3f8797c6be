/*
 * Sends store links through one static opener shared by all callers.
 */
#include "sdk/core/WrenURLHandler.h"

#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

void WrenURLHandler::OpenAppStore(const std::string& url) {
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (urlOpener) {
        urlOpener(url);
        return;
    }
    Logging::WrenLogger::Log("WrenURLHandler: no URL opener on this platform; store link not opened: " + url);
}

void WrenURLHandler::SetUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

}  // namespace Wrenfield
