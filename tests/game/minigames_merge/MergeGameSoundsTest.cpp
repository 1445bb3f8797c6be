// The merge game's own sound list: every kind has a clip in the shipped list, and a list
// that misses kinds names exactly those (they stay silent).
#include <gtest/gtest.h>

#include "game/minigames/merge/MergeGameSounds.h"

namespace {

TEST(MergeGameSoundsTest, TheShippedListGivesEveryKindAClip) {
    const auto list = MergeGameSoundsManager::LoadSounds(MergeGameSoundsManager::SOUNDS_PATH);
    EXPECT_EQ(list.size(), EnumValues<MergeGameSounds>().size());
    EXPECT_TRUE(MergeGameSoundsManager::CheckSounds(list).empty());
}

TEST(MergeGameSoundsTest, KindsWithoutAClipAreNamedAndForgottenOnLeaving) {
    auto list = MergeGameSoundsManager::LoadSounds(MergeGameSoundsManager::SOUNDS_PATH);
    std::erase_if(list, [](const MergeGameSound& s) { return s.Type() == MergeGameSounds::BarFill; });
    for (auto& entry : list) {
        if (entry.Type() == MergeGameSounds::StarFly) entry.clips.clear();
    }
    EXPECT_EQ(MergeGameSoundsManager::CheckSounds(list), (std::vector<MergeGameSounds>{MergeGameSounds::BarFill, MergeGameSounds::StarFly}));

    auto& sounds = MergeGameSoundsManager::Instance();
    sounds.SetMergeGameSounds(list);
    EXPECT_TRUE(sounds.HasSounds());
    sounds.Clear();
    EXPECT_FALSE(sounds.HasSounds());
}

}  // namespace
