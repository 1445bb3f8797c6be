#include "game/framework/CollectionExtensions.h"

#include "engine/core/Random.h"

namespace CollectionExtensions {

// Seeded from the engine's stream on first use, so one seed (`bibbles --seed`) repeats
// the game's draws too.
std::mt19937& SharedGenerator() {
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(engine::Random::Range(0, 0x7FFFFFFF)));
    return generator;
}

}  // namespace CollectionExtensions
