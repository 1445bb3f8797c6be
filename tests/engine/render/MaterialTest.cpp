/*
 * Checks a material first as a plain store of named values, then through the pixels a sprite shows
 * when it is drawn with one. The drawing tests share one pattern: make the camera and a sprite,
 * change the material its renderer hands out, run a frame, then read the pixel under a world
 * point. The fixture's 64 by 64 screen spans 10 world units, 6.4 pixels each, over a black
 * background, so hidden parts of a sprite read as black.
 */
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

TEST(MaterialTest, NamedPropertiesStoreAndConvert) {
    Material m;
    m.SetFloat("_FillAmount", 0.25f);
    m.SetColor("_Color", Color::Red());
    m.SetVector("_Offset", {1, 2, 3, 4});
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MaskTex", tex);
    EXPECT_FLOAT_EQ(m.GetFloat("_FillAmount"), 0.25f);
    EXPECT_EQ(m.GetColor(Material::PropertyToID("_Color")), Color::Red());
    EXPECT_EQ(m.GetVector("_Color"), Vector4(1, 0, 0, 1));  // colours read as vectors and back
    EXPECT_EQ(m.GetColor("_Offset"), Color(1, 2, 3, 4));
    EXPECT_EQ(m.GetTexture("_MaskTex"), tex);
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    EXPECT_EQ(Material::PropertyToID("_FillAmount"), Material::PropertyToID("_FillAmount"));
    EXPECT_EQ(Material::IDToProperty(Material::PropertyToID("_Offset")), "_Offset");
    EXPECT_TRUE(m.HasProperty("_Saturation"));  // honoured by the renderer, though unset
    EXPECT_FALSE(m.HasProperty("_Unknown"));
    EXPECT_EQ(m.GetMainColor(), Color::Red());
}

using MaterialRenderTest = RenderTest;

// The first GetMaterial call on a renderer swaps its shared material for a private copy, and the
// next call returns that same copy. A colour set through it must reach neither the shared material
// nor the other renderer still using it.
TEST_F(MaterialRenderTest, GetMaterialGivesARendererItsOwnCopy) {
    auto shared = std::make_shared<Material>();
    shared->SetName("Glow");
    SpriteRenderer* a = MakeSprite("a", {}, Color::White());
    SpriteRenderer* b = MakeSprite("b", {}, Color::White());
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    auto own = a->GetMaterial();
    own->SetColor("_Color", Color::Red());
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Glow (Instance)");
    EXPECT_EQ(a->GetMaterial(), own);  // made once
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_FALSE(shared->IsSet(Material::PropertyToID("_Color")));
}

TEST_F(MaterialRenderTest, EffectsChangeThePixels) {
    MakeCamera();
    struct Case {
        const char* name;
        void (*set)(Material&);
        Vector3 probe;
        Color32 expected;
        // Levels out of 255 that each channel may be off, to absorb rounding such as 127.5 for
        // half alpha; the gradient case sets a wider value.
        int tolerance = 2;
    };
    const Case cases[] = {
        {"tint", [](Material& m) { m.SetColor("_Color", Color(1, 0, 0, 1)); }, {0, 0, 0}, Color32(255, 0, 0, 255)},
        {"half alpha over black", [](Material& m) { m.SetFloat("_Alpha", 0.5f); }, {0, 0, 0}, Color32(128, 128, 128, 255)},
        {"fill keeps the left half", [](Material& m) { m.SetFloat("_FillAmount", 0.5f); }, {-2, 0, 0},
         Color32(255, 255, 255, 255)},
        {"fill drops the right half", [](Material& m) { m.SetFloat("_FillAmount", 0.5f); }, {2, 0, 0},
         Color32(0, 0, 0, 255)},
        {"vertical fill", [](Material& m) { m.SetFloat("_FillAmount", 0.5f); m.SetFloat("_FillMethod", 1); },
         {0, 2, 0}, Color32(0, 0, 0, 255)},
        {"greyscale", [](Material& m) { m.SetFloat("_Greyscale", 1); m.SetColor("_Color", Color::Red()); },
         {0, 0, 0}, Color32(76, 76, 76, 255)},
        {"highlight outline", [](Material& m) {
             m.SetFloat("_IsOutlineEnabled", 1);
             m.SetColor("_OutlineColor", Color::Green());
             // The sprite's left edge is at x = -3, so the probe at -2.8 lies 0.2 inside it: the
             // outline has to cover the sprite's own rim.
             m.SetFloat("_OutlineWidth", 0.5f);
         }, {-2.8f, 0, 0}, Color32(0, 255, 0, 255)},
        {"saturation completion", [](Material& m) {
             // Zero takes out all colour, giving the same grey as the greyscale case: red weighs
             // 0.299, and 0.299 * 255 is about 76.
             m.SetFloat("_SaturationCompletion", 0);
             m.SetColor("_Color", Color::Red());
         }, {0, 0, 0}, Color32(76, 76, 76, 255)},
        {"gradient half-way at a quarter of the height", [](Material& m) {
             m.SetColor("_BottomColor", Color::Black());
             m.SetColor("_TopColor", Color::White());
             // The probe at y = -1.5 is (-1.5 + 3) / 6 = 0.25 of the way up, where the blend is
             // half black, half white. The shade moves several levels from one pixel row to the
             // next, hence the tolerance of 8.
             m.SetFloat("_Middle", 0.25f);
         }, {0, -1.5f, 0}, Color32(128, 128, 128, 255), 8},
        {"circle around a screen point shows its inside", [](Material& m) {
             m.SetFloat("_Radius", 0.1f);
             m.SetVector("_Offset", {0.5f, 0.5f, 0, 0});
         }, {0, 0, 0}, Color32(255, 255, 255, 255)},
        {"and hides what lies outside", [](Material& m) {
             m.SetFloat("_Radius", 0.1f);
             // The offset is the screen's centre as a fraction. The probe at x = 2.5 lands 16
             // pixels from it, a quarter of the screen's width and so beyond the radius of 0.1.
             m.SetVector("_Offset", {0.5f, 0.5f, 0, 0});
         }, {2.5f, 0, 0}, Color32(0, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* s = MakeSprite("s", {}, Color::White(), {6, 6});
        c.set(*s->GetMaterial());
        Frame();
        const Color32 got = PixelAt(c.probe);
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance);
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance);
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance);
        Object::Destroy(&s->GetGameObject());
        // Lets the destroyed sprite go before the next case puts one in the same place; a leftover
        // would spoil the cases that expect black.
        Frame();
    }
}

