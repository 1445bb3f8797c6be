// UiParts: the UI components of one game object, found once and then read from a cache,
// because the canvas walk, layout and ray casts ask for them many times a frame and a
// component search is a chain of dynamic casts.
//
//   const UiParts parts = PartsOf(object);
//   if (parts.graphic && parts.graphic->Enabled()) ...
//
// Each object keeps its own parts, found again when a component is added to it or
// removed from it, so the cache never holds a stale pointer and a look-up reads the
// object itself.
#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Text;

struct UiParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Text* text = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// Main thread only, like every object access. The parts stay readable until a
// component is added to or removed from the object.
const UiParts& PartsOf(const GameObject& object);
// Advanced whenever a UI component is made or destroyed; lets other caches of UI
// component pointers tell that they are stale.
std::uint64_t UiPartsGeneration();

class UiPartsToken {
public:
    UiPartsToken() { Bump(); }
    UiPartsToken(const UiPartsToken&) { Bump(); }
    UiPartsToken& operator=(const UiPartsToken&) = default;
    ~UiPartsToken() { Bump(); }

private:
    static void Bump();
};

}  // namespace engine::ui
