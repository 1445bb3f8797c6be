// Skeleton files a content author edits: any text reads as skeleton data or is refused
// naming the bad field, and data that reads can be posed and played with every skin and
// animation it names.
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Skin.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = fuzzing::QuietSetUp();
    (void)ready;
    std::string error;
    auto skeletonData = engine::SkeletonJson::ReadText(fuzzing::Text(data, size), "fuzz", &error);
    if (!skeletonData) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    engine::Skeleton skeleton(skeletonData);
    engine::AnimationState state(skeletonData);
    for (const auto& skin : skeletonData->Skins()) {
        skeleton.SetSkin(skin->Name());
        skeleton.SetToSetupPose();
        skeleton.UpdateWorldTransform();
    }
    int track = 0;
    for (const auto& animation : skeletonData->Animations()) {
        state.SetAnimation(track++ % 2, animation, true);
        for (int step = 0; step < 4; ++step) {
            state.Update(0.25f);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
        }
    }
    return 0;
}
