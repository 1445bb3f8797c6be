// LockBadgeItem: a lockable item whose coin or ad lock badge (icon and price) can be
// shown or hidden as a whole, as the developer console's lock toggle does for the items
// of the dressing, make-up, masks, drawing and kitchen scenes.
#pragma once

class LockBadgeItem {
public:
    virtual ~LockBadgeItem() = default;
    virtual void SetLockButtonVisibility(bool visible) = 0;
};
