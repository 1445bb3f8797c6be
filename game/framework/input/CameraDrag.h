// CameraDrag: what touch routing asks of the room camera. The room camera component
// implements it; the router only starts a drag with a record and clears the held one.
#pragma once

#include <memory>

class WrenTouch;

class CameraDrag {
public:
    virtual ~CameraDrag() = default;
    // Follows the record's world x until the record turns inactive; ignored while the
    // camera is moving on its own or already follows another record.
    virtual void BeginDragging(const std::shared_ptr<WrenTouch>& touch) = 0;
    // Drops the followed record and stops dragging.
    virtual void ClearTouch() = 0;
};
