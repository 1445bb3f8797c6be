/*
 * Reads and writes the merge game's values directly in SavedData; no copy is kept here, and an
 * unset key reads as 0.
 */
#include "game/framework/MergeDataManager.h"

#include "sdk/core/SavedData.h"

namespace MergeDataManager {

int MergeGameLevel() { return Wrenfield::SavedData::GetInt(MERGE_GAME_LEVEL_KEY, 0); }
void SetMergeGameLevel(int level) { Wrenfield::SavedData::SetInt(MERGE_GAME_LEVEL_KEY, level); }
int MergesHighscore() { return Wrenfield::SavedData::GetInt(MERGES_HIGHSCORE_KEY, 0); }
// Stores the score without comparing it to the old one.
void SetMergesHighscore(int score) { Wrenfield::SavedData::SetInt(MERGES_HIGHSCORE_KEY, score); }

}  // namespace MergeDataManager
