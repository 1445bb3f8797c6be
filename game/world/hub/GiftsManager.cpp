/*
 * Turns the saved gift records into boxes on the room's floor and carries a tap on a box through
 * to its reward. Creating a gift puts a record in GiftsDataManager's list where the path calls for
 * one, and SpawnGiftObject then builds the box and ties the matching record to it through `go`.
 * That link is how a box later finds its live record, so a record has to be in the list before its
 * box is spawned. A tap unlocks an item or opens the coin popup; DestroyBox then drops the record,
 * saves the list and removes the object.
 */
#include "game/world/hub/GiftsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/view/SpriteFade.h"
#include "game/world/hub/HubSounds.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/framework/data/RewardsData.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

namespace {

// Falls back to RoomID::Main while no room exists, so a record made at that moment still carries a
// usable scene.
RoomID CurrentRoomId() {
    RoomBase* room = RoomBase::instance();
    return room ? room->roomID : RoomID::Main;
}

// Item boxes also carry their index, so several of them in one room stay distinguishable by object
// name: index 3 ends the name in 3.
std::string BoxName(const GiftData& record) {
    std::string name = "GiftBox_" + std::string(EnumName(record.Type()));
    if (record.Type() == GiftboxType::ItemLevel) name += std::to_string(record.giftIndex);
    return name;
}

}  // namespace

// --- the manager -----------------------------------------------------------------------------

void GiftsManager::Awake() {
    // A list filled beforehand means the whole asset is skipped, giftTemplate included. If the
    // asset is missing, the member defaults stay and GetGiftTemplate falls back to giftTemplate
    // for coins as well.
    if (!progressiveCoinBoxes.empty()) return;
    auto json = engine::Resources::LoadJson(SETTINGS_ASSET);
    if (!json || !json->is_object()) {
        engine::Log::Error(std::string("GiftsManager: no gift settings at '") + SETTINGS_ASSET + "'");
        return;
    }
    giftTemplate = json->value("giftTemplate", giftTemplate);
    for (const auto& entry : json->value("progressiveCoinBoxes", nlohmann::json::array())) {
        // An entry that is not an object is passed over without spoiling the rest of the list.
        if (!entry.is_object()) continue;
        ProgressiveCoinBoxData box;
        box.minCoinsAmount = asset_json::Int(entry, "minCoinsAmount", 0, SETTINGS_ASSET);
        box.coinsBox = asset_json::Text(entry, "coinsBox", SETTINGS_ASSET);
        progressiveCoinBoxes.push_back(box);
    }
}

// Drops the references only; the box objects and their saved records are left alone.
void GiftsManager::OnDisable() { giftboxes.clear(); }

ItemsDisplayBase* GiftsManager::Display() {
    RoomBase* room = RoomBase::instance();
    return room ? room->itemsDisplay.Get() : nullptr;
}

int GiftsManager::HatchReward() { return RewardsData::Instance()->eggHatchCoins(); }

// One fixed spot serves for coins because they gather in a single box. The height is derived from
// the depth 1.0, which keeps the box on the sloping floor.
engine::Vector3 GiftsManager::GetCoinsGiftPos() { return {6.5f, RoomBase::GetYFromZ(1.0f), 1.0f}; }

// The height comes from the toy's depth plus giftZOffset, before positionOffset is added, so
// positionOffset.z shifts the depth without moving the box up or down the floor. With toy z 2.0,
// giftZOffset 0.5 and positionOffset.z -0.1, y is taken at depth 2.5 while the final z is 2.4.
engine::Vector3 GiftsManager::GetItemLevelGiftPos(const ToyDataBase& record) {
    const float depth = record.toyPosition.z + record.giftZOffset;
    return {record.toyPosition.x + record.giftXOffset + record.positionOffset.x,
            RoomBase::GetYFromZ(depth) + record.positionOffset.y, depth + record.positionOffset.z};
}

