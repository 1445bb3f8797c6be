// InputBackend: where the input system's events come from. The headless back end (the
// default) reports nothing of its own: tests and the script feed events by code. The
// SDL2 back end (engine/input/sdl/SdlInputBackend.h) turns window events into events.
//
//   Input::SetBackend(CreateSdlInputBackend());     // the window host, once the window is open
//   Input::SetBackend(nullptr);                     // back to headless
#pragma once

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual const char* Name() const = 0;
    // Called at the start of every input update, on the main thread: posts what the
    // device reported since the last call (Input::Post).
    virtual void Poll() = 0;
    virtual bool TouchSupported() const { return false; }
    virtual bool MousePresent() const { return false; }
};

class HeadlessInputBackend final : public InputBackend {
public:
    const char* Name() const override { return "headless"; }
    void Poll() override {}
};

}  // namespace engine
