// ItemSpeaker: the room's speaker, a slot item that works as a big button. A touch presses
// it (the press-scale animation grows), raises onClick and plays the click sound; it stays
// pressed until the finger is lifted. What onClick does is bound with the room.
//
//   speaker->btn = go->AddComponent<UIAnimatedButton>();
//   speaker->onClick += [] { PlayTune(); };
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/framework/input/ItemBehaviour.h"

class UIAnimatedButton;

class ItemSpeaker : public ItemBehaviour {
public:
    engine::Event<> onClick;
    UIAnimatedButton* btn = nullptr;

    bool IsPressed() const;

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    // A touch ended from outside (a pause, a focus change) lets the button go too.
    void OnTouchEnd(bool force) override;
    void Update() override;
};
