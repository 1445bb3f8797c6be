/*
 * Averages the frame rate over a fixed span of frames and delivers it once per location, with a
 * saved key as the memory of what was already delivered. Control runs from Start or StartMeasuring
 * through a delayed call to BeginMeasuring, then Update counts frames until the time is up and
 * Report decides where the figure goes. StopMeasuring ends the count early through the same
 * Report. With the console open, ShowResult puts the figure on an overlay that Update or a timer
 * hides again. The tracker instance and the console query are static, so all trackers share them.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/SceneFPSTracker.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/FPSTrackerController.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

using Logging::WrenLogger;

constexpr const char* BEGIN_INVOKE = "BeginMeasuring";
constexpr const char* HIDE_INVOKE = "HideResult";

// Trims blanks, then compares without regard to case: "  Default\n" matches, while "defaults" does
// not because the four-iterator std::equal also compares lengths. A blank name is not the default,
// so GetTrackingLocation returns it as it stands.
bool IsDefaultLocation(const std::string& name) {
    const auto first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = name.find_last_not_of(" \t\r\n");
    const std::string trimmed = name.substr(first, last - first + 1);
    static constexpr std::string_view DEFAULT = "default";
    return std::equal(trimmed.begin(), trimmed.end(), DEFAULT.begin(), DEFAULT.end(), [](char a, char b) {
        // Only the first character is lowered, since the second comes from a lowercase constant.
        // The cast matters because std::tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

void SceneFPSTracker::SetConsoleOpenQuery(std::function<bool()> query) { consoleOpen = std::move(query); }

void SceneFPSTracker::Awake() {
    if (instance && instance.Get() != this) {
        WrenLogger::LogWarning("Found another SceneFPSTracker instance, destroying this script...");
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
}

void SceneFPSTracker::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here, and the check keeps it from clearing the
    // reference to the tracker that stays.
    if (instance.Get() == this) instance.Reset();
}

void SceneFPSTracker::Start() {
    if (autoStart) StartMeasuring(DEFAULT_DELAY);
}

void SceneFPSTracker::StartMeasuring(float delaySeconds) {
    Invoke(BEGIN_INVOKE, delaySeconds, [this] { BeginMeasuring(); });
}

void SceneFPSTracker::StartMeasuring(float delaySeconds, std::string location) {
    // The name is stored at once, not when the delay ends, and it stays in force for later calls
    // that pass no location.
    locationName = std::move(location);
    StartMeasuring(delaySeconds);
}

void SceneFPSTracker::BeginMeasuring() {
    const std::string location = GetTrackingLocation();
    // Checked when the delay ends rather than when the start was requested, so a default location
    // means the scene active at this moment.
    if (IsAlreadyTracked()) {
        WrenLogger::Log("FPS already tracked in '" + location + "'");
        return;
    }
    WrenLogger::Log("Started measuring FPS for '" + location + "'");
    measuringInProgress = true;
}

void SceneFPSTracker::Update() {
    // The shown result belongs to the open console: closing the console takes it away at
    // once, so a player never finds it over the game.
    if (FPSMeasureText* shown = debugText.Get(); shown && (!consoleOpen || !consoleOpen())) {
        engine::Transform* container = shown->GetTransform().Parent();
        if (container != nullptr && container->GetGameObject().ActiveSelf()) {
            // The pending timer has nothing left to hide once the container is switched off here.
            CancelInvoke(HIDE_INVOKE);
            container->GetGameObject().SetActive(false);
        }
    }
    if (!measuringInProgress) return;
    // Tested before the current frame is added, so the report comes in the first Update after the
    // sum has reached the limit, not in the one that reached it.
    if (measureTime >= DEFAULT_MEASURE_DURATION) {
        Report();
        measuringInProgress = false;
        ResetCounters();
    }
    // The frame that ends a measurement still counts, as the first one of the next.
    ++framesElapsed;
    measureTime += TimeUtils::capped_unscaled_delta_time();
}

// Has no effect until BeginMeasuring has run. With track false the counted frames are dropped
// without raising the event or saving anything.
void SceneFPSTracker::StopMeasuring(bool track) {
    if (!measuringInProgress) return;
    if (track) Report();
    measuringInProgress = false;
    ResetCounters();
}

// BeginMeasuring does not zero the counters, so whatever ends a measurement has to do it.
void SceneFPSTracker::ResetCounters() {
    framesElapsed = 0;
    measureTime = 0.0f;
}

bool SceneFPSTracker::IsAlreadyTracked() const { return SavedData::HasKey(TRACKED_KEY_PREFIX + GetTrackingLocation()); }

std::string SceneFPSTracker::GetTrackingLocation() const {
    if (!IsDefaultLocation(locationName)) return locationName;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

void SceneFPSTracker::Report() {
    const int average = FPSTrackerController::AverageFps(framesElapsed, measureTime);
    // Raised before the branches below, so listeners get the average even when it is only shown on
    // screen or the location was tracked before.
    FpsTracked(average);
    const std::string location = GetTrackingLocation();
    // This branch returns before the key is saved, so the same location can be measured again
    // later.
    if (consoleOpen && consoleOpen()) {
        const std::string message = WrenLogger::Compose("'{0}' average FPS: {1}. Measure duration: {2}s.",
                                                        {location, std::to_string(average), "10"});
        ShowResult(message);
        WrenLogger::Log(message);
        return;
    }
    if (IsAlreadyTracked()) {
        WrenLogger::Log("FPS already tracked in '" + location + "'. This should never happen.");
        return;
    }
    PellixListener::TrackLocationFPS(location, average);
    SavedData::SetInt(TRACKED_KEY_PREFIX + location, 1);
    WrenLogger::Log("FPS tracked successfully for '" + location + "'");
}

void SceneFPSTracker::ShowResult(const std::string& message) {
    // The overlay is built for the first result and reused while the reference holds; later
    // results only change the text and switch the container back on.
    if (!debugText) {
        // A screen overlay above the developer console, whose being open is why it shows.
        engine::GameObject* container = engine::ui::CreateUiObject(CONTAINER_NAME);
        container->AddComponent<engine::ui::Canvas>()->SetSortingOrder(FPSMeasureText::SORTING_ORDER);
        // The text must stay a child of the container: Update and the code below reach the
        // container as the text's parent to show or hide it.
        engine::GameObject* text = engine::ui::CreateUiObject(TEXT_NAME, &container->GetTransform());
        engine::ui::RectTransform& rect = engine::ui::RectOf(*text);
        rect.SetAnchors(FPSMeasureText::ANCHOR, FPSMeasureText::ANCHOR);
        rect.SetAnchoredPosition(FPSMeasureText::OFFSET);
        rect.SetSizeDelta(FPSMeasureText::SIZE);
        auto* label = text->AddComponent<engine::ui::Text>();
        label->SetFontSize(static_cast<float>(FPSMeasureText::FONT_SIZE));
        label->SetBold(FPSMeasureText::BOLD);
        label->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
        label->SetOverflow(engine::TextOverflow::Overflow);
        label->SetWordWrap(true);
        label->SetColor(FPSMeasureText::COLOR);
        label->SetRaycastTarget(FPSMeasureText::CATCHES_TOUCHES);
        debugText = text->AddComponent<FPSMeasureText>();
    }
    debugText->text = message;
    if (auto* label = debugText->GetGameObject().GetComponent<engine::ui::Text>()) label->SetText(message);
    engine::GameObject& container = debugText->GetTransform().Parent()->GetGameObject();
    container.SetActive(true);
    // The timer holds its own reference to the container and tests it before use, so the callback
    // does not depend on the tracker's fields.
    engine::Ref<engine::GameObject> shown = &container;
    CancelInvoke(HIDE_INVOKE);  // a newer result gets its full time on screen
    Invoke(HIDE_INVOKE, DEFAULT_TEXT_SHOW_DURATION, [shown] {
        if (shown) shown->SetActive(false);
    });
}

}  // namespace Wrenfield
