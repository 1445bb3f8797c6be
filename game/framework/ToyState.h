// ToyState: where a toy's seat is: empty, a creature getting in, seated, getting out, out.
// ToyStateHolder is what framework components read of a toy (the toy base answers it).
#pragma once

#include "game/framework/EnumNames.h"

enum class ToyState : int { Empty = 0, Equipping = 1, Equipped = 2, Removing = 3, Removed = 4 };

template <>
struct EnumNames<ToyState> {
    using T = ToyState;
    static constexpr std::array<std::pair<T, std::string_view>, 5> entries{{
        {T::Empty, "Empty"}, {T::Equipping, "Equipping"}, {T::Equipped, "Equipped"},
        {T::Removing, "Removing"}, {T::Removed, "Removed"},
    }};
};

class ToyStateHolder {
public:
    virtual ~ToyStateHolder() = default;
    virtual ToyState State() const = 0;
};
