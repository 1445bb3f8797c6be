// UIWebView: a UI element that reserves its own rectangle of the screen for the in-app
// browser's subview. While it is enabled the subview is shown over exactly that
// rectangle and follows it when the layout changes; messages from the page's script are
// raised as OnJsValueReceived. Only one web view owns the subview at a time: a second
// one enabled meanwhile deactivates its own object with a warning.
//
//   auto* view = object->AddComponent<UIWebView>();
//   view->screenSize = {1080, 1920};
//   view->SetScreenRect({40, 200, 1000, 1200});   // its rectangle in screen pixels
//   view->SetLink("https://example.com/news");
//
// Until the engine's UI lays elements out, the rectangle is given in screen pixels
// (origin at the bottom left) through SetScreenRect; each new rectangle counts as a
// rebuild of the element's mesh.
#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Wrenfield::IABrowser {

class UIWebView : public engine::Behaviour {
public:
    static constexpr const char* ONLY_ONE_WARNING = "Only one instance can be active at the time. Disabling latest...";

    static UIWebView* CurrentInstance() { return currentInstance; }

    void SetLink(const std::string& url);
    void SetHtml(const std::string& html);

    // The element's rectangle in screen pixels; recomputes the margins and resizes the
    // subview while this view owns it.
    void SetScreenRect(const engine::Rect& rect);
    // Whether the element draws as a graphic (it draws nothing itself: the subview covers it).
    bool GraphicEnabled() const { return graphicEnabled; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The layout changed: margins again, then the subview is resized to them.
    void OnPopulateMesh();

    engine::Event<const std::string&> OnJsValueReceived;

    // Left and bottom margins, then right and top margins, in screen pixels.
    engine::Vector2 minCorner;
    engine::Vector2 maxCorner;
    std::array<engine::Vector3, 4> worldCorner{};
    engine::Vector2 screenSize{540.0f, 960.0f};

private:
    void ComputeCorners();
    void Release();

    engine::Rect screenRect;
    bool graphicEnabled = false;

    static inline UIWebView* currentInstance = nullptr;
};

}  // namespace Wrenfield::IABrowser
