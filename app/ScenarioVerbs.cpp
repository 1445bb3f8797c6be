#include "app/ScenarioVerbs.h"

#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScriptPlayer.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchTarget.h"
#include "engine/io/Files.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/text/WorldText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/SavedData.h"

namespace app {
namespace {

using engine::Log;

int& FailureCount() {
    static int failures = 0;
    return failures;
}

// Every line logged from the start of the run, for expect-log.
std::unique_ptr<engine::LogCapture>& Recording() {
    static std::unique_ptr<engine::LogCapture> capture;
    return capture;
}

std::string Join(const std::vector<std::string>& args, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < args.size(); ++i) text += (text.empty() ? "" : " ") + args[i];
    return text;
}

void Check(bool ok, const std::string& what) {
    if (ok) {
        Log::Info("script check passed: " + what);
        return;
    }
    ++FailureCount();
    Log::Error("script check failed (line " + std::to_string(engine::ScriptPlayer::Instance().CurrentLine()) +
               "): " + what);
}

// Whether a text holds a word: two letters in a row outside rich-text tags.
bool HoldsWord(const std::string& text) {
    int run = 0;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (inTag) {
            if (c == '>') inTag = false;
            run = 0;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        run = std::isalpha(u) || u >= 0x80 ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// Where an object shows on screen, in pixels: the rectangle around its UI rectangle or its
// (or a child's) renderer's bounds, and the centre of those.
struct Shown {
    engine::Rect rect;
    engine::Vector2 centre;
};

std::optional<Shown> ScreenShape(engine::GameObject& go) {
    using namespace engine;
    auto around = [](const Camera* camera, const Vector3* corners, int count, const Vector3& centre) {
        auto screen = [camera](const Vector3& p) { return camera ? camera->WorldToScreenPoint(p) : p; };
        Vector3 first = screen(corners[0]);
        float xMin = first.x, xMax = first.x, yMin = first.y, yMax = first.y;
        for (int i = 1; i < count; ++i) {
            const Vector3 p = screen(corners[i]);
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
        }
        const Vector3 middle = screen(centre);
        return Shown{Rect::MinMaxRect(xMin, yMin, xMax, yMax), Vector2{middle.x, middle.y}};
    };
    if (auto* rect = go.GetComponent<ui::RectTransform>()) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        auto* canvas = go.GetComponentInParent<ui::Canvas>();
        if (canvas == nullptr || canvas->IsScreenSpace()) return around(nullptr, corners, 4, centre);
        Camera* camera = canvas->RootCanvas()->WorldCamera();
        if (camera == nullptr) camera = Camera::Main();
        if (camera == nullptr) return std::nullopt;
        return around(camera, corners, 4, centre);
    }
    // An object drawn only by its children (a gift box and its look) shows where they do.
    Renderer* renderer = go.GetComponent<Renderer>();
    if (renderer == nullptr) renderer = go.GetComponentInChildren<Renderer>();
    if (renderer != nullptr && Camera::Main() != nullptr) {
        const Bounds bounds = renderer->GetBounds();
        const Vector3 lo = bounds.Min(), hi = bounds.Max();
        const Vector3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
                                    {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}};
        return around(Camera::Main(), corners, 8, bounds.center);
    }
    return std::nullopt;
}

// Where a finger touches an object (ScenarioVerbs::TouchPoint), how much of it shows, and
// whether something in front takes a touch there.
struct Touch {
    engine::Vector2 point;
    enum Sight { OffScreen, Covered, PartShows, CentreShows } sight = OffScreen;
    std::string coveredBy;  // Covered: the object a finger reaches there
};

// One of the two holds the other (a button and its label, a creature and its body).
bool Related(const engine::GameObject& a, const engine::GameObject& b) {
    return &a == &b || a.GetTransform().IsChildOf(b.GetTransform()) || b.GetTransform().IsChildOf(a.GetTransform());
}

// `reach`: a tap meant for the object goes where a finger reaches it (see below); a drag
// presses its centre, as a finger pressing where the object is picks up whatever stands
// in front of it there.
std::optional<Touch> TouchOf(engine::GameObject& go, bool reach = false) {
    const std::optional<Shown> shown = ScreenShape(go);
    if (!shown) return std::nullopt;
    bool shows = false;
    Touch touch;
    touch.point = ScenarioVerbs::TouchPoint(shown->rect, shown->centre, engine::Screen::Width(), engine::Screen::Height(), shows);
    touch.sight = !shows ? Touch::OffScreen : touch.point == shown->centre ? Touch::CentreShows : Touch::PartShows;
    // Where the scene's router says another object takes a touch at that point, the finger
    // goes where the object itself shows; a point that nobody takes (a look without a
    // touch area, the room behind) stays as it is.
    if (!reach || touch.sight == Touch::OffScreen || !engine::TouchTarget::Available()) return touch;
    engine::GameObject* front = engine::TouchTarget::At(touch.point);
    if (front == nullptr || Related(*front, go)) return touch;
    const engine::Rect onScreen = engine::Rect::MinMaxRect(
        std::max(shown->rect.XMin(), 1.0f), std::max(shown->rect.YMin(), 1.0f),
        std::min(shown->rect.XMax(), static_cast<float>(engine::Screen::Width() - 1)),
        std::min(shown->rect.YMax(), static_cast<float>(engine::Screen::Height() - 1)));
    const auto reached = ScenarioVerbs::ReachablePoint(onScreen, touch.point, [&go](engine::Vector2 p) {
        engine::GameObject* hit = engine::TouchTarget::At(p);
        return hit != nullptr && Related(*hit, go);
    });
    if (reached) {
        touch.point = *reached;
        touch.sight = Touch::PartShows;
    } else {
        touch.sight = Touch::Covered;
        touch.coveredBy = front->Name();
    }
    return touch;
}

// An object wholly off screen is touched at its centre with a warning: a headless run
// still reaches it, a window run cannot (its pointer refuses the point). An object that
// shows only under others is touched at its centre too, and the touch reaches the one in
// front, as a finger's would.
engine::Vector2 Touched(const std::string& name, const Touch& touch) {
    const std::string line = std::to_string(engine::ScriptPlayer::Instance().CurrentLine());
    if (touch.sight == Touch::OffScreen) {
        Log::Warning("script: '" + name + "' lies off screen (line " + line + "); no finger could touch it there");
    } else if (touch.sight == Touch::Covered) {
        Log::Warning("script: '" + name + "' lies under '" + touch.coveredBy + "' (line " + line + "); a finger reaches '" +
                     touch.coveredBy + "' there");
    }
    return touch.point;
}

std::optional<int> Whole(const std::string& word) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

// On screen: active, enabled, and some of it inside the screen.
bool OnScreen(engine::GameObject& go, bool enabled) {
    if (!enabled || !go.ActiveInHierarchy()) return false;
    const std::optional<Shown> shown = ScreenShape(go);
    if (!shown) return false;
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    return shown->rect.x < screen.width && shown->rect.y < screen.height && shown->rect.x + shown->rect.width > 0 &&
           shown->rect.y + shown->rect.height > 0;
}

void ExpectWords(const std::vector<std::string>& want) {
    std::vector<std::string> seen;
    auto add = [&](engine::GameObject& go, bool enabled, const std::string& text) {
        if (HoldsWord(text) && OnScreen(go, enabled)) seen.push_back(go.Name());
    };
    for (engine::ui::Text* text : engine::FindObjectsOfType<engine::ui::Text>()) {
        add(text->GetGameObject(), text->Enabled(), text->GetText());
    }
    for (engine::WorldText* text : engine::FindObjectsOfType<engine::WorldText>()) {
        add(text->GetGameObject(), text->Enabled(), text->GetText());
    }
    for (engine::ui::Image* image : engine::FindObjectsOfType<engine::ui::Image>()) {
        add(image->GetGameObject(), image->Enabled(), image->Label().text);
    }
    for (engine::SpriteRenderer* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
        add(sprite->GetGameObject(), sprite->Enabled(), sprite->Look().label.text);
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    std::vector<std::string> expected = want;
    std::sort(expected.begin(), expected.end());
    std::string extra, missing;
    for (const std::string& name : seen) {
        if (!std::binary_search(expected.begin(), expected.end(), name)) extra += " " + name;
    }
    for (const std::string& name : expected) {
        if (!std::binary_search(seen.begin(), seen.end(), name)) missing += " " + name;
    }
    Check(extra.empty() && missing.empty(), "words on screen shown by exactly the " + std::to_string(expected.size()) +
                                                " objects named" + (extra.empty() ? "" : "; also by:" + extra) +
                                                (missing.empty() ? "" : "; not by:" + missing));
}

// Whether the object is the one a written name (ScenarioVerbs::NameParts) points at: the
// last part is its own name and the parts before it, if any, its parents' up to a root.
bool Named(engine::GameObject& go, const std::vector<std::string>& parts) {
    const engine::Transform* at = &go.GetTransform();
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (at == nullptr || at->GetGameObject().Name() != parts[i]) return false;
        at = at->Parent();
    }
    return parts.size() == 1 || at == nullptr;
}

// Calls fn for every active object the written name points at, in scene order, until fn
// answers true.
template <typename Fn>
void ForEachNamed(const std::string& written, Fn&& fn) {
    const std::vector<std::string> parts = ScenarioVerbs::NameParts(written);
    if (parts.empty()) return;
    bool done = false;
    engine::GameObject::ForEachObject(
        [&](engine::GameObject& go) {
            if (!done && go.ActiveInHierarchy() && Named(go, parts)) done = fn(go);
        },
        false);
}

engine::GameObject* FindNamed(const std::string& written) {
    engine::GameObject* found = nullptr;
    ForEachNamed(written, [&](engine::GameObject& go) {
        found = &go;
        return true;
    });
    return found;
}

void TapObject(const std::vector<std::string>& args) {
    const std::string name = Join(args);
    engine::GameObject* go = FindNamed(name);
    auto touch = go != nullptr ? TouchOf(*go, true) : std::nullopt;
    if (!touch) return Check(false, "tap-object: no active object '" + name + "' on screen");
    engine::InputScript::Tap(Touched(name, *touch));
}

std::optional<float> Number(const std::string& word) {
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The point to touch of the active object named by words [from, to), if there is one.
// Of several objects sharing the name (the grown creatures of a room) the first whose
// centre lies on screen is the one a finger picks up, else the first that shows in part;
// with none on screen, the first of them.
std::optional<engine::Vector2> ObjectPoint(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    using namespace engine;
    std::string name;
    for (std::size_t i = from; i < to; ++i) name += (name.empty() ? "" : " ") + words[i];
    if (name.empty()) return std::nullopt;
    std::optional<Touch> best;
    ForEachNamed(name, [&](GameObject& go) {
        const auto touch = TouchOf(go);
        if (touch && (!best || touch->sight > best->sight)) best = touch;
        return best && best->sight == Touch::CentreShows;
    });
    if (!best) return std::nullopt;
    return Touched(name, *best);
}

// drag-object NAME TO [over SECONDS]: TO is another object's name or screen points X Y
// (several for a path).
// Names may hold blanks, so the split between the two names is the first that finds both.
void DragObject(const std::vector<std::string>& args) {
    std::size_t end = args.size();
    float seconds = engine::InputScript::DEFAULT_DRAG_SECONDS;
    if (end >= 2 && args[end - 2] == "over") {
        auto s = Number(args[end - 1]);
        if (!s || *s < 0.0f) return Check(false, "drag-object: 'over' takes seconds, not '" + args[end - 1] + "'");
        seconds = *s;
        end -= 2;
    }
    // Trailing numbers are screen points the finger passes through, the last one where it
    // lifts; the most pairs that still leave an object's name in front are taken.
    std::size_t numbers = 0;
    while (numbers < end && Number(args[end - 1 - numbers])) ++numbers;
    for (std::size_t pairs = numbers / 2; pairs >= 1; --pairs) {
        const std::size_t nameEnd = end - 2 * pairs;
        if (nameEnd == 0) continue;
        auto from = ObjectPoint(args, 0, nameEnd);
        if (!from) {
            if (pairs > 1) continue;
            return Check(false, "drag-object: no active object '" + Join({args.begin(), args.begin() + nameEnd}) + "' on screen");
        }
        std::vector<engine::Vector2> points{*from};
        for (std::size_t i = nameEnd; i < end; i += 2) points.push_back({*Number(args[i]), *Number(args[i + 1])});
        return engine::InputScript::Drag(std::move(points), seconds);
    }
    for (std::size_t split = 1; split < end; ++split) {
        auto from = ObjectPoint(args, 0, split);
        auto to = from ? ObjectPoint(args, split, end) : std::nullopt;
        if (from && to) return engine::InputScript::Drag({*from, *to}, seconds);
    }
    Check(false, "drag-object: no two active objects on screen in '" + Join({args.begin(), args.begin() + end}) + "'");
}

void ExpectPixel(const std::vector<std::string>& args) {
    const std::string what = "pixel " + Join(args);
    auto x = args.size() >= 3 ? Whole(args[0]) : std::nullopt;
    auto y = args.size() >= 3 ? Whole(args[1]) : std::nullopt;
    auto colour = args.size() >= 3 ? engine::Color::FromHtml(args[2]) : std::nullopt;
    auto tolerance = args.size() >= 4 ? Whole(args[3]) : std::optional<int>(0);
    if (!x || !y || !colour || !tolerance || args.size() > 4) {
        return Check(false, "expect-pixel takes X Y #RRGGBB [TOLERANCE], not '" + Join(args) + "'");
    }
    const engine::Texture* frame = engine::RenderSystem::LastFrame();
    if (frame == nullptr) return Check(false, what + ": no frame was drawn (take a screenshot first)");
    if (*x < 0 || *y < 0 || *x >= frame->Width() || *y >= frame->Height()) {
        return Check(false, what + ": outside the " + std::to_string(frame->Width()) + "x" +
                                std::to_string(frame->Height()) + " frame");
    }
    const engine::Color32 want{*colour};
    const engine::Color32 got = frame->DrawnPixels()[static_cast<std::size_t>(*y) * frame->Width() + *x];
    auto near = [&](int a, int b) { return std::abs(a - b) <= *tolerance; };
    const bool ok = near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b);
    char seen[8];
    std::snprintf(seen, sizeof seen, "#%02X%02X%02X", got.r, got.g, got.b);
    Check(ok, what + " (found " + seen + ")");
}

}  // namespace

