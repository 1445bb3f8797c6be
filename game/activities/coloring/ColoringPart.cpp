/*
 * Builds a picture from its JSON template as a root with three children, in the order frame, hint,
 * regions, and runs those pieces while the picture is open. Build creates the objects and fills in
 * their fields; a region's Start then sets its depth and makes its paint texture, so the texture
 * is null before that. Parts finds the regions by child position, which ties it to the order used
 * in Build. The hint follows marker objects inside the same tree and has to be stopped before they
 * go.
 */
#include "game/activities/coloring/ColoringPart.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/framework/hints/DragHints.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace {

using json = nlohmann::json;
using engine::GameObject;
using engine::Vector2;

// Build and ColoringPart::Update both turn pixels into scale with this number; if they differed, a
// region would change size on its first update.
constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr engine::Vector3 HINT_OFFSET{0.0f, 0.0f, -7.0f};

// The outline of a 1 x 1 look of this shape, for its collider.
std::vector<Vector2> OutlineOf(const engine::PlaceholderLook& look) {
    // The box is centred on the origin with sides of 1, so the points are in the region's local
    // units and take on its size through the transform's scale.
    engine::ShapeGeometry geometry;
    geometry.Build(look.shape, {-0.5f, -0.5f, 1.0f, 1.0f}, look.cornerRadius, engine::Affine2{});
    return geometry.OutlinePoints();
}

// Text that cannot be read as a colour gives the fallback without a log entry.
engine::Color ColourOf(const json& part, const char* key, engine::Color fallback) {
    return engine::Color::FromHtml(part.value(key, "")).value_or(fallback);
}

}  // namespace

// --- regions ---------------------------------------------------------------------------

void ColoringPart::Start() {
    engine::Transform& transform = GetTransform();
    engine::Vector3 at = transform.LocalPosition();
    // Replaces the z from the template: sibling 0 lies at 0, sibling 3 at -0.3. The order of the
    // regions in the template therefore decides which covers which.
    at.z = static_cast<float>(transform.GetSiblingIndex()) * -0.1f;  // later regions lie nearer
    transform.SetLocalPosition(at);
    if (!HasSprite()) return;
    rt = std::make_shared<engine::RenderTexture>(textureWidth, textureHeight, 0);
    rend->GetMaterial()->SetTexture("_ColorTex", rt);
    // The line art is multiplied by this texture, so it must be white before the first draw for an
    // unpainted region to show its own colours.
    Clear();
}

// Sets the scale again on each update, 256 x 128 pixels giving 2.56 x 1.28, so a scale set from
// elsewhere lasts only if IsCustomScale is true.
void ColoringPart::Update() {
    if (IsCustomScale || !HasSprite()) return;
    GetTransform().SetLocalScale({static_cast<float>(textureWidth) / PIXELS_PER_UNIT,
                                  static_cast<float>(textureHeight) / PIXELS_PER_UNIT, 1.0f});
}

void ColoringPart::Clear() {
    // Does nothing before Start has made the texture, or for a region without line art.
    if (rt) rt->Clear(engine::Color::White());
}

// Undoes the stretch of the last stamp and moves the shape away in world space. The draw camera
// does not clear its target, so a shape left in its view would go on being painted.
void ColoringShape::Park() {
    engine::Transform& transform = objTransform ? *objTransform : GetTransform();
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    transform.SetPosition(PARK_POSITION);
}

// --- the hint --------------------------------------------------------------------------

void PictureHints::Start() {
    HintManager* hints = HintManager::Instance();
    if (hints == nullptr) return;
    std::vector<std::vector<engine::Transform*>> paths;
    for (const TransformPath& group : pathGroups) paths.push_back(group.points);
    // With no paths or no manager, hintIndex stays -1 and the stop below has no hint to end.
    if (paths.empty()) return;
    hintIndex = hints->StartHint(
        std::make_shared<Hint::DragWorldToWorldListHint>(paths, HINT_OFFSET, pointMoveTime, trailAnimation));
}

// May be called repeatedly, as happens when a press ends the hint and OnDestroy comes later: the
// index goes back to -1 and the trail pointer to null, so neither is released twice.
void PictureHints::StopPictureHint() {
    if (HintManager* hints = HintManager::Instance(); hints != nullptr && hintIndex != -1) hints->StopHint(hintIndex, true);
    hintIndex = -1;
    if (trailAnimation != nullptr) {
        engine::Object::Destroy(&trailAnimation->GetGameObject());
        trailAnimation = nullptr;
    }
}

// --- the picture -----------------------------------------------------------------------

void PictureDrawArea::StopPictureHint() {
    if (pictureHints != nullptr) pictureHints->StopPictureHint();
}

std::vector<ColoringPart*> PictureDrawArea::Parts() const {
    std::vector<ColoringPart*> parts;
    const engine::Transform& root = GetTransform();
    // Index 2 is the parts holder made third in Build; a child inserted before it would make this
    // read the wrong object. An incomplete tree gives an empty list.
    if (root.ChildCount() < 3) return parts;
    for (engine::Transform* child : root.GetChild(2)->Children()) {
        if (auto* part = child->GetGameObject().GetComponent<ColoringPart>()) parts.push_back(part);
    }
    return parts;
}

Vector2 PictureDrawArea::FrameSize() const {
    if (framePicture == nullptr) return {};
    const engine::Bounds bounds = framePicture->GetBounds();
    const engine::Vector3 size = bounds.Size();
    return {size.x, size.y};
}

