// RoomUIManager (stand-in): the one thing the coins bar asks of the room's UI manager:
// after coins were earned, to try its shop hint. The room's UI manager replaces this file
// with the real class; until then no scene sets an instance and nothing is asked.
#pragma once

class RoomUIManager {
public:
    virtual ~RoomUIManager() = default;

    static RoomUIManager* Instance() { return instance_; }
    static void SetInstance(RoomUIManager* instance) { instance_ = instance; }

    // Once per room visit, while the shop hint was never shown, a pulsing hint on the shop.
    virtual void TryShowShopHint() = 0;

private:
    static inline RoomUIManager* instance_ = nullptr;
};
