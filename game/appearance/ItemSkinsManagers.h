// The rooms' two item skins components in one include: the clothes and the make-up
// skins managers.
#pragma once

#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/makeup/MakeUpSkinsManager.h"
