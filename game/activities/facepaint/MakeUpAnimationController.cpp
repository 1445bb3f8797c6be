/*
 * Animates and voices a creature while make-up is applied, inspected and wiped off. JSON is read
 * into MakeUpAnimationsData, whose lists are turned into lookup maps on first use; the animation
 * controller picks entries from them and plays them on separate tracks of the creature's animation
 * state. Idling sustains itself: each idle that starts queues a random successor, and a chain
 * number retires the callbacks of earlier runs. Creature sounds go through one pending coroutine,
 * so a new sound replaces one still waiting. MakeUpSoundController is independent of this and
 * plays the make-up sounds from its own table, which LoadSounds must fill first.
 */
#include "game/activities/facepaint/MakeUpAnimationController.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/sound/SoundController.h"

namespace {

using nlohmann::json;

// A missing key or a value that is not a string gives nullopt, so callers handle absent and
// wrongly typed fields the same way.
template <class E>
std::optional<E> EnumOf(const json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    return ParseEnum<E>(it->get<std::string>());
}

std::string Text(const json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference into entry, which must outlive its use. The fallback is static so that the
// reference stays valid when the key is missing or holds no array.
const json& List(const json& entry, const char* key) {
    static const json empty = json::array();
    const auto it = entry.find(key);
    return it != entry.end() && it->is_array() ? *it : empty;
}

void Warn(std::string_view asset, const std::string& message) {
    engine::Log::Warning("MakeUp: " + std::string(asset) + ": " + message);
}

// Only the animation name is required. A missing or unknown sound becomes None, which
// PlayAnimSound treats as silence, and a missing delay becomes zero.
std::optional<MakeUpAnimationWithSound> AnimationWithSound(const json& entry, std::string_view asset) {
    if (!entry.is_object() || Text(entry, "animation").empty()) {
        Warn(asset, "an animation entry without an animation is left out");
        return std::nullopt;
    }
    MakeUpAnimationWithSound result;
    result.animationReference = Text(entry, "animation");
    result.sound = EnumOf<MakeUpAnimalSounds>(entry, "sound").value_or(MakeUpAnimalSounds::None);
    result.delay = entry.value("delay", 0.0f);
    return result;
}

// Plays at the horizontal centre; a missing sound controller or a null clip is passed over
// quietly.
void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float volume, float delay) {
    SoundController* sounds = SoundController::Instance();
    if (!sounds || !clip) return;
    sounds->PlayAudioClip(clip, {.volume = volume, .isSpatial = true, .positionX = 0.0f, .delay = delay});
}

}  // namespace

// Built on the first call and kept, so changes made to makeUpTypeAnimations afterwards are not
// seen. If a type is listed twice, try_emplace keeps the first list and the second is ignored, not
// merged.
const MakeUpTypeAnimDictionary& MakeUpAnimationsData::TypeAnimDictionary() const {
    if (!makeUpTypeAnimDictionary) {
        makeUpTypeAnimDictionary.emplace();
        for (const auto& entry : makeUpTypeAnimations) makeUpTypeAnimDictionary->try_emplace(entry.type, entry.animationList);
    }
    return *makeUpTypeAnimDictionary;
}

// Cached in the same way as TypeAnimDictionary, from the same entries but with their inspect
// lists.
const MakeUpInspectAnimDictionary& MakeUpAnimationsData::InspectAnimDictionary() const {
    if (!makeUpInspectAnimDictionary) {
        makeUpInspectAnimDictionary.emplace();
        for (const auto& entry : makeUpTypeAnimations) makeUpInspectAnimDictionary->try_emplace(entry.type, entry.animationInspectList);
    }
    return *makeUpInspectAnimDictionary;
}

// Maps each sound type to its clip names, not to loaded clips; PlayAnimSound loads the one it
// picks.
const MakeUpAnimationSoundDictionary& MakeUpAnimationsData::AnimationSoundDictionary() const {
    if (!makeUpAnimationSoundDictionary) {
        makeUpAnimationSoundDictionary.emplace();
        for (const auto& entry : animationSounds) makeUpAnimationSoundDictionary->try_emplace(entry.soundType, entry.audioClip);
    }
    return *makeUpAnimationSoundDictionary;
}

