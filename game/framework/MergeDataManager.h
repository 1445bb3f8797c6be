// MergeDataManager: the merge game's saved values.
//
//   int level = MergeDataManager::MergeGameLevel();      // "MergeMinigameLevel", 0 at first
//   MergeDataManager::SetMergesHighscore(13);            // "MergesHighscores"
#pragma once

namespace MergeDataManager {

inline constexpr const char* MERGE_GAME_LEVEL_KEY = "MergeMinigameLevel";
inline constexpr const char* MERGES_HIGHSCORE_KEY = "MergesHighscores";

int MergeGameLevel();
void SetMergeGameLevel(int level);
int MergesHighscore();
void SetMergesHighscore(int score);

}  // namespace MergeDataManager
