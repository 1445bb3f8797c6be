#include "engine/ui/UiParts.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

struct PartsCache {
    std::unordered_map<const GameObject*, UiParts> entries;
    bool stale = false;
    std::uint64_t generation = 1;
};

PartsCache& Cache() {
    static PartsCache cache;
    return cache;
}

template <typename T>
void Take(Component* component, T*& slot) {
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
        Take(c, parts.group);
        Take(c, parts.mask);
        Take(c, parts.layoutGroup);
        Take(c, parts.element);
        Take(c, parts.fitter);
    }
    return parts;
}

}  // namespace

void UiPartsToken::Bump() {
    Cache().stale = true;
    ++Cache().generation;
}

std::uint64_t UiPartsGeneration() { return Cache().generation; }

UiParts PartsOf(const GameObject& object) {
    PartsCache& cache = Cache();
    if (cache.stale) {
        cache.entries.clear();
        cache.stale = false;
    }
    auto it = cache.entries.find(&object);
    if (it == cache.entries.end()) it = cache.entries.emplace(&object, Scan(object)).first;
    return it->second;
}

}  // namespace engine::ui
