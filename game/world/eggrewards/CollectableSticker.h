// CollectableSticker: one clickable sticker of a reward kind on the restaurant map. Once set
// up it glows; a click bursts it, flies it to the map's home button and reports it there.
// A second click meanwhile counts nothing.
//
//   sticker->OnStickerClick = [](const LockedEggRewardAnimal& kind, int index, int count) { ... };
//   sticker->Init(entry, homeButton, 0, 3);
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/data/EggRewardsData.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class CollectableSticker : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    static constexpr const char* FX_PREFAB = "StickerBurst";

    // --- set with the scene ---
    engine::Ref<engine::ui::Image> sticker;
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::ui::Image> glowEffect1;
    engine::Ref<engine::ui::Image> glowEffect2;
    std::string fxTemplate = FX_PREFAB;

    std::function<void(const LockedEggRewardAnimal&, int, int)> OnStickerClick;

    engine::Vector3 glowEffectScale{1.15f, 1.15f, 0.0f};
    engine::Vector3 stickerExitScale{0.45f, 0.45f, 0.0f};
    float explodeEffectYOffset = 0.5f;

    int Index() const { return index_; }
    bool IsInteractable() const { return isInteractable_; }
    engine::GameObject* StickerObject() const { return stickerObj.Get(); }
    const LockedEggRewardAnimal& LockedAnimal() const { return lockedAnimal_; }

    void Init(const LockedEggRewardAnimal& lockedAnimal, engine::Vector2 exitPosition, int stickerIndex, int maxCount);
    void PlayIdleAnimation();
    void SetStickerIcon(const engine::PlaceholderLook& look);
    void SetStickerObject();
    // The click itself: the burst, the flight and the report when it lands.
    void Collect();

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

private:
    void SpawnFx(const engine::Vector3& at);

    int index_ = -1;
    int maxStickersCount_ = 0;
    LockedEggRewardAnimal lockedAnimal_;
    engine::Vector2 flyOutPos;
    bool isInteractable_ = false;
    engine::Ref<engine::GameObject> stickerObj;
};
