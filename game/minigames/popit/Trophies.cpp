/*
 * Builds the trophy shelf from its layout JSON and looks up what stands on it. InitPopits fills
 * popits_, the list that GetMinMax and GetPopit read, so it has to run before either can find a
 * trophy. The list holds Refs, and both readers skip one whose trophy has gone. ShowHint does not
 * use the list but works on the trophy handed to it.
 */
#include "game/minigames/popit/Trophies.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/minigames/popit/PopItMainRoom.h"

// Can be called again: the trophies of the last call are destroyed and forgotten before the layout
// is read, so a layout without a "trophies" array leaves the shelf empty.
void Trophies::InitPopits() {
    RoomCallLog::Record("Trophies.InitPopits");
    for (const auto& popit : popits_) {
        if (popit) engine::Object::Destroy(&popit->GetGameObject());
    }
    popits_.clear();
    const auto list = layout.find("trophies");
    if (list == layout.end() || !list->is_array()) return;

    const float spacing = PrefabLayout::Number(layout, "spacing", 0.7f);
    const float scale = PrefabLayout::Number(layout, "scale", PopItMainRoom::POP_IT_SCALE_MODIFIER);
    const engine::Vector2 touchSize = PrefabLayout::Vec(layout, "touchSize", {6.0f, 7.0f});
    int slot = 0;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) continue;
        const int type = entry.value("type", -1);
        if (type < 0 || type >= PopItData::TYPE_COUNT) {
            engine::Log::Warning("Trophies: a trophy of unknown pop-it type " + std::to_string(type) + " is left off the shelf");
            continue;
        }
        engine::GameObject* object = engine::GameObject::Create("PopIt" + std::to_string(type), &GetTransform());
        engine::Transform& transform = object->GetTransform();
        // slot grows only for entries that passed the checks above, so a skipped entry leaves no
        // gap. With spacing 0.7 the third accepted trophy stands at x = 1.4.
        transform.SetLocalPosition({spacing * static_cast<float>(slot++), 0.0f, 0.0f});
        transform.SetLocalScale({scale, scale, scale});
        object->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(entry, "look"));
        auto* area = object->AddComponent<engine::BoxCollider2D>();
        area->SetSize(touchSize);
        auto* tap = object->AddComponent<TouchableEvent>();
        object->AddComponent<Collideable>()->touchable = tap;
        auto* popit = object->AddComponent<PopItMainRoom>();
        popit->m_popItType = static_cast<PopItData::POP_IT_OBJECT_TYPE>(type);
        // The tap handler holds a Ref, so a tap that outlives its trophy does nothing.
        engine::Ref<PopItMainRoom> ref(popit);
        tap->TouchStartEvent += [ref] {
            if (PopItMainRoom* trophy = ref.Get()) trophy->OnClick();
        };
        // Init comes last, once the type, transform and components are in place.
        popit->Init();
        popits_.emplace_back(popit);
    }
}

std::pair<float, float> Trophies::GetMinMax() const {
    bool any = false;
    float min = 0.0f;
    float max = 0.0f;
    for (const auto& popit : popits_) {
        if (!popit) continue;
        const float x = popit->initialPos.x;
        // The first trophy sets both bounds. Starting from 0 instead would turn trophies at 1.4
        // and 2.1 into (0, 2.1) rather than (1.4, 2.1).
        min = any ? std::min(min, x) : x;
        max = any ? std::max(max, x) : x;
        any = true;
    }
    return {min, max};
}

PopItMainRoom* Trophies::GetPopit(int type) const {
    for (const auto& popit : popits_) {
        // If the layout lists a type twice, the earlier entry is the one found.
        if (popit && static_cast<int>(popit->m_popItType) == type) return popit.Get();
    }
    return nullptr;
}

void Trophies::ShowHint(engine::Behaviour& trophy) {
    RoomCallLog::Record("Trophies.ShowHint");
    auto* popit = dynamic_cast<PopItMainRoom*>(&trophy);
    // The flag is only read here and counts as unseen when nothing is saved. A behaviour of
    // another class is ignored.
    if (popit == nullptr || SavedDataHelper::GetBool(popit->GetHintShowedString(), false)) return;
    popit->ShowHint();
}