// A missing template returns before anything is created, but a missing main region is known only
// after the loop, so that path destroys the tree already built.
PictureDrawArea* PictureDrawArea::Build(const std::string& resourcePath, engine::Transform* parent) {
    const auto loaded = engine::Resources::LoadJson(resourcePath);
    if (!loaded || !loaded->is_object()) {
        engine::Log::Error("Coloring: no picture template at '" + resourcePath + "'");
        return nullptr;
    }
    const json& data = *loaded;
    // "Drawing/Flower" gives "Flower". Without a slash, npos + 1 wraps to 0 and the whole path is
    // the name.
    const std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    GameObject* root = GameObject::Create("Picture_" + name, parent);
    auto* picture = root->AddComponent<PictureDrawArea>();

    // First child: the frame around the drawable area.
    GameObject* frame = GameObject::Create("Frame", &root->GetTransform());
    const json& framePart = PrefabLayout::Part(data, "frame");
    // The default z of 0.5 puts the frame behind the regions, whose z is 0 or below.
    frame->GetTransform().SetLocalPosition(PrefabLayout::Vec3(framePart, "position", {0.0f, 0.0f, 0.5f}));
    picture->framePicture = frame->AddComponent<engine::SpriteRenderer>();
    picture->framePicture->SetLook(PrefabLayout::Look(framePart, "look"));
    picture->framePicture->SetSortingOrder(-1);
    picture->drawAreaCollider = frame->AddComponent<engine::PolygonCollider2D>();
    // Takes the size from the renderer, so the look has to be set first.
    picture->drawAreaCollider->FitToSize(picture->framePicture->Size());
    picture->drawAreaCollider->SetIsTrigger(true);

    // Second: the hint's paths.
    GameObject* hintObject = GameObject::Create("Hint", &root->GetTransform());
    const json& hintPart = PrefabLayout::Part(data, "hint");
    auto* hints = hintObject->AddComponent<PictureHints>();
    hints->pointMoveTime = PrefabLayout::Number(hintPart, "pointMoveTime", 2.0f);
    int pathIndex = 0;
    for (const json& path : hintPart.value("paths", json::array())) {
        PictureHints::TransformPath group;
        int pointIndex = 0;
        for (const json& point : path) {
            GameObject* marker = GameObject::Create("Point" + std::to_string(pathIndex) + "_" + std::to_string(pointIndex++),
                                                    &hintObject->GetTransform());
            // Vec3 reads a named field of an object, so the bare point is wrapped in one.
            const json wrapped = {{"at", point}};
            marker->GetTransform().SetLocalPosition(PrefabLayout::Vec3(wrapped, "at"));
            group.points.push_back(&marker->GetTransform());
        }
        // Counts empty paths too, so marker names keep the template's numbering: if path 0 is
        // empty, the first group holds Point1_0, Point1_1 and so on.
        ++pathIndex;
        if (!group.points.empty()) hints->pathGroups.push_back(std::move(group));
    }
    picture->pictureHints = hints;

    // Third: the regions, in drawing order (the main one first, behind the others).
    GameObject* partsObject = GameObject::Create("Parts", &root->GetTransform());
    const engine::Color line = ColourOf(data, "lineColor", engine::Color::FromHtml("#37474F").value());
    const float lineWidth = PrefabLayout::Number(data, "lineWidth", 0.06f);
    for (const json& region : data.value("regions", json::array())) {
        if (!region.is_object()) continue;
        const Vector2 pixels = PrefabLayout::Vec(region, "pixels", {});
        // Sizes below one pixel would be cut to 0 by the casts below, and HasSprite would then
        // refuse the region a texture.
        if (pixels.x < 1.0f || pixels.y < 1.0f) {
            engine::Log::Error("Coloring: a region of '" + resourcePath + "' has no size in pixels; it is left out");
            continue;
        }
        GameObject* object = GameObject::Create(region.value("name", "Region"), &partsObject->GetTransform());
        object->GetTransform().SetLocalPosition(PrefabLayout::Vec3(region, "position"));
        const Vector2 size{pixels.x / PIXELS_PER_UNIT, pixels.y / PIXELS_PER_UNIT};
        object->GetTransform().SetLocalScale({size.x, size.y, 1.0f});
        engine::PlaceholderLook look;
        look.shape = engine::ShapeFromName(region.value("shape", "Rectangle")).value_or(engine::Shape::Rectangle);
        look.cornerRadius = PrefabLayout::Number(region, "cornerRadius", 0.0f);
        look.color = engine::Color::White();
        look.outlineColor = line;
        // The look is scaled to the region: an even line asks for a width in those units.
        look.outlineWidth = lineWidth * 2.0f / (size.x + size.y);
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(look);
        auto* collider = object->AddComponent<engine::PolygonCollider2D>();
        collider->SetPoints(OutlineOf(look));
        collider->SetIsTrigger(true);
        auto* part = object->AddComponent<ColoringPart>();
        // These fields must be in place before the region's Start, which makes no texture without
        // them.
        part->rend = sprite;
        // Drops fractions, and Update scales from the result: 128.5 pixels start at 1.285 units
        // and settle at 1.28.
        part->textureWidth = static_cast<int>(pixels.x);
        part->textureHeight = static_cast<int>(pixels.y);
        part->isMainPicturePart = region.value("main", false);
        // The first main region becomes the canvas; a later one keeps its flag but does not
        // replace it.
        if (part->isMainPicturePart && !picture->canvas) picture->canvas = object;
    }
    // Also reached when the main region was left out above for its size.
    if (!picture->canvas) {
        engine::Log::Error("Coloring: the picture template '" + resourcePath + "' has no main region");
        engine::Object::Destroy(root);
        return nullptr;
    }
    return picture;
}
