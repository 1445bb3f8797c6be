/*
 * Keeps the table of inline icon looks by index, filled with the built-in set on first use.
 */
#include "engine/text/TextSprites.h"

#include <map>

namespace engine {

namespace {

std::map<int, InlineSpriteLook> BuiltIn() {
    std::map<int, InlineSpriteLook> looks;
    looks[0] = {Shape::Ellipse, {1.0f, 0.78f, 0.1f, 1.0f}, {0.72f, 0.45f, 0.0f, 1.0f}, 0.1f};
    return looks;
}

std::map<int, InlineSpriteLook>& Looks() {
    static std::map<int, InlineSpriteLook> looks = BuiltIn();
    return looks;
}

}  // namespace

InlineSpriteLook TextSprites::Get(int index) {
    // Uses find rather than operator[], so asking for an unknown index does not add an entry for
    // it.
    auto it = Looks().find(index);
    if (it != Looks().end()) return it->second;
    return {Shape::Diamond, Color::Gray(), Color::Clear(), 0.0f};
}

void TextSprites::Set(int index, const InlineSpriteLook& look) { Looks()[index] = look; }

// Replaces the whole map, so looks added through Set go too.
void TextSprites::Reset() { Looks() = BuiltIn(); }

}  // namespace engine
