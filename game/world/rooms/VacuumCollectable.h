// VacuumCollectable: something the second room's vacuum cleaner picks up when it drives
// over it. Its object carries the tag "VacuumCollectable". Dirt fades out (the object
// stays, its collider goes off); a trash piece is tapped as if by the player, so its coins
// are paid and it goes away.
//
//   if (auto* piece = other.GetGameObject().GetComponent<VacuumCollectable>()) piece->Collect();
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/EnumNames.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine
class TrashBehaviour;

enum class VacuumPickableType : int { Trash = 0, Dirt = 1 };

template <>
struct EnumNames<VacuumPickableType> {
    using T = VacuumPickableType;
    static constexpr std::array<std::pair<T, std::string_view>, 2> entries{{{T::Trash, "Trash"}, {T::Dirt, "Dirt"}}};
};

class VacuumCollectable : public engine::Behaviour {
public:
    static constexpr const char* TAG = "VacuumCollectable";
    static constexpr float DIRT_FADE_TIME = 0.5f;

    VacuumPickableType type = VacuumPickableType::Dirt;
    engine::Ref<TrashBehaviour> touchable;       // a trash piece's own tap handler
    engine::SpriteRenderer* spriteRenderer = nullptr;  // faded for dirt
    engine::Collider* col = nullptr;

    VacuumPickableType Type() const { return type; }
    void Collect();
};
