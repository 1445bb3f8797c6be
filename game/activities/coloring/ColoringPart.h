// The pieces of an open coloring picture. A picture (`PictureDrawArea`) is built from its
// template "Drawing/<name>": a frame, a hint and a parts holder whose children are the
// paintable regions (`ColoringPart`). Each region keeps its paint in a render texture of its
// own size in pixels (100 pixels per world unit) and draws its line art multiplied by it;
// the draw camera stamps pooled shapes (`ColoringShape`) into that texture.
//
//   PictureDrawArea* picture = PictureDrawArea::Build("Drawing/Flower", parent);
//   ColoringPart* part = picture->canvas->GetComponent<ColoringPart>();
//   part->rt->Clear(engine::Color::White());
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class GameObject;
class ParticleSystem;
class PolygonCollider2D;
class RenderTexture;
class SpriteRenderer;
class Transform;
}  // namespace engine

class ColoringPart : public engine::Behaviour {
public:
    // The line art: its look is 1 x 1 local units, scaled to the region's size.
    engine::SpriteRenderer* rend = nullptr;
    int textureWidth = 0;  // the region's size in pixels; 0: no line art
    int textureHeight = 0;
    std::shared_ptr<engine::RenderTexture> rt;
    bool isMainPicturePart = false;
    bool IsCustomScale = false;

    void Start() override;
    void Update() override;
    // Opaque white: no paint.
    void Clear();
    bool HasSprite() const { return rend != nullptr && textureWidth > 0 && textureHeight > 0; }
};

// A stamp of the draw camera; parked far off while unused.
class ColoringShape : public engine::Behaviour {
public:
    static constexpr engine::Vector3 PARK_POSITION{50.0f, 50.0f, 0.0f};
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Transform* objTransform = nullptr;
    void Park();
};

// The guiding hand over a new picture: along the template's paths, until the main region
// is first pressed.
class PictureHints : public engine::Behaviour {
public:
    float pointMoveTime = 2.0f;
    engine::ParticleSystem* trailAnimation = nullptr;
    struct TransformPath {
        std::vector<engine::Transform*> points;
    };
    std::vector<TransformPath> pathGroups;
    int hintIndex = -1;

    void Start() override;
    // The hint follows this picture's points: it goes with them.
    void OnDestroy() override { StopPictureHint(); }
    void StopPictureHint();
};

class PictureDrawArea : public engine::Behaviour {
public:
    // The layer the stamps live on: only the draw camera sees it.
    static constexpr int SHAPES_LAYER = 8;

    engine::PolygonCollider2D* drawAreaCollider = nullptr;
    engine::SpriteRenderer* framePicture = nullptr;
    engine::Ref<engine::GameObject> canvas;  // the main region
    PictureHints* pictureHints = nullptr;

    // The picture of template `resourcePath` under `parent`; null (logged) when the
    // template is missing or holds no main region.
    static PictureDrawArea* Build(const std::string& resourcePath, engine::Transform* parent);

    void StopPictureHint();
    // The regions: the children of the third child object.
    std::vector<ColoringPart*> Parts() const;
    // The frame's size in world units.
    engine::Vector2 FrameSize() const;
};
