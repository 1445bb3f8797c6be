#include "game/minigames/runner/data/RunnerRandom.h"

#include <cstdint>
#include <limits>

namespace RunnerRandom {

namespace {

std::int64_t& Runs() {
    static std::int64_t runs = 0;
    return runs;
}

}  // namespace

engine::Rng& Stream() {
    static engine::Rng stream;
    return stream;
}

void Reseed() {
    const std::int64_t run = Runs()++;
    if (const auto seed = engine::Random::ChosenSeed()) {
        // Runs of one seeded session differ from each other, and from the shared stream.
        Stream().InitState(*seed * 7919 + 104729 + run);
    } else {
        Stream().InitState(engine::Random::Range(0, std::numeric_limits<int>::max()));
    }
}

void ResetForTests() { Runs() = 0; }

}  // namespace RunnerRandom
