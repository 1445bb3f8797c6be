/*
 * Scales the zoomed trophy; a zero resting y counts as 1.
 */
#include "game/minigames/popit/PopItMainRoom.h"

float PopItMainRoom::GetItemZoomSize() const {
    const float y = initialScale.y != 0.0f ? initialScale.y : 1.0f;
    return 1.0f / y * ZOOM_AMOUNT * POP_IT_SCALE_MODIFIER;
}
