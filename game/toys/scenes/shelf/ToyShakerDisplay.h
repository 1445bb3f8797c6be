// ToyShakerDisplay: the main room's shaker shelf. Lines of slots show every creature kind
// in kind order, its shaker (tilted and larger) when the player has earned it, else the
// "missing" picture; later slots stay empty. The lines are made once and scroll slowly
// upward without end, recycled by a looping list; each frame every line takes its height
// from where it stands between the shelf's top and bottom markers (full height in the
// middle, lower near the edges).
//
// A tap on the empty shelf zooms it in (ShakerDisplayZoomController); zoomed, the lines
// take taps and open the runner's creature picker (with 4 adults or more), and the shelf
// stops scrolling. As a toy it takes one creature: one that owns its shaker rattles it
// once, one that does not looks sad once, and until the runner bed has been used the
// sad one points the player to the runner bed for 5 s.
//
// One shelf per scene: a second one destroys itself when it is made.
//
//   auto* shelf = Toys::ToyShakerDisplay::Instance();
//   shelf->Init();                                   // the room does it once it is loaded
//   float h = Toys::ToyShakerDisplay::LineHeight(lineCentre, top, bottom);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RecyclingListView.h"
#include "game/framework/data/ShakerDisplayData.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/items/ZoomInItemBase.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Canvas;
class GraphicRaycaster;
class Image;
class RectTransform;
}  // namespace engine::ui
namespace UI {
class ShakerLineDisplay;
}

namespace Toys {

// The zoom of the shelf: the shelf's body flies to the middle of the zoomed view. The
// canvas and its three panels take their zoomed sorting while it is in, and go back as
// soon as the way back starts.
class ShakerDisplayZoomController : public ZoomInItemBase {
public:
    struct SortedPanel {
        engine::SpriteRenderer* renderer = nullptr;
        std::string zoomedInLayerName;
        std::string zoomedOutLayerName;
        engine::Vector2 order;  // x zoomed out, y zoomed in
    };

    float zoomInAmount = 0.4f;
    engine::ui::Canvas* canvas = nullptr;
    std::string zoomedInSortingLayerName = "Default";
    int zoomedInSortingOrder = 0;
    std::string zoomedOutSortingLayerName = "Default";
    int zoomedOutSortingOrder = 0;
    SortedPanel innerShadow;
    SortedPanel outsidePanel;
    SortedPanel backPanel;

    // The shelf starts no zoom hint: asking for its flag is a programming error.
    std::string GetHintShowedString() const override;
    float GetItemZoomSize() const override { return zoomInAmount; }
    // As the base, but the room's buttons come back at once and the end of the way back
    // only gives back the selection, camera dragging and input.
    void ZoomOutAndGoBack() override;

    bool IsZoomedIn() const { return isZoomedIn; }
    // Taps on the controller's own object are ignored: the shelf decides when to zoom.
    void OnClick() {}
    void ZoomedIn();
    void ZoomedOut();
    void ZoomOut() { ZoomOutAndGoBack(); }

private:
    void ApplySorting(bool zoomedIn);
};

class ToyShakerDisplay : public ToyBase {
public:
    static constexpr float CELL_SIZE = 177.0f;
    static constexpr float LOWEST_CELL_SIZE = 110.0f;
    static constexpr float MAXIMUM_HEIGHT_MODIFIER = 0.7f;
    static constexpr float MINIMUM_HEIGHT_MODIFIER = 0.1f;
    static constexpr float MIDDLE_POINT_HEIGHT_MODIFIER = 0.6f;
    static constexpr float INITIAL_Z = 9.87f;
    static constexpr const char* RUNNER_BED_TAG = "RunnerBed";
    static constexpr float HINT_SECONDS = 5.0f;

    static ToyShakerDisplay* Instance() { return instance_.Get(); }

    std::optional<Data::ShakerDisplayData> shakerDisplayData;  // template
    ShakerDisplayZoomController* zoomController = nullptr;     // template
    engine::ui::GraphicRaycaster* graphicRaycaster = nullptr;  // template: on only while zoomed
    engine::ui::RectTransform* contentHolder = nullptr;        // template
    engine::ui::RectTransform* topRectTransform = nullptr;     // template
    engine::ui::RectTransform* bottomRectTransform = nullptr;  // template
    engine::ui::RecyclingListView* uiInfiniteScroll = nullptr; // template: loops the lines
    float notZoomedScrollSpeed = 0.25f;                        // template: canvas units per frame
    int initialNumberOfCells = 9;                              // template
    engine::GameObject* zoomOutButton = nullptr;               // template: shown while zoomed
    int lastShakerIndex = 1;                                   // the next kind to place
    std::vector<std::pair<UI::ShakerLineDisplay*, engine::ui::RectTransform*>> shakerLineHolders;
    // template: makes one line under the content
    std::function<UI::ShakerLineDisplay*(engine::Transform& content)> shakerLineHolder;
    engine::Ref<engine::Transform> runnerBedTransformLazy;
    int hintIndex = -1;

    // The height of a line whose centre stands at `line`, between the markers at `top`
    // and `bottom` (world positions).
    static float LineHeight(const engine::Vector3& line, const engine::Vector3& top, const engine::Vector3& bottom);

    void Awake() override;
    void Init() override;
    void SetupShakers();
    // Fills the images with the next kinds, in order; once the kinds run out, empty slots.
    void SetNextShakerSprites(const std::vector<engine::ui::Image*>& images);
    static void SetRotation(engine::ui::RectTransform& slot, bool owned);
    void ScaleRectTransform(engine::ui::RectTransform& rect, UI::ShakerLineDisplay& line);

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void Update() override;
    void TryForceRemove() override;

    void OnZoomedIn();
    void OnZoomedOut();
    void ZoomOut();
    void StartHint(AnimalBehaviour& creature);
    void HideHint();

    void OnDestroy() override;

private:
    // The lines as the looping list sees them: one entry per line, each shown by its own
    // line, which keeps its pictures when it comes round again.
    class Lines : public engine::ui::RecyclingListDataSource {
    public:
        explicit Lines(ToyShakerDisplay& shelf) : shelf_(shelf) {}
        float GetInitialContentSize() override;
        int GetItemCount() override;
        float SetCell(engine::GameObject& cell, int index) override;

    private:
        ToyShakerDisplay& shelf_;
    };

    // Leaves after the first cycle of the animation just started (at once without one).
    void LeaveAfter(const SpineAnimationsController::Entry& entry, AnimalBehaviour& creature);

    static inline engine::Ref<ToyShakerDisplay> instance_;
    Lines lines_{*this};
    bool setUp_ = false;
    bool listening_ = false;
    // The zoom controller whose zoom-out this shelf listens to; it may be destroyed first
    // (a child of the shelf), so it is followed rather than held.
    engine::Ref<ShakerDisplayZoomController> listenedZoom_;
    int visit_ = 0;  // counts stays, so a late animation end of an earlier one is ignored
};

}  // namespace Toys