// Null means the type has no entry at all, while an entry without directions gives an empty list.
// The pointer leads into the cached map, so it must not outlive this data object.
const std::vector<MakeUpDirectionAnimation>* MakeUpAnimationsData::DirectionAnimations(MakeUpType type) const {
    const auto& lookup = TypeAnimDictionary();
    const auto it = lookup.find(type);
    return it == lookup.end() ? nullptr : &it->second;
}

const std::vector<MakeUpAnimationWithSound>* MakeUpAnimationsData::InspectAnimations(MakeUpType type) const {
    const auto& lookup = InspectAnimDictionary();
    const auto it = lookup.find(type);
    return it == lookup.end() ? nullptr : &it->second;
}

// Never returns null: bad entries are dropped one by one with a warning and the rest is kept, so
// one mistake does not cost the whole asset.
std::shared_ptr<const MakeUpAnimationsData> MakeUpAnimationsData::FromJson(const json& data, std::string_view asset) {
    auto result = std::make_shared<MakeUpAnimationsData>();
    if (!data.is_object()) {
        Warn(asset, "not a JSON object");
        return result;
    }
    for (const json& entry : List(data, "makeUpTypeAnimations")) {
        const auto type = entry.is_object() ? EnumOf<MakeUpType>(entry, "type") : std::nullopt;
        if (!type) {
            Warn(asset, "a type entry without a make-up type is left out");
            continue;
        }
        MakeUpTypeAnimations animations;
        animations.type = *type;
        for (const json& direction : List(entry, "animationList")) {
            const auto side = direction.is_object() ? EnumOf<FaceDirection>(direction, "faceDirection") : std::nullopt;
            if (!side || Text(direction, "animation").empty()) {
                Warn(asset, "a direction animation of " + EnumName(*type) + " is left out");
                continue;
            }
            // The order of the file is kept, and PlayMakeUpAnimation takes the first entry that
            // matches a direction.
            animations.animationList.push_back({*side, Text(direction, "animation")});
        }
        for (const json& inspect : List(entry, "animationInspectList")) {
            if (auto read = AnimationWithSound(inspect, asset)) animations.animationInspectList.push_back(*read);
        }
        // Added even when both lists came out empty, so a lookup of this type then finds empty
        // lists instead of null.
        result->makeUpTypeAnimations.push_back(std::move(animations));
    }
    for (const json& idle : List(data, "idleAnimations")) {
        if (auto read = AnimationWithSound(idle, asset)) result->idleAnimations.push_back(*read);
    }
    for (const json& sound : List(data, "animationSounds")) {
        const auto type = sound.is_object() ? EnumOf<MakeUpAnimalSounds>(sound, "soundType") : std::nullopt;
        if (!type) {
            Warn(asset, "a sound entry without a sound type is left out");
            continue;
        }
        MakeUpAnimationSound entry{.soundType = *type};
        for (const json& clip : List(sound, "audioClip")) {
            if (clip.is_string()) entry.audioClip.push_back(clip.get<std::string>());
        }
        result->animationSounds.push_back(std::move(entry));
    }
    result->wipeMakeUpAnimation = Text(data, "wipeMakeUpAnimation");
    result->wipeMakeUpFadeAnimation = Text(data, "wipeMakeUpFadeAnimation");
    if (const auto it = data.find("kindAnimations"); it != data.end() && it->is_object()) {
        for (const auto& [name, animation] : it->items()) {
            const auto kind = ParseEnum<BabyTypes>(name);
            // Unknown kinds and values that are not strings are skipped without a warning, unlike
            // the entries above.
            if (kind && animation.is_string()) result->kindAnimations[*kind] = animation.get<std::string>();
        }
    }
    return result;
}

