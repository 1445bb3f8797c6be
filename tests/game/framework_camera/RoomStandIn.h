// A room for camera and background tests: its limits and walls set by the test, its
// camera optional.
#pragma once

#include "game/framework/CurrentRoom.h"

namespace camera_test {

class TestRoom : public CurrentRoom::Source {
public:
    RoomID GetRoomID() const override { return RoomID::Main; }
    float GetHatchTime(BabyTypes, int) const override { return 0.0f; }
    float RoomWidthLeft() const override { return widthLeft; }
    float RoomWidthRight() const override { return widthRight; }
    float WallsDistance() const override { return walls; }
    engine::Camera* RoomCamera() const override { return camera; }

    float widthLeft = 20.0f;
    float widthRight = 20.0f;
    float walls = 40.0f;
    engine::Camera* camera = nullptr;
};

// Sets the room as current for the life of the object.
class CurrentRoomScope {
public:
    explicit CurrentRoomScope(TestRoom& room) { CurrentRoom::SetSource(&room); }
    ~CurrentRoomScope() { CurrentRoom::SetSource(nullptr); }
};

}  // namespace camera_test
