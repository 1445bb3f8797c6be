/*
 * Holds material properties as values under integer ids and turns them into the fields of a
 * DrawItem. The ids come from one table of names shared by all materials and property blocks, and
 * even a getter called by name may add to it. ApplyMaterialEffects looks in the property block
 * first and the material second, and leaves item fields alone when no property speaks for them.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// An id is the name's index in `names`, and `ids` maps back. Nothing is ever removed, so ids stay
// valid while the program runs.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// Built on first use, so static initialisers in other files can already ask for ids.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// Properties the renderer honours: HasProperty is true for them on every material.
bool IsBuiltIn(int id) {
    static const std::vector<int> builtIns = [] {
        std::vector<int> ids;
        for (const char* name : {"_Color", "_Alpha", "_MainTex", "_ReplaceTex", "_MaskTex", "_MaskInvert",
                                 "_IsFlipped", "_ColorTex", "_FillAmount", "_FillMethod", "_FillClockwise",
                                 "_Saturation", "_SaturationCompletion", "_Greyscale", "_Additive", "_TopColor",
                                 "_BottomColor", "_Middle", "_Radius", "_Offset", "_IsOutlineEnabled",
                                 "_OutlineColor", "_OutlineWidth"}) {
            ids.push_back(Material::PropertyToID(name));
        }
        return ids;
    }();
    return std::find(builtIns.begin(), builtIns.end(), id) != builtIns.end();
}

// Null when there is no value or it holds another type; nothing is converted.
template <typename T>
const T* As(const MaterialProperties::Value* value) {
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

// Never fails: an unknown name is registered and gets the next index, the first one being 0.
int Material::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    auto found = n.ids.find(std::string(name));
    if (found != n.ids.end()) return found->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

// An unknown id gives an empty string. The reference holds until a new name is registered, since
// that can move the stored strings.
const std::string& Material::IDToProperty(int id) {
    static const std::string none;
    const PropertyNames& n = Names();
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<std::size_t>(id)] : none;
}

// Keeps one entry per id; setting it again replaces the value, even with one of another type.
void MaterialProperties::Set(int id, Value value) {
    for (auto& entry : values_) {
        if (entry.first == id) {
            entry.second = std::move(value);
            return;
        }
    }
    values_.emplace_back(id, std::move(value));
}

// The pointer goes into the list itself, so it is good only until the next change to these
// properties.
const MaterialProperties::Value* MaterialProperties::Find(int id) const {
    for (const auto& entry : values_) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

void MaterialProperties::SetFloat(std::string_view name, float value) { SetFloat(Material::PropertyToID(name), value); }
void MaterialProperties::SetInt(std::string_view name, int value) { SetInt(Material::PropertyToID(name), value); }
void MaterialProperties::SetColor(std::string_view name, const Color& value) {
    SetColor(Material::PropertyToID(name), value);
}
void MaterialProperties::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Material::PropertyToID(name), value);
}
void MaterialProperties::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetTexture(Material::PropertyToID(name), std::move(value));
}

// Gives 0 both for a missing property and for one that holds another type.
float MaterialProperties::GetFloat(int id) const {
    const Value* v = Find(id);
    if (const float* f = As<float>(v)) return *f;
    return 0.0f;
}
float MaterialProperties::GetFloat(std::string_view name) const { return GetFloat(Material::PropertyToID(name)); }
int MaterialProperties::GetInt(std::string_view name) const { return GetInt(Material::PropertyToID(name)); }

// Colours and vectors are interchangeable: either getter accepts a value stored as the other.
Color MaterialProperties::GetColor(int id) const {
    const Value* v = Find(id);
    if (const Color* c = As<Color>(v)) return *c;
    if (const Vector4* c = As<Vector4>(v)) return Color(*c);
    return {};
}
Color MaterialProperties::GetColor(std::string_view name) const { return GetColor(Material::PropertyToID(name)); }

Vector4 MaterialProperties::GetVector(int id) const {
    const Value* v = Find(id);
    if (const Vector4* c = As<Vector4>(v)) return *c;
    if (const Color* c = As<Color>(v)) return static_cast<Vector4>(*c);
    return {};
}
Vector4 MaterialProperties::GetVector(std::string_view name) const { return GetVector(Material::PropertyToID(name)); }

std::shared_ptr<Texture> MaterialProperties::GetTexture(int id) const {
    if (const auto* t = As<std::shared_ptr<Texture>>(Find(id))) return *t;
    return nullptr;
}
std::shared_ptr<Texture> MaterialProperties::GetTexture(std::string_view name) const {
    return GetTexture(Material::PropertyToID(name));
}

// Members are initialised in the order the class declares them, so `name_` must be declared before
// `shaderName_`; otherwise it would copy a string already moved from.
Material::Material(std::string shaderName) : name_(shaderName), shaderName_(std::move(shaderName)) {}

// True for a built-in property even if it was never set, so it does not mean that a value is
// stored.
bool Material::HasProperty(int id) const { return IsSet(id) || IsBuiltIn(id); }

Color Material::GetMainColor() const {
    static const int COLOR = PropertyToID("_Color");
    // White leaves colours unchanged when multiplied, so an unset colour means no tint.
    return IsSet(COLOR) ? GetColor(COLOR) : Color::White();
}

void Material::SetMainColor(const Color& color) {
    static const int COLOR = PropertyToID("_Color");
    SetColor(COLOR, color);
}

std::shared_ptr<Texture> Material::MainTexture() const {
    static const int MAIN = PropertyToID("_MainTex");
    return GetTexture(MAIN);
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    static const int MAIN = PropertyToID("_MainTex");
    SetTexture(MAIN, std::move(texture));
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // The casts assign only the property values; this material keeps its own name and shader name.
    static_cast<MaterialProperties&>(*this) = static_cast<const MaterialProperties&>(other);
    placements_ = other.placements_;
}

// Adds an entry the first time an id is used, so scale and offset set for one texture share it.
// The reference is good until another entry is added.
Material::Placement& Material::PlacementOf(int id) {
    for (Placement& p : placements_) {
        if (p.id == id) return p;
    }
    return placements_.emplace_back(Placement{id});
}

// Adds nothing, unlike PlacementOf, so the getters fall back to scale 1 and offset 0 themselves.
const Material::Placement* Material::FindPlacement(int id) const {
    for (const Placement& p : placements_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { PlacementOf(PropertyToID(name)).scale = scale; }
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    PlacementOf(PropertyToID(name)).offset = offset;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    const Placement* p = FindPlacement(PropertyToID(name));
    return p ? p->scale : Vector2{1.0f, 1.0f};
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Placement* p = FindPlacement(PropertyToID(name));
    return p ? p->offset : Vector2{0.0f, 0.0f};
}

namespace {

// The names are looked up once, when ApplyMaterialEffects first gets past its early return, and
// after that only integers are compared.
struct EffectIds {
    int color = Material::PropertyToID("_Color");
    int alpha = Material::PropertyToID("_Alpha");
    int mainTex = Material::PropertyToID("_MainTex");
    int replaceTex = Material::PropertyToID("_ReplaceTex");
    int maskTex = Material::PropertyToID("_MaskTex");
    int maskInvert = Material::PropertyToID("_MaskInvert");
    int isFlipped = Material::PropertyToID("_IsFlipped");
    int colorTex = Material::PropertyToID("_ColorTex");
    int fillAmount = Material::PropertyToID("_FillAmount");
    int fillMethod = Material::PropertyToID("_FillMethod");
    int fillClockwise = Material::PropertyToID("_FillClockwise");
    int saturation = Material::PropertyToID("_Saturation");
    int saturationCompletion = Material::PropertyToID("_SaturationCompletion");
    int middle = Material::PropertyToID("_Middle");
    int radius = Material::PropertyToID("_Radius");
    int offset = Material::PropertyToID("_Offset");
    int greyscale = Material::PropertyToID("_Greyscale");
    int additive = Material::PropertyToID("_Additive");
    int topColor = Material::PropertyToID("_TopColor");
    int bottomColor = Material::PropertyToID("_BottomColor");
    int outlineEnabled = Material::PropertyToID("_IsOutlineEnabled");
    int outlineColor = Material::PropertyToID("_OutlineColor");
    int outlineWidth = Material::PropertyToID("_OutlineWidth");
};

}  // namespace

// The item must already have its own colours and uvRect, as the tint, alpha and texture scale are
// multiplied into them. Applying the same material twice would therefore tint and scale twice.
void ApplyMaterialEffects(DrawItem& item, const Material* material, const MaterialPropertyBlock* block) {
    if (!material && (!block || block->Empty())) return;
    static const EffectIds ids;
    auto find = [&](int id) -> const MaterialProperties::Value* {
        // A block's value hides the material's even when its type is wrong for the reader: a float
        // under _Color in the block gives no tint, whatever the material holds.
        if (block) {
            if (const auto* v = block->Find(id)) return v;
        }
        return material ? material->Find(id) : nullptr;
    };
    auto number = [&](int id, float fallback) {
        const auto* v = find(id);
        const float* f = v ? std::get_if<float>(v) : nullptr;
        return f ? *f : fallback;
    };
    auto colour = [&](int id) -> std::optional<Color> {
        const auto* v = find(id);
        if (!v) return std::nullopt;
        if (const Color* c = std::get_if<Color>(v)) return *c;
        if (const Vector4* c = std::get_if<Vector4>(v)) return Color(*c);
        return std::nullopt;
    };
    // A null texture counts as none. The item gets a bare pointer, so the material or block must
    // keep the texture alive until the item is drawn.
    auto texture = [&](int id) -> const Texture* {
        const auto* v = find(id);
        const auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr;
        return t ? t->get() : nullptr;
    };

    if (const auto tint = colour(ids.color)) {
        item.color = item.color * *tint;
        item.outlineColor = item.outlineColor * *tint;
    }
    // Alpha multiplies whatever the tint left: an item alpha of 0.8, a tint alpha of 0.5 and
    // _Alpha 0.5 give 0.2.
    const float alpha = number(ids.alpha, 1.0f);
    item.color.a *= alpha;
    item.outlineColor.a *= alpha;
    // The replacement wins over _MainTex and keeps the item's uvRect as it is.
    if (const Texture* t = texture(ids.replaceTex)) {
        item.texture = t;
    } else if (const Texture* m = texture(ids.mainTex)) {
        item.texture = m;
        // Only materials carry scale and offset, so a main texture from a block is placed by the
        // material's values, or not at all without one.
        if (material) {
            const Vector2 scale = material->GetTextureScale("_MainTex");
            const Vector2 offset = material->GetTextureOffset("_MainTex");
            // The offset is added after scaling: x 0.5 and width 0.5 with scale 2 and offset 0.1
            // give x 1.1 and width 1.
            item.uvRect = {item.uvRect.x * scale.x + offset.x, item.uvRect.y * scale.y + offset.y,
                           item.uvRect.width * scale.x, item.uvRect.height * scale.y};
        }
    }
    if (const Texture* mask = texture(ids.maskTex)) {
        item.mask = mask;
        // Switches are stored as floats, and 0.5 or more means on. Both are read only when there
        // is a mask.
        item.maskInvert = number(ids.maskInvert, 0.0f) >= 0.5f;
        item.maskFlipX = number(ids.isFlipped, 0.0f) >= 0.5f;
    }
    if (const Texture* paint = texture(ids.colorTex)) item.colorTexture = paint;
    // The amount turns filling on; a method or direction alone changes nothing. The method is cut
    // to a whole number, and anything but 1 or 2 means horizontal.
    if (find(ids.fillAmount)) {
        const int method = static_cast<int>(number(ids.fillMethod, 0.0f));
        item.fillMethod = method == 1 ? FillMethod::Vertical : method == 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
        item.fillAmount = std::clamp(number(ids.fillAmount, 1.0f), 0.0f, 1.0f);
        item.fillClockwise = number(ids.fillClockwise, 1.0f) >= 0.5f;
    }
    if (find(ids.saturation)) item.saturation = std::clamp(number(ids.saturation, 1.0f), 0.0f, 1.0f);
    // Comes second so that it wins when both saturation properties are set.
    if (find(ids.saturationCompletion)) {
        item.saturation = std::clamp(number(ids.saturationCompletion, 1.0f), 0.0f, 1.0f);
    }
    if (number(ids.greyscale, 0.0f) >= 0.5f) item.effects |= EFFECT_GREYSCALE;
    // The search is case-sensitive and matches anywhere in the shader's name; a property of 0
    // cannot switch it off again.
    const bool additiveShader = material && material->ShaderName().find("Additive") != std::string::npos;
    if (additiveShader || number(ids.additive, 0.0f) >= 0.5f) item.effects |= EFFECT_ADDITIVE;
    const auto top = colour(ids.topColor);
    const auto bottom = colour(ids.bottomColor);
    // One colour is enough for a gradient, and the missing end becomes white.
    if (top || bottom) {
        item.gradient = true;
        item.gradientTop = top.value_or(Color::White());
        item.gradientBottom = bottom.value_or(Color::White());
        item.gradientMiddle = number(ids.middle, 0.5f);
    }
    if (find(ids.radius)) {
        item.reveal = true;
        item.revealRadius = number(ids.radius, 0.0f);
        const auto* v = find(ids.offset);
        // Only a vector moves the centre; without one the item keeps the centre it had.
        if (const Vector4* o = v ? std::get_if<Vector4>(v) : nullptr) item.revealCenter = {o->x, o->y};
    }
    if (number(ids.outlineEnabled, 0.0f) >= 0.5f) {
        // Replaces the outline colour, so the tint and alpha applied above do not carry over to
        // it.
        item.outlineColor = colour(ids.outlineColor).value_or(Color::White());
        item.outlineWidth = number(ids.outlineWidth, 0.06f);
    }
}

}  // namespace engine
