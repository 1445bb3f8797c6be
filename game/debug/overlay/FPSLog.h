// FPSLog and FPSDisplay: the frame-rate overlay of developer runs. FPSLog measures, while
// the overlay shows, the current, average and low frame rates (the low of each block of
// 100 frames is the mean of its 10 slowest, and the last 10 blocks are kept); FPSDisplay
// writes them, with the device's properties and the memory in use, into the overlay's
// text, each rate green, yellow or red against its thresholds.
//
// One FPSLog lives for the whole run (a second one destroys itself). The overlay is hidden
// at first; the console's overlay command arms it (EnableConsole shows it and makes the
// panel button work), and the panel button then shows and hides it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class FPSLog : public engine::Behaviour {
public:
    static constexpr std::size_t MIN_ARRAY_SIZE = 100;
    static constexpr std::size_t MIN_RECORD_SIZE = 10;

    engine::Ref<engine::ui::Button> panelButton;
    engine::Ref<engine::GameObject> debugOverlay;

    static FPSLog* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void EnableConsole();
    void ToggleOverlay();
    void CheckForPanelEnable();
    void UpdateMemoryUsage();
    void ResetLog();

    float Fps() const { return fps_; }
    float AvgFPS() const { return fpsSum_ / static_cast<float>(fpsIndex_); }
    float PercentLows() const;
    float Frametime() const;
    long long UsedMem() const { return lastUsedMemory_; }
    const std::string& DeviceInfo() const { return deviceInfo_; }
    bool ConsoleEnabled() const { return consoleEnabled_; }
    const std::vector<float>& MinFpsRecord() const { return minFpsRecord_; }

    // One measured frame at `rate` frames a second (what Update does while shown).
    void Measure(float rate);

    // "green" at or above `average`, "yellow" at or above `low`, else "red".
    static const char* SetLineColor(float value, float average, float low);

private:
    bool consoleEnabled_ = false;
    float fpsSum_ = 0.0f;
    int fpsIndex_ = 0;
    float fps_ = 0.0f;
    std::string deviceInfo_;
    long long lastUsedMemory_ = 0;
    std::vector<float> activeMinFpsList_;
    std::vector<float> minFpsRecord_;
};

class FPSDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;

    void Update() override;
    // The overlay's text for this log's values.
    static std::string Compose(const FPSLog& log);
};

// The overlay of the run, kept across scene loads: a panel button in the top-left corner
// (inactive until the console arms it) and the hidden panel with its text.
FPSLog* AddFPSOverlay();
