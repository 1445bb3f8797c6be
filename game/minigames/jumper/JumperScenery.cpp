/*
 * Runs the moving scenery around the camera: background chunks, the growing beanstalk, a camera
 * adjustment for 4:3 screens and a rocket's flight. A chunk waits for Init, then switches its
 * layers by chunk index and places them from the camera height in each update. The beanstalk adds
 * pieces above its target and drops old ones far below, and Reposition moves it down with a world
 * shift.
 */
#include "game/minigames/jumper/JumperScenery.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector3;

void BackgroundChunk::Init(float distance, float additionalOffset) {
    repositionDistance = distance;
    positionOffset = additionalOffset;
    isInitiated = true;
}

void BackgroundChunk::SetLayersActive(bool value) {
    active = value;
    for (BackgroundLayer& layer : layers) {
        if (engine::GameObject* go = layer.LayerObject()) go->SetActive(value);
    }
}

bool BackgroundChunk::VisibleOnScreen() const {
    engine::Camera* camera = gameCamera.Get();
    engine::GameObject* object = visibilityObject.Get();
    if (camera == nullptr || object == nullptr || !object->ActiveInHierarchy()) return false;
    const float half = camera->OrthographicSize();
    const float dy = object->GetTransform().Position().y - camera->GetTransform().Position().y;
    // One unit of margin beyond the view's edge: with a size of 7, a picture up to 8 units above
    // or below the camera counts as visible.
    return std::fabs(dy) <= half + 1.0f;
}

void BackgroundChunk::Update() {
    if (!isInitiated) return;
    const int j = jumperChunkIndex;
    const int v = visibilityDistance;
    if (handOverHand) {
        if (chunkIndex >= j - v && !active) SetLayersActive(true);
        // Leapfrog: a chunk left v behind moves 2 * v ahead. With v = 2, chunk 0 becomes chunk 4
        // when j reaches 2.
        if (j - v >= chunkIndex) chunkIndex += 2 * v;
    } else {
        const bool outside = chunkIndex < j - v || chunkIndex > j + v;
        // With useVisibility set, a chunk out of range stays on until its picture has left the
        // view, so it does not vanish on screen.
        if (outside && active && !(useVisibility && VisibleOnScreen())) SetLayersActive(false);
        else if (!outside && !active) SetLayersActive(true);
    }
    if (!active) return;
    engine::Camera* camera = gameCamera.Get();
    const float cameraY = camera ? camera->GetTransform().Position().y : 0.0f;
    for (BackgroundLayer& layer : layers) {
        engine::GameObject* go = layer.LayerObject();
        if (go == nullptr) continue;
        // If the camera drops by repositionDistance while jumperChunkIndex grows by one, the sum
        // in brackets is unchanged and the layers do not jump.
        const float y = positionOffset + layer.distance * (cameraY + repositionDistance * static_cast<float>(j - chunkIndex)) + layer.OffsetY();
        go->GetTransform().SetLocalPosition({0.0f, y, layer.distanceFromCam});
    }
}

float BeanStalkController::TargetY() const { return target ? target->Position().y : 0.0f; }

void BeanStalkController::Start() {
    if (screenHeight <= 0.0f) {
        if (engine::Camera* camera = engine::Camera::Main()) screenHeight = camera->OrthographicSize();
    }
    // The guard is needed: without stalk pieces SpawnStalk returns before raising currentHeight,
    // and the loop would never end.
    for (int guard = 0; guard < 200 && currentHeight < screenHeight + TargetY(); ++guard) SpawnStalk(false);
}

void BeanStalkController::SpawnStalk(bool) {
    if (stalkPieces.empty()) return;
    const StalkPart& part = stalkPieces[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(stalkPieces.size())))];
    // The first step has its own height: with 1 and 2, pieces stand at 1, 3, 5.
    currentHeight += index == 0.0f ? initialHeight : height;
    engine::GameObject* piece = engine::GameObject::Create("StalkPiece", &GetTransform());
    piece->GetTransform().SetLocalPosition({part.xOffset, currentHeight, 0.0f});
    auto* sprite = piece->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(part.pieceTemplate);
    sprite->SetSortingOrder(-8);
    parts.emplace_back(piece);
    if (!parts.empty()) {
        engine::GameObject* oldest = parts.front().Get();
        // At most one old piece goes per spawn, from the front, where the lowest is.
        if (oldest == nullptr) {
            parts.pop_front();
        } else if (oldest->GetTransform().Position().y < TargetY() - 2.0f * screenHeight) {
            engine::Object::Destroy(oldest);
            parts.pop_front();
        }
    }
    index += 1.0f;
}

void BeanStalkController::Update() {
    if (currentHeight < screenHeight + TargetY()) SpawnStalk(false);
}

void BeanStalkController::Reposition(float repositionDistance) {
    for (auto& part : parts) {
        if (engine::GameObject* go = part.Get()) {
            engine::Transform& t = go->GetTransform();
            t.SetLocalPosition(t.LocalPosition() - Vector3{0.0f, repositionDistance, 0.0f});
        }
    }
    // Lowered together with the pieces, so the next one still joins the top.
    currentHeight -= repositionDistance;
    for (int guard = 0; guard < 200 && currentHeight < screenHeight + TargetY(); ++guard) SpawnStalk(false);
}

void JumperCamera::Awake() {
    engine::Camera* camera = mainCam.Get();
    // Only a 4:3 view goes on, such as 1024 by 768.
    if (camera == nullptr || std::fabs(camera->Aspect() - 1.3333334f) > 0.0001f) return;
    camera->SetOrthographicSize(camSize);
    if (engine::GameObject* ground = groundObj.Get()) {
        engine::Transform& t = ground->GetTransform();
        t.SetPosition(t.Position() + Vector3{0.0f, yAdjust, 0.0f});
        const Vector3 scale = t.LocalScale();
        t.SetLocalScale({scale.x, groundScaleAdjust, scale.z});
    }
}

void JumperRocket::Update() {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + speed * engine::Time::DeltaTime());
}
