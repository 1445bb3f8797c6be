/*
 * Applies orderInLayer once, at start; without a renderer nothing happens.
 */
#include "game/framework/helpers/MeshRenderedLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void MeshRenderedLayer::Start() {
    if (auto* renderer = GetGameObject().GetComponent<engine::Renderer>()) renderer->SetSortingOrder(orderInLayer);
}
