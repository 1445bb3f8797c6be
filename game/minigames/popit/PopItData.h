// PopItData: which pop-it boards the player has unlocked and completed, saved as one JSON
// text under "PopItData". The pop-it game writes it; the main room's trophy shelf reads it.
//
//   PopItData data = PopItData::Load();                   // empty when nothing is saved
//   data.m_popItObjectsData.push_back({PopItData::POP_IT_OBJECT_TYPE::POP_CAT, true, true});
//   data.SaveData();                                      // {"m_popItObjectsData":[{...}]}
//
// A stored text that is not JSON reads as an empty record (logged); unknown members are
// ignored and missing ones keep their defaults. When one type occurs twice, the later
// entry counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/framework/EnumNames.h"

class PopItObject;

class PopItData {
public:
    static constexpr const char* SAVE_KEY = "PopItData";

    enum class POP_IT_OBJECT_TYPE : int {
        POP_CAT = 0, POP_HEART = 1, POP_DOLPHIN = 2, POP_FLOWER = 3, POP_SMALL_HEART = 4,
        POP_HOUSE = 5, POP_RAINBOW = 6, POP_STRAWBERRY = 7, POP_UNICORN = 8,
    };
    static constexpr int TYPE_COUNT = 9;

    struct PopItObjectData {
        POP_IT_OBJECT_TYPE popItObjectType = POP_IT_OBJECT_TYPE::POP_CAT;
        bool isUnlocked = false;
        bool isCompleted = false;
    };

    std::vector<PopItObjectData> m_popItObjectsData;

    static PopItData Load();
    static PopItData FromJson(std::string_view text);
    // The compact form, members in declaration order.
    std::string ToJson() const;
    // Stores the record and writes the saved-data file at once.
    void SaveData() const;
    bool IsCompleted(POP_IT_OBJECT_TYPE type) const;

    // The pop-it scene's record: loaded onto the boards, or made from their defaults and
    // saved. A board without an entry (added after the record was made) gets one.
    static void Init(const std::vector<PopItObject*>& boards);
    // One board's flags, moved to the end of the list, saved at once (an entry is made
    // when the board has none).
    static void UpdatePopItObject(const PopItObject& board);
    // The record Init loaded; nullptr before.
    static PopItData* Instance();
    void TransferDataToPopitObjects(const std::vector<PopItObject*>& boards) const;
};

template <>
struct EnumNames<PopItData::POP_IT_OBJECT_TYPE> {
    using T = PopItData::POP_IT_OBJECT_TYPE;
    static constexpr std::array<std::pair<T, std::string_view>, 9> entries{{
        {T::POP_CAT, "POP_CAT"}, {T::POP_HEART, "POP_HEART"}, {T::POP_DOLPHIN, "POP_DOLPHIN"},
        {T::POP_FLOWER, "POP_FLOWER"}, {T::POP_SMALL_HEART, "POP_SMALL_HEART"}, {T::POP_HOUSE, "POP_HOUSE"},
        {T::POP_RAINBOW, "POP_RAINBOW"}, {T::POP_STRAWBERRY, "POP_STRAWBERRY"}, {T::POP_UNICORN, "POP_UNICORN"},
    }};
};
