/*
 * Builds the parts of a games popup entry on its button and switches them between the unlocked and
 * locked looks. BuildParts makes the egg holder, badge, present and tap cover once, while
 * SetLockKinds rebuilds the eggs and their pulses for each new list of kinds and then calls
 * OnLockKindsSet. Enable and Disable recolour the button and toggle the eggs and cover, and a tap
 * on the cover ends in OnClickInactive. The activity and portal variants build on these steps to
 * swap eggs for grown creatures that already live.
 */
#include "game/world/hub/GameListEntries.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/VectorDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/lerp/LerpColor.h"
#include "game/framework/lerp/LerpScale.h"
#include "game/world/badges/BadgeViews.h"
#include "game/world/hub/AnimalSpawnData.h"
#include "game/world/hub/HubSounds.h"

namespace ui = engine::ui;

namespace {

// A waiting egg (or creature) is a picture, not a word: its look without its name.
engine::PlaceholderLook Unnamed(engine::PlaceholderLook look) {
    look.label = {};
    return look;
}

}  // namespace

void GameListGame::BuildParts(engine::GameObject& button) {
    play = button.GetComponent<ui::Button>();
    if (auto* image = button.GetComponent<ui::Image>()) {
        // Image and colour are pushed as a pair, because Enable and Disable match the two lists by
        // index.
        dimmingImages.push_back(image);
        dimmingImageColors.push_back(image->GetColor());
    }
    animalEggs = ui::CreateUiObject("Eggs", &button.GetTransform());
    ui::RectOf(*animalEggs).SetSizeDelta({60, 60});
    ui::RectOf(*animalEggs).SetAnchoredPosition({170, 0});
    // Needs animalEggs to exist already; it gives the entry one plain egg until real kinds are
    // set.
    SetLockKinds({BabyTypes::None});
    notification = BadgeViews::AddBadge(button);
    giftHint = ui::CreateUiObject("GiftHint", &button.GetTransform());
    ui::RectOf(*giftHint).SetSizeDelta({54, 54});
    ui::RectOf(*giftHint).SetAnchoredPosition({-170, 4});
    engine::PlaceholderLook present;
    present.drawing = engine::VectorDrawing::Find("drawings/room_items/gift_red");
    present.size = {54, 54};
    auto* gift = giftHint->AddComponent<ui::Image>();
    gift->SetLook(present);
    gift->SetRaycastTarget(false);
    giftHint->SetActive(false);
    inactiveClickHandler = ui::CreateUiObject("Locked", &button.GetTransform());
    ui::RectOf(*inactiveClickHandler).Stretch();
    auto* cover = inactiveClickHandler->AddComponent<ui::Image>();
    // Fully transparent, yet its raycast target is left on, unlike that of the eggs and the
    // present, so it can take the tap.
    cover->SetColor({0, 0, 0, 0});
    // The handler holds a Ref and tests it, so a tap does nothing once the entry is gone.
    engine::Ref<GameListGame> self(this);
    inactiveClickHandler->AddComponent<ui::Button>()->onClick += [self] {
        if (self) self->OnClickInactive();
    };
}

void GameListGame::SetLockKinds(const std::vector<BabyTypes>& kinds) {
    // An empty list becomes a single None, so after this call lockKinds has at least one element.
    // The size() - 1 below and the front() calls in GameListActivity rely on that.
    lockKinds = kinds.empty() ? std::vector<BabyTypes>{BabyTypes::None} : kinds;
    if (animalEggs == nullptr) return;
    // The feedback lists point at components on these egg objects, so they must be emptied
    // together with the images.
    for (ui::Image* old : eggImages) engine::Object::DestroyImmediate(&old->GetGameObject());
    eggImages.clear();
    inactiveScaleFeedback.clear();
    inactiveColorFeedback.clear();
    // Three kinds start at -56 * 2 = -112 and stand at -112, -56 and 0; a single kind stands at 0.
    const float step = 56.0f;
    // The last egg keeps the single egg's place; more eggs line up to its left, inside the row.
    const float first = -step * static_cast<float>(lockKinds.size() - 1);
    for (std::size_t i = 0; i < lockKinds.size(); ++i) {
        engine::GameObject* eggObject = ui::CreateUiObject("Egg" + std::to_string(i), &animalEggs->GetTransform());
        ui::RectOf(*eggObject).SetSizeDelta({48, 60});
        ui::RectOf(*eggObject).SetAnchoredPosition({first + step * static_cast<float>(i), 0});
        auto* egg = eggObject->AddComponent<ui::Image>();
        // None is not looked up, and a kind without a record is treated the same way: both get the
        // plain cream egg.
        const AnimalSpawnData* record = lockKinds[i] != BabyTypes::None ? AnimalsSpawnDataset::Game().Find(lockKinds[i]) : nullptr;
        if (record != nullptr) {
            egg->SetLook(Unnamed(record->egg));
        } else {
            engine::PlaceholderLook look;
            look.shape = engine::Shape::Ellipse;
            look.color = engine::Color::FromHtml("#FFF3D6").value_or(engine::Color::White());
            look.outlineColor = engine::Color::FromHtml("#C9A96E").value_or(engine::Color::Black());
            look.outlineWidth = 3.0f;
            egg->SetLook(look);
        }
        egg->SetRaycastTarget(false);
        eggImages.push_back(egg);
        auto* scale = eggObject->AddComponent<LerpScale>();
        scale->scaleIncrease = 0.25f;
        scale->lerpCount = 2;
        inactiveScaleFeedback.push_back(scale);
        auto* colour = eggObject->AddComponent<LerpColor>();
        colour->image = egg;
        colour->startColor = egg->GetColor();
        colour->endColor = engine::Color::FromHtml("#FF5A5A").value_or(engine::Color::Red());
        colour->lerpCount = 2;
        inactiveColorFeedback.push_back(colour);
    }
    // Comes after the loop because GameListActivity takes the first entries of the finished
    // feedback lists.
    OnLockKindsSet();
}

