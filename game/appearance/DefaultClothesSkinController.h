// DefaultClothesSkinController: the outfit a freshly hatched creature wears. A new kind
// has it put on once; once the player has taken it off it stays off. Two flags per kind in
// the player's progress keep that: has-default-clothes and should-have-default-clothes.
#pragma once

#include "game/framework/BabyTypes.h"

class AnimalSkinsManager;

class DefaultClothesSkinController {
public:
    explicit DefaultClothesSkinController(AnimalSkinsManager& owner) : owner_(owner) {}

    bool ContainsClothes(BabyTypes kind) const;
    bool ShouldHaveDefaultClothes(BabyTypes kind) const;
    // Puts the outfit on when forced, or when the kind wears no cloth item and has no outfit.
    void TryAddDefaultClothes(BabyTypes kind, bool force);
    // Takes the outfit off for good.
    void TryRemoveDefaultClothes(BabyTypes kind, bool force);
    // Takes it off for now: it returns with the next customization skin.
    void FakeRemoveClothes(BabyTypes kind);

    void AddDefaultClothesAttachments(BabyTypes kind);
    void RemoveDefaultClothesAttachments(BabyTypes kind);

private:
    AnimalSkinsManager& owner_;
};
