/*
 * Draws a creature or its egg on a UI canvas through one SkeletonGraphic that switches between two
 * skeleton assets. The Show methods record the kind, put the right skeleton in place through
 * UseSkeleton and then apply a skin; the Play methods start animations on whatever skeleton is
 * current. A look should therefore be chosen before its animations. Body animations form a chain
 * in which each finished one starts the next, until the list of names is emptied.
 */
#include "game/world/creatures/UiCreatureFigure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/math/Bounds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/CustomSkinDressing.h"
#include "game/appearance/makeup/SkeletonGraphicCustomMaterialSetter.h"
#include "game/framework/EnumNames.h"
#include "game/framework/animation/AnimalAnimationsData.h"

namespace {

// The figures' own draws: body animations on a screen never move what the game's shared
// stream gives the rooms next. Seeded from the run's chosen seed, so a scripted run repeats.
engine::Rng& FigureStream() {
    // Built on the first draw, so a chosen seed must be set before then; without one the constant
    // alone is the seed. All figures share the stream, so the order in which they draw affects
    // what each one gets.
    static engine::Rng stream(engine::Random::ChosenSeed().value_or(0) ^ 0x5F1C0DE);
    return stream;
}

}  // namespace

UiCreatureFigure* UiCreatureFigure::Create(const std::string& name, engine::Transform& parent, float pixelsPerUnit) {
    engine::GameObject* go = engine::ui::CreateUiObject(name, &parent);
    engine::ui::RectOf(*go).SetSizeDelta({0.0f, 0.0f});
    auto* graphic = go->AddComponent<engine::SkeletonGraphic>();
    graphic->SetSkeletonDataAsset(CREATURE_SKELETON);
    graphic->SetPixelsPerUnit(pixelsPerUnit);
    graphic->SetRaycastTarget(false);
    go->AddComponent<SkeletonGraphicCustomMaterialSetter>();
    auto* figure = go->AddComponent<UiCreatureFigure>();
    // Within this class only this line sets graphic_. A figure added in another way has none,
    // which is why UseSkeleton and the Play methods test for null.
    figure->graphic_ = graphic;
    return figure;
}

engine::SkeletonGraphic* UiCreatureFigure::Graphic() const { return graphic_.Get(); }

// Looks for an earlier egg among the picture's children by name and component, and creates one
// only if none is found. The picture is hidden through its alpha, which keeps its object active
// and so the egg child as well.
UiCreatureFigure* UiCreatureFigure::ShowEggIn(engine::ui::Image& picture, BabyTypes kind) {
    engine::Transform& holder = picture.GetTransform();
    UiCreatureFigure* figure = nullptr;
    for (engine::Transform* child : holder.Children()) {
        if (child->GetGameObject().Name() == EGG_IN_PICTURE) figure = child->GetGameObject().GetComponent<UiCreatureFigure>();
        if (figure != nullptr) break;
    }
    if (figure == nullptr) figure = Create(EGG_IN_PICTURE, holder, 1.0f);
    picture.SetColor(picture.GetColor().WithAlpha(0.0f));
    figure->ShowEgg(kind);
    // Has to follow ShowEgg, because PlayLoop looks the name up in the current skeleton's data.
    figure->PlayLoop(0, EGG_IDLE);
    engine::SkeletonGraphic* graphic = figure->Graphic();
    if (graphic == nullptr || !graphic->IsValid()) return figure;
    const float height = engine::ui::RectOf(picture.GetGameObject()).Size().y;
    engine::Bounds bounds;
    const float eggHeight = graphic->GetSkeleton()->DrawnBounds(engine::Matrix4x4::Identity(), bounds) ? bounds.Size().y : 0.0f;
    // Scales the egg to the picture's height: for a picture 200 high and an egg 4 skeleton units
    // tall, this gives 50 pixels per unit. If no bounds can be measured, the egg is treated as one
    // unit tall, which also avoids dividing by zero.
    graphic->SetPixelsPerUnit(eggHeight > 0.0f ? height / eggHeight : height);
    // The egg's origin is at its bottom, so it is moved down by half the picture's height; 200
    // high gives -100.
    engine::ui::RectOf(figure->GetGameObject()).SetAnchoredPosition({0.0f, -height * 0.5f});
    return figure;
}

std::string UiCreatureFigure::EggSkinName(BabyTypes kind) { return std::string(EnumName(kind)) + " egg"; }

// Compares asset paths so that showing another kind on the same skeleton does not force a rebuild.
// Callers must stop on false, since they go on to use the skeleton without further checks.
bool UiCreatureFigure::UseSkeleton(const char* skeleton) {
    engine::SkeletonGraphic* graphic = graphic_.Get();
    if (graphic == nullptr) return false;
    const auto& asset = graphic->GetSkeletonDataAsset();
    if (!asset || asset->Path() != skeleton) {
        graphic->SetSkeletonDataAsset(skeleton);
        graphic->Initialize(true);
    } else {
        graphic->Initialize(false);
    }
    return graphic->IsValid();
}

// Call only after UseSkeleton has returned true, as nothing is checked for null here. The slots
// are reset after the animation state is applied, so they end in the setup pose while the bones
// keep the animated one. World transforms come last because they are computed from the result.
void UiCreatureFigure::Refresh() {
    engine::SkeletonGraphic* graphic = graphic_.Get();
    engine::Skeleton& skeleton = *graphic->GetSkeleton();
    graphic->GetAnimationState()->Apply(skeleton);
    skeleton.SetSlotsToSetupPose();
    skeleton.UpdateWorldTransform();
}

