// AnimalClothingWrapper: takes a creature's clothes off and puts them back while a toy or
// an activity needs it bare-headed. Until the creature's clothes are built it dresses
// nothing: it remembers which types it hid and notes every call in `calls`, in order.
//
//   clothes->HideClothType(ClothType::Hat);     // in a toy that shows no hats
//   clothes->ShowHeadGear();                    // out again: every hidden item back
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/ItemTypes.h"

class AnimalClothingWrapper : public engine::Behaviour {
public:
    void HideClothType(ClothType type) {
        calls.push_back("HideClothType " + EnumName(type));
        if (std::find(hiddenTypes.begin(), hiddenTypes.end(), type) == hiddenTypes.end()) hiddenTypes.push_back(type);
    }
    void ShowHiddenClothType(ClothType type) {
        calls.push_back("ShowHiddenClothType " + EnumName(type));
        hiddenTypes.erase(std::remove(hiddenTypes.begin(), hiddenTypes.end(), type), hiddenTypes.end());
    }
    void ShowHeadGear() {
        calls.push_back("ShowHeadGear");
        hiddenTypes.clear();
    }
    int HiddenAnimalClothes() const { return static_cast<int>(hiddenTypes.size()); }

    std::vector<ClothType> hiddenTypes;
    std::vector<std::string> calls;
};
