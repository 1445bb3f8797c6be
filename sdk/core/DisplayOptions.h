// DisplayOptions: how the in-app browser shows a page, passed with every page it opens.
//
//   auto options = DisplayOptions::GetDefaultOptions();   // navigation from the app configuration
//   options.navigation_enabled = false;
//   WrenInAppBrowser::instance().OpenURL(url, options);
#pragma once

namespace Wrenfield::IABrowser {

struct DisplayOptions {
    // Whether the user may follow links away from the opened page.
    bool navigation_enabled = false;
    // Whether input elements of the page are enabled.
    bool input_html_tags_enabled = false;

    // Navigation as the app configuration's "allow_webview_navigation" says (off while no
    // configuration has been applied); input elements off.
    static DisplayOptions GetDefaultOptions();

    bool operator==(const DisplayOptions&) const = default;
};

}  // namespace Wrenfield::IABrowser
