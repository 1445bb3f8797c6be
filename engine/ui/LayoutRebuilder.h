// LayoutRebuilder: runs the content size fitters and layout groups of a UI tree from the
// top down, so a group lays out its children after its own size is known.
#pragma once

namespace engine {
class GameObject;
}

namespace engine::ui {

class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
};

}  // namespace engine::ui
