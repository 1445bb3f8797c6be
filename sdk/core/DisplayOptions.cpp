/*
 * Builds the in-app browser's default options; HasSettings is tested before the settings are read,
 * so without them navigation stays off.
 */
#include "sdk/core/DisplayOptions.h"

#include "sdk/core/AppConfig.h"

namespace Wrenfield::IABrowser {

DisplayOptions DisplayOptions::GetDefaultOptions() {
    DisplayOptions options;
    options.navigation_enabled = AppConfig::HasSettings() && AppConfig::settings.allow_webview_navigation;
    options.input_html_tags_enabled = false;
    return options;
}

}  // namespace Wrenfield::IABrowser
