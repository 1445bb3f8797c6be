// The interactive decorations' templates, shaped by data/rooms/Decorations (one part per
// template name): the room's light switch, balloons, musical path and worm, and the party's
// clown box, cannon, piñata and ceiling garland.
#pragma once

void RegisterDecorationPrefabs();
