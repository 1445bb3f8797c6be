/*
 * Turns JSON descriptions of simple looks into PlaceholderLook values and back, and picks label
 * colours that stand out from a fill. FromJson starts from a default look and lets each key that
 * is present override one part; the small Read helpers it chains leave their target alone when a
 * key is absent and stop the parse at the first bad value. Load adds fetching by path and logging
 * on top of FromJson, and ToJson writes keys that FromJson reads. ReadableLabelColor stands apart
 * from the parsing and works on luminance alone.
 */
#include "engine/render/PlaceholderLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ReadableLabel.h"
#include "engine/render/VectorDrawing.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Undoes the sRGB curve per channel, then weights the channels, so black gives 0 and white gives
// 1. Alpha plays no part.
float RelativeLuminance(const Color& c) {
    const auto channel = [](float v) {
        // Out-of-range channels are held to 0..1, which keeps the luminance in 0..1 and the
        // divisor in ContrastRatio above zero.
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The order of the arguments does not matter: equal luminances give 1, and white on black gives
// 1.05 / 0.05 = 21.
float ContrastRatio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// Read in both directions, by ShapeName and ShapeFromName. These texts are what data files hold,
// so renaming one makes looks that use it fail to parse.
constexpr std::array<std::pair<Shape, const char*>, 8> SHAPE_NAMES{{
    {Shape::Rectangle, "Rectangle"},
    {Shape::RoundedRectangle, "RoundedRectangle"},
    {Shape::Ellipse, "Ellipse"},
    {Shape::Triangle, "Triangle"},
    {Shape::Diamond, "Diamond"},
    {Shape::Capsule, "Capsule"},
    {Shape::Star, "Star"},
    {Shape::Heart, "Heart"},
}};

// Returns false so that a reader can report and leave in one statement; a null error just drops
// the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ReadColor(const nlohmann::json& json, const char* key, Color& out, std::string* error) {
    // The lookup must come first: operator[] on a const JSON object requires the key to exist.
    if (!json.contains(key)) return true;
    const auto& v = json[key];
    if (!v.is_string()) return Fail(error, std::string("'") + key + "' must be an HTML colour text");
    const auto c = Color::FromHtml(v.get<std::string>());
    if (!c) return Fail(error, std::string("'") + key + "' is not a colour: " + v.get<std::string>());
    out = *c;
    return true;
}

bool ReadNumber(const nlohmann::json& json, const char* key, float& out, std::string* error) {
    if (!json.contains(key)) return true;
    if (!json[key].is_number()) return Fail(error, std::string("'") + key + "' must be a number");
    out = json[key].get<float>();
    return true;
}

bool ReadPair(const nlohmann::json& json, const char* key, Vector2& out, std::string* error) {
    if (!json.contains(key)) return true;
    const auto& v = json[key];
    // One number serves both axes: "size": 2 becomes {2, 2}.
    if (v.is_number()) {
        out = {v.get<float>(), v.get<float>()};
        return true;
    }
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        return Fail(error, std::string("'") + key + "' must be [x, y]");
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

}  // namespace

const char* ShapeName(Shape shape) {
    for (const auto& [value, name] : SHAPE_NAMES) {
        if (value == shape) return name;
    }
    // A value outside the table still gets a name that FromJson accepts, so callers never receive
    // null.
    return "Rectangle";
}

// The match is exact, including case: "ellipse" gives nullopt.
std::optional<Shape> ShapeFromName(std::string_view name) {
    for (const auto& [value, text] : SHAPE_NAMES) {
        if (name == text) return value;
    }
    return std::nullopt;
}

std::optional<PlaceholderLook> PlaceholderLook::FromJson(const nlohmann::json& json, std::string* error) {
    // Without this check an array or a number would pass as a look with all defaults, since
    // contains() is false on anything but an object.
    if (!json.is_object()) {
        Fail(error, "a look must be a JSON object");
        return std::nullopt;
    }
    PlaceholderLook look;
    if (json.contains("shape")) {
        const auto& v = json["shape"];
        const auto shape = v.is_string() ? ShapeFromName(v.get<std::string>()) : std::nullopt;
        if (!shape) {
            // Only a name is quoted back: any other value could be arbitrarily large or deep.
            Fail(error, v.is_string() ? "unknown shape \"" + v.get<std::string>() + "\"" : std::string("'shape' must be a name"));
            return std::nullopt;
        }
        look.shape = *shape;
    }
    // The chain stops at the first failure, so the error names the first bad key.
    if (!ReadColor(json, "color", look.color, error) || !ReadPair(json, "size", look.size, error) ||
        !ReadPair(json, "pivot", look.pivot, error) || !ReadNumber(json, "cornerRadius", look.cornerRadius, error)) {
        return std::nullopt;
    }
    if (!ReadPair(json, "tile", look.tile, error)) return std::nullopt;
    if (look.tile.x < 0.0f || look.tile.y < 0.0f) {
        Fail(error, "'tile' must not be negative");
        return std::nullopt;
    }
    if (look.size.x < 0.0f || look.size.y < 0.0f) {
        Fail(error, "'size' must not be negative");
        return std::nullopt;
    }
    if (json.contains("outline")) {
        const auto& o = json["outline"];
        if (!o.is_object()) {
            Fail(error, "'outline' must be an object");
            return std::nullopt;
        }
        look.outlineColor = Color::Black();
        look.outlineWidth = 0.05f;
        if (!ReadColor(o, "color", look.outlineColor, error) || !ReadNumber(o, "width", look.outlineWidth, error)) {
            return std::nullopt;
        }
    }
    if (json.contains("drawing")) {
        const auto& d = json["drawing"];
        if (!d.is_string() || d.get<std::string>().empty()) {
            Fail(error, "'drawing' must be a resource path");
            return std::nullopt;
        }
        look.drawing = VectorDrawing::Find(d.get<std::string>());
    }
    if (json.contains("label")) {
        const auto& l = json["label"];
        // The short form sets only the text; size, colour and weight keep the defaults of
        // PlaceholderLabel.
        if (l.is_string()) {
            look.label.text = l.get<std::string>();
        } else if (l.is_object()) {
            // The type is checked before value() is called, because value() throws when the key
            // holds another type.
            if (l.contains("text") && !l["text"].is_string()) {
                Fail(error, "'label.text' must be a text");
                return std::nullopt;
            }
            look.label.text = l.value("text", std::string());
            if (l.contains("bold") && !l["bold"].is_boolean()) {
                Fail(error, "'label.bold' must be true or false");
                return std::nullopt;
            }
            look.label.bold = l.value("bold", false);
            if (!ReadNumber(l, "size", look.label.size, error) || !ReadColor(l, "color", look.label.color, error)) {
                return std::nullopt;
            }
        } else {
            Fail(error, "'label' must be a text or an object");
            return std::nullopt;
        }
    }
    return look;
}

nlohmann::json PlaceholderLook::ToJson() const {
    nlohmann::json json{{"shape", ShapeName(shape)},
                        {"color", "#" + color.ToHtmlRGBA()},
                        {"size", {size.x, size.y}},
                        {"pivot", {pivot.x, pivot.y}}};
    if (cornerRadius != 0.0f) json["cornerRadius"] = cornerRadius;
    // An outline that would not show is left out, and reading the result back gives the default of
    // no outline.
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        json["outline"] = {{"color", "#" + outlineColor.ToHtmlRGBA()}, {"width", outlineWidth}};
    }
    if (drawing) json["drawing"] = drawing->Path();
    // Both sides must be above zero to be written: [8, 0] passes FromJson but is omitted here.
    if (tile.x > 0.0f && tile.y > 0.0f) json["tile"] = {tile.x, tile.y};
    if (!label.text.empty()) {
        json["label"] = {{"text", label.text},
                         {"size", label.size},
                         {"color", "#" + label.color.ToHtmlRGBA()},
                         {"bold", label.bold}};
    }
    return json;
}

