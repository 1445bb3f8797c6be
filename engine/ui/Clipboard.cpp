/*
 * Keeps every text set in a process-wide string and also offers it to the system clipboard when
 * SDL video is running. Reads prefer the system clipboard.
 */
#include "engine/ui/Clipboard.h"

#include <SDL.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct MemoryClipboard {
    std::mutex mutex;
    std::string text;
};

MemoryClipboard& Memory() {
    static MemoryClipboard clipboard;
    return clipboard;
}

}  // namespace

bool Clipboard::UsesSystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Clipboard::SetText(std::string_view utf8) {
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    {
        // The lock covers only the memory copy and is released before SDL is called.
        std::lock_guard lock(Memory().mutex);
        Memory().text = text;
    }
    if (UsesSystemClipboard() && SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Clipboard: the system clipboard refused the text: ") + SDL_GetError());
    }
}

std::string Clipboard::GetText() {
    if (UsesSystemClipboard()) {
        if (char* text = SDL_GetClipboardText()) {
            std::string result(text);
            // SDL allocated the buffer, so it must go back through SDL_free once copied.
            SDL_free(text);
            return result;
        }
    }
    std::lock_guard lock(Memory().mutex);
    return Memory().text;
}

bool Clipboard::HasText() { return !GetText().empty(); }

}  // namespace engine
