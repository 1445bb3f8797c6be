/*
 * Stores keyed timelines and poses a skeleton from them at a given time. Evaluate finds the key at
 * or before the time and moves towards the next one along the earlier key's curve; Apply then
 * blends the result into the bones and slots. Bone keys are relative to the setup pose, while
 * colour keys are absolute. Keys must be added in ascending time, because KeyBefore uses a binary
 * search. Attachment names cannot be blended, so they are gathered in a list with one entry per
 * slot.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// The number of floats per key, which is also the stride through values_. Attachment keys store
// names instead, hence 0.
int ChannelsOf(TimelineKind kind) {
    switch (kind) {
        case TimelineKind::Rotate: return 1;
        case TimelineKind::Translate:
        case TimelineKind::Scale: return 2;
        case TimelineKind::SlotColor: return 4;
        case TimelineKind::SlotAttachment: return 0;
    }
    return 0;
}

float Cubic(float p1, float p2, float u) {
    // Bezier from 0 to 1 with control values p1, p2.
    const float v = 1.0f - u;
    // The curve starts at 0, so the first Bezier term drops out, and it ends at 1, which leaves a
    // bare u cubed. With p1 = 0, p2 = 1 and u = 0.5 the result is 0 + 0.375 + 0.125 = 0.5.
    return 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u;
}

float Blended(float current, float target, float alpha) {
    return alpha >= 1.0f ? target : current + (target - current) * alpha;
}

}  // namespace

Timeline::Timeline(TimelineKind kind, int target) : kind_(kind), target_(target), channels_(ChannelsOf(kind)) {}

// Reads channels_ floats from values. The times, curves and Bezier offsets each gain one entry per
// key, so a single key index serves them all; -1 marks a key without samples.
void Timeline::AddKey(float time, const float* values, CurveKind curve, const std::array<float, 4>& bezier) {
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
    curves_.push_back(curve);
    if (curve != CurveKind::Bezier) {
        bezierStart_.push_back(-1);
        return;
    }
    // Taken before the samples are added, so it points at this key's first one. Samples are x, y
    // pairs; the start (0, 0) is left out because CurvePercent assumes it.
    bezierStart_.push_back(static_cast<int>(samples_.size()));
    for (int i = 1; i <= BEZIER_SAMPLES; ++i) {
        const float u = static_cast<float>(i) / BEZIER_SAMPLES;
        samples_.push_back(Cubic(bezier[0], bezier[2], u));
        samples_.push_back(Cubic(bezier[1], bezier[3], u));
    }
}

// The name list is indexed by key number, so a timeline of this kind must get its keys only
// through here.
void Timeline::AddAttachmentKey(float time, std::string attachmentName) {
    times_.push_back(time);
    curves_.push_back(CurveKind::Stepped);
    bezierStart_.push_back(-1);
    attachmentNames_.push_back(std::move(attachmentName));
}

int Timeline::KeyBefore(float time) const {
    // A time exactly on a key selects that key, and among keys at equal times the last one. With
    // keys at 0, 1 and 2, time 1 gives 1, 0.5 gives 0, and anything before 0 gives -1.
    auto it = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(it - times_.begin()) - 1;
}

float Timeline::CurvePercent(int key, float p) const {
    switch (curves_[key]) {
        case CurveKind::Linear: return p;
        case CurveKind::Stepped: return 0.0f;
        case CurveKind::Bezier: break;
    }
    const float* s = samples_.data() + bezierStart_[key];
    float prevX = 0.0f;
    float prevY = 0.0f;
    for (int i = 0; i < BEZIER_SAMPLES; ++i) {
        const float x = s[i * 2];
        const float y = s[i * 2 + 1];
        // The first sample at or beyond p closes the segment that holds it. Between (0.2, 0.1) and
        // (0.4, 0.5), p = 0.3 gives 0.1 + 0.4 * 0.1 / 0.2 = 0.3.
        if (x >= p) {
            const float span = x - prevX;
            // Two samples with the same x would divide by zero, so the later y is taken.
            return span > 0.0f ? prevY + (y - prevY) * (p - prevX) / span : y;
        }
        prevX = x;
        prevY = y;
    }
    return 1.0f;
}

bool Timeline::Evaluate(float time, float* out) const {
    const int key = KeyBefore(time);
    // Before the first key out is not written, and Apply leaves the property alone.
    if (key < 0) return false;
    const float* a = values_.data() + static_cast<std::size_t>(key) * channels_;
    // From the last key on its values are held, as there is no next key to blend with.
    if (key + 1 >= KeyCount()) {
        std::copy(a, a + channels_, out);
        return true;
    }
    const float* b = a + channels_;
    const float t0 = times_[key];
    const float span = times_[key + 1] - t0;
    // For keys of 10 at 1 s and 30 at 3 s, time 1.5 gives a fraction of 0.25: a linear curve
    // yields 15, a stepped one stays at 10.
    const float p = CurvePercent(key, span > 0.0f ? (time - t0) / span : 0.0f);
    for (int c = 0; c < channels_; ++c) out[c] = a[c] + (b[c] - a[c]) * p;
    return true;
}

const std::string* Timeline::AttachmentAt(float time) const {
    const int key = KeyBefore(time);
    return key < 0 ? nullptr : &attachmentNames_[key];
}

Animation::Animation(std::string name, float duration, std::vector<Timeline> timelines,
                     std::vector<SkeletonEvent> events)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {
    // Stable, so events at the same time keep their given order. The duration below relies on the
    // last event being the latest.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    // A negative duration asks for it to be derived: with the last key at 1.2 and the last event
    // at 1.5 it becomes 1.5.
    if (duration_ < 0.0f) {
        duration_ = 0.0f;
        for (const Timeline& t : timelines_) {
            if (t.KeyCount() > 0) duration_ = std::max(duration_, t.KeyTime(t.KeyCount() - 1));
        }
        if (!events_.empty()) duration_ = std::max(duration_, events_.back().time);
    }
    // Sorted and without duplicates, as the binary search in KeysProperty needs.
    for (const Timeline& t : timelines_) properties_.push_back(PropertyId(t.Kind(), t.Target()));
    std::sort(properties_.begin(), properties_.end());
    properties_.erase(std::unique(properties_.begin(), properties_.end()), properties_.end());
}

const std::shared_ptr<const Animation>& Animation::Empty() {
    static const std::shared_ptr<const Animation> empty =
        std::make_shared<const Animation>("<empty>", 0.0f, std::vector<Timeline>{}, std::vector<SkeletonEvent>{});
    return empty;
}

std::uint32_t Animation::PropertyId(TimelineKind kind, int target) {
    // The kind sits above the low 24 bits, which hold the target: kind value 1 with target 5 gives
    // 0x01000005.
    return (static_cast<std::uint32_t>(kind) << 24) | (static_cast<std::uint32_t>(target) & 0xFFFFFFu);
}

bool Animation::KeysProperty(std::uint32_t propertyId) const {
    return std::binary_search(properties_.begin(), properties_.end(), propertyId);
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    // One entry per slot; null means that no key applies, so that slot keeps its attachment.
    std::vector<const std::string*> attachments(skeleton.Slots().size(), nullptr);
    Apply(skeleton, time, Blend{.alpha = alpha, .attachments = &attachments});
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        if (attachments[i]) skeleton.SetAttachmentFromKey(static_cast<int>(i), *attachments[i]);
    }
}

void Animation::Apply(Skeleton& skeleton, float time, const Blend& blend) const {
    float v[4];
    for (const Timeline& t : timelines_) {
        float alpha = blend.alpha;
        // Properties that the other animation also keys are blended with sharedAlpha, the rest
        // with the ordinary alpha.
        if (blend.sharedWith && blend.sharedWith->KeysProperty(PropertyId(t.Kind(), t.Target()))) {
            alpha = blend.sharedAlpha;
        }
        // Handled before the weight test, so names are reported even at zero alpha; a caller that
        // does not want them passes no list. The stored pointers refer to names inside this
        // animation, which must outlive their use.
        if (t.Kind() == TimelineKind::SlotAttachment) {
            if (!blend.attachments) continue;
            if (const std::string* name = t.AttachmentAt(time)) (*blend.attachments)[t.Target()] = name;
            continue;
        }
        if (alpha <= 0.0f || !t.Evaluate(time, v)) continue;
        switch (t.Kind()) {
            case TimelineKind::Rotate: {
                Bone& bone = skeleton.Bones()[t.Target()];
                const float goal = bone.Data().rotation + v[0];
                // Turns the short way round: from 350 to a goal of 10 the difference is +20, so
                // half weight gives 360 and not 180.
                bone.SetRotation(alpha >= 1.0f ? goal
                                               : bone.Rotation() + Mathf::DeltaAngle(bone.Rotation(), goal) * alpha);
                break;
            }
            case TimelineKind::Translate: {
                Bone& bone = skeleton.Bones()[t.Target()];
                bone.SetX(Blended(bone.X(), bone.Data().x + v[0], alpha));
                bone.SetY(Blended(bone.Y(), bone.Data().y + v[1], alpha));
                break;
            }
            case TimelineKind::Scale: {
                Bone& bone = skeleton.Bones()[t.Target()];
                // Scale keys multiply the setup value, so a setup scale of 2 with a key of 1.5
                // aims for 3.
                bone.SetScaleX(Blended(bone.ScaleX(), bone.Data().scaleX * v[0], alpha));
                bone.SetScaleY(Blended(bone.ScaleY(), bone.Data().scaleY * v[1], alpha));
                break;
            }
            case TimelineKind::SlotColor: {
                Slot& slot = skeleton.Slots()[t.Target()];
                const Color c = slot.GetColor();
                slot.SetColor({Blended(c.r, v[0], alpha), Blended(c.g, v[1], alpha), Blended(c.b, v[2], alpha),
                               Blended(c.a, v[3], alpha)});
                break;
            }
            case TimelineKind::SlotAttachment: break;
        }
    }
}

// Returns only the properties that this animation keys to their setup values; the others keep what
// they have.
void Animation::ResetKeyed(Skeleton& skeleton, std::vector<const std::string*>& attachments) const {
    for (const Timeline& t : timelines_) {
        switch (t.Kind()) {
            case TimelineKind::Rotate: {
                Bone& bone = skeleton.Bones()[t.Target()];
                bone.SetRotation(bone.Data().rotation);
                break;
            }
            case TimelineKind::Translate: {
                Bone& bone = skeleton.Bones()[t.Target()];
                bone.SetX(bone.Data().x);
                bone.SetY(bone.Data().y);
                break;
            }
            case TimelineKind::Scale: {
                Bone& bone = skeleton.Bones()[t.Target()];
                bone.SetScaleX(bone.Data().scaleX);
                bone.SetScaleY(bone.Data().scaleY);
                break;
            }
            case TimelineKind::SlotColor: {
                Slot& slot = skeleton.Slots()[t.Target()];
                slot.SetColor(slot.Data().color);
                break;
            }
            case TimelineKind::SlotAttachment:
                // The setup name is put in the list rather than set on the slot, so a later Apply
                // given the same list can still replace it.
                attachments[t.Target()] = &skeleton.Slots()[t.Target()].Data().attachmentName;
                break;
        }
    }
}

}  // namespace engine