// Sorts a copy, so the configured order in progressiveCoinBoxes stays as loaded.
std::vector<GiftsManager::ProgressiveCoinBoxData> GiftsManager::OrderedProgressiveCoinBoxes() const {
    std::vector<ProgressiveCoinBoxData> ordered = progressiveCoinBoxes;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.minCoinsAmount < b.minCoinsAmount; });
    return ordered;
}

// The chest templates apply to coins while rewarded ads are off; the rest use the ordinary
// template. The name returned may still be unregistered, which SpawnGiftObject checks.
std::string GiftsManager::GetGiftTemplate(const GiftData& record, GiftboxType type) const {
    if (type != GiftboxType::Coins || Wrenfield::AdServices::RewardedAdsEnabled()) return giftTemplate;
    const auto ordered = OrderedProgressiveCoinBoxes();
    if (ordered.empty()) return giftTemplate;
    // The largest box the amount reaches; an amount below every box takes the smallest.
    std::string chosen = ordered.front().coinsBox;
    // The list runs upward, so the last threshold reached wins. With thresholds 10, 50 and 200, an
    // amount of 120 passes 10 and then 50 and ends on the 50 box. Of two equal thresholds the one
    // configured later is taken.
    for (const auto& box : ordered) {
        if (box.minCoinsAmount <= record.coinAmount) chosen = box.coinsBox;
    }
    return chosen;
}

// Shared last step of the creating and restoring paths. Returns null when the template is unknown,
// cannot be instantiated or holds no GiftboxBase; the record then stays in the list without an
// object. playSound marks a newly given box as opposed to one restored with the room.
GiftboxBase* GiftsManager::SpawnGiftObject(const GiftData& record, const engine::Vector3& position, GiftboxType type,
                                           bool playSound) {
    const std::string name = GetGiftTemplate(record, type);
    if (!engine::Prefabs::Has(name)) {
        engine::Log::Error("GiftsManager: the gift template '" + name + "' does not load");
        return nullptr;
    }
    // An explicitly set giftsParent wins; otherwise the box hangs under the room's game parent, or
    // under none when there is no room.
    engine::Transform* parent = giftsParent;
    if (parent == nullptr && RoomBase::instance()) parent = RoomBase::instance()->GameParent();
    engine::GameObject* object = engine::Prefabs::Instantiate(name, position, engine::Quaternion::Identity(), parent);
    if (object == nullptr) return nullptr;
    object->SetName(BoxName(record));
    // Asked for by base class, so both Giftbox and ProgressiveCoinGiftBox templates are accepted.
    auto* box = object->GetComponent<GiftboxBase>();
    if (box == nullptr) {
        engine::Log::Error("GiftsManager: the gift template '" + name + "' holds no gift box");
        engine::Object::Destroy(object);
        return nullptr;
    }
    // These fields have to be filled before the box's Start runs, because Giftbox::Start picks the
    // visible look from `type`.
    box->type = type;
    box->giftData = record;
    box->giftData.go = object;
    // The pending record (the same box in the list) points at the object.
    for (GiftData& pending : GiftsDataManager::instance().gifts()) {
        // Requiring an empty `go` keeps equal records apart: if two identical gifts are pending,
        // the first spawn takes the first record and the second spawn takes the next. The scene is
        // compared separately so that a like record of another room is not claimed.
        if (!pending.go && pending.Equals(record) && pending.scene == record.scene) {
            pending.go = object;
            break;
        }
    }
    AddGiftToList(*box);
    // A restored box skips this, so entering a room with several pending gifts does not play the
    // sound for each or extend the room each time.
    if (playSound) {
        HubSounds::PlayInteraction(InteractionSounds::GiftAppear);
        if (RoomBase* room = RoomBase::instance()) room->ExtendRoom(false);
    }
    return box;
}

// Only Giftbox has the OnBoxOpened event, so a coin chest is neither listed nor listened to. It
// has nothing to report anyway, since CanUnlockNewActivity is false for coins.
void GiftsManager::AddGiftToList(GiftboxBase& box) {
    auto* ordinary = dynamic_cast<Giftbox*>(&box);
    if (ordinary == nullptr) return;
    giftboxes.emplace_back(ordinary);
    // The handler lives in the box's event and may outlast the manager; the Ref turns such a late
    // call into a no-op.
    engine::Ref<GiftsManager> self(this);
    ordinary->OnBoxOpened += [self](bool canUnlock) {
        if (self) self->NotifyGiftBoxOpened(canUnlock);
    };
}

