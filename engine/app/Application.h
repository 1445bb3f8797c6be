// Application: facts about the running build and the device, and the run flags the
// frame loop shares with game code.
//
//   BuildSettings::LoadFromCommandLine(argc, argv);
//   Application::ApplySettings();             // settings override the defaults below
//   auto save = Application::DataPath() / "save.json";
//   if (Application::Platform() == "Android") ...
//   Application::Quit();                      // the frame loop ends after this frame
//
// Defaults: DataPath "$XDG_DATA_HOME/bibbles", else "~/.local/share/bibbles", else (with
// neither variable) the user's own "<temp>/bibbles-<uid>", mode 0700 (created on first use); Identifier "com.wrenfield.bibbles"; Version "1.0.0"; Platform "Android"
// (the desktop build behaves as the phone build); language and locale from the LANG
// environment variable, else "en" / "en-US"; device memory from /proc/meminfo.
// Settings keys read by ApplySettings: data_path, bundle_id, version, platform,
// language, locale, device_memory_mb, target_frame_rate. Thread-safe.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    // Takes every key above that the build settings hold; a malformed number is logged
    // (by key, never by value) and leaves the current value.
    static void ApplySettings();
    // Back to the defaults, flags included (tests).
    static void Reset();

    static std::filesystem::path DataPath();
    static void SetDataPath(const std::filesystem::path& path);
    // Creates the data folder now; false with the reason when it cannot be created, or
    // when it is the shared-temporary fallback and belongs to someone else.
    static bool PrepareDataPath(std::string* error = nullptr);
    // "<temp>/bibbles-<uid>", the folder of last resort when neither XDG nor HOME is set.
    static std::filesystem::path UserTempFolder();
    // Creates `folder` with mode 0700 unless it exists; false when it is not a folder of
    // this user's own (another user could read it or have put files in it).
    static bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string* error = nullptr);

    static std::string Identifier();
    static void SetIdentifier(const std::string& bundleId);
    static std::string Version();
    static void SetVersion(const std::string& version);
    static std::string Platform();
    static void SetPlatform(const std::string& platform);
    // Android or IPhonePlayer.
    static bool IsMobilePlatform();
    static constexpr bool IsEditor() { return false; }

    // Two letters (three for the few languages without a two-letter code), lower case: "en".
    static std::string SystemLanguage();
    // BCP 47: "en-US", or just the language when no region is known.
    static std::string SystemLocale();
    static void SetSystemLanguage(const std::string& language);  // empty: back to LANG
    static void SetSystemLocale(const std::string& locale);      // empty: back to LANG

    static int DeviceMemoryMB();
    static void SetDeviceMemoryMB(int megabytes);  // 0: back to /proc/meminfo
    // The process's resident memory in whole mebibytes; nothing when it cannot be read.
    static std::optional<int> UsedMemoryMB();
    // The same in whole kibibytes.
    static std::optional<long long> UsedMemoryKB();
    // The processor's model name ("unknown" when the system does not say) and its threads.
    static std::string ProcessorName();
    static int ProcessorThreads();
    // A seeded run shows and does the same on every machine: the machine's facts above
    // (memory, in use and in all, and the processor) then read as fixed stand-ins. A
    // memory set with SetDeviceMemoryMB still wins.
    static void SetMachineFactsFixed(bool fixed);
    static bool MachineFactsFixed();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();

    static bool IsFocused();
    static void SetFocused(bool focused);
    static bool IsPaused();
    static void SetPaused(bool paused);

    // The deep link the app was started by ("" when none), and the notification of a
    // deep link that arrives while it runs (main thread). ActivateDeepLink does both.
    static std::string AbsoluteURL();
    static void SetAbsoluteURL(const std::string& url);
    static void ActivateDeepLink(const std::string& url);
    static inline Event<const std::string&> deepLinkActivated;

    static constexpr const char* DEFAULT_IDENTIFIER = "com.wrenfield.bibbles";
    static constexpr const char* DEFAULT_VERSION = "1.0.0";
    static constexpr const char* DEFAULT_PLATFORM = "Android";
    static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;
    // The file in the data folder whose lock marks the folder as in use by a running game.
    // It belongs to that run: nothing else deletes, replaces or copies it.
    static constexpr const char* LOCK_FILE_NAME = "bibbles.lock";
};

}  // namespace engine
