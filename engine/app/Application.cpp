/*
 * Keeps one process-wide set of application facts, such as the data folder, identity strings,
 * locale, memory, frame rate and quit flag, and serves them through static functions.
 * ApplySettings lays the build settings over the built-in defaults, setters overwrite the same
 * fields, and Reset restores the defaults. Where the data path, language, locale or device memory
 * is left unset, the getter works out an answer at the time of the call from the environment or
 * /proc. One non-recursive mutex guards the strings, paths and memory override, while the simple
 * flags are atomics. Logging and deep link listeners therefore run outside the lock, since they
 * may call back in here.
 */
#include "engine/app/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/app/BuildSettings.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int FALLBACK_MEMORY_MB = 1024;
// The machine of a seeded run: a mid-range phone.
constexpr int FIXED_MEMORY_MB = 4096;
// Reported as 256 by UsedMemoryMB, since 262144 / 1024 = 256.
constexpr long long FIXED_USED_MEMORY_KB = 262144;
constexpr const char* FIXED_PROCESSOR = "stand-in processor";
constexpr int FIXED_PROCESSOR_THREADS = 8;

// The plain fields may be touched only with the mutex held; the atomic ones are also read and
// written without it. An empty string or path, or a zero memory size, stands for "not set" where
// noted.
struct AppState {
    std::mutex mutex;
    fs::path dataPath;  // empty: the XDG default
    // The last path whose folder was made successfully. DataPath compares against it to skip the
    // file system work, so a changed path no longer matches and gets its folder on the next call.
    fs::path createdDataPath;
    std::string identifier = Application::DEFAULT_IDENTIFIER;
    std::string version = Application::DEFAULT_VERSION;
    std::string platform = Application::DEFAULT_PLATFORM;
    std::string language;  // empty: from LANG
    std::string locale;    // empty: from LANG
    int deviceMemoryMB = 0;  // 0: from /proc/meminfo
    std::atomic<int> targetFrameRate{Application::DEFAULT_TARGET_FRAME_RATE};
    std::atomic<bool> quitRequested{false};
    std::atomic<int> exitCode{0};
    std::atomic<bool> focused{true};
    std::atomic<bool> paused{false};
    std::atomic<bool> machineFactsFixed{false};
    std::string absoluteURL;
};

// Never destroyed: worker tasks still running at exit may use it.
AppState& State() {
    // Built on first use, and the language guarantees that concurrent first calls still make just
    // one.
    static AppState* state = new AppState();
    return *state;
}

struct LocaleParts {
    std::string language;
    std::string locale;
};

// "de_DE.UTF-8@euro" -> {"de", "de-DE"}; "C", "POSIX" and anything odd give nothing.
std::optional<LocaleParts> LocaleFromEnvironment() {
    const char* lang = std::getenv("LANG");
    if (lang == nullptr) return std::nullopt;
    std::string_view text(lang);
    // Cuts off the encoding and modifier first, so "C.UTF-8" becomes "C" and is turned down below
    // for its length. With neither mark present the whole text stays.
    text = text.substr(0, text.find_first_of(".@"));
    const auto underscore = text.find('_');
    const std::string_view language = text.substr(0, underscore);
    const bool letters = std::all_of(language.begin(), language.end(),
                                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    if (language.size() < 2 || language.size() > 3 || !letters || language == "C") return std::nullopt;
    LocaleParts parts;
    for (char c : language) parts.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    parts.locale = parts.language;
    // A bare "de", or "de_" with nothing after the underscore, keeps the language alone as its
    // locale.
    if (underscore != std::string_view::npos && underscore + 1 < text.size()) {
        parts.locale += '-';
        for (char c : text.substr(underscore + 1)) parts.locale += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return parts;
}

fs::path DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG specification requires, and HOME is
    // tried next.
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "bibbles";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "bibbles";
    return Application::UserTempFolder();
}

// Creates the folder; the shared-temporary fallback only as this user's private one.
bool CreateDataFolder(const fs::path& path, std::string* error) {
    // The temporary directory is shared between users, so this path also needs the ownership and
    // mode checks that create_directories does not make.
    if (path == Application::UserTempFolder()) return Application::EnsurePrivateFolder(path, error);
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec) return true;
    if (error) *error = "cannot create the data folder '" + path.string() + "': " + ec.message();
    return false;
}

int MemoryFromProc() {
    std::ifstream in("/proc/meminfo");
    std::string name;
    long long kilobytes = 0;
    while (in >> name >> kilobytes) {
        // The value is in kB, so 8388608 gives 8192 MB.
        if (name == "MemTotal:") return static_cast<int>(kilobytes / 1024);
        // Drops the rest of the line, such as the "kB" unit; otherwise the unit would be read as
        // the next name and the number after it would fail to parse, ending the loop early.
        in.ignore(256, '\n');
    }
    Log::Warning("Application: total memory unknown (no MemTotal in /proc/meminfo); assuming " +
                 std::to_string(FALLBACK_MEMORY_MB) + " MB");
    return FALLBACK_MEMORY_MB;
}

