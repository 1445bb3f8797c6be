// TextTimer: a GenericTimer that shows the time left in a world text and/or a UI text,
// refreshed every 0.9 s: "m:ss" or "mm:ss" under an hour, "hh:mm:ss" from an hour (days are
// not shown), in monospaced digits ("<mspace=mspace=2.5em>01:30:00</mspace>").
//
//   countdown->textCanvasSpace = label; countdown->Initialize(nullptr, 5400, 0); countdown->Begin();
//
// The digit width is always written with a decimal point, whatever the device's number
// format: a decimal comma would break the tag.
#pragma once

#include <optional>
#include <string>

#include "game/framework/timers/GenericTimer.h"

namespace engine {
class WorldText;
}
namespace engine::ui {
class Text;
}

class TextTimer : public GenericTimer {
public:
    static constexpr float UPDATE_INTERVAL = 0.9f;

    engine::WorldText* textWorldSpace = nullptr;
    engine::ui::Text* textCanvasSpace = nullptr;
    float textSymbolSize = 2.5f;
    bool singleMinuteFormat = false;

    const std::string& TimeString() const { return timeString; }

    // The time as the timer shows it, without the tag; nullopt beyond the largest time span.
    static std::optional<std::string> FormatTime(double secondsLeft, bool singleMinute);
    // "<mspace=mspace={size}em>{time}</mspace>", the size written with a decimal point.
    static std::string Wrap(float symbolSize, const std::string& time);

    void Begin() override;
    void Reset(bool startOver) override;
    void UpdateCurrentTime() override;
    void End() override;

private:
    void RefreshText();
    void SetTexts(const std::string& text);

    std::string timeString;
    float updateTime = 0.0f;
};
