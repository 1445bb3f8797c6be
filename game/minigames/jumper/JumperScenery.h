// What the jumper draws behind the climb: background chunks whose layers follow the
// height at their own rates (parallax) and show only near their height slot, an endless
// bean stalk, the camera fit of 4:3 screens and a drifting decoration. The height is
// counted across the world shifts through the controller's chunk count.
//
//   chunk->Init(repositionDistance, 0);          // at the start of a run
//   chunk->SetJumperChunkIndex(controller.chunkIndex);   // after every world shift
//
// A chunk is visible while its slot lies within visibilityDistance of the count; a
// hand-over-hand chunk that falls that far behind jumps 2 x visibilityDistance slots ahead
// (two of them take turns forever); a chunk with useVisibility stays until its
// visibility object has left the screen.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaceholderLook.h"

struct BackgroundLayer {
    float distance = 5.0f;         // how strongly it follows the height
    float distanceFromCam = 25.0f;  // its z
    float offsetFromY = 0.0f;
    engine::Ref<engine::GameObject> backgroudLayerObject;

    float OffsetY() const { return offsetFromY; }
    engine::GameObject* LayerObject() const { return backgroudLayerObject.Get(); }
};

class BackgroundChunk : public engine::Behaviour {
public:
    std::vector<BackgroundLayer> layers;
    int chunkIndex = 0;
    int visibilityDistance = 2;
    bool handOverHand = false;
    bool useVisibility = false;
    engine::Ref<engine::GameObject> visibilityObject;
    engine::Ref<engine::Camera> gameCamera;
    bool active = false;
    bool isInitiated = false;
    int jumperChunkIndex = 0;
    float repositionDistance = 0.0f;
    float positionOffset = 0.0f;

    void Init(float distance, float additionalOffset);
    void SetJumperChunkIndex(int index) { jumperChunkIndex = index; }
    void SetLayersActive(bool value);
    void Update() override;

private:
    bool VisibleOnScreen() const;
};

struct StalkPart {
    float xOffset = 0.0f;
    engine::PlaceholderLook pieceTemplate;
};

class BeanStalkController : public engine::Behaviour {
public:
    std::vector<StalkPart> stalkPieces;
    float initialHeight = 1.0f;
    float height = 2.0f;
    engine::Ref<engine::Transform> target;
    float screenHeight = 0.0f;
    float index = 0.0f;
    float currentHeight = 0.0f;
    std::deque<engine::Ref<engine::GameObject>> parts;

    void SpawnStalk(bool isLast);
    void Reposition(float repositionDistance);
    void Start() override;
    void Update() override;

private:
    float TargetY() const;
};

// On 4:3 screens the camera shows a fixed size and the ground is moved and stretched.
class JumperCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCam;
    float camSize = 10.0f;
    float yAdjust = -1.0f;
    float groundScaleAdjust = 1.2f;
    engine::Ref<engine::GameObject> groundObj;

    void Awake() override;
};

class JumperRocket : public engine::Behaviour {
public:
    engine::Vector3 speed;
    void Update() override;
};