void GiftsManager::NotifyGiftBoxOpened(bool canUnlock) {
    if (canUnlock) OnNotifiableGiftBoxOpened();
}

// Walks the records of the current room and spawns those whose item is still locked. lastGiftX
// ends as the x of the last box that really spawned, in list order, and stays 0 when none did.
bool GiftsManager::TryInitGifts(ItemsDisplayBase* display, float& lastGiftX) {
    RoomCallLog::Record("GiftsManager.TryInitGifts");
    lastGiftX = 0.0f;
    auto& gifts = GiftsDataManager::instance();
    const int room = static_cast<int>(CurrentRoomId());
    // Copies: spawning writes the objects back into the list.
    const std::vector<GiftData> pending = gifts.gifts();
    for (const GiftData& record : pending) {
        if (record.scene != room) continue;
        std::shared_ptr<ToyDataBase> item;
        bool locked = true;
        // The saved spot is the fallback, used by types that have no case below, such as the
        // kitchen or the make-up mirror. Coins and item boxes replace it, so they follow the
        // current layout data and not the position stored with the record.
        engine::Vector3 at{record.x, RoomBase::GetYFromZ(record.z), record.z};
        switch (record.Type()) {
            case GiftboxType::Coins:
                at = GetCoinsGiftPos();
                break;
            case GiftboxType::ItemLevel:
                // Without a display the lookup counts as not locked, so the item boxes are skipped
                // while coins still appear. On success `item` is filled, and its data decides the
                // position below.
                locked = display && display->TryGetLockedUnlockableItemData(record.giftIndex, item);
                break;
            case GiftboxType::MatchingMachine:
                locked = display && display->TryGetLockedAnimalItemData(ToyUnlockedByAnimalType::MatchingMachine, item);
                break;
            case GiftboxType::ClothesRack:
                locked = display && display->TryGetLockedSpecialItemData(SpecialUnlockableItems::DemaskingMachine, item);
                break;
            case GiftboxType::Wardrobe:
                locked = display && display->TryGetLockedAnimalItemData(ToyUnlockedByAnimalType::WardrobeUnlocked, item);
                break;
            case GiftboxType::PlayPen:
                locked = display && display->TryGetLockedAnimalItemData(ToyUnlockedByAnimalType::PlayPen, item);
                break;
            default:
                break;
        }
        if (!locked) continue;  // the item is already there; the record stays
        if (item) at = GetItemLevelGiftPos(*item);
        if (SpawnGiftObject(record, at, record.Type(), false) != nullptr) lastGiftX = at.x;
    }
    return !gifts.gifts().empty();
}

// The record goes into the list before the spawn, so that SpawnGiftObject finds it and links it to
// the new object. With saveData false this method does not write the list itself.
void GiftsManager::CreateGift(GiftboxType type, const ToyDataBase& record, bool saveData) {
    const engine::Vector3 at = GetItemLevelGiftPos(record);
    auto& gifts = GiftsDataManager::instance();
    // LevelGiftIndex is taken one lower and held at zero: 3 stores 2, while 0 stores 0 and not a
    // wrapped byte.
    GiftData gift(at.x, at.z, type, 0, static_cast<std::uint8_t>(std::max(0, gifts.LevelGiftIndex - 1)), CurrentRoomId());
    gifts.AddGift(gift);
    SpawnGiftObject(gift, at, type, true);
    if (saveData) gifts.SaveGifts();
}

