// The interactive decorations' templates, shaped by data/rooms/Decorations (one part per
// template name): the room's light switch, balloons, musical path, worm, speaker, floating
// cloud and coin-gift countdown sign, and the party's
// clown box, cannon, piñata and ceiling garland.
#pragma once

void RegisterDecorationPrefabs();
