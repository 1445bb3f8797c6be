/*
 * Answers requests below a mount point with files of one folder, or misbehaves on demand. Each
 * such request is logged, takes a copy of the current behaviour, waits out its delay and then gets
 * an error, a broken text or a file. The control routes change the behaviour through the same
 * parser that callers use in code. One mutex guards the behaviour and the shutdown flag, and
 * Shutdown wakes the requests still waiting.
 */
#include "tools/devserver/ConfigService.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

namespace devserver {

namespace {

constexpr double MAX_DELAY_SECONDS = 3600.0;

// The whole text must be used up: for "31s" stod reads two of three characters, so it is refused.
// Empty or unreadable text makes stod throw, which also ends as nullopt. The range test is written
// as a negated "inside" test because every comparison with NaN is false.
std::optional<double> ParseSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        // Within an hour: "inf" or "nan" would hold an answer forever, and a huge delay
        // does not fit the clock's count of nanoseconds.
        if (used != text.size() || !(value >= 0.0 && value <= MAX_DELAY_SECONDS)) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The server reads route patterns as regular expressions, so a mount point must be escaped to
// match literally: "/config.1/" becomes "/config\.1/". In the replacement, "$&" is the matched
// character.
std::string RegexEscape(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

ConfigService::ConfigService(std::string mountPoint, std::filesystem::path folder)
    : mountPoint_(std::move(mountPoint)), folder_(std::move(folder)) {
    // After these two steps the mount point begins and ends with a slash: "config1" becomes
    // "/config1/" and empty text becomes "/". The order matters, since back() needs a text that is
    // not empty.
    if (mountPoint_.empty() || mountPoint_.front() != '/') mountPoint_.insert(0, "/");
    if (mountPoint_.back() != '/') mountPoint_.push_back('/');
}

// Whatever the text leaves out keeps its default, so "delay=2" alone means serving after two
// seconds. Of several modes or delays the last one counts, and a single unknown part rejects the
// whole text.
std::optional<ConfigBehaviour> ConfigService::ParseBehaviour(const std::string& text) {
    ConfigBehaviour behaviour;
    std::stringstream parts(text);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, ',')) {
        any = true;
        if (part == "serve") {
            behaviour.mode = ConfigMode::Serve;
        } else if (part == "fail") {
            behaviour.mode = ConfigMode::Fail;
        } else if (part == "garbage") {
            behaviour.mode = ConfigMode::Garbage;
        } else if (part.rfind("delay=", 0) == 0) {
            auto seconds = ParseSeconds(part.substr(6));
            if (!seconds) return std::nullopt;
            behaviour.delaySeconds = *seconds;
        } else {
            return std::nullopt;
        }
    }
    // Empty text yields no parts at all and would otherwise pass as the default behaviour.
    if (!any) return std::nullopt;
    return behaviour;
}

// Replaces mode and delay together: setting "fail" after "delay=31" also drops the delay. Requests
// already being held go on with the copy they took.
void ConfigService::SetBehaviour(ConfigBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

ConfigBehaviour ConfigService::Behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

void ConfigService::Register(httplib::Server& server) {
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = false;
    }
    // The group captures everything after the mount point, slashes and empty names included;
    // ServeFile decides which names it accepts.
    server.Get(RegexEscape(mountPoint_) + "(.*)",
               [this](const httplib::Request& request, httplib::Response& response) {
                   Answer(request, response);
               });
    // GET as well as POST, so that a plain browser or curl call can switch it.
    const auto control = [this](const httplib::Request& request, httplib::Response& response) {
        auto behaviour = ParseBehaviour(request.get_param_value("behaviour"));
        if (!behaviour) {
            response.status = 400;
            response.set_content("behaviour must be serve, fail, garbage or delay=SECONDS\n", "text/plain");
            return;
        }
        SetBehaviour(*behaviour);
        response.set_content("ok\n", "text/plain");
    };
    server.Get("/_control" + RegexEscape(mountPoint_), control);
    server.Post("/_control" + RegexEscape(mountPoint_), control);
}

void ConfigService::Shutdown() {
    {
        // The flag changes under the mutex so that a request cannot test it, miss the wake-up and
        // then sleep through its whole delay.
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    wake_.notify_all();
}

bool ConfigService::Hold(double seconds) {
    std::unique_lock lock(mutex_);
    if (seconds > 0.0) {
        // The mutex is released during the wait, so other requests and SetBehaviour are not
        // blocked. The predicate sends spurious wake-ups back to waiting; only the timeout or a
        // shutdown ends it.
        wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return shuttingDown_; });
    }
    return !shuttingDown_;
}

void ConfigService::Answer(const httplib::Request& request, httplib::Response& response) {
    // Logged before the wait, so a request shows up even while its answer is held back.
    requests_.Record(request);
    const ConfigBehaviour behaviour = Behaviour();
    if (!Hold(behaviour.delaySeconds)) {
        response.status = 503;
        response.set_content("server shutting down\n", "text/plain");
        return;
    }
    switch (behaviour.mode) {
        case ConfigMode::Fail:
            response.status = 500;
            response.set_content("configuration server failing on purpose\n", "text/plain");
            return;
        case ConfigMode::Garbage:
            response.set_content(GARBAGE, "application/json");
            return;
        case ConfigMode::Serve:
            ServeFile(request.matches[1].str(), response);
            return;
    }
}

void ConfigService::ServeFile(const std::string& name, httplib::Response& response) const {
    // Only plain names of the folder itself: no way out of it.
    const bool plain = !name.empty() && name.front() != '.' &&
                       name.find_first_of("/\\") == std::string::npos;
    std::filesystem::path file = folder_ / name;
    // The fallback applies to acceptable names only. If it is missing too, opening it fails and
    // the answer is 404.
    if (plain && !std::filesystem::is_regular_file(file)) file = folder_ / FALLBACK_FILE;
    std::ifstream in(file, std::ios::binary);
    if (!plain || !in) {
        response.status = 404;
        response.set_content("no configuration named '" + name + "'\n", "text/plain");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    response.set_content(text.str(), "application/json");
}

}  // namespace devserver
