// IVacuumCleaner: what the second room needs of its vacuum cleaner (the vacuum toy
// implements it): the round it drives, handed over when it loads.
#pragma once

#include <vector>

namespace engine {
class Transform;
}

class IVacuumCleaner {
public:
    virtual ~IVacuumCleaner() = default;
    // The room's path points, in order, before the cleaner's Init.
    virtual void InitPath(std::vector<engine::Transform*> points) = 0;
};
