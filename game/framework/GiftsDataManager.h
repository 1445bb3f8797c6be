// GiftsDataManager: the gift boxes waiting in the rooms to be opened, the index of the
// next toy gift and the first-mask bonus flag.
//
//   auto& gifts = GiftsDataManager::instance();
//   gifts.AddOrIncreaseCoinsGift(30, false);   // one Coins box collects every coin reward
//   gifts.AddLevelItemGift(RoomID::Main, 0);   // main-room toys are numbered in order
//   gifts.SaveGifts();                         // the list is written only on request
//
// While rewarded ads are unavailable a first coin reward is held back under
// "CollectedRewardCoins" and joins the next one (or shows at once when forced).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/GameLists.h"
#include "game/framework/JsonForm.h"

namespace engine {
class GameObject;
}

enum class GiftboxType : std::uint8_t {
    Coins = 0, ItemLevel = 1, MatchingMachine = 2, ClothesRack = 3, Wardrobe = 4,
    MakeUpMirror = 5, Kitchen = 6, PlayPen = 7, ShakerDisplay = 8,
};

template <>
struct EnumNames<GiftboxType> {
    using G = GiftboxType;
    static constexpr std::array<std::pair<G, std::string_view>, 9> entries{{
        {G::Coins, "Coins"}, {G::ItemLevel, "ItemLevel"}, {G::MatchingMachine, "MatchingMachine"},
        {G::ClothesRack, "ClothesRack"}, {G::Wardrobe, "Wardrobe"}, {G::MakeUpMirror, "MakeUpMirror"},
        {G::Kitchen, "Kitchen"}, {G::PlayPen, "PlayPen"}, {G::ShakerDisplay, "ShakerDisplay"},
    }};
};

// One box waiting in a room.
struct GiftData {
    float x = 0.0f;
    float z = 0.0f;
    std::uint8_t type = 0;
    int coinAmount = 0;
    std::uint8_t giftIndex = 0;
    int scene = 0;  // the RoomID of the room that shows the box
    // The box object while the room shows one; not saved.
    engine::Ref<engine::GameObject> go;

    GiftData() = default;
    GiftData(float x, float z, GiftboxType type, int coins, std::uint8_t giftIndex, RoomID room)
        : x(x), z(z), type(static_cast<std::uint8_t>(type)), coinAmount(coins), giftIndex(giftIndex),
          scene(static_cast<int>(room)) {}

    GiftboxType Type() const { return static_cast<GiftboxType>(type); }
    // The same box: the same record, or one of the same type, coins and index wherever it lies.
    bool Equals(const GiftData& other) const {
        return this == &other || (type == other.type && coinAmount == other.coinAmount && giftIndex == other.giftIndex);
    }

    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

struct GiftList {
    std::vector<GiftData> list;

    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

class GiftsDataManager {
public:
    static constexpr const char* GiftsDataKey = "GiftList";
    static constexpr const char* LevelItemIndexKey = "ToyGiftIndex";
    static constexpr const char* FirstMaskKey = "FirstMask";
    static constexpr const char* AccumulatedRewardsKey = "CollectedRewardCoins";

    static GiftsDataManager& instance();
    static void ResetForTests();

    // The pending boxes in the order they were added.
    const std::vector<GiftData>& gifts() const { return gifts_.list; }
    std::vector<GiftData>& gifts() { return gifts_.list; }

    void AddGift(GiftData gift) { gifts_.list.push_back(std::move(gift)); }
    // Adds the coins to the first Coins box, or makes one; `record` is that box (null while
    // the coins are held back) and `added` whether it is new. Not saved.
    void AddOrIncreaseCoinsGift(int coins, GiftData*& record, bool& added, bool forceShow);
    void AddOrIncreaseCoinsGift(int coins, bool forceShow);
    // Main-room toy gifts take the running index; other rooms keep the given one. Not saved.
    void AddLevelItemGift(RoomID room, int giftIndex);
    // Pays the first-mask bonus once per installation.
    void TryAddMaskBonusCoins(int coins);
    void RemoveGiftAndSave(const GiftData& gift);
    void SaveGifts();
    // The smallest and largest x of the boxes now shown, each from 0.
    std::pair<float, float> GetGiftsMinMax() const;

    int LevelGiftIndex = 0;

private:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    explicit GiftsDataManager(ConstructionKey);

private:
    GiftList gifts_;
    bool firstMask_ = true;
};
