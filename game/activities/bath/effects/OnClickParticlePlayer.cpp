/*
 * A click counts only while the referenced toy exists and is Equipped; particles and sound are
 * then tried separately, so either may be absent.
 */
#include "game/activities/bath/effects/OnClickParticlePlayer.h"

#include "engine/render/ParticleSystem.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/base/ToyBase.h"

void OnClickParticlePlayer::OnPointerClick(engine::ui::PointerEventData&) {
    if (!toyBathtub || toyBathtub->state != ToyState::Equipped) return;
    if (ps) ps->Play();
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(soundToPlay);
}
