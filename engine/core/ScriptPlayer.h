// ScriptPlayer: replays a timed script of commands, so that a headless run can be
// played and repeated (`bibbles --script FILE`).
//
// One command a line; blank lines and lines starting with '#' are skipped:
//   @120 quit                  at frame 120
//   2.5 tap 540 960            at 2.5 s of unscaled time
//   3 console ads.show         verbs are registered by the subsystems that own them
//
// Verbs are registered with On(verb, handler); the handler receives the words after the
// verb. "quit" and "log" are built in. An unknown verb is logged once and skipped.
// Lines run in file order: a line timed before an earlier line of the same kind (frames
// or seconds) is logged as a warning at load and runs right after that line.
// A waiting verb (OnWait) holds the script while its condition is false: the lines after
// it keep their distance in time from it, counted from when it let the script go on.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptPlayer {
public:
    using Handler = std::function<void(const std::vector<std::string>& args)>;

    static ScriptPlayer& Instance();

    // Parses a script; a malformed line is an error naming its line number, and
    // nothing of the script is kept.
    bool LoadText(std::string_view text, std::string* error = nullptr);
    bool LoadFile(const std::string& path, std::string* error = nullptr);

    void On(std::string verb, Handler handler);
    // A verb that holds the script at its line until ready(args) answers true.
    using Ready = std::function<bool(const std::vector<std::string>& args)>;
    void OnWait(std::string verb, Ready ready);
    // Runs every command whose time has come; called once a frame by the engine.
    void Step();
    bool Finished() const { return next_ >= commands_.size(); }
    // The line of the command whose handler is running (0 outside a handler), and the
    // line of the next command still to come (0 when the script has finished).
    int CurrentLine() const { return currentLine_; }
    int NextLine() const;
    void Clear();

private:
    ScriptPlayer();
    struct Command {
        std::optional<long long> frame;
        double seconds = 0.0;
        std::string verb;
        std::vector<std::string> args;
        int line = 0;
    };
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    int currentLine_ = 0;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, Ready, std::less<>> waits_;
    // Time and frames the script has been held by waiting verbs.
    double heldSeconds_ = 0.0;
    long long heldFrames_ = 0;
    std::optional<double> holdStart_;
    long long holdStartFrame_ = 0;
};

}  // namespace engine