// An index without an egg is ignored, which the portal entry needs when it asks for egg 1 while
// only one egg is built.
void GameListGame::PulseEgg(std::size_t index) {
    if (index < inactiveScaleFeedback.size() && inactiveScaleFeedback[index]) inactiveScaleFeedback[index]->StartLerp();
    if (index < inactiveColorFeedback.size() && inactiveColorFeedback[index]) inactiveColorFeedback[index]->StartLerp();
}

void GameListGame::Enable() {
    unlocked_ = true;
    if (play) play->SetInteractable(true);
    for (std::size_t i = 0; i < dimmingImages.size(); ++i) {
        dimmingImages[i]->SetColor(i < dimmingImageColors.size() ? dimmingImageColors[i] : engine::Color::White());
    }
    if (animalEggs) animalEggs->SetActive(false);
    if (inactiveClickHandler) inactiveClickHandler->SetActive(false);
}

void GameListGame::Disable() {
    unlocked_ = false;
    if (play) play->SetInteractable(false);
    for (std::size_t i = 0; i < dimmingImages.size(); ++i) {
        const engine::Color own = i < dimmingImageColors.size() ? dimmingImageColors[i] : engine::Color::White();
        // Dims from the saved colour, not the current one, so calling Disable twice does not
        // darken further. A white image becomes 0.5 grey and keeps its full alpha.
        dimmingImages[i]->SetColor({own.r * dimmColor.r, own.g * dimmColor.g, own.b * dimmColor.b, own.a * dimmColor.a});
    }
    if (animalEggs) animalEggs->SetActive(true);
    if (inactiveClickHandler) inactiveClickHandler->SetActive(true);
}

namespace {

std::string KindsText(const std::vector<BabyTypes>& kinds) {
    std::string text;
    for (BabyTypes kind : kinds) {
        if (kind == BabyTypes::None) continue;
        text += (text.empty() ? "" : " and ") + EnumName(kind);
    }
    // None is skipped above, so a list holding nothing else ends in this general phrase.
    return text.empty() ? "more to play" : text;
}

bool AdultLives(BabyTypes kind) { return AnimalDataManager::Instance().AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult); }

}  // namespace

void GameListGame::OnClickInactive() {
    ++pulses;
    for (std::size_t i = 0; i < eggImages.size(); ++i) PulseEgg(i);
    HubSounds::PlayUI(UISounds::NotEnough);
    engine::Log::Info("Games popup: " + EntryName() + " is locked; it waits for " + KindsText(lockKinds));
}

std::string GameListGame::EntryName() const { return GetGameObject().Name(); }

void GameListGame::OnEnable() {
    // AttachTo adds the component before BuildParts runs, so the entry can be enabled while there
    // is no present yet.
    if (giftHint == nullptr) return;
    // The jumper hands out toys as it is played: the present shows while some are left.
    const bool toysLeft = PlayerDataManager::Instance().GetCurrentPresetJumperLevel(JumperPresetTypes::Normal) <
                          TempDataManager::instance().JumperToysCount - 2;
    // With a toy count of 10, the present shows at levels below 8 and is gone from level 8 on.
    giftHint->SetActive(gameId == GamesList::Jumper && toysLeft);
}

void GameListActivity::OnEnable() {
    if (giftHint != nullptr) giftHint->SetActive(false);
}

