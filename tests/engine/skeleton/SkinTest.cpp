/*
 * Checks how skins are copied, merged, worn by a skeleton and tied to texture pages, all against
 * one small JSON skeleton. The fixture reads that JSON and looks up two skins and three slot
 * indices. Each test then edits skins of its own or compares attachments by pointer, which tells a
 * shared attachment from a cloned one. The texture test parses the JSON again through an asset,
 * because load and unload counts are kept there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace engine;

namespace {

// Two skins over three slots on two pages: "base" (body, eyes on page "shared") and
// "hat" (hat on page "items", eyes on "shared").
const char* const DRESSABLE = R"({
  "pages": ["shared", "items"],
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "eyes", "bone": "root", "attachment": "eyes"},
            {"name": "hat", "bone": "root", "attachment": "hat"}],
  "skins": {
    "base": {"body": {"body": {"color": "#FF0000"}}, "eyes": {"eyes": {"color": "#000000"}}},
    "hat": {"hat": {"hat": {"type": "mesh", "page": "items"}}, "eyes": {"eyes": {"color": "#0000FF"}}},
    "bare": {"body": {"body": {"page": null}}}
  }
})";

class SkinTest : public ::testing::Test {
protected:
    // Must stay the first member: the skins and slot indices below are initialised from it, in
    // declaration order. GoogleTest builds a fresh fixture for each test, so an edited skin does
    // not leak into the next one.
    std::shared_ptr<SkeletonData> data = skeleton_test::Read(DRESSABLE);
    std::shared_ptr<Skin> base = data->FindSkin("base");
    std::shared_ptr<Skin> hat = data->FindSkin("hat");
    const int body = data->FindSlotIndex("body");
    const int eyes = data->FindSlotIndex("eyes");
    const int hatSlot = data->FindSlotIndex("hat");
};

TEST_F(SkinTest, CopyIsIndependentOfItsOriginal) {
    auto copy = Skin::Create("copy");
    copy->CopySkin(*base);
    ASSERT_EQ(copy->Count(), base->Count());
    // Different attachment pointers but the same region: the copy clones the attachment and still
    // refers to the original's picture.
    EXPECT_NE(copy->GetAttachment(body, "body"), base->GetAttachment(body, "body"));  // cloned
    EXPECT_EQ(copy->GetAttachment(body, "body")->Region(), base->GetAttachment(body, "body")->Region());

    // This is a local copy of the look, so changing its colour has no effect on the attachment
    // until SetLook writes it back.
    AttachmentLook pink = copy->GetAttachment(eyes, "eyes")->Look();
    pink.color = Color::Magenta();
    copy->GetAttachment(eyes, "eyes")->SetLook(pink);
    // Replacing and removing entries in the copy covers the container, where the colour change
    // above covers the attachment itself. The base skin must still hold both entries, with black
    // eyes.
    copy->SetAttachment(eyes, "eyes", hat->GetAttachment(eyes, "eyes"));
    copy->RemoveAttachment(body, "body");
    EXPECT_EQ(base->Count(), 2u);
    EXPECT_EQ(base->GetAttachment(eyes, "eyes")->Look().color, Color::Black());
    EXPECT_NE(base->GetAttachment(body, "body"), nullptr);
}

TEST_F(SkinTest, AddSharesAndReplacesEqualKeys) {
    auto look = Skin::Create("look");
    look->CopySkin(*base);
    look->AddSkin(*hat);
    // Two entries from each skin, but both have "eyes" in the same slot under the same name: 2 + 2
    // - 1 = 3.
    EXPECT_EQ(look->Count(), 3u);
    EXPECT_EQ(look->GetAttachment(eyes, "eyes"), hat->GetAttachment(eyes, "eyes"));  // shared, replaced
    EXPECT_EQ(look->GetAttachment(hatSlot, "hat"), hat->GetAttachment(hatSlot, "hat"));

    // Entries come ordered by slot, then name.
    std::vector<int> slots;
    for (const SkinEntry& e : look->Entries()) slots.push_back(e.slotIndex);
    EXPECT_EQ(slots, (std::vector<int>{body, eyes, hatSlot}));
    EXPECT_FALSE(look->RemoveAttachment(body, "nothing"));
}

TEST_F(SkinTest, SkeletonWearsSkinsAndSeesEdits) {
    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.Slots()[body].GetAttachment(), nullptr);  // no skin yet, no default skin
    auto look = Skin::Create("look");
    look->CopySkin(*base);
    skeleton.SetSkin(look);  // without an old skin: every setup attachment the skin has
    EXPECT_EQ(skeleton.Slots()[body].GetAttachment(), look->GetAttachment(body, "body"));
    // The slot's setup attachment is "hat", which the look does not contain yet, so the slot stays
    // empty.
    EXPECT_EQ(skeleton.Slots()[hatSlot].GetAttachment(), nullptr);

    look->AddSkin(*hat);  // the worn skin changes; slots follow at the setup pose
    EXPECT_EQ(skeleton.Slots()[hatSlot].GetAttachment(), nullptr);
    // The skeleton holds the skin itself and not a snapshot, so the merged hat can be found now.
    // Adding it did not touch the slot; this call looks the setup attachments up again.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.Slots()[hatSlot].GetAttachment(), hat->GetAttachment(hatSlot, "hat"));

    ASSERT_TRUE(skeleton.SetSkin("hat"));  // with an old skin: only shown attachments carry over
    EXPECT_EQ(skeleton.Slots()[eyes].GetAttachment(), hat->GetAttachment(eyes, "eyes"));
    // A shown attachment with no counterpart in the new skin is left in its slot, so the body
    // still comes from the previous look.
    EXPECT_EQ(skeleton.Slots()[body].GetAttachment(), look->GetAttachment(body, "body"));  // hat has none

    // Each of the three failing calls must log exactly one error, and the failed skin change must
    // leave the worn skin in place.
    LogCapture capture(LogCapture::Quiet);
    EXPECT_FALSE(skeleton.SetSkin("missing"));
    EXPECT_FALSE(skeleton.SetAttachment("body", "missing"));
    EXPECT_FALSE(skeleton.SetAttachment("nowhere", "body"));
    EXPECT_EQ(capture.Count(LogType::Error), 3u);
    EXPECT_EQ(skeleton.GetSkin(), hat);
    EXPECT_TRUE(skeleton.SetAttachment("eyes", ""));
    EXPECT_EQ(skeleton.Slots()[eyes].GetAttachment(), nullptr);
}

TEST_F(SkinTest, TexturesLoadOnDemandPerPage) {
    auto asset = SkeletonDataAsset::FromJson(nlohmann::json::parse(DRESSABLE), "dressable");
    auto own = asset->GetSkeletonData();
    auto baseSkin = own->FindSkin("base");
    auto hatSkin = own->FindSkin("hat");
    EXPECT_FALSE(baseSkin->TexturesLoaded());

    asset->LoadSkinTextures(*hatSkin);  // pages "items" and "shared"
    asset->LoadSkinTextures(*baseSkin);  // "shared" is loaded already
    EXPECT_EQ(asset->TextureLoadCount(), 2);
    EXPECT_TRUE(baseSkin->TexturesLoaded());

    asset->UnloadSkinTexturesExcept(*hatSkin, *baseSkin);  // keeps what the base skin shows
    EXPECT_EQ(asset->TextureUnloadCount(), 1);
    EXPECT_TRUE(baseSkin->TexturesLoaded());
    // A skin counts as loaded only when all its pages are: "shared" is still in memory, but losing
    // "items" is enough to make this false.
    EXPECT_FALSE(hatSkin->TexturesLoaded());
    EXPECT_FALSE(own->FindPage("items")->TextureLoaded());

    asset->UnloadSkinTextures(*baseSkin);
    EXPECT_EQ(asset->TextureUnloadCount(), 2);
    // Using an atlas depends on the skin's pages and not on their load state, so it holds after
    // unloading. The "bare" skin has a null page: it uses no atlas and, with nothing to wait for,
    // counts as loaded.
    EXPECT_TRUE(SkeletonDataAsset::SkinUsesAtlas(*baseSkin));
    EXPECT_FALSE(SkeletonDataAsset::SkinUsesAtlas(*own->FindSkin("bare")));
    EXPECT_TRUE(own->FindSkin("bare")->TexturesLoaded());
}

TEST_F(SkinTest, CloneOntoRegionMakesAnIndependentMeshWithItsOwnMaterial) {
    auto material = std::make_shared<int>(42);  // stands for the renderer's material
    auto page = AtlasPage::Create("item_page", material);
    AttachmentLook picture;
    picture.color = Color::Green();
    picture.shape = LookShape::Ellipse;
    auto region = AtlasRegion::Create("item", page, 256, 128, picture);
    auto original = hat->GetAttachment(hatSlot, "hat");
    auto clone = original->CloneOntoRegion(region, 0.01f);

    EXPECT_TRUE(clone->IsMesh());
    // The size is the region's pixels times the scale: 256 * 0.01 = 2.56 and 128 * 0.01 = 1.28.
    // The shape comes from the region's picture, while the offset is kept from the original
    // attachment.
    EXPECT_FLOAT_EQ(clone->Look().size.x, 2.56f);
    EXPECT_FLOAT_EQ(clone->Look().size.y, 1.28f);
    EXPECT_EQ(clone->Look().shape, LookShape::Ellipse);
    EXPECT_EQ(clone->Look().offset, original->Look().offset);
    // The cast only restores the pointer's type; the comparison is by identity, so the page must
    // hand back the very same material object.
    EXPECT_EQ(std::static_pointer_cast<int>(clone->Region()->Page()->RendererObject()), material);
    EXPECT_NE(original->Page(), clone->Page());
}

}  // namespace
