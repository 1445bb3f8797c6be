/*
 * Animates the creature that rides in the runner: how it is dressed, sits, ducks, shows emotions
 * and falls. Movement, emotion and a special loop each have their own track, so changing one
 * leaves the others playing. Init dresses the skeleton and starts the tracks; Update then switches
 * emotion and sitting loops at random intervals, while isDucking and isFalling hold the sitting
 * changes back. Random picks come from RunnerRandom's stream, so the number and order of draws
 * affect what a seeded run repeats.
 */
#include "game/minigames/runner/ride/RunnerBaby.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/tween/Tweens.h"
#include "game/appearance/CustomSkinDressing.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/runner/data/RunnerRandom.h"

namespace {

// Lets the play methods skip a name that is empty or unknown to this skeleton, and a skeleton
// whose data is absent.
bool HasAnimation(const engine::SkeletonComponent* skeleton, const std::string& name) {
    if (skeleton == nullptr || name.empty()) return false;
    const auto data = skeleton->GetSkeletonData();
    return data && data->FindAnimation(name);
}

// The upper bound is exclusive, so three entries give 0, 1 or 2. An empty list returns null
// without using up a draw. The pointer refers into the list itself.
const std::string* Draw(const std::vector<std::string>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(RunnerRandom::Stream().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void DressRunnerSkeleton(BabyTypes kind, engine::SkeletonComponent& skeleton) {
    CustomSkinDressing::Dress(kind, skeleton, "jumperSkin");
}

void RunnerBaby::Init(BabyTypes babyType) {
    kind = babyType;
    if (engine::SkeletonComponent* skeleton = skeletonAnimation.Get()) SetSkin(babyType, *skeleton);
    TryPlayingSpecialAnimation(babyType);
    PlayRandomSitAnimation();
    PlayRandomEmotionAnimation();
}

void RunnerBaby::SetSkin(BabyTypes babyType, engine::SkeletonComponent& skeleton) { DressRunnerSkeleton(babyType, skeleton); }

void RunnerBaby::UpdateSkeletonSkinSlots(engine::SkeletonComponent& skeleton) {
    if (!skeleton.IsValid()) return;
    // Apply comes first, so the slots end in their setup pose while the bones keep the pose the
    // animations gave them.
    if (auto* state = skeleton.GetAnimationState()) state->Apply(*skeleton.GetSkeleton());
    skeleton.GetSkeleton()->SetSlotsToSetupPose();
}

void RunnerBaby::TryPlayingSpecialAnimation(BabyTypes babyType) {
    if (babyType == BabyTypes::goth || babyType == BabyTypes::alien) PlayAnimation(TRACK_SPECIAL, specialAnim, true);
}

void RunnerBaby::PlayRandomSitAnimation() {
    if (const std::string* name = Draw(sitAnims)) PlayAnimation(TRACK_MOVEMENT, *name, true);
}

void RunnerBaby::PlayRandomEmotionAnimation() {
    if (const std::string* name = Draw(emotionAnims)) PlayAnimation(TRACK_EMOTION, *name, true);
}

void RunnerBaby::ActivateHelmet(bool state) {
    if (engine::GameObject* helmet = helmetObj.Get()) helmet->SetActive(state);
}

void RunnerBaby::PlayAnimation(int track, const std::string& animation, bool loop) {
    // The name is noted before the skeleton is checked, so these fields hold what was last asked
    // for, even if it could not be played.
    if (track == TRACK_MOVEMENT) currentMovement = animation;
    if (track == TRACK_EMOTION) currentEmotion = animation;
    engine::SkeletonComponent* skeleton = skeletonAnimation.Get();
    if (!HasAnimation(skeleton, animation)) return;
    if (auto* state = skeleton->GetAnimationState()) state->SetAnimation(track, animation, loop);
}

// Queues behind what the track is playing; currentMovement and currentEmotion are not updated.
void RunnerBaby::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    engine::SkeletonComponent* skeleton = skeletonAnimation.Get();
    if (!HasAnimation(skeleton, animation)) return;
    if (auto* state = skeleton->GetAnimationState()) state->AddAnimation(track, animation, loop, delay);
}

void RunnerBaby::PlayDuckAnimation() { PlayAnimation(TRACK_MOVEMENT, duckAnim, true); }

void RunnerBaby::StartDucking() {
    isDucking = true;
    PlayDuckAnimation();
}

void RunnerBaby::StopDucking() {
    isDucking = false;
    PlayRandomSitAnimation();
}

void RunnerBaby::PlayFallAnimation() {
    // The clip is drawn before the sound controller is looked up, so the random stream advances
    // equally with or without sound.
    if (const std::string* clip = Draw(crashVOClips)) {
        SoundController* sounds = SoundController::Instance();
        if (auto loaded = sounds ? engine::AudioClip::Load(*clip) : nullptr) sounds->PlayAudioClip(loaded, {});
    }
    isFalling = true;
    fallStarted_ = true;
    PlayAnimation(TRACK_MOVEMENT, fallStartAnim, false);
    engine::Transform& t = GetTransform();
    engine::Vector3 at = t.Position();
    at.z = -1.0f;
    t.SetPosition(at);
    engine::Ref<RunnerBaby> self = this;
    // First a rise of one unit, say from 0.5 to 1.5, then the long drop. The callback checks that
    // the rider still exists and is still falling, so a cancelled fall does not go on to the drop.
    engine::Tweens::MoveY(t, at.y + 1.0f, fallStartLength).OnComplete([self] {
        if (!self || !self->isFalling) return;
        self->PlayAnimation(TRACK_MOVEMENT, self->fallIdleAnim, true);
        engine::Tweens::MoveY(self->GetTransform(), OFFSCREEN_Y, 5.0f);
    });
}

void RunnerBaby::StopFalling() {
    // Kill is aimed at the whole transform, so it runs only if a fall was started here; other
    // tweens on it are otherwise left alone.
    if (fallStarted_) engine::Tweens::Kill(GetTransform());
    fallStarted_ = false;
    isFalling = false;
    PlayRandomSitAnimation();
}

void RunnerBaby::Update() {
    const float dt = engine::Time::DeltaTime();
    // Emotions keep changing during a duck or a fall, so this timer runs ahead of the early
    // return.
    emotionTimer -= dt;
    if (emotionTimer < 0.0f) {
        emotionTimer = RunnerRandom::Stream().Range(minEmotionSwitchTime, maxEmotionSwitchTime);
        PlayRandomEmotionAnimation();
    }
    // The sitting timer stands still meanwhile and later resumes with what was left; otherwise a
    // sitting loop would replace the duck or fall on the movement track.
    if (isDucking || isFalling) return;
    sitTimer -= dt;
    if (sitTimer < 0.0f) {
        sitTimer = RunnerRandom::Stream().Range(minSitSwitchTime, maxSitSwitchTime);
        PlayRandomSitAnimation();
    }
}
