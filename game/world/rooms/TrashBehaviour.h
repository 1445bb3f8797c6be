// TrashData, TrashList: the pieces of trash a room keeps, saved under its trash key as
// {"list":[{"x":..,"z":..,"y":..,"type":..,"coinAmount":..}, ...]}.
// TrashBehaviour: one piece on the floor. A tap plays the paper sound (a candy wrapper,
// crumpled paper) or the wet one (anything else), hands its record to the room's
// TrashManager (through `OnTrashTaped`, which pays its coins), puffs and takes the piece
// away. Touching a piece never drags the camera.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/framework/JsonForm.h"
#include "game/framework/input/Touchable.h"

enum class TrashType : std::uint8_t { Cupcake = 0, Candy, Can, Coin, Apple, Cup, CrumpledPaper, Banana };

struct TrashData {
    float x = 0.0f;
    float z = 0.0f;
    float y = 0.0f;
    std::uint8_t type = 0;
    std::uint8_t coinAmount = 1;

    TrashType Type() const { return static_cast<TrashType>(type); }
    engine::Vector3 Position() const { return {x, y, z}; }
    void UpdatePosition(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

struct TrashList {
    std::vector<std::shared_ptr<TrashData>> list;
    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

class TrashBehaviour : public Touchable {
public:
    std::shared_ptr<TrashData> data;
    // Set by the manager while it listens: the tapped record and where the piece lay.
    std::function<void(const std::shared_ptr<TrashData>&, const engine::Vector3&)> OnTrashTaped;

    TrashType Type() const { return data ? data->Type() : TrashType::Cupcake; }
    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    // What a tap does, also without a touch (the developer's clear-all).
    void Tap();

private:
    bool tapped_ = false;
};
