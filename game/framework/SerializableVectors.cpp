/*
 * Builds the saved triple from an engine vector, rounding first: 1.239 is stored as 1.24.
 */
#include "game/framework/SerializableVectors.h"

#include "game/framework/Vector3Extensions.h"

SerializableVector3::SerializableVector3(const engine::Vector3& value) {
    const engine::Vector3 rounded = Vector3Extensions::Round(value, 2);
    x = rounded.x;
    y = rounded.y;
    z = rounded.z;
}
