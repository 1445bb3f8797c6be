/*
 * Finds an object's UI components in one pass of dynamic casts and keeps them in the object's own
 * cache slot. PartsOf compares the stored version with the object's component version and scans
 * again only when they differ. The global generation is separate: it advances as tokens are made,
 * copied or destroyed, and PartsOf does not consult it.
 */
#include "engine/ui/UiParts.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// The parts kept in the object's own cache slot, with the component version they were
// found at.
struct CachedParts {
    UiParts parts;
    std::uint64_t version = 0;
};

std::uint64_t& Generation() {
    static std::uint64_t generation = 1;
    return generation;
}

template <typename T>
void Take(Component* component, T*& slot) {
    // The first match wins, and one component may fill several slots: a Text, being a Graphic, is
    // a candidate for both graphic and text.
    if (!slot) slot = dynamic_cast<T*>(component);
}

UiParts Scan(const GameObject& object) {
    UiParts parts;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        Take(c, parts.rect);
        Take(c, parts.graphic);
        Take(c, parts.text);
        Take(c, parts.canvas);
        Take(c, parts.scaler);
        Take(c, parts.group);
        Take(c, parts.mask);
        Take(c, parts.layoutGroup);
        Take(c, parts.element);
        Take(c, parts.fitter);
    }
    return parts;
}

}  // namespace

void UiPartsToken::Bump() { ++Generation(); }

std::uint64_t UiPartsGeneration() { return Generation(); }

const UiParts& PartsOf(const GameObject& object) {
    std::shared_ptr<void>& slot = object.DerivedCache();
    // The slot is untyped, so this cast holds only while CachedParts is the one type stored there.
    auto* cached = static_cast<CachedParts*>(slot.get());
    if (!cached) {
        auto made = std::make_shared<CachedParts>();
        cached = made.get();
        cached->version = object.ComponentsVersion() + 1;  // stale until scanned
        slot = std::move(made);
    }
    if (cached->version != object.ComponentsVersion()) {
        cached->parts = Scan(object);
        cached->version = object.ComponentsVersion();
    }
    return cached->parts;
}

}  // namespace engine::ui
