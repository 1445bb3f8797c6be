// IntroSceneController: marks the maker's intro scene; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

namespace Wrenfield {

class IntroSceneController final : public engine::Behaviour {};

}  // namespace Wrenfield
