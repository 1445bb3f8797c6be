// DebugHelper: every run's engine log, copied into plain text files in the data folder
// so a developer can read it afterwards: forcedLogs0.txt, then forcedLogs1.txt once the
// first has grown past 4 MiB, and so on. The game calls HoldEarlyLines first thing and
// Init once its data folder is its own (the start menu and every room call Init too);
// the first Init of a run deletes the previous run's files (from 0 up to the first
// missing number), starts an empty forcedLogs0.txt and writes into it every line held
// since HoldEarlyLines, so the file holds the run from its start.
//
// An entry is "<Level> | <text> | <stack trace>" and a line break, where the level is
// Log, Warning, Error, Assert or Exception; text and trace are written as they are.
// Only messages logged on the main thread are written. A message logged while an entry
// is being written (the size check's own error) is appended once right after it,
// without a size check of its own, so logging never recurses.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Log.h"

class DebugHelper {
public:
    static constexpr std::uintmax_t MAX_FILE_SIZE = 4194304;

    // Keeps the main thread's log lines in memory until Init can write them.
    static void HoldEarlyLines();
    static void Init();
    // The file being written: the data path, "/forcedLogs", the index, ".txt".
    static std::string FileName();
    static int CurrentFileIndex();
    static bool Initialized();

    static void Application_logMessageReceived(const std::string& text, const std::string& stackTrace,
                                               engine::LogType type);
    static void DeletePreviousFiles();
    static void TryCreatingNewFile();

    // Back to not initialised, unsubscribed (tests only).
    static void ResetForTests();
};