std::vector<std::string> ScenarioVerbs::NameParts(const std::string& written) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '\\' && i + 1 < written.size() && (written[i + 1] == '/' || written[i + 1] == '\\')) {
            parts.back() += written[++i];
        } else if (c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    for (const std::string& part : parts) {
        if (part.empty()) return {};  // "A//B", "/A" and "A/" name nothing
    }
    return parts;
}

engine::Vector2 ScenarioVerbs::TouchPoint(const engine::Rect& rect, engine::Vector2 centre, int screenWidth,
                                          int screenHeight, bool& shows) {
    const float xMin = std::max(rect.XMin(), 1.0f);
    const float yMin = std::max(rect.YMin(), 1.0f);
    const float xMax = std::min(rect.XMax(), static_cast<float>(screenWidth - 1));
    const float yMax = std::min(rect.YMax(), static_cast<float>(screenHeight - 1));
    shows = xMin <= xMax && yMin <= yMax;
    if (!shows) return centre;
    if (centre.x >= xMin && centre.x <= xMax && centre.y >= yMin && centre.y <= yMax) return centre;
    return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f};
}

std::optional<engine::Vector2> ScenarioVerbs::ReachablePoint(const engine::Rect& shown, engine::Vector2 first,
                                                             const std::function<bool(engine::Vector2)>& reaches) {
    if (reaches(first)) return first;
    // A 9 x 9 grid over the rectangle, each point at the middle of its cell, in whole pixels.
    constexpr int CELLS = 9;
    std::vector<engine::Vector2> points;
    points.reserve(CELLS * CELLS);
    for (int i = 0; i < CELLS; ++i) {
        for (int j = 0; j < CELLS; ++j) {
            points.push_back({std::round(shown.XMin() + shown.width * (static_cast<float>(i) + 0.5f) / CELLS),
                              std::round(shown.YMin() + shown.height * (static_cast<float>(j) + 0.5f) / CELLS)});
        }
    }
    std::stable_sort(points.begin(), points.end(), [first](engine::Vector2 a, engine::Vector2 b) {
        return (a - first).SqrMagnitude() < (b - first).SqrMagnitude();
    });
    for (const engine::Vector2& p : points) {
        if (reaches(p)) return p;
    }
    return std::nullopt;
}

