/*
 * Turns script text into a list of timed commands and plays it back against the engine's clock.
 * LoadText parses and checks the lines, and Step, called once a frame, works through the list from
 * next_ until it meets a command that is not yet due or a wait that is not yet met. Verbs are
 * looked up by name when their line is reached, so they may be registered after the script is
 * loaded. Time spent in waits is subtracted from the clock, which shifts the rest of the script by
 * the same amount.
 */
#include "engine/core/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

// Splits at runs of whitespace, which also drops the carriage return of a Windows line ending.
// There is no quoting, so an argument cannot contain a space.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

}  // namespace

ScriptPlayer& ScriptPlayer::Instance() {
    static ScriptPlayer player;
    return player;
}

ScriptPlayer::ScriptPlayer() {
    On("quit", [](const std::vector<std::string>&) { Engine::Instance().RequestQuit(); });
    On("log", [](const std::vector<std::string>& args) {
        std::string text;
        for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
        Log::Info(text);
    });
}

// Parses into a local list and replaces commands_ only once every line has passed, so a failed
// load leaves the previous script in place.
bool ScriptPlayer::LoadText(std::string_view text, std::string* error) {
    std::vector<Command> parsed;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    std::optional<std::pair<double, int>> latestFrame;    // the latest time so far, and its line
    std::optional<std::pair<double, int>> latestSeconds;
    while (std::getline(in, line)) {
        ++number;
        auto words = SplitWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        Command command;
        command.line = number;
        const std::string& when = words[0];
        // A time without a verb is malformed.
        bool ok = words.size() >= 2;
        if (ok && when[0] == '@') {
            long long frame = 0;
            auto [ptr, ec] = std::from_chars(when.data() + 1, when.data() + when.size(), frame);
            // The whole word must be used up: '@120' passes, while '@12x', '@' and '@-1' fail.
            ok = ec == std::errc() && ptr == when.data() + when.size() && frame >= 0;
            command.frame = frame;
        } else if (ok) {
            std::string digits = when;
            // A trailing 's' is optional: '2.5s' and '2.5' mean the same.
            if (!digits.empty() && digits.back() == 's') digits.pop_back();
            double seconds = 0.0;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
            // from_chars also accepts 'inf' and 'nan', hence the finite check.
            ok = ec == std::errc() && ptr == digits.data() + digits.size() && std::isfinite(seconds) && seconds >= 0.0;
            command.seconds = seconds;
        }
        if (!ok) {
            if (error) {
                *error = "script line " + std::to_string(number) +
                         ": expected '<seconds> <verb> ...' or '@<frame> <verb> ...' (a time is a finite number, 0 or more)";
            }
            return false;
        }
        command.verb = words[1];
        command.args.assign(words.begin() + 2, words.end());
        // Lines run in file order, so a line timed before an earlier one of the same kind
        // runs late, together with that one: worth a word to whoever wrote it.
        auto& latest = command.frame ? latestFrame : latestSeconds;
        const double at = command.frame ? static_cast<double>(*command.frame) : command.seconds;
        if (latest && at < latest->first) {
            Log::Warning("script line " + std::to_string(number) + ": timed before line " +
                         std::to_string(latest->second) + "; lines run in file order, so it runs after that one");
        } else {
            latest = std::make_pair(at, number);
        }
        parsed.push_back(std::move(command));
    }
    // Frame-timed and second-timed commands keep their file order among equals.
    commands_ = std::move(parsed);
    next_ = 0;
    return true;
}

bool ScriptPlayer::LoadFile(const std::string& path, std::string* error) {
    std::string readError;
    const auto text = Files::ReadText(path, &readError);
    if (!text) {
        if (error) *error = "cannot read script file '" + path + "': " + readError;
        return false;
    }
    return LoadText(*text, error);
}

void ScriptPlayer::On(std::string verb, Handler handler) { handlers_[std::move(verb)] = std::move(handler); }

void ScriptPlayer::OnWait(std::string verb, Ready ready) { waits_[std::move(verb)] = std::move(ready); }

void ScriptPlayer::Step() {
    // Commands run in file order: a later line never runs before an earlier one.
    while (next_ < commands_.size()) {
        const long long frame = Time::FrameCount() - heldFrames_;
        const double now = Time::UnscaledTime() - heldSeconds_;
        const Command& command = commands_[next_];
        // The small allowance absorbs rounding in the summed clock: ten frames of 0.1 s add up to
        // just under 1.0, and a command at 1 s should still run on that frame.
        const bool due = command.frame ? frame >= *command.frame : now + 1e-6 >= command.seconds;
        if (!due) break;
        if (auto wait = waits_.find(command.verb); wait != waits_.end()) {
            // The hold is measured from the first check of the condition, so a wait that is met at
            // once adds nothing.
            if (!holdStart_) {
                holdStart_ = Time::UnscaledTime();
                holdStartFrame_ = Time::FrameCount();
            }
            if (!wait->second(command.args)) break;
            // Example: a wait at 2 s is let go at 10 s, which adds 8 s. A line timed at 5 s then
            // runs at 13 s, still 3 s after the wait.
            heldSeconds_ += Time::UnscaledTime() - *holdStart_;
            heldFrames_ += Time::FrameCount() - holdStartFrame_;
            holdStart_.reset();
            ++next_;
            continue;
        }
        // Advanced before the handler runs, so NextLine and Finished already look past this line
        // when the handler asks.
        ++next_;
        auto handler = handlers_.find(command.verb);
        if (handler == handlers_.end()) {
            Log::Warning("script line " + std::to_string(command.line) + ": unknown command '" + command.verb + "'");
            continue;
        }
        // Copied so that a handler may register its own verb anew without destroying the function
        // being run.
        auto fn = handler->second;
        currentLine_ = command.line;
        fn(command.args);
        currentLine_ = 0;
    }
}

int ScriptPlayer::NextLine() const { return Finished() ? 0 : commands_[next_].line; }

// Forgets the script and its held time; registered verbs and waits stay.
void ScriptPlayer::Clear() {
    commands_.clear();
    next_ = 0;
    heldSeconds_ = 0.0;
    heldFrames_ = 0;
    holdStart_.reset();
}

}  // namespace engine
