// Animation: named keyed changes of a skeleton over time: bone rotate/translate/scale,
// slot colour and slot attachment keys, and timed events.
//
//   std::shared_ptr<const Animation> walk = data->FindAnimation("walk");
//   walk->Apply(skeleton, 0.25f);            // pose the skeleton at 0.25 s, full weight
//   for (const SkeletonEvent& e : walk->Events()) ...
//
// Bone keys are relative to the setup pose: rotate adds degrees to the setup rotation,
// translate adds to the setup position, scale multiplies the setup scale. A key's curve
// shapes the segment to the next key: linear, stepped (hold), or a cubic Bezier given by
// two control points (cx1, cy1, cx2, cy2) in the segment's unit square. Before its first
// key a timeline leaves its property alone. Normally an AnimationState applies animations;
// the lower-level calls here serve it and callers that pose skeletons by hand.
//
// Our own runtime: Debian packages no 2D skeletal-animation runtime.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

struct SkeletonEvent {
    std::string name;
    float time = 0.0f;  // in the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

enum class CurveKind : std::uint8_t { Linear, Stepped, Bezier };
enum class TimelineKind : std::uint8_t { Rotate, Translate, Scale, SlotColor, SlotAttachment };

class Timeline {
public:
    Timeline(TimelineKind kind, int target);

    TimelineKind Kind() const { return kind_; }
    // Bone index for bone timelines, slot index for slot timelines.
    int Target() const { return target_; }
    // Values per key: rotate 1, translate and scale 2, colour 4, attachment 0.
    int Channels() const { return channels_; }
    int KeyCount() const { return static_cast<int>(times_.size()); }
    float KeyTime(int key) const { return times_[key]; }

    // Keys must come in increasing time. `bezier` is read only for CurveKind::Bezier.
    void AddKey(float time, const float* values, CurveKind curve = CurveKind::Linear,
                const std::array<float, 4>& bezier = {});
    // An empty name hides the slot's attachment.
    void AddAttachmentKey(float time, std::string attachmentName);

    // Interpolated values at `time` into out[Channels()]; false before the first key.
    bool Evaluate(float time, float* out) const;
    // The attachment name in force at `time`; null before the first key.
    const std::string* AttachmentAt(float time) const;

private:
    static constexpr int BEZIER_SAMPLES = 16;

    int KeyBefore(float time) const;  // -1 before the first key
    float CurvePercent(int key, float linearPercent) const;

    TimelineKind kind_;
    int target_;
    int channels_;
    std::vector<float> times_;
    std::vector<float> values_;  // channels_ per key
    std::vector<CurveKind> curves_;
    std::vector<int> bezierStart_;  // per key: offset into samples_, or -1
    std::vector<float> samples_;    // BEZIER_SAMPLES (x, y) pairs per Bezier key
    std::vector<std::string> attachmentNames_;
};

class Animation {
public:
    // `events` are sorted by time here; a negative duration means "the last key's time".
    Animation(std::string name, float duration, std::vector<Timeline> timelines, std::vector<SkeletonEvent> events);

    // The shared animation of no keys and zero duration that empty track entries play.
    static const std::shared_ptr<const Animation>& Empty();

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    const std::vector<Timeline>& Timelines() const { return timelines_; }
    const std::vector<SkeletonEvent>& Events() const { return events_; }

    // Identifies what a timeline changes (one bone channel, one slot colour, ...).
    static std::uint32_t PropertyId(TimelineKind kind, int target);
    bool KeysProperty(std::uint32_t propertyId) const;

    // Poses the skeleton at `time`, blended over its current pose by `alpha`; attachment
    // keys are set at once.
    void Apply(Skeleton& skeleton, float time, float alpha = 1.0f) const;

    // --- used by AnimationState -------------------------------------------------------
    struct Blend {
        float alpha = 1.0f;
        // While mixing out: properties that `sharedWith` also keys use `sharedAlpha`.
        const Animation* sharedWith = nullptr;
        float sharedAlpha = 1.0f;
        // Where attachment keys go (per slot index), or null to skip them.
        std::vector<const std::string*>* attachments = nullptr;
    };
    void Apply(Skeleton& skeleton, float time, const Blend& blend) const;
    // Puts every property this animation keys back to the setup pose; setup attachment
    // names go to `attachments`.
    void ResetKeyed(Skeleton& skeleton, std::vector<const std::string*>& attachments) const;

private:
    std::string name_;
    float duration_;
    std::vector<Timeline> timelines_;
    std::vector<SkeletonEvent> events_;
    std::vector<std::uint32_t> properties_;  // sorted
};

}  // namespace engine
