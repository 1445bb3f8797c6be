// CelebrationHatsManager: the birthday party's hats. Each guest takes its head gear off
// for a party hat picked at random, and gets it back when the party ends.
//
//   hats->PutHatOnAnimal(*guest->GetComponent<AnimalClothingWrapper>());
//   hats->RemoveHats(guests, birthdayCreature);
//
// The hats are cloth items listed by resource path in DEFAULT_PATH unless the scene sets
// `birthdayHats`; the clothes manager is the room's unless set.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/world/creatures/AnimalClothingWrapper.h"

class CelebrationHatsManager : public engine::Behaviour {
public:
    static constexpr std::string_view DEFAULT_PATH = "data/appearance/CelebrationHats";

    ClothSkinsManager* clothSkinsController = nullptr;
    std::vector<std::shared_ptr<const ClothData>> birthdayHats;
    std::map<BabyTypes, std::shared_ptr<const ClothData>> animalHat;

    void Initialize();
    void PutHatOnAnimal(AnimalClothingWrapper& creature);
    void RemoveHat(AnimalClothingWrapper& creature);
    void RemoveHats(const std::vector<AnimalClothingWrapper*>& participants, AnimalClothingWrapper* mainAnimal);
    void ClearData() { animalHat.clear(); }

private:
    void LoadHats();
};