// Gives nothing both for a missing key and for a bad value, so the caller keeps what it had; only
// the bad value is logged.
std::optional<int> SettingAsInt(const char* key) {
    if (!BuildSettings::Has(key)) return std::nullopt;
    const std::string text = BuildSettings::Get(key);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, so "60fps" is refused rather than read as
    // 60. Empty text, numbers too large for int, zero and negatives are refused too.
    if (ec != std::errc() || ptr != text.data() + text.size() || value <= 0) {
        Log::Warning(std::string("Build settings: '") + key + "' is not a positive whole number; ignored");
        return std::nullopt;
    }
    return value;
}

// Leaves the field alone when the key is absent. Takes no lock itself: the caller must hold the
// state mutex.
void TakeString(const char* key, std::string& field) {
    if (BuildSettings::Has(key)) field = BuildSettings::Get(key);
}

}  // namespace

void Application::ApplySettings() {
    auto& state = State();
    // Both numbers are parsed before the lock is taken, because a bad one logs a warning and a log
    // handler may ask for the data path, which needs the same mutex.
    const auto memory = SettingAsInt("device_memory_mb");
    const auto frameRate = SettingAsInt("target_frame_rate");
    std::lock_guard lock(state.mutex);
    if (BuildSettings::Has("data_path")) state.dataPath = BuildSettings::Get("data_path");
    TakeString("bundle_id", state.identifier);
    TakeString("version", state.version);
    TakeString("platform", state.platform);
    TakeString("language", state.language);
    TakeString("locale", state.locale);
    if (memory) state.deviceMemoryMB = *memory;
    if (frameRate) state.targetFrameRate = *frameRate;
}

void Application::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.dataPath.clear();
    // Forgetting the created folder makes the next DataPath call create it again, even if the path
    // comes out the same.
    state.createdDataPath.clear();
    state.identifier = DEFAULT_IDENTIFIER;
    state.version = DEFAULT_VERSION;
    state.platform = DEFAULT_PLATFORM;
    state.language.clear();
    state.locale.clear();
    state.deviceMemoryMB = 0;
    state.machineFactsFixed = false;
    state.targetFrameRate = DEFAULT_TARGET_FRAME_RATE;
    state.quitRequested = false;
    state.absoluteURL.clear();
    deepLinkActivated.Clear();
    state.exitCode = 0;
    state.focused = true;
    state.paused = false;
}

// Returns the path even when its folder cannot be made. The failure is not remembered, so each
// later call tries again and logs again until it succeeds.
fs::path Application::DataPath() {
    auto& state = State();
    fs::path path;
    std::string error;
    {
        std::lock_guard lock(state.mutex);
        // With no path set, the environment is read on each call, so a changed HOME or
        // XDG_DATA_HOME moves the result.
        path = state.dataPath.empty() ? DefaultDataPath() : state.dataPath;
        if (state.createdDataPath == path) return path;
        if (CreateDataFolder(path, &error)) {
            state.createdDataPath = path;
            return path;
        }
    }
    // Logged once the lock is let go: a log handler may ask for the data path itself.
    Log::Error("Application: " + error);
    return path;
}

// Unlike DataPath, this goes to the file system each time, hands the reason to the caller instead
// of logging it, and reports failure.
bool Application::PrepareDataPath(std::string* error) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const fs::path path = state.dataPath.empty() ? DefaultDataPath() : state.dataPath;
    if (!CreateDataFolder(path, error)) return false;
    state.createdDataPath = path;
    return true;
}

fs::path Application::UserTempFolder() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    // The user id in the name keeps users of one shared temporary directory apart.
    return temp / ("bibbles-" + std::to_string(::getuid()));
}

bool Application::EnsurePrivateFolder(const fs::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "the folder '" + folder.string() + "' " + why;
        return false;
    };
    // An existing entry is accepted here, as from an earlier run, and examined below. mkdir makes
    // just the last folder, so the parent must already exist.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::string("cannot be created: ") + std::strerror(errno));
    struct stat info {};
    // lstat describes a link itself rather than its target, so a link to a folder fails the next
    // test.
    if (::lstat(folder.c_str(), &info) != 0) return fail(std::string("cannot be checked: ") + std::strerror(errno));
    if (!S_ISDIR(info.st_mode)) return fail("is not a folder (a link or a file is in its place)");
    if (info.st_uid != ::getuid()) {
        return fail("belongs to another user (uid " + std::to_string(info.st_uid) + "); remove it or set HOME");
    }
    // Any group or other permission bit triggers the change: 0755 & 077 leaves 055, so the mode
    // becomes 0700. This comes after the type and owner tests, so chmod is applied to this user's
    // own folder.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        return fail(std::string("cannot be made private: ") + std::strerror(errno));
    }
    return true;
}

// Creates nothing; the folder is made by the next DataPath or PrepareDataPath call. An empty path
// brings back the default.
void Application::SetDataPath(const fs::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.dataPath = path;
}

namespace {
// Takes a pointer to member so that one locked function serves all the string fields. The copy is
// made before the lock is released.
std::string Read(const std::string AppState::*field) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.*field;
}
void Write(std::string AppState::*field, const std::string& value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.*field = value;
}
}  // namespace

