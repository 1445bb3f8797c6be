// PopItMainRoom: the trophy of one pop-it board on the main room's shelf. A tap zooms it in
// (ZoomInItemBase); zoomed, it takes (1 / its resting scale's y) x 0.4 x 0.08 as its scale.
//
//   trophy->m_popItType = PopItData::POP_IT_OBJECT_TYPE::POP_HEART;
//   trophy->Init();
#pragma once

#include <string>

#include "game/minigames/popit/PopItData.h"
#include "game/world/items/ZoomInItemBase.h"

class PopItMainRoom : public ZoomInItemBase {
public:
    static constexpr float POP_IT_SCALE_MODIFIER = 0.08f;
    static constexpr const char* HINT_SHOWED = "PopItHintShowed";

    PopItData::POP_IT_OBJECT_TYPE m_popItType = PopItData::POP_IT_OBJECT_TYPE::POP_CAT;

    PopItData::POP_IT_OBJECT_TYPE ReturnType() const { return m_popItType; }
    std::string GetHintShowedString() const override { return HINT_SHOWED; }
    float GetItemZoomSize() const override;
};
