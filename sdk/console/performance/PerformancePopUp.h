// PerformancePopUp: the draggable window of the developer console's "performance"
// command: the frame rate and the memory in use, each a row (Indicator) with a swatch
// and, expanded, a graph. The digits go into fixed character buffers in place:
//   "FPS: 120"   and   "Memory:   812 MB /  3800 MB (21.3 %)"
// Memory the native tools cannot tell (-1), or a total of 0, leaves its fields blank.
#pragma once

#include <string>

#include "sdk/console/performance/Indicator.h"
#include "sdk/console/performance/WrenDragableUI.h"

namespace Wrenfield::PerformanceMonitor {

class PerformancePopUp final : public WrenDragableUI {
public:
    static constexpr int BYTES_IN_MB = 1048576;
    static constexpr const char* FRAME_TEMPLATE = "FPS: ___";
    static constexpr const char* MEMORY_TEMPLATE = "Memory: _____ MB / _____ MB (__._ %)";

    engine::Ref<Indicator> frameIndicator;
    engine::Ref<Indicator> memoryIndicator;
    std::string frameData = FRAME_TEMPLATE;
    std::string memoryData = MEMORY_TEMPLATE;
    int totalMemory = 0;
    int fps = 0;
    float percent = 0.0f;

    void Start() override;
    void Update() override;
    void OnExpand() override;
    void OnCollapse() override;

    // Writes one frame's figures into the buffers; allocates nothing.
    void UpdateValues(int framesPerSecond, int usedMemory);
    void SetTotalMemory(int megabytes);

    // Digit forms, written at `at` of `buffer`: five digits right-aligned with blanks
    // for leading zeros; three frame-rate digits (hundreds only when not 0); the share
    // as tens (only when not 0), units, point, tenths of a per mille figure.
    static void WriteFiveDigits(std::string& buffer, std::size_t at, int value);
    static void WriteFrameRate(std::string& buffer, std::size_t at, int value);
    static void WritePercent(std::string& buffer, std::size_t at, int perMille);
    static void Blank(std::string& buffer, std::size_t at, std::size_t count);
};

}  // namespace Wrenfield::PerformanceMonitor
