// DebugHelper: the developer log files. Developer builds open them when a room or the
// start menu starts; the log files themselves come with the game's debug tools.
#pragma once

class DebugHelper {
public:
    static void Init() {}
};
