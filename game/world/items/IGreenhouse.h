// IGreenhouse: what the main room's item display needs of the greenhouse (the greenhouse toy
// implements it): its unlock show, once its creature kind first grows up here.
#pragma once

class IGreenhouse {
public:
    virtual ~IGreenhouse() = default;
    virtual void UnlockGreenhouse() = 0;
};
