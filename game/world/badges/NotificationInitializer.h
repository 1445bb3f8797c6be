// NotificationInitializer: queues the badges of a release once, on the first start after an
// update, from this release's NotificationData: new egg-shop kinds the player has no record
// of, the games panel and played games, masks and stickers once the postcards were played,
// and dress-up news once three adults exist; and, at run time, the badges of clothes the
// restaurant map unlocks. A fresh install (the first session) only stores that nothing is
// needed. One object for the whole run, kept across scenes; a second copy removes itself.
//
//   GameObject::Create("NotificationInitializer")->AddComponent<NotificationInitializer>();
//   NotificationInitializer::Instance()->QueueRuntimeClothesNotification("cap_red", ClothType::Hat);
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/framework/ItemTypes.h"
#include "game/framework/NotificationData.h"
#include "game/framework/data/ContentData.h"
#include "game/framework/singletons/Singleton.h"

class NotificationInitializer : public Singleton<NotificationInitializer> {
public:
    static constexpr const char* INIT_KEY_PREFIX = "Notifications_initialized_";
    static constexpr const char* CLOTH_TYPE_BUTTONS_ASSET = "data/hub/ClothTypeButtonData";

    // This release's list; the game's asset when none is given with the scene.
    NotificationData activeNotifications = NotificationData::Game();
    // The dress-up category buttons; read from CLOTH_TYPE_BUTTONS_ASSET when none is given.
    std::vector<ClothTypeButtonData> clothTypeDataHolder;
    bool clothTypeDataGiven = false;
    // Category button id -> its cloth types, in the buttons' order (built at start).
    std::vector<std::pair<int, std::vector<ClothType>>> clothTypeMap;

    static std::string InitKey();

    // The one-time queue, then the flag that it has run.
    void InitNotifications();
    void QueueNotifications(const NotificationData& data);
    void QueueRuntimeClothesNotification(std::string_view cloth, ClothType clothType);
    // What the start does, for the run counter given: the first session stores the flag
    // only; a later one runs the queue while the flag is absent.
    void RunAtStart(int sessionNumber);

protected:
    void ValidAwake() override;
    void Start() override;

private:
    void BuildClothTypeMap();
};
