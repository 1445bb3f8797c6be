// The SDL2 input back end: mouse, finger (multi-touch), keyboard and text events of the
// window turned into input events, in the window's drawable pixels with y up.
//
//   // after the SDL window exists:
//   Input::SetBackend(CreateSdlInputBackend());
//
// It watches SDL's event queue (SDL_AddEventWatch), so it sees every event whoever polls
// the queue; the window host keeps pumping and polling as before.
#pragma once

#include <memory>

#include "engine/input/InputBackend.h"

namespace engine {

std::unique_ptr<InputBackend> CreateSdlInputBackend();

}  // namespace engine