void GameListActivity::OnLockKindsSet() {
    eggs = animalEggs;
    // Depends on activityId, which is still the default Eating when AttachTo first gets here.
    // After changing the id, SetLockKinds must run again to build the creature picture.
    animalEgg = WaitsForItsCreature() ? animalEggs : nullptr;
    eggInactiveScaleFeedback = inactiveScaleFeedback.empty() ? nullptr : inactiveScaleFeedback.front();
    eggInactiveColorFeedback = inactiveColorFeedback.empty() ? nullptr : inactiveColorFeedback.front();
    // The picture hangs beside the egg holder, not inside it, so clearing the eggs does not remove
    // it. Being a sibling also lets it show while the eggs are hidden.
    if (animal != nullptr) {
        engine::Object::DestroyImmediate(animal);
        animal = nullptr;
    }
    const AnimalSpawnData* record = AnimalsSpawnDataset::Game().Find(lockKinds.front());
    if (!WaitsForItsCreature() || record == nullptr || animalEggs == nullptr) return;
    // The creature stands where its egg lay.
    animal = ui::CreateUiObject("Animal", animalEggs->GetTransform().Parent());
    ui::RectOf(*animal).SetSizeDelta({60, 60});
    ui::RectOf(*animal).SetAnchoredPosition(ui::RectOf(*animalEggs).AnchoredPosition());
    auto* picture = animal->AddComponent<ui::Image>();
    picture->SetLook(Unnamed(record->grownUp));
    picture->SetRaycastTarget(false);
    // Stays hidden until Enable or Disable chooses between creature and egg.
    animal->SetActive(false);
}

void GameListActivity::Enable() {
    GameListGame::Enable();
    // An unlocked entry shows the creature without asking whether an adult lives.
    if (animal != nullptr) animal->SetActive(true);
}

void GameListActivity::Disable() {
    // Must come first: animalEgg is the same object as animalEggs, which the base switches on, and
    // the last line here turns it off again when the adult lives.
    GameListGame::Disable();
    if (!WaitsForItsCreature() || animal == nullptr) return;
    const bool lives = AdultLives(lockKinds.front());
    animal->SetActive(lives);
    if (animalEgg != nullptr) animalEgg->SetActive(!lives);
}

void GameListActivity::OnClickInactive() {
    ++pulses;
    HubSounds::PlayUI(UISounds::NotEnough);
    // Other activities answer with the sound and the log line only; their eggs do not pulse.
    if (WaitsForItsCreature()) {
        if (eggInactiveScaleFeedback) eggInactiveScaleFeedback->StartLerp();
        if (eggInactiveColorFeedback) eggInactiveColorFeedback->StartLerp();
    }
    engine::Log::Info("Games popup: " + EntryName() + " is locked; it waits for " + KindsText(lockKinds));
}

void GameListPortalJumperGame::Disable() {
    GameListGame::Disable();
    // A kind that lives shows its creature instead of its egg.
    const BabyTypes kinds[2] = {firstBabyType, secondBabyType};
    // Eggs are matched to kinds by position, so SetLockKinds must have been given the first kind
    // and then the second. The look is chosen anew at each call, so a creature that grows up later
    // appears at the next Disable.
    for (std::size_t i = 0; i < 2 && i < eggImages.size(); ++i) {
        const AnimalSpawnData* record = AnimalsSpawnDataset::Game().Find(kinds[i]);
        if (record != nullptr) eggImages[i]->SetLook(Unnamed(AdultLives(kinds[i]) ? record->grownUp : record->egg));
        // The start colour was read from the look SetLockKinds gave the egg, so it is taken again
        // after the look changes.
        if (i < inactiveColorFeedback.size() && inactiveColorFeedback[i]) inactiveColorFeedback[i]->startColor = eggImages[i]->GetColor();
    }
}

void GameListPortalJumperGame::OnClickInactive() {
    engine::Log::Info("On Click Inactive");
    ++pulses;
    std::vector<BabyTypes> missing;
    const BabyTypes kinds[2] = {firstBabyType, secondBabyType};
    for (std::size_t i = 0; i < 2; ++i) {
        // If only the first kind lives as an adult, egg 1 alone pulses and the log names just the
        // second kind. With both living nothing pulses, and the log says it waits for the portal
        // to open.
        if (AdultLives(kinds[i])) continue;
        PulseEgg(i);
        missing.push_back(kinds[i]);
    }
    HubSounds::PlayUI(UISounds::NotEnough);
    engine::Log::Info("Games popup: " + EntryName() + " is locked; it waits for " +
                      (missing.empty() ? std::string("the portal to open") : KindsText(missing)));
}