void UiCreatureFigure::ShowCustomSkin(BabyTypes kind, std::string_view skinName) {
    kind_ = kind;
    egg_ = false;
    // For None the kind is still recorded, but the skeleton keeps what it showed before.
    if (kind == BabyTypes::None || !UseSkeleton(CREATURE_SKELETON)) return;
    if (CustomSkinDressing::Dress(kind, *graphic_.Get(), skinName)) graphic_.Get()->GetSkeleton()->UpdateWorldTransform();
}

void UiCreatureFigure::ShowDefaultSkin(BabyTypes kind) {
    kind_ = kind;
    egg_ = false;
    if (kind == BabyTypes::None || !UseSkeleton(CREATURE_SKELETON)) return;
    AnimalSkinsManager::instance().SetSkin(kind, *graphic_.Get());
    Refresh();
}

void UiCreatureFigure::ShowRoomLook(BabyTypes kind, std::string_view skinName) {
    AnimalSkinsManager::SkinPtr customization;
    // The skin fetched here serves only as a test that the kind has a customization; the drawing
    // below goes through SetCustomSkin.
    if (!AnimalSkinsManager::instance().TryGetCustomizationSkin(kind, customization)) {
        ShowCustomSkin(kind, skinName);
        return;
    }
    kind_ = kind;
    egg_ = false;
    if (!UseSkeleton(CREATURE_SKELETON)) return;
    // The UI form builds a new copy each time and leaves the kind's custom skin alone.
    AnimalSkinsManager::instance().SetCustomSkin(kind, *graphic_.Get(), skinName, true);
    Refresh();
}

void UiCreatureFigure::ShowEgg(BabyTypes kind) {
    kind_ = kind;
    egg_ = true;
    if (kind == BabyTypes::None || !UseSkeleton(EGG_SKELETON)) return;
    engine::Skeleton& skeleton = *graphic_.Get()->GetSkeleton();
    const std::string skin = EggSkinName(kind);
    if (!skeleton.Data().FindSkin(skin)) {
        engine::Log::Error("UiCreatureFigure: no egg skin \"" + skin + "\"; the plain egg stands in");
    } else {
        skeleton.SetSkin(skin);
    }
    Refresh();
}

// Does nothing for an empty name or a figure without a valid skeleton, so screens may call it
// without checking first.
void UiCreatureFigure::PlayLoop(int track, std::string_view animation) {
    engine::SkeletonGraphic* graphic = graphic_.Get();
    if (graphic == nullptr || !graphic->IsValid() || animation.empty()) return;
    if (graphic->GetSkeletonData()->FindAnimation(animation) == nullptr) return;
    graphic->GetAnimationState()->SetAnimation(track, animation, true);
}

// Reads kind_, so a Show method must have set the kind before this call.
void UiCreatureFigure::PlaySpecialLoop(const AnimalAnimationsData* animations) {
    if (animations == nullptr || (kind_ != BabyTypes::goth && kind_ != BabyTypes::alien)) return;
    if (animations->SignatureAnim().IsSet()) PlayLoop(SPECIAL_TRACK, animations->SignatureAnim().RefAni()->animationName);
}

void UiCreatureFigure::StartBodyAnimation(std::vector<std::string> names) {
    bodyAnimationNames_ = std::move(names);
    NextBodyAnimation();
}

// Leaves the chain when the list is empty, which is how StopAnimations ends it even if a
// completion callback is still to come. The same name can be drawn twice in a row.
void UiCreatureFigure::NextBodyAnimation() {
    engine::SkeletonGraphic* graphic = graphic_.Get();
    if (graphic == nullptr || !graphic->IsValid() || bodyAnimationNames_.empty()) return;
    // The upper bound is exclusive: with three names the draw gives 0, 1 or 2.
    const std::string& name =
        bodyAnimationNames_[static_cast<std::size_t>(FigureStream().Range(0, static_cast<int>(bodyAnimationNames_.size())))];
    auto entry = graphic->GetAnimationState()->SetAnimation(BODY_TRACK, name, false);
    if (!entry) return;
    // The callback holds a Ref instead of a bare this, so a completion arriving after the figure
    // is destroyed finds null and does nothing.
    engine::Ref<UiCreatureFigure> self(this);
    entry->OnComplete() += [self](engine::TrackEntry&) {
        if (UiCreatureFigure* figure = self.Get()) figure->NextBodyAnimation();
    };
}

void UiCreatureFigure::StopAnimations() {
    bodyAnimationNames_.clear();
    if (engine::SkeletonGraphic* graphic = graphic_.Get(); graphic != nullptr && graphic->IsValid()) graphic->ClearState();
}

// The order matters. Stopping first removes the previous kind's signature loop, which a change
// from goth to farmer would otherwise leave running, since farmer starts nothing on that track.
// The skin comes next because PlaySpecialLoop depends on the kind it records.
void UiCreatureFigure::ShowPickerPortrait(BabyTypes kind, const AnimalAnimationsData* animations,
                                          std::vector<std::string> bodyNames) {
    StopAnimations();
    ShowCustomSkin(kind, PICKER_SKIN);
    PlaySpecialLoop(animations);
    StartBodyAnimation(std::move(bodyNames));
}

void UiCreatureFigure::SetColor(const engine::Color& color) {
    if (engine::SkeletonGraphic* graphic = graphic_.Get()) graphic->SetColor(color);
}

// Falls back to white, the neutral tint, when there is no graphic.
engine::Color UiCreatureFigure::GetColor() const {
    const engine::SkeletonGraphic* graphic = graphic_.Get();
    return graphic ? graphic->GetColor() : engine::Color::White();
}