// Returns false, changing nothing, for a null record or for a type that is already pending. Item
// boxes are exempt because several may wait at once.
bool GiftsManager::TrySpawnGift(GiftboxType type, std::shared_ptr<ToyDataBase> record, bool moveCamera) {
    if (!record) return false;
    if (type != GiftboxType::ItemLevel) {
        // The scene is not compared, so a pending gift of this type in another room blocks the new
        // one too.
        for (const GiftData& pending : GiftsDataManager::instance().gifts()) {
            if (pending.Type() == type) return false;
        }
    }
    CreateGift(type, *record, false);
    MoveCameraToGift(moveCamera, *record);
    return true;
}

void GiftsManager::MoveCameraToGift(bool moveCamera, const ToyDataBase& record) {
    if (!moveCamera) return;
    if (CameraMovement* camera = CameraMovement::Instance()) {
        // Aims at the toy's own x, without the gift offsets that place the box.
        camera->MoveCameraTo(record.toyPosition.x, CAMERA_MOVE_DURATION_SECONDS, nullptr, true);
    }
}

// The amount depends on the same ad check that GetGiftTemplate uses, so the reward and the kind of
// box go together.
void GiftsManager::CreateGiftWithDailyReward() {
    RoomCallLog::Record("GiftsManager.CreateGiftWithDailyReward");
    auto rewards = RewardsData::Instance();
    CreateCoinsGift(Wrenfield::AdServices::RewardedAdsEnabled() ? rewards->giftBoxCoinsReward()
                                                                : rewards->giftBoxNoAdsCoinsReward());
}

// Coins join a pending coins gift if there is one. In that case `added` is false and no box is
// spawned: the box already standing reads the raised amount from its live record when it opens.
void GiftsManager::CreateCoinsGift(int coins) {
    auto& gifts = GiftsDataManager::instance();
    GiftData* record = nullptr;
    bool added = false;
    gifts.AddOrIncreaseCoinsGift(coins, record, added, false);
    GiftData copy;
    // The position is written through the pointer into the list before saving, so the saved record
    // holds it. The copy is taken afterwards so that it equals the listed record when
    // SpawnGiftObject looks for its match, and so that nothing below depends on a pointer into the
    // list.
    if (added && record != nullptr) {
        const engine::Vector3 at = GetCoinsGiftPos();
        record->x = at.x;
        record->z = at.z;
        copy = *record;
    }
    gifts.SaveGifts();
    if (added) SpawnGiftObject(copy, GetCoinsGiftPos(), GiftboxType::Coins, true);
}

// Resolves the index to item data first; an item that is not locked, or a room without a display,
// logs an error and gives no box.
void GiftsManager::CreateItemLevelGift(int giftIndex) {
    RoomCallLog::Record("GiftsManager.CreateItemLevelGift " + std::to_string(giftIndex));
    std::shared_ptr<ToyDataBase> record;
    ItemsDisplayBase* display = Display();
    if (display == nullptr || !display->TryGetLockedUnlockableItemData(giftIndex, record)) {
        engine::Log::Error("GiftsManager: no locked item " + std::to_string(giftIndex) + " for an item gift");
        return;
    }
    CreateItemLevelGift(*record, giftIndex);
}

void GiftsManager::CreateItemLevelGift(const ToyDataBase& record, int giftIndex) {
    const engine::Vector3 at = GetItemLevelGiftPos(record);
    // The record built here is not added to the list. If an equal one is already pending,
    // SpawnGiftObject links it; otherwise the box works from its own copy in giftData.
    GiftData gift(at.x, at.z, GiftboxType::ItemLevel, 0, static_cast<std::uint8_t>(giftIndex), CurrentRoomId());
    SpawnGiftObject(gift, at, GiftboxType::ItemLevel, true);
}

// --- the boxes -----------------------------------------------------------------------------------

void GiftboxBase::Awake() {
    // Starting at zero gives Update a size to grow from and hides the box until its first step.
    scale = 0.0f;
    GetTransform().SetLocalScale({0, 0, 0});
}

