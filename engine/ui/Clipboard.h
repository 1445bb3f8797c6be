// Clipboard: the system clipboard through SDL2 when a video subsystem is running (the
// window), else a clipboard kept in memory for the run (headless and tests).
//
//   Clipboard::SetText("User ID: 1234");
//   std::string pasted = Clipboard::GetText();
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    static void SetText(std::string_view utf8);
    static std::string GetText();
    static bool HasText();
    // True when the system clipboard is used (an SDL2 window exists).
    static bool UsesSystemClipboard();
};

}  // namespace engine