void ScenarioVerbs::Register() {
    using engine::ScriptPlayer;
    Recording() = std::make_unique<engine::LogCapture>(engine::LogCapture::Echo);
    ScriptPlayer& player = ScriptPlayer::Instance();
    player.On("tap-object", TapObject);
    player.On("drag-object", DragObject);
    player.On("expect-scene", [](const std::vector<std::string>& args) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        const std::string name = Join(args);
        Check(scene != nullptr && scene->Name() == name,
              "scene '" + name + "' (active: '" + (scene ? scene->Name() : std::string("none")) + "')");
    });
    player.On("expect-object", [](const std::vector<std::string>& args) {
        const std::string name = Join(args);
        Check(FindNamed(name) != nullptr, "active object '" + name + "'");
    });
    // Some active text object of that name shows TEXT (rich-text tags included).
    player.On("expect-text", [](const std::vector<std::string>& args) {
        if (args.size() < 2) return Check(false, "expect-text takes NAME TEXT");
        const std::string want = Join(args, 1);
        std::string seen;
        bool found = false;
        const std::vector<std::string> parts = ScenarioVerbs::NameParts(args[0]);
        auto look = [&](auto* text) {
            engine::GameObject& go = text->GetGameObject();
            if (found || !go.ActiveInHierarchy() || !Named(go, parts)) return;
            found = text->GetText().find(want) != std::string::npos;
            seen += (seen.empty() ? "'" : ", '") + text->GetText() + "'";
        };
        // UI labels and texts standing in the world alike.
        for (engine::ui::Text* text : engine::FindObjectsOfType<engine::ui::Text>()) look(text);
        for (engine::WorldText* text : engine::FindObjectsOfType<engine::WorldText>()) look(text);
        if (found) return Check(true, "text '" + want + "' in " + args[0]);
        Check(false, "text '" + want + "' in " + args[0] + " (found " + (seen.empty() ? "nothing" : seen) + ")");
    });
    // The objects that show a word on screen now are exactly these (numbers and signs are
    // not words): UI and world texts, and the labels of looks on images and sprites.
    player.On("expect-words", [](const std::vector<std::string>& args) { ExpectWords(args); });
    player.On("expect-log", [](const std::vector<std::string>& args) {
        const std::string text = Join(args);
        Check(!text.empty() && Recording()->Mentions(text), "log holds '" + text + "'");
    });
    player.On("expect-no-log", [](const std::vector<std::string>& args) {
        const std::string text = Join(args);
        Check(!text.empty() && !Recording()->Mentions(text), "log lacks '" + text + "'");
    });
    // Holds the script until a line holding the text has been logged; the lines after it
    // keep their distance in time from it.
    player.OnWait("wait-log", [](const std::vector<std::string>& args) {
        const std::string text = Join(args);
        return !text.empty() && Recording()->Mentions(text);
    });
    player.On("expect-saved", [](const std::vector<std::string>& args) {
        if (args.empty()) return Check(false, "expect-saved takes KEY [VALUE]");
        auto stored = Wrenfield::SavedData::TryGetString(args[0]);
        if (args.size() == 1) return Check(stored.has_value(), "saved key '" + args[0] + "'");
        const std::string want = Join(args, 1);
        Check(stored && *stored == want, "saved '" + args[0] + "' = '" + want + "' (found " +
                                             (stored ? "'" + *stored + "'" : std::string("nothing")) + ")");
    });
    // Writes a saved key as a reviewer would edit the saved data: JSON objects and arrays as
    // JSON, anything else as text.
    player.On("set-saved", [](const std::vector<std::string>& args) {
        if (args.size() < 2) return Check(false, "set-saved takes KEY VALUE");
        const std::string value = Join(args, 1);
        const auto parsed = nlohmann::json::parse(value, nullptr, false);
        if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array())) {
            Wrenfield::SavedData::SetJSON(args[0], value);
        } else {
            Wrenfield::SavedData::SetString(args[0], value);
        }
    });
    // screenshot NAME.png: a relative name goes into the data folder, beside everything
    // else the run writes (never into whatever folder the game was started from).
    player.On("screenshot", [](const std::vector<std::string>& args) {
        const std::string name = Join(args);
        if (name.empty()) return Check(false, "screenshot takes a file name");
        const std::filesystem::path path = engine::Application::DataPath() / name;  // an absolute name stays
        if (const std::string problem = ScreenshotFolderProblem(path); !problem.empty()) {
            return Check(false, "screenshot " + problem);
        }
        engine::RenderSystem::CaptureScreenshot(path.string());
    });
    player.On("expect-pixel", ExpectPixel);
    // expect-file FILE TEXT: a file of the data folder (the log files, pictures' names)
    // holds the text.
    player.On("expect-file", [](const std::vector<std::string>& args) {
        if (args.size() < 2) return Check(false, "expect-file takes FILE TEXT");
        const std::string want = Join(args, 1);
        const auto text = engine::Files::ReadText(engine::Application::DataPath() / args[0]);
        Check(text && text->find(want) != std::string::npos,
              "data file '" + args[0] + "' holds '" + want + "'" + (text ? "" : " (cannot be read)"));
    });
    // advance-clock SECONDS: moves the wall clock on (set with --now), as hours passing
    // between two sessions would. A move past the dates a run accepts ends the run with
    // exit code 2, as such a --now does.
    player.On("advance-clock", [](const std::vector<std::string>& args) {
        auto seconds = args.size() == 1 ? Number(args[0]) : std::nullopt;
        if (!seconds || *seconds < 0.0f || !engine::Clock::IsSet()) {
            return Check(false, "advance-clock takes SECONDS (0 or more) and a clock set with --now");
        }
        const double left = static_cast<double>(LatestRunDate().Ticks() - engine::Clock::Now().Ticks()) /
                            static_cast<double>(engine::TimeSpan::TICKS_PER_SECOND);
        if (!(static_cast<double>(*seconds) <= left)) {
            Log::Error("advance-clock " + args[0] + " would move the clock outside the dates a run accepts (" +
                       RunDatesText() + ")");
            engine::Application::Quit(2);
            return;
        }
        engine::Clock::Advance(engine::TimeSpan::FromSeconds(*seconds));
        Log::Info("Wall clock moved on by " + args[0] + " s");
    });
    // expect-saved-field KEY FIELD VALUE: a member (or, for a list, the element at that
    // index) of a JSON value in the saved data, compared as JSON text (strings unquoted).
    player.On("expect-saved-field", [](const std::vector<std::string>& args) {
        if (args.size() < 3) return Check(false, "expect-saved-field takes KEY FIELD VALUE");
        const std::string want = Join(args, 2);
        const std::string what = "saved '" + args[0] + "' field '" + args[1] + "' = '" + want + "'";
        if (!Wrenfield::SavedData::HasKey(args[0])) return Check(false, what + " (no such key)");
        const auto json = nlohmann::json::parse(Wrenfield::SavedData::GetJSON(args[0]), nullptr, false);
        // A member or element of one level; a FIELD with dots that names no member goes
        // deeper one dot at a time (Seats.0.AnimalType).
        auto step = [](const nlohmann::json* at, const std::string& field) -> const nlohmann::json* {
            if (at == nullptr) return nullptr;
            if (at->is_object()) return at->contains(field) ? &(*at)[field] : nullptr;
            if (at->is_array()) {
                auto index = Whole(field);
                if (index && *index >= 0 && static_cast<std::size_t>(*index) < at->size()) {
                    return &(*at)[static_cast<std::size_t>(*index)];
                }
            }
            return nullptr;
        };
        const nlohmann::json* member = step(&json, args[1]);
        if (member == nullptr && args[1].find('.') != std::string::npos) {
            member = &json;
            std::size_t from = 0;
            while (member != nullptr) {
                const std::size_t dot = args[1].find('.', from);
                member = step(member, args[1].substr(from, dot == std::string::npos ? std::string::npos : dot - from));
                if (dot == std::string::npos) break;
                from = dot + 1;
            }
        }
        if (member == nullptr) return Check(false, what + " (no such field)");
        const std::string found = member->is_string() ? member->get<std::string>() : member->dump();
        Check(found == want, what + " (found '" + found + "')");
    });
}

int ScenarioVerbs::Failures() { return FailureCount(); }

}  // namespace app
