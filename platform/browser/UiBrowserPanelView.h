// UiBrowserPanelView: draws the browser stand-in's open page as a placeholder panel over
// the game: a full-screen sheet with the page's address and a close control that closes
// the browser. The panel lives on its own overlay canvas above everything else and
// survives scene loads.
//
//   BrowserStandIn::Instance().SetPanelView(std::make_shared<UiBrowserPanelView>());
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "platform/browser/BrowserStandIn.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace platform::browser {

class UiBrowserPanelView : public IBrowserPanelView {
public:
    static constexpr const char* OBJECT_NAME = "[BrowserPanel]";
    static constexpr int SORTING_ORDER = 32000;

    void ShowPanel(const BrowserPanel& panel) override;
    void HidePanel() override;

    // The address the panel shows, "" while hidden.
    std::string ShownAddress() const;

private:
    void Build();

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::ui::Text> address_;
};

}  // namespace platform::browser
