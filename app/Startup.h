// Start-up of the game: applies the command line to the engine, registers every
// layer's scenes and initialisers, and runs the frame loop until quit.
#pragma once

#include <functional>
#include <memory>

#include "app/CommandLine.h"

namespace app {

// Registers the scenes of every layer (the first scene among them).
void RegisterScenes();

// The name of the scene the game starts in.
const char* FirstScene();

// One run of the game. Start does everything before the frame loop (checks the line,
// opens the window, starts the first scene); Run plays the loop to its end and finishes
// the run. A benchmark or test may drive the frames itself in between.
class GameRun {
public:
    // nullptr, with the exit code set, when the line stops the run before it starts.
    // `stopRequested` is polled once a frame (signals).
    static std::unique_ptr<GameRun> Start(const CommandLine& line, std::function<bool()> stopRequested,
                                          int& exitCode);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The process exit code.
    int Run();

private:
    GameRun();
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Start and Run in one: returns the process exit code.
int RunGame(const CommandLine& line, std::function<bool()> stopRequested);

}  // namespace app
