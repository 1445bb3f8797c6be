// GardeningToolData: the data of one garden tool. Plants read only its kind; the tool
// bubble's prices and looks join it with the garden's tools.
#pragma once

#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening::Tools {

struct GardeningToolData {
    ToolType toolType = ToolType::Bee;
};

}  // namespace Gardening::Tools