void GiftboxBase::Update() {
    // Critically damped smoothing toward full size.
    const float dt = engine::Time::DeltaTime();
    if (dt > 0.0f && scale < 0.999f) {
        // The floor on the smoothing time keeps the division finite when a template sets it to
        // zero.
        const float omega = 2.0f / std::max(scaleSmoothTime, 0.0001f);
        const float x = omega * dt;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = scale - 1.0f;
        const float temp = (scaleVelocity + omega * change) * dt;
        scaleVelocity = (scaleVelocity - omega * temp) * exp;
        scale = 1.0f + (change + temp) * exp;
    } else if (scale >= 0.999f) {
        // The smoothing only approaches 1, so the last thousandth is snapped. A zero dt, as in a
        // paused game, leaves the scale where it was.
        scale = 1.0f;
    }
    GetTransform().SetLocalScale({scale, scale, scale});
}

// Matches by object identity, not by content, so equal records cannot be confused. The pointer
// leads into the manager's list and should be used at once, not kept across a change of that list.
GiftData* GiftboxBase::LiveRecord() const {
    for (GiftData& pending : GiftsDataManager::instance().gifts()) {
        if (pending.go.Get() == &GetGameObject()) return &pending;
    }
    return nullptr;
}

// The switch has no default on purpose of coverage: a value outside the listed types falls out of
// it, is logged and counts as unlocking nothing.
bool GiftboxBase::CanUnlockNewActivity() const {
    switch (type) {
        case GiftboxType::ItemLevel:
        case GiftboxType::ClothesRack:
        case GiftboxType::Wardrobe:
        case GiftboxType::MakeUpMirror:
        case GiftboxType::Kitchen:
            return true;
        case GiftboxType::Coins:
        case GiftboxType::MatchingMachine:
        case GiftboxType::PlayPen:
        case GiftboxType::ShakerDisplay:
            return false;
    }
    engine::Log::Error("Giftbox type not handled");
    return false;
}

void GiftboxBase::OnTouch(const std::shared_ptr<WrenTouch>&) {
    // A coins box has to outlive the tap, because its popup's callback is what removes it.
    if (type != GiftboxType::Coins) DestroyBox();
}

void GiftboxBase::DestroyBox() {
    const GiftData* live = LiveRecord();
    // Prefers the live record because giftData was copied at spawn: a box spawned with 30 coins
    // whose record has since grown to 50 would otherwise describe a gift no longer in the list.
    GiftsDataManager::instance().RemoveGiftAndSave(live ? *live : giftData);
    if (RoomBase* room = RoomBase::instance()) room->ExtendRoom(true);
    engine::Object::Destroy(&GetGameObject());
}

// Shows the popup and leaves the removal of the box to the popup's callback, so a gift is not
// dropped from the list before the popup has finished with it.
void GiftboxBase::OnCoinsBoxOpen() {
    SavedData::SetInt(RoomBase::COIN_GIFT_ACTIVE, 0);
    RoomBase* room = RoomBase::instance();
    // Three cases end as null here: no room, no popup shown, or a popup of another class. Each
    // leaves record and box in place and lets the subclass make itself tappable again.
    auto* popup = room ? dynamic_cast<CoinGiftPopup*>(room->ShowPopup(Popups::BonusCoins)) : nullptr;
    if (popup == nullptr) {
        engine::Log::Info("Giftbox: the coin gift popup cannot show; the box stays");
        OnCoinsPopupRefused();
        return;
    }
    const GiftData* live = LiveRecord();
    engine::Ref<GiftboxBase> self(this);
    // The amount is read now, not at spawn, so coins added while the box stood there are included.
    // The Ref covers a box destroyed while the popup is open.
    popup->SetReward(live ? live->coinAmount : giftData.coinAmount, [self] {
        if (self) self->DestroyBox();
    });
}

// Item boxes, play pens and shaker displays share the default looks. That choice is drawn anew on
// each call, so calling it twice may name two different looks; null means that no look is
// configured.
engine::GameObject* Giftbox::GetGiftBox() const {
    switch (type) {
        case GiftboxType::Coins:
            return coinBox;
        case GiftboxType::MatchingMachine:
        case GiftboxType::Kitchen:
            return matchingMachineBox;
        case GiftboxType::ClothesRack:
        case GiftboxType::Wardrobe:
        case GiftboxType::MakeUpMirror:
            return specialObjectsBox;
        default:
            if (defaultGifBoxes.empty()) return nullptr;
            return defaultGifBoxes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(defaultGifBoxes.size())))];
    }
}