std::shared_ptr<const MakeUpAnimationsData> MakeUpAnimationsData::Load(std::string_view path) {
    const auto parsed = engine::Resources::LoadJson(path);
    if (!parsed) Warn(path, "the animations data does not load");
    // A failed load is passed on as an empty object, so the caller still gets usable, empty data
    // and FromJson does not log a second warning.
    return FromJson(parsed ? *parsed : json::object(), path);
}

// --- MakeUpAnimationController ----------------------------------------------------------------

engine::AnimationState* MakeUpAnimationController::State() const {
    // Asked for afresh on each call and not stored, so a changed animal is picked up. A non-null
    // result also means that animal is set, which ClearTrack relies on.
    return animal ? animal->GetAnimationState() : nullptr;
}

// No creature or an empty name gives null silently; only a name the skeleton lacks is logged.
// Callers must check the result before playing it.
std::shared_ptr<const engine::Animation> MakeUpAnimationController::Find(const std::string& name) const {
    const engine::Skeleton* skeleton = animal ? animal->GetSkeleton() : nullptr;
    if (!skeleton || name.empty()) return nullptr;
    auto animation = skeleton->Data().FindAnimation(name);
    if (!animation) engine::Log::Warning("MakeUp: the creature has no animation '" + name + "'");
    return animation;
}

// Turns the creature's face for a make-up type. The base idle loops on the movement track while
// the turn runs on the emotion track, so neither replaces the other. With no entry for the
// direction, both tracks are left as they are.
void MakeUpAnimationController::PlayMakeUpAnimation(MakeUpType type, FaceDirection faceDirection) {
    engine::AnimationState* state = State();
    const auto* directions = animationsData ? animationsData->DirectionAnimations(type) : nullptr;
    if (!state || !directions) return;
    for (const MakeUpDirectionAnimation& entry : *directions) {
        if (entry.faceDirection != faceDirection) continue;
        if (!animationsData->idleAnimations.empty()) {
            // The first idle is used here, not a random one, so the pose under the turn is the
            // same each time.
            if (auto idle = Find(animationsData->idleAnimations.front().animationReference)) {
                state->SetAnimation(MOVEMENT_TRACK, idle, true);
            }
        }
        // The empty animation clears out the previous turn, and the new one is queued behind it
        // with its own mix. If the turn is missing from the skeleton, the track is simply left
        // empty.
        state->SetEmptyAnimation(EMOTION_TRACK, ANIM_MIX_DURATION);
        if (auto turn = Find(entry.animationReference)) {
            if (auto queued = state->AddAnimation(EMOTION_TRACK, turn, true, 0.0f)) queued->SetMixDuration(ANIM_MIX_DURATION);
        }
        return;
    }
}

void MakeUpAnimationController::PlayInspectAnimation(MakeUpType type) {
    engine::AnimationState* state = State();
    const auto* inspects = animationsData ? animationsData->InspectAnimations(type) : nullptr;
    if (!state || !inspects || inspects->empty()) return;
    // The index must lie below the size, which is why an empty list has already returned above.
    const MakeUpAnimationWithSound& pick = (*inspects)[CollectionExtensions::NextIndexBelow(inspects->size())];
    if (auto animation = Find(pick.animationReference)) state->SetAnimation(MOVEMENT_TRACK, animation, false);
    // The sound plays even if the creature lacks the animation, as the two are looked up
    // separately.
    PlayAnimSound(pick.sound, pick.delay);
}

