// PopupMatchingScheme: the panel that lists the matching machine's combinations, one row of
// three small UI creature skeletons per combination (two parents and their result), each kind
// dimmed to half alpha while the player has no adult of it. The machine's "?" button
// (ButtonMatchingScheme) opens and closes it.
//
//   scheme->Init();   // every row refreshes its three skeletons
//   scheme->Show();
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/input/Touchable.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/popups/PopupBase.h"

class DisplayMatchingSchemeListItem : public engine::Behaviour {
public:
    static constexpr float MISSING_ALPHA = 0.5f;

    // --- set with the scene ---
    engine::SkeletonGraphic* spineObject1 = nullptr;
    engine::SkeletonGraphic* spineObject2 = nullptr;
    engine::SkeletonGraphic* spineResult = nullptr;
    BabyTypes type1 = BabyTypes::None;
    BabyTypes type2 = BabyTypes::None;
    BabyTypes result = BabyTypes::None;
    std::string skinPrefix;  // before the kind's name in the skin's name ("toddler/baby ")

    // Each skeleton wears its kind's skin, in the setup pose, white at full alpha with an
    // adult of the kind and at half alpha without one.
    void Init();
};

class PopupMatchingScheme : public PopupBase {
public:
    std::vector<DisplayMatchingSchemeListItem*> items;

    PopupMatchingScheme() {
        defaultState = PopupState::BeginHide;
        smoothTime = 0.1f;
    }

    void Init() override {
        for (DisplayMatchingSchemeListItem* item : items) {
            if (item != nullptr) item->Init();
        }
    }
    bool IsOpen() const { return state == PopupState::BeginShow || state == PopupState::Active; }
};

// The control that opens the scheme panel (with its rows refreshed) and closes it again.
class ButtonMatchingScheme : public Touchable {
public:
    PopupMatchingScheme* scheme = nullptr;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>&) override {
        if (scheme == nullptr) return;
        if (scheme->IsOpen()) {
            scheme->Hide();
            return;
        }
        scheme->Init();
        scheme->Show();
    }
};
