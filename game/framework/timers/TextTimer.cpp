/*
 * Adds a text display to the GenericTimer countdown. The inherited Update calls UpdateCurrentTime,
 * which redraws through RefreshText at intervals; Begin draws at once, while Reset and End blank
 * the texts.
 */
#include "game/framework/timers/TextTimer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/WorldText.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"

std::optional<std::string> TextTimer::FormatTime(double secondsLeft, bool singleMinute) {
    constexpr double LARGEST_SPAN_SECONDS = 922337203685.0;  // the largest time span, in seconds
    // Checked before the conversion to a time span. Large negative values are refused as well,
    // while smaller ones are shown as zero.
    if (!std::isfinite(secondsLeft) || std::fabs(secondsLeft) > LARGEST_SPAN_SECONDS) return std::nullopt;
    if (secondsLeft < 0.0) secondsLeft = 0.0;
    // Rounding to milliseconds lifts 59.9996 to a full minute, but 59.9 still shows 59 seconds, as
    // the fraction is not displayed.
    const engine::TimeSpan span = engine::TimeSpan::FromMilliseconds(std::round(secondsLeft * 1000.0));
    char text[32];
    if (span.Hours() < 1) {
        std::snprintf(text, sizeof text, singleMinute ? "%d:%02d" : "%02d:%02d", span.Minutes(), span.Seconds());
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    }
    return std::string(text);
}

std::string TextTimer::Wrap(float symbolSize, const std::string& time) {
    char size[32];
    // to_chars writes the shortest form with a decimal point, never the locale's mark.
    auto [end, error] = std::to_chars(size, size + sizeof size, symbolSize);
    const std::string width = error == std::errc() ? std::string(size, end) : std::string("2.5");
    return "<mspace=mspace=" + width + "em>" + time + "</mspace>";
}

void TextTimer::SetTexts(const std::string& text) {
    if (textWorldSpace != nullptr) textWorldSpace->SetText(text);
    if (textCanvasSpace != nullptr) textCanvasSpace->SetText(text);
}

void TextTimer::RefreshText() {
    // When no time can be formatted, the texts and timeString keep their last value.
    const std::optional<std::string> time = FormatTime(static_cast<double>(targetTime) - currentTime, singleMinuteFormat);
    if (!time) {
        engine::Log::Error("that not good. go fix");
        return;
    }
    timeString = Wrap(textSymbolSize, *time);
    SetTexts(timeString);
}

void TextTimer::Begin() {
    GenericTimer::Begin();
    RefreshText();
}

void TextTimer::Reset(bool startOver) {
    GenericTimer::Reset(startOver);
    SetTexts("");
}

void TextTimer::UpdateCurrentTime() {
    GenericTimer::UpdateCurrentTime();
    // A direct call on a paused timer moves the time but does not redraw it.
    if (!isRunning) return;
    updateTime += engine::Time::DeltaTime();
    if (updateTime >= UPDATE_INTERVAL) {
        // The excess over the interval is dropped, so redraws from here come at least 0.9 s apart.
        updateTime = 0.0f;
        RefreshText();
    }
}

void TextTimer::End() {
    GenericTimer::End();
    // Runs after the base class has called the callbacks, so a text drawn by a callback that
    // restarts the timer is blanked until the next redraw.
    SetTexts("");
}
