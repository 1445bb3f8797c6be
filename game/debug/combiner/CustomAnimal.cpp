/*
 * Steps two preview creatures through the skins and dresses a third one in a slot by slot mix of
 * them. The Next methods keep a counter for the next skin, dress a preview and pass the same skin
 * to a hidden donor. Combine then reads attachments from the previews, writes them into a private
 * copy of donor A's skin and puts that copy on the result. The copy is kept between calls, so
 * donor A's current skin decides whether a mix goes on or starts afresh.
 */
#include "game/debug/combiner/CustomAnimal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// The cycles run over the first 17 skins (bunny to boar) and start again.
constexpr int LAST_CYCLED_INDEX = 16;

// Wears the skin, back to the setup pose, shown at once.
void Apply(engine::SkeletonAnimation* animation, const std::string& skin) {
    if (!animation || !animation->GetSkeleton()) return;
    engine::Skeleton& skeleton = *animation->GetSkeleton();
    skeleton.SetSkin(skin);
    skeleton.SetSlotsToSetupPose();
    // A step of zero seconds refreshes the creature without moving its animation forward.
    animation->Advance(0.0f);
}

// For the donors, which the scene keeps invisible: their skin is worn to be read, so no pose reset
// or refresh is done.
void SetSkinOnly(engine::SkeletonAnimation* animation, const std::string& skin) {
    if (animation && animation->GetSkeleton()) animation->GetSkeleton()->SetSkin(skin);
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

std::string CustomAnimal::GetAnimalKindByIndex(int index) { return EnumName(static_cast<AnimalSkin>(index)); }

void CustomAnimal::NextBaseAnimal() {
    int i = baseAnimalNum;
    // The counter holds the index to show next, not the one on screen. After boar (16) it is 17,
    // so the next click starts again at 0, bunny, and leaves 1.
    if (i > LAST_CYCLED_INDEX) i = baseAnimalNum = 0;
    const std::string name = GetAnimalKindByIndex(i);
    SetSkinOnly(donorA.Get(), name);
    Apply(baseAnimal.Get(), name);
    SetText(baseAnimalText.Get(), "Base Animal: " + name);
    baseAnimalNum = i + 1;
}

void CustomAnimal::NextCombineAnimal() {
    int i = combineAnimalNum;
    if (i > LAST_CYCLED_INDEX) i = combineAnimalNum = 0;
    const std::string name = GetAnimalKindByIndex(i);
    SetSkinOnly(donorB.Get(), name);
    Apply(combineAnimal.Get(), name);
    SetText(combineAnimalText.Get(), "Base Animal: " + name);
    combineAnimalNum = i + 1;
}

void CustomAnimal::ChangeBaseAnimal() {
    const std::string name = GetAnimalKindByIndex(engine::Random::Range(0, 18));
    Apply(combineAnimal.Get(), name);
    SetText(baseAnimalText.Get(), "Change Base To: " + name);
}

void CustomAnimal::Reset() { Apply(skeletonAnimation.Get(), "bear"); }

void CustomAnimal::Combine() {
    engine::Skeleton* result = skeletonAnimation ? skeletonAnimation->GetSkeleton() : nullptr;
    engine::Skeleton* donor = donorA ? donorA->GetSkeleton() : nullptr;
    engine::Skeleton* base = baseAnimal ? baseAnimal->GetSkeleton() : nullptr;
    engine::Skeleton* other = combineAnimal ? combineAnimal->GetSkeleton() : nullptr;
    // Tested before anything is changed, so an incomplete set of creatures leaves the last mix as
    // it was.
    if (!result || !donor || !base || !other) return;

    // The mix is built on a copy of donor A's skin: the skin object itself belongs to the
    // skeleton data, shared with every creature wearing it, which must keep its looks.
    // Later combines go on building on the copy until donor A wears another skin.
    if (!generatedSkin || generatedFrom_ != donor->GetSkin()) {
        // Holding the source skin as a shared pointer also keeps it alive, so the comparison above
        // cannot be fooled by a new skin at a reused address.
        generatedFrom_ = donor->GetSkin();
        generatedSkin = engine::Skin::Create("generated");
        if (generatedFrom_) generatedSkin->CopySkin(*generatedFrom_);
    }

    slotFilter.clear();
    for (const auto& toggle : slotFilterToggle) {
        if (toggle && toggle->IsOn()) slotFilter.push_back(toggle->GetGameObject().Name());
    }

    for (const engine::Slot& slot : result->Slots()) {
        // Slots that are empty on the result right now are left out of the mix, so what it wears
        // at this moment limits which slots can change.
        if (!slot.GetAttachment()) continue;
        const std::string& name = slot.Name();
        if (std::find(slotFilter.begin(), slotFilter.end(), name) != slotFilter.end()) {
            // Attachments are looked up under the slot's own name. The scene builds its creatures
            // from one skeleton asset, which is what lets an index found on one skeleton serve the
            // generated skin.
            const int index = other->FindSlotIndex(name);
            if (auto attachment = index >= 0 ? other->GetAttachment(index, name) : nullptr) {
                generatedSkin->SetAttachment(index, name, attachment);
                continue;
            }
        }
        // Reached for slots that are not toggled, and also for toggled ones where the combine
        // creature has no attachment. If the base has none either, the entry already in the copy
        // stays.
        const int index = base->FindSlotIndex(name);
        if (auto attachment = index >= 0 ? base->GetAttachment(index, name) : nullptr) {
            generatedSkin->SetAttachment(index, name, attachment);
        }
    }
    result->SetSkin(generatedSkin);
    result->SetSlotsToSetupPose();
    skeletonAnimation->Advance(0.0f);
}
