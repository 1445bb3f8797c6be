// InGameAdUnit: a surface in the scene (a placeholder object) on which an in-game ad
// network can draw an ad. An enabled unit registers with the ad-service layer and asks
// it for an ad at "in_game"; a network plug-in that draws on it calls SetShowing.
//
//   auto* unit = surface->AddComponent<InGameAdUnit>();
//   unit->config = {RenderType::Banner, {4, 1}};
//   unit->SetPlaceholder(board);
//   unit->InteractEvent += [](InGameAdUnit* u) { ... };
//
// The helpers that sit beside it: PlaceholderReferences (on the placeholder, naming
// what draws it and its collider), InGameAdUnitClickHandler (turns taps into
// InteractEvent) and ForceInGameAdUnitSize (scene data only).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "sdk/ads/InGameAdUnitConfig.h"

namespace Wrenfield {

class AdService;

class InGameAdUnit : public engine::Behaviour {
public:
    enum class State { Disabled = 0, Enabled = 1, ShowingAd = 2 };

    engine::Event<InGameAdUnit*> InteractEvent;
    engine::Event<InGameAdUnit*, bool> HandleClickStateChangedEvent;
    engine::Event<InGameAdUnit*> OnAdDisplayed;

    InGameAdUnitConfig config;
    bool deactivatePlaceholderRendererOnAwake = true;
    std::weak_ptr<AdService> activeService;

    engine::GameObject* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(engine::GameObject* object) { placeholder = object; }
    bool InteractableUnit() const { return interactableUnit; }
    void SetInteractableUnit(bool value) { interactableUnit = value; }
    bool HandleClick() const { return handleClick; }
    // A different value is stored and raises HandleClickStateChangedEvent.
    void SetHandleClick(bool value);
    State CurrentState() const { return internalState; }
    RenderType AdRenderType() const { return config.renderType; }
    float AspectRatio() const { return config.AspectRatio(); }

    // False while showing; otherwise the layer's ShowAd at "in_game" naming this unit.
    bool Show();
    // Only while Enabled: the plug-in draws here, state ShowingAd.
    void SetShowing(const std::shared_ptr<AdService>& service);
    void Reset();
    void Interact();
    void InvokeAdDisplayed() { OnAdDisplayed(this); }

    // Engine hooks.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> placeholder;
    bool interactableUnit = true;
    bool handleClick = true;
    State internalState = State::Disabled;
};

// On a placeholder: what draws it and the collider that takes its taps.
class PlaceholderReferences : public engine::Component {
public:
    bool autoUpdateCollider = true;
    engine::Ref<engine::Behaviour> meshCollider;
    engine::Ref<engine::Behaviour> meshFilter;
    engine::Ref<engine::Behaviour> rendererComponent;
    // The drawing component; empty when the placeholder has none.
    engine::Behaviour* Renderer() const { return rendererComponent.Get(); }
};

// Scene data for tools that size a unit's placeholder; no behaviour while running.
class ForceInGameAdUnitSize : public engine::Component {
public:
    engine::Ref<engine::GameObject> placeholderTransform;
    engine::Ref<InGameAdUnit> adUnit;
};

// On or under a unit: a tap on its collider (or a UI click) raises the unit's InteractEvent.
class InGameAdUnitClickHandler : public engine::Behaviour {
public:
    engine::Ref<InGameAdUnit> ad_unit;
    engine::Ref<engine::Behaviour> coll;  // the collider of this object, when it has one

    // A press released over the collider, or a UI pointer click.
    void OnPointerClick();

    // Engine hooks.
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyHandleClick(bool value);
};

}  // namespace Wrenfield
