/*
 * Formats the frame rate and memory figures and hands them to the two indicator rows. Start resets
 * the texts and sets the total; after that Update reads the frame time and used memory, lets
 * UpdateValues overwrite the digits, and passes text and number on. The writers touch fixed
 * positions and leave the text length alone, so the offsets below must agree with the templates.
 */
#include "sdk/console/performance/PerformancePopUp.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "sdk/core/WrenTools.h"

namespace Wrenfield::PerformanceMonitor {

namespace {

// Positions of the first placeholder of each field in FRAME_TEMPLATE and MEMORY_TEMPLATE; changing
// a template means recounting them.
constexpr std::size_t FPS_AT = 5;
constexpr std::size_t USED_AT = 8;
constexpr std::size_t TOTAL_AT = 19;
constexpr std::size_t PERCENT_AT = 29;

char Digit(int value) { return static_cast<char>('0' + value % 10); }

}  // namespace

// Fills from the right: 812 becomes two blanks and 812, and 0 keeps its last digit. Values from
// 100000 lose their upper digits; negative ones must be handled by the caller.
void PerformancePopUp::WriteFiveDigits(std::string& buffer, std::size_t at, int value) {
    value %= 100000;
    for (int i = 4; i >= 0; --i) {
        const bool shown = value > 0 || i == 4;
        buffer[at + static_cast<std::size_t>(i)] = shown ? Digit(value) : ' ';
        value /= 10;
    }
}

void PerformancePopUp::WriteFrameRate(std::string& buffer, std::size_t at, int value) {
    const int hundreds = value / 100 % 10;
    buffer[at] = hundreds != 0 ? Digit(hundreds) : ' ';
    buffer[at + 1] = Digit(value / 10);
    buffer[at + 2] = Digit(value);
}

// For 213 it writes 2, 1 and 3 around the point. It skips the point's position, which the caller
// has to fill.
void PerformancePopUp::WritePercent(std::string& buffer, std::size_t at, int perMille) {
    const int tens = perMille / 100 % 10;
    buffer[at] = tens != 0 ? Digit(tens) : ' ';
    buffer[at + 1] = Digit(perMille / 10);
    buffer[at + 3] = Digit(perMille);
}

void PerformancePopUp::Blank(std::string& buffer, std::size_t at, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) buffer[at + i] = ' ';
}

void PerformancePopUp::SetTotalMemory(int megabytes) {
    totalMemory = megabytes;
    if (totalMemory > 0) {
        WriteFiveDigits(memoryData, TOTAL_AT, totalMemory);
    } else {
        Blank(memoryData, TOTAL_AT, 5);
    }
}

void PerformancePopUp::Start() {
    totalMemory = engine::Application::DeviceMemoryMB();
    frameData = FRAME_TEMPLATE;
    memoryData = MEMORY_TEMPLATE;
    WrenTools* tools = WrenTools::instance();
    // Comes after the template is restored, since it writes the total into that text.
    SetTotalMemory(tools ? tools->GetTotalAvailableMemory() : -1);
}

void PerformancePopUp::UpdateValues(int framesPerSecond, int usedMemory) {
    fps = framesPerSecond;
    WriteFrameRate(frameData, FPS_AT, fps);
    if (usedMemory < 0 || totalMemory <= 0) {
        if (usedMemory < 0) {
            Blank(memoryData, USED_AT, 5);
        } else {
            WriteFiveDigits(memoryData, USED_AT, usedMemory);
        }
        Blank(memoryData, PERCENT_AT, 4);
        percent = 0.0f;
        return;
    }
    WriteFiveDigits(memoryData, USED_AT, usedMemory);
    percent = static_cast<float>(usedMemory) / static_cast<float>(totalMemory);
    // Blank erases the point along with the digits, so it is put back here when the share becomes
    // known again.
    memoryData[PERCENT_AT + 2] = '.';
    // The field holds up to 99.9; a full memory would otherwise read as 0.0.
    WritePercent(memoryData, PERCENT_AT, std::min(static_cast<int>(percent * 1000.0f), 999));
}

void PerformancePopUp::Update() {
    const float frame = engine::Time::UnscaledDeltaTime();
    WrenTools* tools = WrenTools::instance();
    // A frame time of 0 would divide by zero, so it counts as 0 frames per second.
    UpdateValues(frame > 0.0f ? static_cast<int>(1.0f / frame) : 0, tools ? tools->GetCurrentlyUsedMemory() : -1);
    if (frameIndicator) frameIndicator->SetValue(frameData, static_cast<float>(fps));
    // percent is a fraction from UpdateValues, so it is scaled here: 0.25 goes to the graph as 25.
    if (memoryIndicator) memoryIndicator->SetValue(memoryData, percent * 100.0f);
}

void PerformancePopUp::OnExpand() {
    if (frameIndicator) frameIndicator->Expand();
    if (memoryIndicator) memoryIndicator->Expand();
}

void PerformancePopUp::OnCollapse() {
    if (frameIndicator) frameIndicator->Collapse();
    if (memoryIndicator) memoryIndicator->Collapse();
}

}  // namespace Wrenfield::PerformanceMonitor
