/*
 * Exercises BathItem objects that a BathItemManager builds from a registered prefab and JSON item
 * data, plus the colour lookup of BathtubColorDatabase. A test writes the saved count under the
 * item's name with "_bath" added where the count matters, calls Tray() to get the first item, then
 * drives drag calls directly with null event data. Checks read the item itself and, for the use
 * count, the saved text as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/bath/BathItem.h"
#include "game/activities/bath/BathtubColorDatabase.h"
#include "game/activities/bath/BubbleSpawner.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MinigameFakes.h"

namespace {

constexpr const char* PREFAB = "TestBathItem";

// Assembles the item by hand, since the prefab is code and no asset fills in its fields. The
// radius of 0.4 is the base that the collider test scales.
void BuildItem(engine::GameObject& root) {
    auto* item = root.AddComponent<BathItem>();
    item->col2D = root.AddComponent<engine::CircleCollider2D>();
    item->col2D->SetRadius(0.4f);
    item->spriteRenderer = engine::GameObject::Create("Sprite", &root.GetTransform())->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* bubbles = engine::GameObject::Create("Bubbles", &root.GetTransform());
    item->bubbleSpawner = bubbles->AddComponent<BubbleSpawner>();
    item->bubbleSpawner->particles = bubbles->AddComponent<engine::ParticleSystem>();
    for (ShampooType type : {ShampooType::Penguin, ShampooType::Purple, ShampooType::Green}) {
        auto* particles = engine::GameObject::Create(std::string(EnumName(type)), &root.GetTransform())
                              ->AddComponent<engine::ParticleSystem>();
        // With automatic start off, a system that plays during a test was started by the item and
        // not by its own creation.
        particles->Main().playOnAwake = false;
        item->shampooParticleData.push_back({particles, type});
    }
}

// Builds item data through the real JSON path, spelling the enums with EnumName so that text and
// enum values cannot drift apart. No shampoo type is written, so a test that needs one sets it
// afterwards.
std::shared_ptr<BathItemData> Item(const std::string& name, BathItemType type, LockType lock, bool forever = false) {
    nlohmann::json json{{"name", name}, {"bathItemType", std::string(EnumName(type))}, {"lockType", std::string(EnumName(lock))},
                        {"price", 10}, {"amountGiven", 3}, {"purchaseForever", forever}, {"colliderScale", 1.5}};
    return BathItemData::FromJson(json, "test");
}

class BathItemsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registry is reached by static calls and may still hold the name from an earlier
        // test, so registration happens just once.
        if (!engine::Prefabs::Has(PREFAB)) engine::Prefabs::Register(PREFAB, BuildItem);
    }
    // Lays out one position per item, with item i at x = i, and runs four frames before handing
    // back item 0. The cast gives null if that entry is not a BathItem. Each call overwrites the
    // tray field, so a caller that loops must destroy the old tray first.
    BathItem* Tray(std::vector<std::shared_ptr<BathItemData>> items) {
        tray = engine::GameObject::Create("BathTray")->AddComponent<BathItemManager>();
        tray->itemTemplate = PREFAB;
        tray->animateTime = 0.2f;
        for (std::size_t i = 0; i < items.size(); ++i) tray->itemPositions.push_back({static_cast<float>(i), 0, 0});
        tray->Initialize(std::move(items), nullptr, nullptr, nullptr);
        tray->Enable(true);
        Frames(4);
        return dynamic_cast<BathItem*>(tray->ItemAt(0));
    }
    // Plays a whole drag without a pointer, then runs frames so that the move back can proceed.
    void PickUpAndPutBack(BathItem& item) {
        item.OnDragStart(nullptr);
        item.OnDragEnd(nullptr);
        item.AnimateMoveBack();
        Frames(5);
    }

    testing_support::MemoryStore store;
    BathItemManager* tray = nullptr;
};

TEST_F(BathItemsTest, PickingUpUsesAUseOfLockedItemsButBathBombsAndItemsBoughtForever) {
    // A use is taken only when the item is locked by coins or an ad, is not bought forever and is
    // not a bath bomb: foam for coins goes from 3 to 2, while the same foam bought forever stays
    // at 3.
    const struct {
        BathItemType type;
        LockType lock;
        bool forever;
        int left;
    } cases[] = {{BathItemType::BathBomb, LockType::Coins, false, 3},
                 {BathItemType::Foam, LockType::Coins, false, 2},
                 {BathItemType::Sponge, LockType::Ad, false, 2},
                 {BathItemType::Foam, LockType::Coins, true, 3},
                 {BathItemType::Shampoo, LockType::Unlocked, false, 3}};
    int n = 0;
    for (const auto& c : cases) {
        // A fresh name per case gives each its own saved count, so one case cannot change the
        // next.
        const std::string name = "item" + std::to_string(n++);
        Wrenfield::SavedData::SetInt(name + "_bath", 3);
        BathItem* item = Tray({Item(name, c.type, c.lock, c.forever)});
        PickUpAndPutBack(*item);
        EXPECT_EQ(item->Amount(), c.left) << name;
        EXPECT_EQ(store.Text(name + "_bath"), std::to_string(c.left)) << name;
        engine::Object::DestroyImmediate(&tray->GetGameObject());
    }
}

// The count drops at pick-up, from 1 to 0, and reaching zero must not cancel the drag that used it
// up.
TEST_F(BathItemsTest, TheLastUseOfAFoamIsStillCarriedOut) {
    Wrenfield::SavedData::SetInt("foam_bath", 1);
    BathItem* foam = Tray({Item("foam", BathItemType::Foam, LockType::Coins)});
    foam->OnDragStart(nullptr);
    EXPECT_EQ(foam->Amount(), 0);
    EXPECT_EQ(tray->CurrentDraggedItem(), foam);
    EXPECT_TRUE(foam->IsBeingDragged());
}

TEST_F(BathItemsTest, AShampooPoursOnlyItsOwnParticlesWhileItIsHeld) {
    BathItem* shampoo = Tray({Item("green", BathItemType::Shampoo, LockType::Unlocked)});
    // The type has to be in the data before the drag starts, because that is when the particles
    // are chosen.
    const_cast<BathItemData&>(*shampoo->Data()).bathShampooType = ShampooType::Green;
    shampoo->OnDragStart(nullptr);
    EXPECT_TRUE(shampoo->bubbleSpawner->IsOn());
    for (const ShampooParticleData& p : shampoo->shampooParticleData) {
        // Comparing both sides as booleans checks two things at once: Green plays, and Penguin and
        // Purple stay silent.
        EXPECT_EQ(p.ParticleSystem->IsPlaying(), p.shampooType == ShampooType::Green) << EnumName(p.shampooType);
    }
    shampoo->OnDragEnd(nullptr);
    EXPECT_FALSE(shampoo->bubbleSpawner->IsOn());
    for (const ShampooParticleData& p : shampoo->shampooParticleData) EXPECT_FALSE(p.ParticleSystem->IsPlaying());
}

// The prefab radius 0.4 times colliderScale 1.5 gives 0.6 while the item rests; picking it up
// restores 0.4.
TEST_F(BathItemsTest, TheColliderGrowsByTheItemsScaleUntilItIsPickedUp) {
    BathItem* item = Tray({Item("duck", BathItemType::Other, LockType::Unlocked)});
    EXPECT_FLOAT_EQ(item->col2D->Radius(), 0.6f);
    item->OnDragStart(nullptr);
    EXPECT_FLOAT_EQ(item->col2D->Radius(), 0.4f);
}

TEST_F(BathItemsTest, AMissingWaterColourIsLoggedAndGivesNone) {
    const nlohmann::json json = nlohmann::json::parse(R"({
        "bathtubColorEntries": [{"waterPaint": "Purple", "isHorizontal": true,
                                 "gradient": {"colors": [{"color": "#8E44AD", "time": 0}, {"color": "#D7BDE2", "time": 1}]}}]})");
    const BathtubColorDatabase colors = BathtubColorDatabase::FromJson(json, "test");
    const BathtubColorEntry* purple = colors.FindColorEntry(WaterPaintType::Purple);
    ASSERT_NE(purple, nullptr);
    EXPECT_TRUE(purple->isHorizontal);
    // Capture begins after the successful Purple lookup, so the line found below comes from the
    // Green one.
    testing_support::LogLines log;
    EXPECT_EQ(colors.FindColorEntry(WaterPaintType::Green), nullptr);
    EXPECT_TRUE(log.Has("Gradient of type Green was not found..."));
}

}  // namespace