// Hides the looks first and then shows the chosen one, since the builder leaves them active.
// Entries of defaultGifBoxes must not be null; the three single looks may be.
void Giftbox::Start() {
    for (engine::GameObject* visual : {coinBox, matchingMachineBox, specialObjectsBox}) {
        if (visual) visual->SetActive(false);
    }
    for (engine::GameObject* visual : defaultGifBoxes) visual->SetActive(false);
    if (engine::GameObject* visual = GetGiftBox()) visual->SetActive(true);
    if (RoomBase* room = RoomBase::instance()) room->SpawnStarParticles(GetTransform().Position());
}

void Giftbox::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // Calls Touchable directly and not GiftboxBase::OnTouch, which would destroy the box before
    // its item has been unlocked.
    Touchable::OnTouch(touch);
    activeTouch = nullptr;
    HubSounds::PlayInteraction(InteractionSounds::BoxOpen);
    RoomBase* room = RoomBase::instance();
    ItemsDisplayBase* display = room ? room->itemsDisplay.Get() : nullptr;
    switch (type) {
        case GiftboxType::Coins:
            OnCoinsBoxOpen();
            break;
        case GiftboxType::ItemLevel:
            if (display) {
                display->UnlockMinigameUnlockableItem(giftData.giftIndex);
                // Redraws the shelf after the unlock so the item stands there once the box is
                // gone.
                display->DisplayItems();
            }
            break;
        case GiftboxType::MatchingMachine:
        case GiftboxType::Wardrobe:
        case GiftboxType::PlayPen:
            if (display) display->UnlockAnimalItem(type);
            break;
        case GiftboxType::ClothesRack:
            if (display) display->UnlockSpecialItem(SpecialUnlockableItems::DemaskingMachine);
            break;
        case GiftboxType::MakeUpMirror:
        case GiftboxType::ShakerDisplay:
            if (display) display->TryUnlockSpecificAnimalItem(type);
            break;
        case GiftboxType::Kitchen:
            engine::Log::Info("Tried spawning kitchen but its disabled");
            break;
    }
    // Has to come before DestroyBox, as the burst takes its position from this object.
    if (room) room->SpawnStarParticles(pivot ? pivot->GetTransform().Position() : GetTransform().Position());
    // The answer is taken while the box is still whole, and the event is raised after the record
    // has been removed, so a listener that checks the gift list no longer finds this one. For
    // coins the event fires at once with false, without waiting for the popup.
    const bool canUnlock = CanUnlockNewActivity();
    if (type != GiftboxType::Coins) DestroyBox();
    OnBoxOpened(canUnlock);
}

void ProgressiveCoinGiftBox::Start() {
    // Remembers the resting places for OnCoinsPopupRefused. A null entry still pushes a zero
    // vector, which keeps the indices of coinHomes_ and coins aligned; the stars work the same
    // way.
    for (const AnimatedCoin& coin : coins) coinHomes_.push_back(coin.coin ? coin.coin->GetTransform().LocalPosition() : engine::Vector3{});
    for (const FlyingStar& star : stars) {
        starHomes_.push_back(star.sprite ? star.sprite->GetTransform().LocalPosition() : engine::Vector3{});
        if (star.sprite) star.sprite->GetGameObject().SetActive(false);
    }
    scale = 0.0f;
    GetTransform().SetLocalScale({0, 0, 0});
    engine::Ref<ProgressiveCoinGiftBox> self(this);
    // The rays start only once the chest is fully grown. Setting `scale` by hand keeps the base
    // field true to the transform, since Update is empty in this class.
    engine::Tweens::Scale(GetTransform(), 1.0f, GROW_SECONDS).OnComplete([self] {
        if (!self) return;
        self->scale = 1.0f;
        self->StartAnimate();
    });
}