// Starts a new idle run. With instant the idle replaces what is on the movement track; otherwise
// it is queued behind it. From then on HookIdleStart and PlayRandomIdleAnimation keep the run
// going.
void MakeUpAnimationController::PlayIdleAnimation(bool instant) {
    engine::AnimationState* state = State();
    if (!state || !animationsData || animationsData->idleAnimations.empty()) return;
    const BabyTypes kind = TempDataManager::instance().SelectedAnimalForActivity;
    // These two kinds get an extra looping animation, if the data names one. It has its own track,
    // so the changing idles do not replace it.
    if (kind == BabyTypes::goth || kind == BabyTypes::alien) {
        const auto it = animationsData->kindAnimations.find(kind);
        if (it != animationsData->kindAnimations.end()) {
            if (auto special = Find(it->second)) state->SetAnimation(SPECIAL_TRACK, special, true);
        }
    }
    previousAnim_.reset();
    // Callbacks hooked earlier carry the old number: after a second call chain_ is 2, and an idle
    // hooked under 1 that still starts queues nothing. Without this, two runs would queue idles
    // side by side.
    ++chain_;
    const auto& idles = animationsData->idleAnimations;
    const MakeUpAnimationWithSound& pick = idles[CollectionExtensions::NextIndexBelow(idles.size())];
    auto animation = Find(pick.animationReference);
    if (!animation) return;
    auto entry = instant ? state->SetAnimation(MOVEMENT_TRACK, animation, true)
                         : state->AddAnimation(MOVEMENT_TRACK, animation, true, 0.0f);
    HookIdleStart(entry);
}

// Arranges for the next idle to be queued as soon as this entry starts, which leaves its whole
// playing time for the successor to wait in line. A null entry ends the run.
void MakeUpAnimationController::HookIdleStart(const std::shared_ptr<engine::TrackEntry>& entry) {
    if (!entry) return;
    std::weak_ptr<bool> alive = alive_;
    const int chain = chain_;
    entry->OnStart() += [this, alive, chain](engine::TrackEntry&) {
        if (alive.expired() || chain != chain_) return;
        PlayRandomIdleAnimation();
    };
}

// Runs when an idle starts. It queues the following idle and plays the sound of the one now
// starting, which is the pick remembered by the call before.
void MakeUpAnimationController::PlayRandomIdleAnimation() {
    engine::AnimationState* state = State();
    if (!state || !animationsData || animationsData->idleAnimations.empty()) return;
    const auto& idles = animationsData->idleAnimations;
    MakeUpAnimationWithSound pick = idles[CollectionExtensions::NextIndexBelow(idles.size())];
    // Only one new draw is made, so a repeat is less likely but still possible. With three equally
    // likely idles it falls from 1 in 3 to 1 in 9, and with a single idle the draw still ends
    // instead of looping forever.
    if (previousAnim_ && pick == *previousAnim_) pick = idles[CollectionExtensions::NextIndexBelow(idles.size())];
    if (auto animation = Find(pick.animationReference)) HookIdleStart(state->AddAnimation(MOVEMENT_TRACK, animation, true, 0.0f));
    // previousAnim_ still holds the idle that has just begun, so this must come before the
    // assignment below, or the sound would belong to the idle still waiting.
    if (previousAnim_) PlayAnimSound(previousAnim_->sound, previousAnim_->delay);
    previousAnim_ = pick;
}

// Picks one of the type's clips at random and plays it after the delay. None returns before the
// cancel, so a silent animation leaves an earlier waiting sound in place.
void MakeUpAnimationController::PlayAnimSound(MakeUpAnimalSounds sound, float soundDelay) {
    if (sound == MakeUpAnimalSounds::None || !animationsData) return;
    const auto& sounds = animationsData->AnimationSoundDictionary();
    const auto it = sounds.find(sound);
    if (it == sounds.end() || it->second.empty()) {
        engine::Log::Warning("MakeUp: no clip for the creature sound " + EnumName(sound));
        return;
    }
    const std::string& name = it->second[CollectionExtensions::NextIndexBelow(it->second.size())];
    // Cancelling first keeps at most one sound waiting; otherwise the older routine would run on
    // with its handle lost.
    CancelAnimDelayedSounds();
    pendingSound_ = StartCoroutine(DelayedSound(engine::AudioClip::Load(name), soundDelay));
}

engine::Routine MakeUpAnimationController::DelayedSound(std::shared_ptr<engine::AudioClip> clip, float delay) {
    // Waiting a frame even with no delay means the routine cannot finish inside StartCoroutine, so
    // pendingSound_ is assigned before the last line here clears it.
    co_await engine::NextFrame();
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    // The delay has already been waited out, so none is passed on.
    PlayClip(clip, 1.0f, 0.0f);
    pendingSound_ = {};
}

