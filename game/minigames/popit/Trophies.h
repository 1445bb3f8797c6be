// Trophies: the main room's shelf of pop-it trophies. The scene hands it its layout (shelf
// spacing, the trophies' resting scale, one look per pop-it type); InitPopits puts one
// trophy of each type on the shelf, each a zoom-in item that a tap zooms. Until the pop-it
// game hands out trophies every type is shown; a shelf without a layout stays empty.
//
//   shelf->layout = PrefabLayout::Load("data/rooms/Trophies");
//   shelf->InitPopits();
//   PopItMainRoom* heart = shelf->GetPopit(1);
#pragma once

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "game/framework/RoomCallLog.h"
#include "game/minigames/popit/PopItMainRoom.h"
#include "game/world/rooms/TrophyShelf.h"

class Trophies : public TrophyShelf {
public:
    nlohmann::json layout = nlohmann::json::object();  // scene data

    void InitPopits() override;
    // (min x, max x) of the shown trophies; (0, 0) without any.
    std::pair<float, float> GetMinMax() const override;
    // The trophy of that pop-it type, or none.
    PopItMainRoom* GetPopit(int type) const override;
    // The trophy's one-time hint, unless it was seen already.
    void ShowHint(engine::Behaviour& trophy) override;

private:
    std::vector<engine::Ref<PopItMainRoom>> popits_;
};
