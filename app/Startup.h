// Start-up of the game: applies the command line to the engine, registers every
// layer's scenes and initialisers, and runs the frame loop until quit.
#pragma once

#include <functional>

#include "app/CommandLine.h"

namespace app {

// Registers the scenes of every layer (the first scene among them).
void RegisterScenes();

// The name of the scene the game starts in.
const char* FirstScene();

// Returns the process exit code. `stopRequested` is polled once a frame (signals).
int RunGame(const CommandLine& line, std::function<bool()> stopRequested);

}  // namespace app
