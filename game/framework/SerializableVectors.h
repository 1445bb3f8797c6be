// Plain saved pairs and triples of floats; their member names x, y and z are part of the
// saved data.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/JsonForm.h"

struct SerializableVector2 {
    float x = 0.0f;
    float y = 0.0f;

    SerializableVector2() = default;
    SerializableVector2(float x, float y) : x(x), y(y) {}

    engine::Vector2 Vector() const { return {x, y}; }

    void WriteJson(json_form::Json& out) const {
        json_form::Field(out, "x", x);
        json_form::Field(out, "y", y);
    }
    void ReadJson(const json_form::Json& in) {
        json_form::ReadField(in, "x", x);
        json_form::ReadField(in, "y", y);
    }
    friend bool operator==(const SerializableVector2&, const SerializableVector2&) = default;
};

struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3() = default;
    // Rounded to two decimals, halves to the even neighbour.
    explicit SerializableVector3(const engine::Vector3& value);

    engine::Vector3 Vector() const { return {x, y, z}; }

    void WriteJson(json_form::Json& out) const {
        json_form::Field(out, "x", x);
        json_form::Field(out, "y", y);
        json_form::Field(out, "z", z);
    }
    void ReadJson(const json_form::Json& in) {
        json_form::ReadField(in, "x", x);
        json_form::ReadField(in, "y", y);
        json_form::ReadField(in, "z", z);
    }
    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};