TEST_F(MaterialRenderTest, MainTextureScaleTilesIt) {
    MakeCamera();
    auto stripes = std::make_shared<Texture2D>(2, 1);
    stripes->SetFilterMode(FilterMode::Point);
    // A scale of 2 takes the coordinates past 1, where Repeat starts the picture again.
    stripes->SetWrapMode(TextureWrapMode::Repeat);
    stripes->SetPixel(0, 0, Color::Red());
    stripes->SetPixel(1, 0, Color::Blue());
    stripes->Apply();
    SpriteRenderer* s = MakeSprite("s", {}, Color::White(), {6, 6});
    auto material = s->GetMaterial();
    material->SetMainTexture(stripes);
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(1, 1));
    material->SetTextureScale("_MainTex", {2, 1});  // the picture twice across
    Frame();
    // Four stripes of 1.5 units now cover x from -3 to 3, red first, and the probes sit at stripe
    // centres.
    EXPECT_EQ(PixelAt({-2.25f, 0, 0}), Color32(Color::Red()));
    EXPECT_EQ(PixelAt({-0.75f, 0, 0}), Color32(Color::Blue()));
    EXPECT_EQ(PixelAt({0.75f, 0, 0}), Color32(Color::Red()));
    material->SetTextureOffset("_MainTex", {0.5f, 0});  // half a picture along
    Frame();
    // Here the coordinate is 0.125 * 2 + 0.5 = 0.75, inside the blue texel.
    EXPECT_EQ(PixelAt({-2.25f, 0, 0}), Color32(Color::Blue()));
    // A copy of the material keeps the placement.
    Material copy(*material);
    EXPECT_EQ(copy.GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
}

TEST_F(MaterialRenderTest, MaskTextureHidesWhatItWipes) {
    MakeCamera();
    auto mask = std::make_shared<Texture2D>(2, 1);
    mask->SetFilterMode(FilterMode::Point);
    mask->SetPixel(0, 0, Color(1, 1, 1, 1));  // left half kept
    mask->SetPixel(1, 0, Color(1, 1, 1, 0));  // right half wiped
    mask->Apply();
    SpriteRenderer* s = MakeSprite("s", {}, Color::Red(), {8, 8});
    s->GetMaterial()->SetTexture("_MaskTex", mask);
    Frame();
    EXPECT_EQ(PixelAt({-2, 0, 0}), Color32(Color::Red()));
    EXPECT_EQ(PixelAt({2, 0, 0}), Color32(Color::Black()));
    // Inverted, and through a property block that wins over the material.
    MaterialPropertyBlock block;
    // The material itself never sets _MaskInvert, so the two sides can only change places because
    // of the block.
    block.SetFloat("_MaskInvert", 1);
    block.SetTexture("_MaskTex", mask);
    s->SetPropertyBlock(block);
    Frame();
    EXPECT_EQ(PixelAt({-2, 0, 0}), Color32(Color::Black()));
    EXPECT_EQ(PixelAt({2, 0, 0}), Color32(Color::Red()));
}

}  // namespace
}  // namespace render_test
