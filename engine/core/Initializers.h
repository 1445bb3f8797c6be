// Load-time initialisers: code that must run before the first scene loads (plug-ins
// registering themselves, log capture) or right after its objects were created
// (services that need a scene). Each layer registers its own from one function that
// the executable calls at start-up; static-constructor registration is avoided because
// the linker drops unreferenced objects of static libraries.
//
//   Initializers::Add(InitPhase::BeforeSceneLoad, "ads.plugins", [] { ... });
//   Initializers::Run(InitPhase::BeforeSceneLoad);      // by the executable
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class InitPhase { BeforeSceneLoad, AfterSceneLoad };

class Initializers {
public:
    // Lower `order` runs first; equal orders run in registration order. A name already
    // registered for the phase is replaced, so registering twice is harmless.
    static void Add(InitPhase phase, std::string name, std::function<void()> init, int order = 0);
    // Runs every initialiser of the phase once; later calls run only new ones.
    static void Run(InitPhase phase);
    static void Clear();
};

}  // namespace engine
