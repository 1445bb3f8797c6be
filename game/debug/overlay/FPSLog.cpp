/*
 * Measures the frame rate and shows it in an overlay that outlives scene changes. AddFPSOverlay
 * builds the canvas, button, panel and text, and its FPSLog becomes the one kept instance when it
 * wakes. While the panel is shown, Update feeds each frame's rate to Measure, which keeps a
 * running sum and batches of samples for the low figure. FPSDisplay turns those figures into
 * coloured text. The button toggles the panel only once EnableConsole has been called.
 */
#include "game/debug/overlay/FPSLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int OVERLAY_SORTING_ORDER = 95;

// Returns a reference to the pointer itself, so Awake can set it and OnDestroy can clear it.
FPSLog*& Kept() {
    static FPSLog* instance = nullptr;
    return instance;
}

// Called only when the log wakes, so the screen size shown is the one at that moment.
std::string BuildDeviceInfo() {
    std::string info;
    info += "App version: " + engine::Application::Version() + "\n";
    info += "Screen: " + std::to_string(engine::Screen::Width()) + " x " + std::to_string(engine::Screen::Height()) + "\n";
    info += "GPU: software rasterizer\n";
    info += "GPU memory: 0MB\n";
    info += "Multithreaded rendering support: True\n";
    info += "Acive graphics API: Software\n";
    info += "RAM size: " + std::to_string(engine::Application::DeviceMemoryMB()) + "MB\n";
    info += "Processor: " + engine::Application::ProcessorName() + "\n";
    info += "Threads: " + std::to_string(engine::Application::ProcessorThreads()) + "\n";
    return info;
}

// "{0:f2}": two decimals; a quotient 0/0 reads NaN.
std::string F2(float value) {
    if (std::isnan(value)) return "NaN";
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string Coloured(const char* colour, const std::string& line) {
    return std::string("<color=") + colour + ">" + line + "</color>";
}

}  // namespace

FPSLog* FPSLog::Instance() { return Kept(); }

void FPSLog::Awake() {
    // A second log destroys its own object and leaves before it touches any shared state, so the
    // first one stays in charge.
    if (Kept() && Kept() != this) {
        Destroy(&GetGameObject());
        return;
    }
    if (debugOverlay) debugOverlay->SetActive(false);
    DontDestroyOnLoad(&GetGameObject());
    Kept() = this;
    activeMinFpsList_.reserve(MIN_ARRAY_SIZE);
    minFpsRecord_.reserve(MIN_RECORD_SIZE);
    if (panelButton) {
        // Old handlers go first: two toggles on one click would cancel each other out.
        panelButton->onClick.Clear();
        // The handler holds a Ref and checks it on each click, so a click after the log is gone
        // does nothing.
        engine::Ref<FPSLog> self(this);
        panelButton->onClick += [self] {
            if (FPSLog* log = self.Get()) log->CheckForPanelEnable();
        };
    }
    deviceInfo_ = BuildDeviceInfo();
    UpdateMemoryUsage();
}

void FPSLog::OnDestroy() {
    // A rejected duplicate also ends up here, and must not clear the pointer to the kept log.
    if (Kept() == this) Kept() = nullptr;
}

void FPSLog::Update() {
    // Frames with the panel hidden are not sampled, so they count in neither the average nor the
    // lows.
    if (!debugOverlay || !debugOverlay->ActiveSelf()) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    // Unscaled time keeps the rate true when the game's time is slowed or stopped. A frame of 0.02
    // s gives 50; a frame of no length counts as 0.
    Measure(dt > 0.0f ? 1.0f / dt : 0.0f);
}

// When a batch is full, its ten lowest rates are averaged into one record and the batch starts
// again with the present sample. The ten-element range means MIN_ARRAY_SIZE must be at least 10.
void FPSLog::Measure(float rate) {
    fps_ = rate;
    fpsSum_ += rate;
    ++fpsIndex_;
    if (activeMinFpsList_.size() >= MIN_ARRAY_SIZE) {
        std::sort(activeMinFpsList_.begin(), activeMinFpsList_.end());
        const float low = std::accumulate(activeMinFpsList_.begin(), activeMinFpsList_.begin() + 10, 0.0f) / 10.0f;
        // A full record is emptied before the new low goes in, so the low figure then restarts
        // from that single value.
        if (minFpsRecord_.size() >= MIN_RECORD_SIZE) minFpsRecord_.clear();
        minFpsRecord_.push_back(low);
        activeMinFpsList_.clear();
    }
    activeMinFpsList_.push_back(rate);
}

// Mean of the recorded lows. Until the first batch is complete there are none, and 0/0 gives NaN.
float FPSLog::PercentLows() const {
    return std::accumulate(minFpsRecord_.begin(), minFpsRecord_.end(), 0.0f) / static_cast<float>(minFpsRecord_.size());
}

float FPSLog::Frametime() const { return engine::Time::UnscaledDeltaTime(); }

// Arms the button for good and toggles the panel, so a second call hides a panel that is showing.
void FPSLog::EnableConsole() {
    consoleEnabled_ = true;
    if (panelButton) panelButton->GetGameObject().SetActive(true);
    ToggleOverlay();
}

void FPSLog::ToggleOverlay() {
    if (debugOverlay) debugOverlay->SetActive(!debugOverlay->ActiveSelf());
}

void FPSLog::CheckForPanelEnable() {
    if (consoleEnabled_) ToggleOverlay();
}

