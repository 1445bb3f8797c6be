/*
 * Places the browser's subview over a screen rectangle by turning that rectangle into four edge
 * margins. OnEnable claims the shared currentInstance pointer, shows the subview and forwards
 * script messages. Later layout changes recompute the margins, and only the owner passes them on.
 * Disabling or destroying the owner gives the subview up through Release.
 */
#include "sdk/core/UIWebView.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "sdk/core/WrenInAppBrowser.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::IABrowser {

namespace {
std::int32_t Whole(float value) { return static_cast<std::int32_t>(value); }  // toward zero
}  // namespace

void UIWebView::SetLink(const std::string& url) { WrenInAppBrowser::instance().OpenSubviewUrl(url); }
void UIWebView::SetHtml(const std::string& html) { WrenInAppBrowser::instance().OpenSubviewHtml(html); }

void UIWebView::SetScreenRect(const engine::Rect& rect) {
    screenRect = rect;
    // While inactive the rectangle is only stored; OnEnable computes the margins from it.
    if (IsActiveAndEnabled()) OnPopulateMesh();
}

void UIWebView::ComputeCorners() {
    worldCorner = {engine::Vector3(screenRect.XMin(), screenRect.YMin(), 0.0f),
                   engine::Vector3(screenRect.XMin(), screenRect.YMax(), 0.0f),
                   engine::Vector3(screenRect.XMax(), screenRect.YMax(), 0.0f),
                   engine::Vector3(screenRect.XMax(), screenRect.YMin(), 0.0f)};
    float xMin = worldCorner[0].x, xMax = xMin, yMin = worldCorner[0].y, yMax = yMin;
    for (const auto& corner : worldCorner) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    minCorner = {xMin, yMin};
    // With x from 40 to 1040 and y from 200 to 1400 on a 1080 by 1920 screen, minCorner is (40,
    // 200) and maxCorner is (40, 520).
    maxCorner = {screenSize.x - xMin - (xMax - xMin), screenSize.y - yMin - (yMax - yMin)};
}

void UIWebView::OnEnable() {
    if (currentInstance && currentInstance != this) {
        Logging::WrenLogger::LogWarning(ONLY_ONE_WARNING);
        GetGameObject().SetActive(false);
        return;
    }
    currentInstance = this;
    graphicEnabled = true;
    ComputeCorners();
    auto& browser = WrenInAppBrowser::instance();
    browser.Show(Whole(maxCorner.y), Whole(minCorner.y), Whole(minCorner.x), Whole(maxCorner.x));
    // Clearing this view's own subscription first keeps a repeated enable from delivering each
    // message twice.
    browser.BrowserJSCallbackEvent.UnsubscribeAll(this);
    browser.BrowserJSCallbackEvent.Subscribe(
        this, [this](const std::string& message) { OnJsValueReceived(message); });
}

void UIWebView::OnDisable() {
    graphicEnabled = false;
    Release();
}

void UIWebView::OnDestroy() { Release(); }

void UIWebView::Release() {
    // A view that never owned the subview, or has already released it, must not hide it for the
    // current owner.
    if (currentInstance != this) return;
    currentInstance = nullptr;
    if (!WrenInAppBrowser::exists()) return;
    auto& browser = WrenInAppBrowser::instance();
    browser.BrowserJSCallbackEvent.UnsubscribeAll(this);
    browser.Hide();
}

void UIWebView::OnPopulateMesh() {
    ComputeCorners();
    if (currentInstance != this) return;
    WrenInAppBrowser::instance().Resize(Whole(maxCorner.y), Whole(minCorner.y), Whole(minCorner.x),
                                        Whole(maxCorner.x));
}

}  // namespace Wrenfield::IABrowser
