/*
 * Runs the recipe cards: set-up stores the data and the tier's colour, then Refresh lets the
 * concrete card fill its ingredient lines and passes the result to the cook button. Appear plays
 * the entrance, and a tap on the button leads to Craft, which starts CookingEffect. The cooking
 * tweens write only to the card's material; CookEffectView copies its values onto the pictures
 * each frame. When the fill is done, FinishCookingEffects starts the fade and the pulse, and the
 * pulse ends in the check mark's drop. Many tween callbacks hold the card or its pictures by plain
 * pointer, so these must outlive the running tweens.
 */
#include "game/gardening/recipes/RecipeCards.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/framework/view/UiParticles.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/plants/PlantData.h"
#include "game/world/hub/AnimalSpawnData.h"

namespace Gardening::Recipes {

using engine::Tweens;
using engine::Vector3;

namespace {
void PlaySound(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}
void ScaleNow(engine::GameObject* go, float s) {
    if (go != nullptr) go->GetTransform().SetLocalScale({s, s, 1.0f});
}
}  // namespace

// --- cook button -----------------------------------------------------------------------------

void RecipeCraftButton::CanInteract(bool value) {
    canInteract = value;
    // The inherited flag is kept equal to canInteract, which is the one Click tests.
    isInteractive = value;
    if (craftBtnImage != nullptr) craftBtnImage->SetLook(value ? activeCraftBtnSprite : inactiveCraftBtnSprite);
}

void RecipeCraftButton::Click() {
    if (!canInteract) return;
    GardeningClickableObject::Click();
}

// --- ingredient line ------------------------------------------------------------------------

namespace {
// Writes v to the colour channels as well as to alpha, so 0.5 gives {0.5, 0.5, 0.5, 0.5}. This
// replaces any tint the image had; an object without an Image is left alone.
void SetAlpha(engine::GameObject* go, float v) {
    if (go == nullptr) return;
    if (auto* image = go->GetComponent<engine::ui::Image>()) image->SetColor({v, v, v, v});
}
void ScaleImage(engine::ui::Image* image, float s) {
    if (image != nullptr) image->GetTransform().SetLocalScale({s, s, 1.0f});
}
void KillOn(engine::GameObject* go) {
    if (go != nullptr) Tweens::Kill(go->GetTransform());
}
}  // namespace

bool RecipeDisplayIngredient::IsActive() const { return root != nullptr && root->ActiveSelf(); }

void RecipeDisplayIngredient::SetupInitialData(const engine::PlaceholderLook& sprite, bool active) {
    if (root == nullptr) return;
    root->SetActive(true);
    if (ingredientImage != nullptr) {
        // Works on a copy, so the caller's look keeps its own size. The label is capped at 30% of
        // the picture's height, which is 15 for the default 50.
        engine::PlaceholderLook look = sprite;
        look.size = pictureSize;
        if (look.label.size > pictureSize.y * 0.3f) look.label.size = pictureSize.y * 0.3f;
        ingredientImage->SetLook(look);
    }
    isCheckMarkActive = active;
    // Full size and full alpha let a Refresh on a card already in view show the right tick without
    // an entrance. AnimateAppearance sets its own starting values later.
    ScaleNow(checkMark, 1.0f);
    SetAlpha(checkMark, 1.0f);
    if (checkMark != nullptr) checkMark->SetActive(active);
}

void RecipeDisplayIngredient::Hide() {
    if (root != nullptr) root->SetActive(false);
}

// Puts the line in the state AnimateAppearance starts from, with every part at scale 0. The
// sequence is killed first so that none of its callbacks can start the mark's tween afterwards.
void RecipeDisplayIngredient::HideAppearance() {
    appearanceSequence.Kill();
    ScaleNow(root, 0.0f);
    engine::GameObject* picture = ingredientImage != nullptr ? &ingredientImage->GetGameObject() : nullptr;
    for (engine::GameObject* part : {checkMark, checkMarkHolder, picture, separatingLine}) {
        // The mark's drop is started from a callback and is no part of the sequence, so it has to
        // be killed through its transform.
        KillOn(part);
        ScaleNow(part, 0.0f);
    }
}

// Grows the parts one after another from the zero scale left by HideAppearance. With all parts
// present the picture starts at 0 s, the line at 0.375 s and the holder at 0.75 s; the mark drops
// at 1.0 s and the sequence ends at 1.5 s. Missing parts are skipped, which shortens this.
void RecipeDisplayIngredient::AnimateAppearance() {
    if (appearanceSequence.IsActive()) engine::Log::Error("Garden: an ingredient line was asked to appear while it still appears");
    appearanceSequence.Kill();
    if (root == nullptr) return;
    ScaleNow(root, 1.0f);
    appearanceSequence = Tweens::Sequence();
    if (ingredientImage != nullptr) {
        appearanceSequence.Append(
            Tweens::Scale(ingredientImage->GetTransform(), 1.0f, INGREDIENT_SCALE_DURATION).SetEase(engine::Ease::OutBack));
    }
    appearanceSequence.AppendInterval(INGREDIENT_SCALE_DURATION * 0.5f);
    if (separatingLine != nullptr) {
        appearanceSequence.Append(
            Tweens::Scale(separatingLine->GetTransform(), 1.0f, INGREDIENT_SCALE_DURATION).SetEase(engine::Ease::OutBack));
        appearanceSequence.AppendInterval(INGREDIENT_SCALE_DURATION * 0.5f);
    }
    if (checkMarkHolder != nullptr) {
        appearanceSequence.Append(
            Tweens::Scale(checkMarkHolder->GetTransform(), 1.0f, INGREDIENT_SCALE_DURATION).SetEase(engine::Ease::OutBack));
    }
    // Copies are captured instead of the line itself, so the callback shows the tick as it was
    // when the entrance was built, even if SetupInitialData changes it meanwhile.
    engine::GameObject* mark = checkMark;
    const bool ticked = isCheckMarkActive;
    const engine::Vector3 from = checkMarkInitAnimScale;
    appearanceSequence.AppendCallback([mark, ticked, from] {
        if (mark == nullptr) return;
        mark->SetActive(ticked);
        if (!ticked) return;
        mark->GetTransform().SetLocalScale(from);
        SetAlpha(mark, 0.0f);
        Tweens::Value(0.0f, 1.0f, CHECKMARK_SCALE_DURATION, [mark, from](const float& v) {
            // Runs from 1.5 down to 1: at v = 0.5 the scale is 1.25. InBack first pulls v slightly
            // below 0, so the mark swells a little before it drops.
            const float s = from.x - (from.x - 1.0f) * v;
            mark->GetTransform().SetLocalScale({s, s, 1.0f});
            SetAlpha(mark, v);
        })
            .SetEase(engine::Ease::InBack)
            .SetTarget(&mark->GetTransform());
    });
    // Keeps the sequence active while the separate mark tween plays, so IsActive covers the whole
    // entrance.
    appearanceSequence.AppendInterval(CHECKMARK_SCALE_DURATION);
}

// --- the cook effect ------------------------------------------------------------------------

namespace {
const int FILL_AMOUNT = engine::Material::PropertyToID("_FillAmount");
const int WAVE_OFFSET = engine::Material::PropertyToID("_WaveOffset");
const int COLOR = engine::Material::PropertyToID("_Color");
}  // namespace

// Polls the material, so the cooking code needs no access to the pictures: whatever it writes to
// the fill, wave or colour values shows up here.
void CookEffectView::LateUpdate() {
    if (image == nullptr || !material) return;
    const float fill = material->GetFloat(FILL_AMOUNT);
    const engine::Color colour = material->GetColor(COLOR);
    image->SetFillAmount(fill);
    image->SetColor(colour);
    if (wave == nullptr) return;
    engine::ui::RectTransform& card = engine::ui::RectOf(image->GetGameObject());
    engine::ui::RectTransform& band = engine::ui::RectOf(wave->GetGameObject());
    const engine::Vector2 size = card.SizeDelta();
    const float bandHeight = band.SizeDelta().y;
    // Dividing by WAVE_LENGTH makes an offset of 0.5 one full card width, after which it wraps. On
    // a card 200 wide, x is 100 at offset 0, 0 at 0.25 and close to -100 just before 0.5. The band
    // is twice as wide as the card, so with centred anchors it covers the card all the way.
    const float x = size.x * 0.5f - std::fmod(material->GetFloat(WAVE_OFFSET) / RecipeDisplayPanelBase::WAVE_LENGTH, 1.0f) * size.x;
    // Sets the band's lower edge 2 units below the fill's surface so that no gap shows. With a
    // card height of 100, a band height of 10 and fill 0.5, y is -50 + 50 + 5 - 2 = 3.
    band.SetAnchoredPosition({x, -size.y * 0.5f + fill * size.y + bandHeight * 0.5f - 2.0f});
    // An empty or a full card has no surface for the wave to run on.
    wave->GetGameObject().SetActive(fill > 0.0f && fill < 1.0f);
    wave->SetColor(colour);
}

// --- card base ----------------------------------------------------------------------------

void RecipeDisplayPanelBase::Bind() {
    // Call Bind once per card, since each call adds another action and another CookEffectView. The
    // action holds the card's address, so the card must not move afterwards; Craft is virtual and
    // reaches the meal's or the egg's version.
    if (craftButton != nullptr) craftButton->AddTriggerAction([this] { Craft(); });
    targetResultImg = resultImg;
    taretResultCheckmark = resultCheckmark;
    // Without this picture the material stays empty, and CookingEffect then goes straight to its
    // finish.
    if (cookEffectImage == nullptr) return;
    cookEffectMaterial = std::make_shared<engine::Material>("UI/CookEffect");
    if (bgImg != nullptr) cookEffectImage->SetDrawing(bgImg->GetDrawing());
    cookEffectImage->SetFill(engine::FillMethod::Vertical, 0.0f);
    SetCookEffect(0.0f, 0.0f, fillColor);
    auto* view = cookEffectImage->GetGameObject().AddComponent<CookEffectView>();
    view->image = cookEffectImage;
    view->material = cookEffectMaterial;
    // If several children carry an Image, the last one becomes the wave.
    for (engine::Transform* child : cookEffectImage->GetTransform().Children()) {
        if (auto* band = child->GetGameObject().GetComponent<engine::ui::Image>()) view->wave = band;
    }
}

void RecipeDisplayPanelBase::SetCookEffect(float fill, float waveOffset, engine::Color colour) {
    if (!cookEffectMaterial) return;
    cookEffectMaterial->SetFloat(FILL_AMOUNT, fill);
    cookEffectMaterial->SetFloat(WAVE_OFFSET, waveOffset);
    cookEffectMaterial->SetColor(COLOR, colour);
}

// The pass that sets the ticks also decides whether the card can cook, so the lines and the button
// come from the same data. Call it again whenever the stock or the made recipes change.
void RecipeDisplayPanelBase::Refresh() {
    bool can = false;
    SetupIngredientDisplay(can);
    canCraft = can;
    if (craftButton != nullptr) {
        craftButton->CanPulsate(can);
        craftButton->CanInteract(can);
    }
}

void RecipeDisplayPanelBase::Appear() {
    if (animatePanelAppearanceRoutine.IsActive()) {
        engine::Log::Error("Call ResetPanelAnimatedValues before setting up a new recipe!");
        return;
    }
    if (root == nullptr) return;
    engine::TweenSequence& seq = animatePanelAppearanceRoutine;
    seq = Tweens::Sequence();
    seq.AppendInterval(0.0f);  // the next frame
    seq.Append(Tweens::Scale(root->GetTransform(), 1.0f, SCALE_DEFAULT_DURATION).SetEase(engine::Ease::OutSine));
    seq.AppendInterval(SCALE_DEFAULT_DURATION * PANEL_APPEARANCE_DELAY_MULTIPLIER);
    if (targetResultImg != nullptr) {
        seq.Append(Tweens::Scale(targetResultImg->GetTransform(), 1.0f, SCALE_DEFAULT_DURATION).SetEase(engine::Ease::OutBack));
    }
    seq.AppendInterval(SCALE_DEFAULT_DURATION * MISC_APPEARANCE_DELAY_MULTIPLIER);
    // Asked while the sequence is built, so a change during the entrance does not alter its
    // course.
    if (HasBeenCraftedOnce()) {
        seq.AppendCallback([this] {
            if (taretResultCheckmark != nullptr) taretResultCheckmark->GetGameObject().SetActive(true);
        });
        seq.AppendInterval(RESULT_SCALE_DURATION * MISC_APPEARANCE_DELAY_MULTIPLIER);
        seq.AppendCallback([this] { AnimateResultCheckmark(); });
        seq.AppendInterval(RESULT_SCALE_DURATION * MISC_APPEARANCE_DELAY_MULTIPLIER);
    } else {
        seq.AppendCallback([this] {
            if (taretResultCheckmark != nullptr) taretResultCheckmark->GetGameObject().SetActive(false);
        });
    }
    for (RecipeDisplayIngredient& line : ingredients) {
        // Holds a reference into the ingredients vector, so it must not be resized while the
        // sequence runs. Lines overlap, starting 0.1 s apart while each may take 1.5 s, and a
        // hidden line still uses up its 0.1 s.
        seq.AppendCallback([&line] {
            if (line.IsActive()) line.AnimateAppearance();
        });
        seq.AppendInterval(INGREDIENTS_APPEARANCE_DELAY);
    }
}

// Everything running is stopped before the scales go to zero; otherwise a live tween or callback
// would write over them in a later frame.
void RecipeDisplayPanelBase::ResetPanelAnimatedValues() {
    animatePanelAppearanceRoutine.Kill();
    for (RecipeDisplayIngredient& line : ingredients) line.HideAppearance();
    for (UiParticles* effect : {cookInProcessEffect, cookSuccessEffect}) {
        if (effect == nullptr) continue;
        effect->Stop();
        effect->Clear();
    }
    // These three are value tweens without a target, so killing by transform would miss them and
    // they are stopped through their handles.
    cookTween.Kill();
    pulseTween.Kill();
    checkmarkTween.Kill();
    if (root != nullptr) Tweens::Kill(root->GetTransform());
    if (targetResultImg != nullptr) Tweens::Kill(targetResultImg->GetTransform());
    if (taretResultCheckmark != nullptr) Tweens::Kill(taretResultCheckmark->GetTransform());
    if (cookEffectImage != nullptr) Tweens::Kill(cookEffectImage->GetTransform());
    ScaleNow(root, 0.0f);
    ScaleImage(targetResultImg, 0.0f);
    ScaleImage(taretResultCheckmark, 0.0f);
    // Removes the red that PulsateResult may have left on the picture.
    if (targetResultImg != nullptr) targetResultImg->SetColor(engine::Color::White());
    // Empties a card whose cooking was cut short. The colour can stay as it is, because
    // CookingEffect sets it before the next fill.
    if (cookEffectMaterial) {
        cookEffectMaterial->SetFloat(FILL_AMOUNT, 0.0f);
        cookEffectMaterial->SetFloat(WAVE_OFFSET, 0.0f);
    }
}

void RecipeDisplayPanelBase::Craft() { CookingEffect(); }

// Shrinks the button and fills the card over 1.5 s; FinishCookingEffects brings the button back.
// With the default range, the halfway point has fill 0.5 and wave offset 0.25.
void RecipeDisplayPanelBase::CookingEffect() {
    if (craftButton != nullptr) Tweens::Scale(craftButton->GetTransform(), 0.0f, SCALE_DEFAULT_DURATION);
    if (cookInProcessEffect != nullptr) cookInProcessEffect->Play();
    cookTween.Kill();
    if (!cookEffectMaterial) {
        FinishCookingEffects();
        return;
    }
    // The last fade left this colour at alpha 0, so without this line a second cooking would be
    // invisible.
    cookEffectMaterial->SetColor(COLOR, fillColor);
    const float from = fillAmountStart, to = fillAmountEnd;
    // The tween shares ownership of the material, but its completion callback uses the card
    // itself, which has to live until then.
    std::shared_ptr<engine::Material> material = cookEffectMaterial;
    cookTween = Tweens::Value(0.0f, 1.0f, COOK_EFFECT_DURATION, [material, from, to](const float& v) {
                    material->SetFloat(FILL_AMOUNT, from + v * (to - from));
                    material->SetFloat(WAVE_OFFSET, v * WAVE_LENGTH);
                }).OnComplete([this] { FinishCookingEffects(); });
}

void RecipeDisplayPanelBase::FinishCookingEffects() {
    PulsateResult(false);
    if (craftButton != nullptr) Tweens::Scale(craftButton->GetTransform(), 1.0f, SCALE_DEFAULT_DURATION);
    if (cookInProcessEffect != nullptr) cookInProcessEffect->Stop();
    if (cookSuccessEffect != nullptr) cookSuccessEffect->Play();
    if (!cookEffectMaterial) return;
    std::shared_ptr<engine::Material> material = cookEffectMaterial;
    const engine::Color colour = fillColor;
    cookTween = Tweens::Value(0.0f, 1.0f, COOK_EFFECT_FADE_DURATION, [material, colour](const float& v) {
                    engine::Color c = colour;
                    // Only alpha changes: a quarter of the way through it is 0.75. Fill and wave
                    // are zeroed after the fade, since doing it sooner would make the colour
                    // vanish at once.
                    c.a = 1.0f - v;
                    material->SetColor(COLOR, c);
                }).OnComplete([material] {
        material->SetFloat(FILL_AMOUNT, 0.0f);
        material->SetFloat(WAVE_OFFSET, 0.0f);
    });
}

// Three passes of 0.15 s put the check mark about 0.45 s after the start. With showColor, green
// and blue fall as the picture grows, down to pure red at v = 1.
void RecipeDisplayPanelBase::PulsateResult(bool showColor) {
    if (targetResultImg == nullptr) return;
    pulseTween.Kill();
    engine::ui::Image* image = targetResultImg;
    Tweens::Kill(image->GetTransform());
    pulseTween = Tweens::Value(0.0f, 1.0f, PULSATE_DURATION, [image, showColor](const float& v) {
                     const float s = 1.0f + v * (PULSATE_STRENGTH - 1.0f);
                     image->GetTransform().SetLocalScale({s, s, 1.0f});
                     if (showColor) image->SetColor({1.0f, 1.0f - v, 1.0f - v, 1.0f});
                 })
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(3, engine::LoopType::Yoyo)
                     .OnComplete([this] {
                         if (taretResultCheckmark != nullptr) {
                             // Asked at the end of the pulse, so a result first made by this very
                             // cooking can already get its mark.
                             taretResultCheckmark->GetGameObject().SetActive(HasBeenCraftedOnce());
                         }
                         AnimateResultCheckmark();
                     });
}

// Does not activate the mark; callers do that beforehand. The scale is 3 - 2v, and InQuart keeps
// it large for long: at half time v is 0.0625 and the scale 2.875, so most of the drop falls in
// the last moments.
void RecipeDisplayPanelBase::AnimateResultCheckmark() {
    engine::ui::Image* mark = taretResultCheckmark;
    if (mark == nullptr) return;
    checkmarkTween.Kill();
    const float from = RESULT_CHECKMARK_INIT_SCALE_MULT;
    ScaleImage(mark, from);
    mark->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    checkmarkTween = Tweens::Value(0.0f, 1.0f, SCALE_DEFAULT_DURATION, [mark, from](const float& v) {
                         const float s = from - (from - 1.0f) * v;
                         mark->GetTransform().SetLocalScale({s, s, 1.0f});
                         mark->SetColor({v, v, v, v});
                     }).SetEase(engine::Ease::InQuart);
}

// --- meal card ----------------------------------------------------------------------------

void MealRecipeDisplayPanel::SetupMealRecipePanel(const RecipeData& data, engine::Color colour) {
    // Only the address is kept, so the recipe must outlive its use by this card. Refresh comes
    // last because it reads this pointer.
    currentCachedData = &data;
    fillColor = colour;
    targetResultImg = resultImg;
    taretResultCheckmark = resultCheckmark;
    if (resultImg != nullptr) resultImg->SetLook(data.recipeSprite);
    if (craftButton != nullptr) {
        craftButton->GetGameObject().SetName("CraftButton_" + std::string(EnumName(data.recipeName)));
        // An interrupted cooking may have left the button shrunk.
        craftButton->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    Refresh();
}

bool MealRecipeDisplayPanel::HasBeenCraftedOnce() const {
    return currentCachedData != nullptr && currentCachedData->HasRecipeBeenCraftedOnce();
}

// Takes the stock anew each time, because SetupIngredientDisplay uses up these amounts as it goes.
// Running the base Refresh alone would count from what the last pass left over.
void MealRecipeDisplayPanel::Refresh() {
    currentPlantAmountsForTheRecipe.clear();
    if (currentCachedData != nullptr) {
        for (const auto& [type, needed] : currentCachedData->TruePlantAmounts()) {
            currentPlantAmountsForTheRecipe[type] = GardeningDataManager::GetPlantAmount(type);
        }
    }
    RecipeDisplayPanelBase::Refresh();
}

void MealRecipeDisplayPanel::SetupIngredientDisplay(bool& canCraftOut) {
    canCraftOut = currentCachedData != nullptr;
    const std::size_t required = currentCachedData != nullptr ? currentCachedData->plantsRequired.size() : 0;
    for (std::size_t i = 0; i < ingredients.size(); ++i) {
        if (i >= required) {
            ingredients[i].Hide();
            continue;
        }
        const Plants::PlantData* plant = currentCachedData->plantsRequired[i];
        // A reference, so the decrement below reaches the later lines. With one carrot in stock
        // and carrot listed twice, the first line is ticked and leaves 0, the second stays
        // unticked and the card cannot cook.
        int& amount = currentPlantAmountsForTheRecipe[plant->type];
        ingredients[i].SetupInitialData(plant->fruitSprite, amount > 0);
        // Each line takes one fruit of the working stock, so a kind listed twice needs two.
        if (amount < 1) {
            canCraftOut = false;
        } else {
            --amount;
        }
    }
    // More fruits than lines: the recipe still needs them all.
    if (required > ingredients.size() && currentCachedData != nullptr && !currentCachedData->CanCraftRecipe()) canCraftOut = false;
}

// Does not look at canCraft itself; the button, which ignores taps while it cannot cook, is the
// gate.
void MealRecipeDisplayPanel::Craft() {
    if (currentCachedData == nullptr) return;
    CookingEffect();
    PlaySound(MinigameSounds::GardeningMealCooking);
    for (const Plants::PlantData* plant : currentCachedData->plantsRequired) {
        // The test keeps the stock from going below zero. A kind listed twice is taken twice, one
        // fruit per entry.
        if (GardeningDataManager::GetPlantAmount(plant->type) > 0) GardeningDataManager::ChangePlantAmount(plant->type, -1);
    }
    // Raised as the cooking effect starts, not when it ends, and after the stock was lowered, so a
    // listener that refreshes the cards sees the new amounts.
    OnMealCraftSuccess.Invoke(*currentCachedData);
}

// --- egg card ----------------------------------------------------------------------------

void EggRecipeDisplayPanel::SetupEggRecipePanel(std::vector<const RecipeData*> required, const AnimalSpawnData* reward,
                                                engine::Color colour) {
    // The list is taken over, but the recipes and the reward are held by pointer and must outlive
    // the card's use of them. All three fields are set before Refresh, which reads the first two.
    requiredRecipes = std::move(required);
    rewardedAnimalData = reward;
    fillColor = colour;
    Refresh();
    SetupAppearance();
}

bool EggRecipeDisplayPanel::HasBeenCraftedOnce() const {
    // An egg counts as made once its creature exists; the card keeps no flag of its own.
    return rewardedAnimalData != nullptr && AnimalDataManager::AnimalExists(rewardedAnimalData->animalType);
}

// Chooses which picture and check mark the shared animations work on. A made egg uses the
// completed thumbnail if there is one, and falls back to the ordinary check mark if the completed
// one is missing.
void EggRecipeDisplayPanel::SetupAppearance() {
    const bool made = HasBeenCraftedOnce();
    if (made && completedEggThumbnail != nullptr) {
        targetResultImg = completedEggThumbnail;
        taretResultCheckmark = completedEggCheckmark != nullptr ? completedEggCheckmark : resultCheckmark;
    } else {
        targetResultImg = resultImg;
        taretResultCheckmark = resultCheckmark;
        if (craftButton != nullptr) craftButton->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (targetResultImg != nullptr && rewardedAnimalData != nullptr) {
        const BabyLifeTypes stage = AnimalDataManager::Instance().GetAnimalLifeType(rewardedAnimalData->animalType);
        // Every other stage shows the egg.
        const bool grown = stage == BabyLifeTypes::Baby || stage == BabyLifeTypes::Adult;
        targetResultImg->SetLook(grown ? rewardedAnimalData->grownUp : rewardedAnimalData->egg);
    }
    // Both lists are set on every call, in opposite senses, so a card reused for another tier
    // switches back properly.
    for (engine::GameObject* go : disabledObjectsAfterComplete) {
        if (go != nullptr) go->SetActive(!made);
    }
    for (engine::GameObject* go : enabledObjectsAfterComplete) {
        if (go != nullptr) go->SetActive(made);
    }
}

void EggRecipeDisplayPanel::SetupIngredientDisplay(bool& canCraftOut) {
    // A made egg cannot be cooked again; its lines keep the state they had.
    if (HasBeenCraftedOnce()) {
        canCraftOut = false;
        return;
    }
    canCraftOut = rewardedAnimalData != nullptr;
    for (std::size_t i = 0; i < ingredients.size(); ++i) {
        if (i >= requiredRecipes.size()) {
            ingredients[i].Hide();
            continue;
        }
        const bool made = requiredRecipes[i]->HasRecipeBeenCraftedOnce();
        ingredients[i].SetupInitialData(requiredRecipes[i]->recipeSprite, made);
        // One unmade meal is enough to block cooking: with two of three made, two lines are ticked
        // and the button stays off. With no meals required, every line is hidden and a reward
        // alone allows cooking.
        if (!made) canCraftOut = false;
    }
}

// Uses up no stock, as the meals only need to have been made once. The event is raised while the
// fill is still starting.
void EggRecipeDisplayPanel::Craft() {
    if (rewardedAnimalData == nullptr) return;
    CookingEffect();
    PlaySound(MinigameSounds::GardeningEggCooking);
    OnEggCraftSuccess.Invoke(*rewardedAnimalData);
}

}  // namespace Gardening::Recipes