std::optional<PlaceholderLook> PlaceholderLook::Load(std::string_view path) {
    const auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Error("Placeholder look '" + std::string(path) + "' not found");
        return std::nullopt;
    }
    std::string error;
    // FromJson does not log, so its message is collected here and logged together with the path.
    auto look = FromJson(*json, &error);
    if (!look) Log::Error("Placeholder look '" + std::string(path) + "': " + error);
    return look;
}

Color ReadableLabelColor(const Color& label, const Color& fill) {
    constexpr float MIN_CONTRAST = 2.0f;
    // Luminance ignores alpha, so a mostly transparent fill says little about what lies behind the
    // text; the label stays as asked.
    if (fill.a < 0.5f) return label;
    const float behind = RelativeLuminance(fill);
    // Black on a grey of 0.2 has a ratio of about 1.7 and is replaced; white there reaches about
    // 12.6.
    if (ContrastRatio(RelativeLuminance(label), behind) >= MIN_CONTRAST) return label;
    // The better of the two extremes is always above 4, so the result meets MIN_CONTRAST; a tie
    // goes to white.
    Color readable = ContrastRatio(1.0f, behind) >= ContrastRatio(0.0f, behind) ? Color::White() : Color::Black();
    // Only the hue and brightness are replaced, so a half-transparent label stays half
    // transparent.
    readable.a = label.a;
    return readable;
}

}  // namespace engine
