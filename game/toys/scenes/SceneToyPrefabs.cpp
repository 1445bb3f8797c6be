/*
 * Registers and builds the toys that lead a creature out of the room or into an activity. Each
 * registered name is tied to a toy class, a build function and an asset path; on creation the
 * component is added, the asset loaded and the builder run. The builders start from the shared
 * placeholder body and then overlay the toy's own values, mostly keeping the class default where a
 * key is absent. The feeding chair also draws on a food source kept in this file, which
 * SetCookedFoods fills and which is read only while a chair is being built.
 */
#include "game/toys/scenes/SceneToyPrefabs.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/toys/scenes/feeding/FeedingPrefabs.h"
#include "game/framework/animation/AnimationAssetJson.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/scenes/RunnerBedBehaviour.h"
#include "game/toys/scenes/SinkBehaviour.h"
#include "game/toys/scenes/ToyFeedingChair.h"
#include "game/toys/scenes/shelf/ShakerShelfPrefab.h"
#include "game/toys/scenes/shelf/ToyShakerDisplay.h"

namespace {

// A missing or non-array key gives an empty list. An entry that is not a string still adds a null
// clip, so positions match the asset's list and users must expect nulls.
std::vector<std::shared_ptr<engine::AudioClip>> Clips(const nlohmann::json& layout, const char* key) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    const auto it = layout.find(key);
    if (it == layout.end() || !it->is_array()) return clips;
    for (const nlohmann::json& name : *it) {
        clips.push_back(name.is_string() ? engine::AudioClip::Load(name.get<std::string>()) : nullptr);
    }
    return clips;
}

// The build function is a template argument, so the stored lambda captures only the path pointer.
// That text must outlive the registration, as the string constants passed below do.
template <typename T, void (*Build)(engine::GameObject&, T&, const nlohmann::json&)>
void Register(const char* name, const char* data) {
    engine::Prefabs::Register(name, [data](engine::GameObject& root) {
        auto* toy = root.AddComponent<T>();
        Build(root, *toy, PrefabLayout::Load(data));
    });
}

// A function-local static is created on first use, so the source can be set at any point during
// startup.
CookedFoods& CookedFoodsSource() {
    static CookedFoods source;
    return source;
}

// The foods the garden's recipe book cooks, after the chair's own list: each shows while
// some is left (a special item), drawn as the book draws it, scaled to the tray's size.
void AddCookedFoods(std::vector<std::shared_ptr<Activity::Feeding::FeedingItemData>>& foods, const nlohmann::json& layout) {
    // The default scale divides the book's sizes by 180: a sprite 90 units wide becomes 0.5.
    const float scale = PrefabLayout::Number(layout, "cookedFoodScale", 1.0f / 180.0f);
    const nlohmann::json& cooked = PrefabLayout::Part(layout, "cookedFood");
    const CookedFoods& source = CookedFoodsSource();
    if (!source) return;
    for (const Activity::Feeding::FeedingItemData* recipeFood : source()) {
        // The pointer is used without a check, so the source must supply non-null foods that stay
        // alive during the loop.
        const Activity::Feeding::FeedingItemData& made = *recipeFood;
        // The search covers the growing list, so a name is skipped whether it came from the
        // chair's own items or from an earlier recipe.
        const bool listed = std::any_of(foods.begin(), foods.end(), [&](const auto& food) { return food && food->name == made.name; });
        if (made.name.empty() || listed) continue;
        // Each food starts from a copy of the shared template entry, and then its name and lock
        // type are overwritten.
        nlohmann::json entry = cooked.is_object() ? cooked : nlohmann::json::object();
        entry["name"] = made.name;
        entry["lockType"] = "Special";
        auto food = Activity::Feeding::FeedingItemData::FromJson(entry, FEEDING_CHAIR_DATA);
        if (!food) continue;
        // The whole look is copied first, then every length in it that is listed here is
        // recomputed from the original. Scaling only the size would leave corners, outline and
        // label 180 times too large at the default scale.
        food->sprite = made.sprite;
        food->sprite.size = made.sprite.size * scale;
        food->sprite.cornerRadius = made.sprite.cornerRadius * scale;
        food->sprite.outlineWidth = made.sprite.outlineWidth * scale;
        food->sprite.label.size = made.sprite.label.size * scale;
        foods.push_back(std::move(food));
    }
}

}  // namespace