void ProgressiveCoinGiftBox::StartAnimate() {
    for (std::size_t i = 0; i < shineEffects.size(); ++i) {
        engine::GameObject* shine = shineEffects[i];
        if (shine == nullptr) continue;
        engine::Transform& ray = shine->GetTransform();
        const float delay = shineRandom_.Range(0.0f, 1.5f);
        // fmod keeps the sign, so a negative remainder is lifted into 0 to 360: -30 becomes 330.
        // The random offset then turns the ray by up to 45 degrees either way, giving 285 to 375
        // in that case.
        float angle = std::fmod(ray.LocalEulerAngles().z, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
        angle += shineRandom_.Range(-45.0f, 45.0f);
        ray.SetLocalEulerAngles({0, 0, angle});
        if (auto* sprite = shine->GetComponent<engine::SpriteRenderer>()) {
            // The fade and the scaling share one delay, so a ray swells in step with its own glow
            // while the rays differ from each other. The endless loops run until something kills
            // them or the chest goes.
            FadeSprite(*sprite, 0.0f, 1.5f).SetDelay(delay).SetLoops(-1, engine::LoopType::Yoyo);
        }
        engine::Tweens::Scale(ray, 1.1f, 2.5f).SetDelay(delay).SetLoops(-1, engine::LoopType::Yoyo);
        const float sweep = angle + (i % 2 == 1 ? 1.0f : 0.0f) > 0.0f ? ROTATE_ANGLE : -ROTATE_ANGLE;
        engine::Tweens::LocalRotate(ray, {0, 0, angle + sweep}, 12.0f, engine::RotateMode::FastBeyond360)
            .SetDelay(shineRandom_.Range(0.0f, 0.5f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void ProgressiveCoinGiftBox::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    activeTouch = nullptr;
    HubSounds::PlayInteraction(InteractionSounds::BoxOpen);
    // Blocks a second tap during the opening, which would start the sequence and its payout again.
    // OnCoinsPopupRefused is where it is switched back on.
    if (boxCollider) boxCollider->SetEnabled(false);
    if (lid) {
        engine::Transform& top = lid->GetTransform();
        // Read before the lift starts, so a refused popup can put the lid back exactly where it
        // was.
        lidClosedY_ = top.LocalPosition().y;
        const float angle = top.LocalEulerAngles().z;
        // Only a lid lying straight is set spinning. From 0 degrees the target is 360, and
        // FastBeyond360 makes that a full turn where a shortest-path rotation would not move.
        if (angle < 1.0f) {
            engine::Tweens::LocalRotate(top, {0, 0, 360.0f - angle}, 1.0f, engine::RotateMode::FastBeyond360)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        engine::Tweens::LocalMoveY(top, lidOpenY, 1.0f).SetEase(engine::Ease::OutBack);
    }
    for (const AnimatedCoin& coin : coins) {
        if (coin.coin == nullptr) continue;
        engine::Transform& at = coin.coin->GetTransform();
        engine::Tweens::Kill(*coin.coin);
        engine::Tweens::LocalRotate(at, {0, 0, coin.targetRotation}, 1.0f).SetEase(engine::Ease::OutBack);
        engine::Tweens::LocalMove(at, {coin.target.x, coin.target.y, at.LocalPosition().z}, 0.7f);
        // The fade waits 0.28 s and lasts 0.42 s, so it ends at 0.7 s together with the jump.
        if (auto* sprite = coin.coin->GetComponent<engine::SpriteRenderer>()) FadeSprite(*sprite, 0.0f, 0.42f).SetDelay(0.28f);
    }
    for (const FlyingStar& star : stars) {
        if (star.sprite == nullptr) continue;
        engine::GameObject& object = star.sprite->GetGameObject();
        object.SetActive(true);
        if (star.trail) {
            // Clearing first keeps the trail from drawing a streak left over from an earlier
            // opening.
            star.trail->Clear();
            star.trail->SetEmitting(true);
        }
        engine::Tweens::LocalMove(object.GetTransform(), {star.target.x, star.target.y, 0.0f}, 0.7f);
        StartCoroutine(FadeStar(star, 0.7f));
    }
    RoomBase* room = RoomBase::instance();
    // The first child is the chest's base as HubPrefabs builds it; a chest without children bursts
    // from its own position.
    engine::Transform* first = GetTransform().ChildCount() > 0 ? GetTransform().GetChild(0) : &GetTransform();
    if (room) room->SpawnStarParticles(first->Position());
    if (lid) {
        engine::Ref<ProgressiveCoinGiftBox> self(this);
        // In a chest built by HubPrefabs the lid already sits at x 0, so this move serves as a
        // 0.35 s timer before the payout. Without a lid there is nothing to wait for.
        engine::Tweens::LocalMoveX(lid->GetTransform(), 0.0f, 0.35f).OnComplete([self] {
            if (self) self->OnOpened();
        });
    } else {
        OnOpened();
    }
}

void ProgressiveCoinGiftBox::OnOpened() { StartCoroutine(WaitAndGiveCoins()); }

// The star is taken by value because the coroutine resumes long after the caller's loop has moved
// on.
engine::Routine ProgressiveCoinGiftBox::FadeStar(FlyingStar star, float after) {
    co_await engine::WaitForSeconds(after);
    if (star.trail) star.trail->SetEmitting(false);
    if (star.sprite) FadeSprite(*star.sprite, 0.0f, 0.3f);
}

engine::Routine ProgressiveCoinGiftBox::WaitAndGiveCoins() {
    // Counted from the tap, the popup comes at about 0.85 s: 0.35 s for the lid and 0.5 s here.
    co_await engine::WaitForSeconds(0.5f);
    RoomBase* room = RoomBase::instance();
    engine::Transform* first = GetTransform().ChildCount() > 0 ? GetTransform().GetChild(0) : &GetTransform();
    if (room) room->SpawnStarParticles(first->Position());
    OnCoinsBoxOpen();
    co_await engine::WaitForSeconds(0.25f);
    GiftboxBase::OnTouch(nullptr);  // a coins box waits for its popup
}

void ProgressiveCoinGiftBox::OnCoinsPopupRefused() {
    // The box may be tapped again: its collider back on, its lid shut, its coins and stars
    // back inside.
    if (boxCollider) boxCollider->SetEnabled(true);
    if (lid) {
        // The lid's one-second rise and its endless spin are still running when the popup is
        // refused; left alive, they would overwrite the reset below.
        engine::Tweens::Kill(lid->GetTransform());
        engine::Vector3 at = lid->GetTransform().LocalPosition();
        at.y = lidClosedY_;
        lid->GetTransform().SetLocalPosition(at);
        lid->GetTransform().SetLocalEulerAngles({0, 0, 0});
    }
    // The second bound covers a chest whose Start has not recorded the homes yet.
    for (std::size_t i = 0; i < coins.size() && i < coinHomes_.size(); ++i) {
        if (coins[i].coin == nullptr) continue;
        engine::Tweens::Kill(*coins[i].coin);
        coins[i].coin->GetTransform().SetLocalPosition(coinHomes_[i]);
        coins[i].coin->GetTransform().SetLocalEulerAngles({0, 0, 0});
        if (auto* sprite = coins[i].coin->GetComponent<engine::SpriteRenderer>()) {
            engine::Color colour = sprite->GetColor();
            colour.a = 1.0f;
            sprite->SetColor(colour);
        }
    }
    for (std::size_t i = 0; i < stars.size() && i < starHomes_.size(); ++i) {
        if (stars[i].sprite == nullptr) continue;
        engine::GameObject& star = stars[i].sprite->GetGameObject();
        // A star's fade begins 0.7 s after the tap and lasts 0.3 s, so it can still be under way
        // here. The tweens go first, then place and opacity are restored, and the star is hidden
        // until the next tap.
        engine::Tweens::Kill(star);
        star.GetTransform().SetLocalPosition(starHomes_[i]);
        engine::Color colour = stars[i].sprite->GetColor();
        colour.a = 1.0f;
        stars[i].sprite->SetColor(colour);
        star.SetActive(false);
    }
}