// Stops only a sound that is still waiting. Once a clip has been handed over, pendingSound_ is
// empty and the clip plays on.
void MakeUpAnimationController::CancelAnimDelayedSounds() {
    if (pendingSound_) StopCoroutine(pendingSound_);
    pendingSound_ = {};
}

void MakeUpAnimationController::ClearTrack(int track) {
    engine::AnimationState* state = State();
    if (!state) return;
    state->ClearTrack(track);
    // The reset covers the whole skeleton, not just the parts the cleared track moved; tracks
    // still running have to pose it again.
    if (engine::Skeleton* skeleton = animal->GetSkeleton()) skeleton->SetToSetupPose();
}

// Returns the length in seconds of the wipe it started, so a caller can time what follows. Zero
// means that nothing was started.
float MakeUpAnimationController::PlayWipeAnimation(bool useFadeAnim) {
    engine::AnimationState* state = State();
    if (!state || !animationsData) return 0.0f;
    auto animation = Find(useFadeAnim ? animationsData->wipeMakeUpFadeAnimation : animationsData->wipeMakeUpAnimation);
    if (!animation) return 0.0f;
    state->SetAnimation(MOVEMENT_TRACK, animation, false);
    return animation->Duration();
}

void MakeUpAnimationController::OnDestroy() { *alive_ = false; }

// --- MakeUpSoundController --------------------------------------------------------------------

void MakeUpSoundController::LoadSounds(std::string_view path) {
    // A filled table makes further calls return at once, whatever the path. After a failed load it
    // is still empty, so the call can be repeated.
    if (!makeUpSounds.empty()) return;
    const auto parsed = engine::Resources::LoadJson(path);
    if (!parsed || !parsed->is_object()) {
        Warn(path, "the make-up sounds do not load");
        return;
    }
    if (const std::string clips = Text(*parsed, "clips"); !clips.empty()) engine::AudioClip::LoadList(clips);
    for (const json& entry : List(*parsed, "makeUpSoundEntries")) {
        const auto type = entry.is_object() ? EnumOf<MakeUpSounds>(entry, "type") : std::nullopt;
        const json& clips = List(entry, "clips");
        // The first clip must be a name because it is the one that gets played; later clips that
        // are not strings are merely skipped.
        if (!type || clips.empty() || !clips[0].is_string()) {
            Warn(path, "a sound entry without a type or a clip is left out");
            continue;
        }
        MakeUpSoundEntry& read = makeUpSoundEntries.emplace_back(MakeUpSoundEntry{.type = *type});
        for (const json& clip : clips) {
            if (clip.is_string()) read.clips.push_back(engine::AudioClip::Load(clip.get<std::string>()));
        }
    }
    for (const MakeUpSoundEntry& entry : makeUpSoundEntries) {
        // Each type plays its entry's first clip, and if a type is listed twice the earlier entry
        // wins.
        if (!entry.clips.empty()) makeUpSounds.try_emplace(entry.type, entry.clips.front());
    }
}

void MakeUpSoundController::PlayMakeUpSound(MakeUpSounds type, float volume, float delay) {
    const auto it = makeUpSounds.find(type);
    if (it == makeUpSounds.end()) return;
    PlayClip(it->second, volume, delay);
}

// Returns the handle of the running loop, or null if nothing was started. The handle is not kept
// here, so the caller has to hold on to it to control the loop later.
SoundHandle MakeUpSoundController::PlayMakeUpLoopSound(MakeUpSounds type, float volume, float fadeInDuration) {
    SoundController* sounds = SoundController::Instance();
    const auto it = makeUpSounds.find(type);
    if (!sounds || it == makeUpSounds.end() || !it->second) return nullptr;
    return sounds->PlayAudioClip(it->second, {.volume = volume, .isSpatial = true, .positionX = 0.0f,
                                              .fadeDuration = fadeInDuration, .isLooping = true});
}
