// Material: named properties (floats, colours, vectors, textures) that tell the renderer
// how to draw a renderer's items, and MaterialPropertyBlock, per-renderer overrides.
//
//   auto wipe = std::make_shared<Material>("Sprites/Default");
//   wipe->SetTexture("_MaskTex", maskRenderTexture);
//   wipe->SetFloat("_MaskInvert", 1);                 // wiped texels hide the sprite
//   static const int FILL = Material::PropertyToID("_FillAmount");
//   renderer->GetMaterial()->SetFloat(FILL, 0.5f);    // this renderer's own copy
//
// There are no shader programs: the renderer honours these properties (all optional):
//   _Color        colour   tint of the fill and outline
//   _Alpha        float    multiplies the alpha
//   _MainTex      texture  replaces the renderer's own texture
//   _ReplaceTex   texture  the same, taking precedence over _MainTex
//   _MaskTex      texture  alpha times the mask's alpha over the item's rectangle
//   _MaskInvert   float    1: alpha times 1 - mask alpha (wiping away)
//   _IsFlipped    float    1: the mask is mirrored left to right
//   _ColorTex     texture  colour times this texture (paint layers)
//   _FillAmount   float    0..1 share drawn; _FillMethod 0 horizontal (default),
//                          1 vertical, 2 radial from the top; _FillClockwise 0 / 1
//   _Saturation   float    1 full colour, 0 grey; _Greyscale 1 is the same as 0;
//                          _SaturationCompletion is another name for it
//   _Additive     float    1: additive blending (also any shader named "...Additive")
//   _TopColor, _BottomColor  colours: a vertical gradient multiplied into the fill;
//                          _Middle float: the height (0..1) where it is half-way (0.5)
//   _Radius       float    only what lies within this many screen diagonals of the
//                          screen point _Offset (vector, x and y 0..1) is drawn
//   _IsOutlineEnabled float 1: a highlight outline of _OutlineColor (default white),
//                          _OutlineWidth local units (default 0.06), instead of the look's own
// HasProperty is true for a property set on the material and for the ones above.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// Property storage shared by Material and MaterialPropertyBlock.
class MaterialProperties {
public:
    using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture>>;

    void SetFloat(int id, float value) { Set(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetInt(int id, int value) { Set(id, static_cast<float>(value)); }
    void SetInt(std::string_view name, int value);
    void SetColor(int id, const Color& value) { Set(id, value); }
    void SetColor(std::string_view name, const Color& value);
    void SetVector(int id, const Vector4& value) { Set(id, value); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetTexture(int id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);

    // The stored value, or the built-in default (0, clear, zero, null) when unset.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(std::string_view name) const;
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    const Value* Find(int id) const;
    bool IsSet(int id) const { return Find(id) != nullptr; }
    bool Empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    void Set(int id, Value value);
    std::vector<std::pair<int, Value>> values_;  // few properties: a flat list beats a map
};

class Material : public MaterialProperties {
public:
    explicit Material(std::string shaderName = "Sprites/Default");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // Stable small integers for property names, shared by all materials.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& ShaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

    // "_Color", white unless set.
    Color GetMainColor() const;
    void SetMainColor(const Color& color);
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    // Replaces this material's properties with a copy of another's.
    void CopyPropertiesFromMaterial(const Material& other);

    // How a texture property is laid over the item: uv * scale + offset. (1, 1) and
    // (0, 0) unless set; the renderer applies those of "_MainTex".
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;

private:
    struct Placement {
        int id = 0;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{0.0f, 0.0f};
    };
    Placement& PlacementOf(int id);
    const Placement* FindPlacement(int id) const;

    std::vector<Placement> placements_;
    std::string name_;
    std::string shaderName_;
};

class MaterialPropertyBlock : public MaterialProperties {
public:
    bool IsEmpty() const { return Empty(); }
};

struct DrawItem;

// Applies the properties listed at the top of this file to a draw item (the block's
// values win over the material's). Renderers do this for their items; UI code can do
// the same for items it submits itself.
void ApplyMaterialEffects(DrawItem& item, const Material* material, const MaterialPropertyBlock* block = nullptr);

}  // namespace engine