std::string Application::Identifier() { return Read(&AppState::identifier); }
void Application::SetIdentifier(const std::string& bundleId) { Write(&AppState::identifier, bundleId); }
std::string Application::Version() { return Read(&AppState::version); }
void Application::SetVersion(const std::string& version) { Write(&AppState::version, version); }
std::string Application::Platform() { return Read(&AppState::platform); }
void Application::SetPlatform(const std::string& platform) { Write(&AppState::platform, platform); }
void Application::SetSystemLanguage(const std::string& language) { Write(&AppState::language, language); }
void Application::SetSystemLocale(const std::string& locale) { Write(&AppState::locale, locale); }

bool Application::IsMobilePlatform() {
    const std::string platform = Platform();
    return platform == "Android" || platform == "IPhonePlayer";
}

// A set language comes first, then the language part of a set locale ("pt-BR" gives "pt"), then
// LANG, and last "en".
std::string Application::SystemLanguage() {
    if (std::string language = Read(&AppState::language); !language.empty()) return language;
    if (std::string locale = Read(&AppState::locale); !locale.empty()) return locale.substr(0, locale.find('-'));
    const auto fromEnvironment = LocaleFromEnvironment();
    return fromEnvironment ? fromEnvironment->language : "en";
}

std::string Application::SystemLocale() {
    if (std::string locale = Read(&AppState::locale); !locale.empty()) return locale;
    const auto fromEnvironment = LocaleFromEnvironment();
    const std::string locale = fromEnvironment ? fromEnvironment->locale : "en-US";
    // A language chosen in the settings wins over a region of another language.
    const std::string language = Read(&AppState::language);
    // With language "fr" and LANG "de_DE" the answer is "fr"; with "de" and "de_AT" it is "de-AT".
    // A locale that was set explicitly has already been returned above, without this comparison.
    if (!language.empty() && locale.substr(0, locale.find('-')) != language) return language;
    return locale;
}

int Application::DeviceMemoryMB() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // An explicit size wins even over the fixed machine facts. The block ends before /proc is
        // read, because MemoryFromProc may log and that must happen without the lock.
        if (state.deviceMemoryMB > 0) return state.deviceMemoryMB;
        if (state.machineFactsFixed) return FIXED_MEMORY_MB;
    }
    return MemoryFromProc();
}

void Application::SetDeviceMemoryMB(int megabytes) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Zero or a negative size removes the override, so the size is detected again.
    state.deviceMemoryMB = std::max(megabytes, 0);
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Application::Quit(int exitCode) {
    // The code is stored before the request, so a thread that sees QuitRequested turn true also
    // finds the matching ExitCode.
    State().exitCode = exitCode;
    State().quitRequested = true;
}
bool Application::QuitRequested() { return State().quitRequested; }
int Application::ExitCode() { return State().exitCode; }

bool Application::IsFocused() { return State().focused; }
void Application::SetFocused(bool focused) { State().focused = focused; }
bool Application::IsPaused() { return State().paused; }
void Application::SetPaused(bool paused) { State().paused = paused; }

std::optional<long long> Application::UsedMemoryKB() {
    if (State().machineFactsFixed) return FIXED_USED_MEMORY_KB;
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    if (!(statm >> pages >> resident)) return std::nullopt;
    // The second statm field counts resident pages: 25600 pages of 4096 bytes are 102400 KB.
    return resident * ::sysconf(_SC_PAGESIZE) / 1024;
}

std::optional<int> Application::UsedMemoryMB() {
    const auto kb = UsedMemoryKB();
    if (!kb) return std::nullopt;
    return static_cast<int>(*kb / 1024);
}

std::string Application::ProcessorName() {
    if (State().machineFactsFixed) return FIXED_PROCESSOR;
    std::ifstream in("/proc/cpuinfo");
    const std::string key = "model name";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        // Skips the tabs, spaces and colon between key and value. A line with no value is passed
        // over and the search goes on.
        const auto first = line.find_first_not_of(" \t:", key.size());
        if (first != std::string::npos) return line.substr(first);
    }
    return "unknown";
}

int Application::ProcessorThreads() {
    if (State().machineFactsFixed) return FIXED_PROCESSOR_THREADS;
    // hardware_concurrency may return 0 when the count is unknown; callers then get 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void Application::SetMachineFactsFixed(bool fixed) { State().machineFactsFixed = fixed; }
bool Application::MachineFactsFixed() { return State().machineFactsFixed; }

std::string Application::AbsoluteURL() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.absoluteURL;
}

void Application::SetAbsoluteURL(const std::string& url) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.absoluteURL = url;
}

void Application::ActivateDeepLink(const std::string& url) {
    // Stored first, so a listener that reads AbsoluteURL sees the new link. The setter has
    // released the mutex by the time listeners run, so they can call the locked functions here
    // without deadlock.
    SetAbsoluteURL(url);
    deepLinkActivated.Invoke(url);
}

}  // namespace engine
