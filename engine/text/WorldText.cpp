/*
 * Submits the enabled world texts to the renderer's world queue once per run of a shared frame
 * step. Enabling a text adds it to a shared list and disabling or destroying it takes it out. The
 * step walks a snapshot of that list, and each text refreshes its box before handing its block
 * over with the object's matrix and sorting values.
 */
#include "engine/text/WorldText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/FrameStep.h"

namespace engine {

namespace {

ComponentList<WorldText>& Texts() {
    return ComponentList<WorldText>::Shared();
}

void DrawAll() {
    // Copy: an object may be destroyed by a text's owner during submission.
    for (WorldText* text : Texts().Snapshot()) text->Submit();
}

FrameStep& Step() {
    static FrameStep step(FramePhase::Render, RENDER_SYSTEM_ORDER + WorldText::DRAW_ORDER, DrawAll);
    return step;
}

}  // namespace

WorldText::WorldText() {
    TextSettings settings;
    // Sizes here are world units, so the general default of 36 would dwarf the default box, which
    // is 5 high.
    settings.fontSize = 1.0f;
    settings.fontSizeMin = 0.25f;
    settings.fontSizeMax = 2.0f;
    settings.align = TextAlign::Center;
    settings.verticalAlign = TextVerticalAlign::Middle;
    block_.SetSettings(settings);
}

WorldText::~WorldText() { Texts().Remove(this); }

void WorldText::SetSize(const Vector2& size) { size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)}; }
void WorldText::SetPivot(const Vector2& pivot) { pivot_ = pivot; }

void WorldText::OnEnable() {
    // The clearing must come before Add below, or this text would be dropped from the list as
    // well.
    if (Step().Ensure()) Texts().Clear();
    RenderSystem::EnsureRegistered();
    Texts().Add(this);
}

void WorldText::OnDisable() { Texts().Remove(this); }

TextBlock& WorldText::PrepareBlock() {
    // The box is set again at each use, which is why SetSize and SetPivot only store their values.
    // The defaults give a box from (-10, -2.5), 20 wide and 5 high.
    block_.SetBox(LocalRect());
    return block_;
}

void WorldText::Submit() {
    // A text disabled by an earlier one in the same pass is still in the snapshot, so it is
    // skipped here.
    if (!IsActiveAndEnabled()) return;
    TextBlock& block = PrepareBlock();
    DrawItem placement;
    placement.matrix = GetTransform().LocalToWorldMatrix();
    placement.sort.layer = sortingLayer_;
    placement.sort.order = sortingOrder_;
    placement.sort.depth = GetTransform().Position().z;
    placement.layer = GetGameObject().Layer();
    block.Submit(RenderSystem::WorldQueue(), placement, Color::White());
}

}  // namespace engine
