// AnimalClothingWrapper and AnimalMakeUpWrapper: take a creature's clothes or make-up off
// its skin for a while and put them back, through the room's skins managers. A toy or a
// bed takes the hat off, the washing machine every cloth, the party swaps hats; what was
// hidden is remembered on the creature (ClothingWearer), never saved.
//
//   auto* clothes = creature->AddComponent<AnimalClothingWrapper>()->Init(wearer);
//   clothes->HideClothType(ClothType::Hat);        // in a toy that shows no hats
//   clothes->ShowHiddenClothType(ClothType::Hat);  // out again
//   creature->GetComponent<AnimalMakeUpWrapper>()->RemoveAllMakeup();   // and the saved one
//
// The managers are the room's, found in the scene when not set.
#pragma once

#include "engine/core/Component.h"
#include "game/appearance/ItemSkinsManagers.h"
#include "game/world/creatures/ClothingWearer.h"

class AnimalClothingWrapper : public engine::Behaviour {
public:
    AnimalClothingWrapper* Init(ClothingWearer& creature);

    void HideHeadGear();
    void ShowHeadGear();
    // Returns whether a pair was newly hidden.
    bool HideClothType(ClothType type);
    bool HideAllClothes();
    // Returns whether hidden pairs of other types remain.
    bool ShowHiddenClothType(ClothType type);
    void ShowAllHiddenClothes();
    void RemoveDefaultClothes();
    void AddDefaultClothes(bool force);

    ClothingWearer* animalBehaviour = nullptr;
    ClothSkinsManager* clothSkinsManager = nullptr;

private:
    ClothSkinsManager* Clothes();
    // The skin the creature's skeleton wears now, else its customization skin.
    std::shared_ptr<engine::Skin> WornSkin() const;
};

class AnimalMakeUpWrapper : public engine::Behaviour {
public:
    AnimalMakeUpWrapper* Init(ClothingWearer& creature);

    // Takes the saved make-up of that type off the creature's skin; the saved data stays.
    void RemoveMakeupOfType(MakeUpType type);
    // Takes every type off and saves the creature's make-up as none.
    void RemoveAllMakeup();

    ClothingWearer* animalBehaviour = nullptr;
    MakeUpSkinsManager* makeUpSkinsManager = nullptr;

private:
    MakeUpSkinsManager* MakeUp();
};
