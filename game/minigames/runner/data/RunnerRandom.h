// RunnerRandom: the stream every draw of a runner run takes (stage order, chunk and
// power-up picks, pictures, the rider's animations). Each run reseeds it when the scene
// opens: from the chosen seed (`--seed`) and the number of runs so far when one was
// chosen, so a scripted run repeats whatever the rooms drew before it; else from the
// shared stream. A restart is a new run: a new stage order.
//
//   RunnerRandom::Reseed();                       // RunnerManager, once per run
//   int r = RunnerRandom::Stream().Range(0, total);
#pragma once

#include "engine/core/Random.h"

namespace RunnerRandom {

engine::Rng& Stream();
void Reseed();
// Tests: the next run counts as the first.
void ResetForTests();

}  // namespace RunnerRandom