void BuildRunnerBed(engine::GameObject& root, Toys::RunnerBedBehaviour& bed, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, bed, layout);
    root.SetTag(Toys::ToyShakerDisplay::RUNNER_BED_TAG);  // the shaker shelf's hint points here
    bed.timeToSwitchScene = PrefabLayout::Number(layout, "timeToSwitchScene", bed.timeToSwitchScene);
    bed.layingDownOffset = PrefabLayout::Vec3(layout, "layingDownOffset", bed.layingDownOffset);
}

void BuildSink(engine::GameObject& root, Toys::SinkBehaviour& sink, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, sink, layout);
    sink.timeToSwitchScene = PrefabLayout::Number(layout, "timeToSwitchScene", sink.timeToSwitchScene);
    // Equal times warn as well: 3 and 3 is reported, 2 and 3 is not. The values are kept either
    // way.
    if (sink.timeToSwitchScene >= sink.timeInToy) {
        engine::Log::Warning(std::string("TeethSink: timeToSwitchScene is not below timeInToy in '") + TEETH_SINK_DATA + "'");
    }
}

void BuildFeedingChair(engine::GameObject& root, ToyFeedingChair& chair, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, chair, layout);
    chair.activityCenterPos = PrefabLayout::Vec(layout, "activityCenterPos", chair.activityCenterPos);
    chair.activityXBounds = PrefabLayout::Vec(layout, "activityXBounds", chair.activityXBounds);
    chair.zoomAmount = PrefabLayout::Number(layout, "zoomAmount", chair.zoomAmount);
    chair.zoomAspectRatio = PrefabLayout::Number(layout, "zoomAspectRatio", chair.zoomAspectRatio);
    chair.analyticsKey = layout.value("analyticsKey", std::string("FeedingChair"));
    chair.shownYPos = PrefabLayout::Number(layout, "shownYPos", chair.shownYPos);
    chair.hiddenYPos = PrefabLayout::Number(layout, "hiddenYPos", chair.hiddenYPos);

    engine::GameObject* panel = engine::GameObject::Create("FeedingPanel", &root.GetTransform());
    panel->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "panel"));
    chair.bgObjectParent = panel;
    // The glow hangs under the panel and so moves with it; the small z offset keeps the two from
    // sharing one depth.
    engine::GameObject* glow = engine::GameObject::Create("FeedingGlow", &panel->GetTransform());
    glow->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    chair.glowSprite = glow->AddComponent<engine::SpriteRenderer>();
    chair.glowSprite->SetLook(PrefabLayout::Look(layout, "glow"));

    const animation_json::Reader read{FEEDING_CHAIR_DATA};
    chair.idleAnims = read.AniList(layout, "idleAnims");
    chair.reactionAnims = read.AniList(layout, "reactionAnims");
    chair.idleSounds = Clips(layout, "idleSounds");
    chair.reactionSounds = Clips(layout, "reactionSounds");
    if (const auto items = layout.find("items"); items != layout.end() && items->is_array()) {
        for (const nlohmann::json& entry : *items) {
            // Entries that yield no item are left out, so the list can be shorter than the
            // asset's.
            if (auto item = Activity::Feeding::FeedingItemData::FromJson(entry, FEEDING_CHAIR_DATA)) chair.data.push_back(std::move(item));
        }
    }
    // Must follow the chair's own items: on equal names the entry already listed wins over the
    // cooked one.
    AddCookedFoods(chair.data, layout);
    // Needs the activity centre read above, so it cannot move ahead of that.
    chair.feedingItemManager = Activity::Feeding::FeedingPrefabs::BuildTray(root, layout, chair.activityCenterPos);
}

// Replaces any earlier source. Chairs already built keep their list; an empty function means no
// cooked foods for later ones.
void SetCookedFoods(CookedFoods foods) { CookedFoodsSource() = std::move(foods); }

void RegisterSceneToyPrefabs() {
    Register<Toys::RunnerBedBehaviour, BuildRunnerBed>("Toys/RunnerBed", RUNNER_BED_DATA);
    // Both bed names share one builder and one asset, so a change to either affects both.
    Register<Toys::RunnerBedBehaviour, BuildRunnerBed>("Toys/SpecialRunnerBed", RUNNER_BED_DATA);
    Register<Toys::SinkBehaviour, BuildSink>("Toys/TeethSink", TEETH_SINK_DATA);
    Register<ToyFeedingChair, BuildFeedingChair>("Toys/FeedingChair", FEEDING_CHAIR_DATA);
    RegisterShakerShelfPrefabs();
}
