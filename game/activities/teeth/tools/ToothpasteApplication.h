// ToothpasteApplicationController: the paste strip on a brush. A mask uncovers the strip
// in the chosen paste's colour as the tube's tip follows a small contact collider from the
// brush's left end to its right end; when the strip is full the scene goes on to brushing.
// ToothpasteData maps each paste type to its strip's look.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/ItemTypes.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace TeethCleaning {

class TeethToolsController;

struct ToothpasteSpriteData {
    engine::PlaceholderLook toothpasteSprite;
    ToothpasteType toothPasteType = ToothpasteType::Black;
};

struct ToothpasteData {
    std::vector<ToothpasteSpriteData> toothpasteSpriteData;
    // The strip of a type, or none (logged by the caller).
    const ToothpasteSpriteData* Find(ToothpasteType type) const;
};

class ToothpasteApplicationController : public engine::Behaviour {
public:
    std::shared_ptr<const ToothpasteData> toothpasteData;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Transform> startingMaskTransform;
    engine::Ref<engine::Transform> endingMaskTransform;
    engine::Ref<engine::Transform> maskTransform;
    engine::Ref<TeethToolsController> toolsController;
    engine::Ref<engine::Collider2D> toothpasteApplicationCollider;
    engine::Ref<engine::Transform> colliderLeftPoint;
    engine::Ref<engine::Transform> colliderRightPoint;
    engine::Ref<engine::ParticleSystem> applicationParticleSystem;
    float currentMaskLerp = 0.0f;
    SoundHandle applicationSound;

    void Awake() override;
    void Initialize(ToothpasteType type);
    void MoveMask(float step);
    void TurnOff();

    // The mean of every pixel of the texture, the sum starting from opaque black; a strip
    // drawn from a look without a texture gives the look's colour.
    static engine::Color CalculateAverageColor(const engine::Texture* texture, const engine::Color& fallback);
};

}  // namespace TeethCleaning
