// GardeningPanel: the base of the garden's panels (fruit shelf, recipe book, feeding link,
// the seed and tool bubbles). At most one is open; GardeningUIManager listens to every
// panel's show and hide events and closes the others.
//
//   class Shelf : public GardeningPanel {
//       void ShowPanel() override { GardeningPanel::ShowPanel(); Slide(in); }
//   };
//
// A panel that starts hidden runs its HidePanel once at scene start, so it begins in its
// hidden layout.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/framework/EnumNames.h"

namespace Gardening::UI {

enum class GardeningUIPanelType : int {
    None = -1, InventoryPanel = 0, RecipePanel = 1, EatingPanel = 2, ToolShopPanel = 3, SeedShopPanel = 4,
};

class GardeningPanel : public engine::Behaviour {
public:
    GardeningUIPanelType panelType = GardeningUIPanelType::None;
    engine::Event<GardeningPanel&> OnPanelShow;
    engine::Event<GardeningPanel&> OnPanelHide;
    bool AreHintsEnabled = false;

    bool IsHidden() const { return isHidden; }
    // Raises OnPanelShow when hidden, then is shown.
    virtual void ShowPanel();
    // Raises OnPanelHide when shown, then is hidden.
    virtual void HidePanel();

    void Start() override;

protected:
    bool isHidden = true;
    engine::Vector3 initScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Gardening::UI

template <>
struct EnumNames<Gardening::UI::GardeningUIPanelType> {
    using P = Gardening::UI::GardeningUIPanelType;
    static constexpr std::array<std::pair<P, std::string_view>, 6> entries{{
        {P::None, "None"}, {P::InventoryPanel, "InventoryPanel"}, {P::RecipePanel, "RecipePanel"},
        {P::EatingPanel, "EatingPanel"}, {P::ToolShopPanel, "ToolShopPanel"}, {P::SeedShopPanel, "SeedShopPanel"},
    }};
};
