// ReadableLabelColor: the colour a placeholder look's label is drawn in on its fill: the
// label's own where it stands out from the fill by a contrast ratio of at least 2 (relative
// luminances, as text on screens is measured), else black or white, whichever stands out
// more, with the label's alpha. On a fill that is mostly see-through the label keeps its
// colour: what shows behind it is not known there.
//
//   text.color = ReadableLabelColor(look.label.color, look.color);
#pragma once

#include "engine/math/Color.h"

namespace engine {

Color ReadableLabelColor(const Color& label, const Color& fill);

}  // namespace engine