// An unknown memory figure is stored as 0.
void FPSLog::UpdateMemoryUsage() { lastUsedMemory_ = engine::Application::UsedMemoryKB().value_or(0); }

void FPSLog::ResetLog() {
    fpsSum_ = 0.0f;
    fpsIndex_ = 0;
    activeMinFpsList_.clear();
    minFpsRecord_.clear();
}

// Both limits are inclusive: with 50 and 30, a rate of 50 is green, 30 is yellow and 29.9 is red.
// NaN fails both comparisons and comes out red.
const char* FPSLog::SetLineColor(float value, float average, float low) {
    if (value >= average) return "green";
    if (value >= low) return "yellow";
    return "red";
}

std::string FPSDisplay::Compose(const FPSLog& log) {
    const char* current = FPSLog::SetLineColor(log.Fps(), 50.0f, 30.0f);
    const float average = log.AvgFPS();
    std::string out = log.DeviceInfo();
    out += "--------------------------------------- \n";
    out += "Used memory: " + std::to_string(log.UsedMem()) + "KB \n";
    // The frame time takes its colour from the current rate, not from its own value. It is turned
    // from seconds to milliseconds, so 0.02 reads 20.00ms.
    out += Coloured(current, "Frametime: " + F2(log.Frametime() * 1000.0f) + "ms \n");
    out += Coloured(current, "FPS Cur: " + F2(log.Fps()) + " \n");
    out += Coloured(FPSLog::SetLineColor(average, 50.0f, 30.0f), "FPS Avg: " + F2(average) + " \n");
    // The low figure has easier limits, 30 and 10, than the current and average rates.
    out += Coloured(FPSLog::SetLineColor(log.PercentLows(), 30.0f, 10.0f), "1% low:   " + F2(log.PercentLows()) + " \n");
    return out;
}

void FPSDisplay::Update() {
    FPSLog* log = FPSLog::Instance();
    if (log && text) text->SetText(Compose(*log));
}

// Returns the kept log if there is one, so repeated calls do not build a second overlay.
FPSLog* AddFPSOverlay() {
    if (FPSLog::Instance()) return FPSLog::Instance();
    namespace ui = engine::ui;
    // Awake hides the panel and hooks up the button, and would skip both if it ran before the two
    // references are assigned below.
    engine::BuildScope scope;  // the log wakes with its references set
    engine::GameObject* root = ui::CreateUiObject("FPSLog");
    root->AddComponent<ui::Canvas>()->SetSortingOrder(OVERLAY_SORTING_ORDER);
    root->AddComponent<ui::GraphicRaycaster>();

    engine::GameObject* buttonObject = ui::CreateUiObject("FPSPanelButton", &root->GetTransform());
    ui::RectTransform& buttonRect = ui::RectOf(*buttonObject);
    buttonRect.SetAnchors({0, 1}, {0, 1});
    buttonRect.SetPivot({0, 1});
    buttonRect.SetSizeDelta({72, 40});
    buttonRect.SetAnchoredPosition({6, -6});
    auto* buttonImage = buttonObject->AddComponent<ui::Image>();
    buttonImage->SetShape(engine::Shape::RoundedRectangle);
    buttonImage->SetColor(engine::Color(0, 0, 0, 0.45f));
    auto* button = buttonObject->AddComponent<ui::Button>();
    engine::GameObject* buttonLabel = ui::CreateUiObject("Label", &buttonObject->GetTransform());
    ui::RectOf(*buttonLabel).Stretch();
    auto* buttonText = buttonLabel->AddComponent<ui::Text>();
    buttonText->SetText("FPS");
    buttonText->SetFontSize(20);
    buttonText->SetColor(engine::Color::White());
    // The label takes no pointer hits, which leaves them to the button's image beneath it.
    buttonText->SetRaycastTarget(false);
    buttonObject->SetActive(false);  // armed by the console

    engine::GameObject* overlay = ui::CreateUiObject("DebugOverlay", &root->GetTransform());
    ui::RectTransform& overlayRect = ui::RectOf(*overlay);
    overlayRect.SetAnchors({0, 1}, {0, 1});
    overlayRect.SetPivot({0, 1});
    overlayRect.SetSizeDelta({420, 330});
    // The button spans 6 to 46 below the top edge, so starting at 52 leaves a gap of 6 under it.
    overlayRect.SetAnchoredPosition({6, -52});
    auto* panel = overlay->AddComponent<ui::Image>();
    panel->SetShape(engine::Shape::Rectangle);
    panel->SetColor(engine::Color(0, 0, 0, 0.7f));
    // Neither the panel nor its text takes pointer hits, so the overlay does not block what lies
    // under it.
    panel->SetRaycastTarget(false);
    engine::GameObject* textObject = ui::CreateUiObject("FPSText", &overlay->GetTransform());
    ui::RectTransform& textRect = ui::RectOf(*textObject);
    textRect.Stretch();
    auto* text = textObject->AddComponent<ui::Text>();
    text->SetFontSize(15);
    text->SetAlignment(engine::TextAlign::Left, engine::TextVerticalAlign::Top);
    text->SetColor(engine::Color::White());
    text->SetRaycastTarget(false);
    overlay->AddComponent<FPSDisplay>()->text = text;

    // The log sits on the root, not on the panel it switches off.
    auto* log = root->AddComponent<FPSLog>();
    log->panelButton = button;
    log->debugOverlay = overlay;
    return log;
}
