/*
 * Checks how trash pieces are made, limited, placed, tapped and saved. The fixture adds a
 * TrashManager to the creature room, with one template for each of eight types. Load names the key
 * of the list and reads the pieces stored there, and later changes are saved under that key, so
 * each test calls Load before it makes pieces. The tests compare the list in memory with the saved
 * text, and in places with the spawned objects, since these have to agree.
 */
#include "game/world/rooms/TrashManager.h"

#include <gtest/gtest.h>

#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/world/rooms/RoomUIManager.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace creature_room {
namespace {

using Wrenfield::SavedData;

class TrashManagerTest : public CreatureRoomTest {
protected:
    void SetUp() override {
        CreatureRoomTest::SetUp();
        trash = engine::GameObject::Create("Trash")->AddComponent<TrashManager>();
        // Drops whatever templates the component starts with, so the tests know exactly which
        // types can appear.
        trash->trashTemplates.clear();
        for (int type = 0; type < 8; ++type) trash->trashTemplates.push_back({static_cast<TrashType>(type)});
        room->trashManager = trash;
    }

    // Reads the stored text afresh, so it counts what was saved and not what the manager holds in
    // memory.
    static int SavedCount(const char* key) {
        TrashList saved;
        json_form::Read(json_form::Parse(SavedData::GetJSON(key)), saved);
        return static_cast<int>(saved.list.size());
    }
    // Brings the list up to a wanted length with coins, so that any other type in it came from
    // somewhere else.
    void Fill(int pieces) {
        for (int i = 0; i < pieces; ++i) trash->CreateCoinTrash({static_cast<float>(i % 10), 0.0f, 0.0f});
    }

    TrashManager* trash = nullptr;
};

TEST_F(TrashManagerTest, PiecesAreSavedInFieldOrderAndATapPaysItsCoinAndDropsItsRecord) {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<RoomUIManager>();
    ui->coinsBar = ui->GetGameObject().AddComponent<CoinsBar>();
    room->uiManager = ui;
    Frame();
    // The payment is checked as a difference, so the starting balance does not matter.
    const int coinsBefore = PlayerDataManager::Instance().Coins();

    trash->Load("TrashList");
    TrashBehaviour* coin = trash->CreateCoinTrash({1.5f, 0.25f, -2.0f});
    ASSERT_TRUE(trash->TryCreatePoopTrash({3.0f, 0.0f, -1.2f}, true));
    // The coin is stored just where it was put. The dropping, asked for at z -1.2, is stored at z
    // -1.0 with the height belonging to that depth, about -0.364.
    EXPECT_EQ(SavedData::GetJSON("TrashList"),
              R"({"list":[{"x":1.5,"z":-2.0,"y":0.25,"type":3,"coinAmount":1},)"
              R"({"x":3.0,"z":-1.0,"y":-0.36396724,"type":0,"coinAmount":1}]})");

    coin->Tap();
    coin->Tap();  // a second tap on the same piece pays nothing more
    Frame();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), coinsBefore + 1);
    ASSERT_EQ(trash->listTrash.list.size(), 1u);
    EXPECT_EQ(trash->listTrash.list[0]->Type(), TrashType::Cupcake);
    EXPECT_EQ(SavedCount("TrashList"), 1);
}

TEST_F(TrashManagerTest, AFullListRefusesRandomTrashButTakesForcedDroppings) {
    trash->Load("TrashList");
    Fill(28);
    // The limit is 30: of the five pieces asked for, two fit after the 28 coins and the other
    // three are not made.
    trash->SpawnRandomTrash(5);
    EXPECT_EQ(trash->listTrash.list.size(), 30u);
    EXPECT_EQ(SavedCount("TrashList"), 30);
    // Places 28 and 29 hold the two random pieces. With other templates to choose from, neither
    // may be a coin.
    for (int i = 28; i < 30; ++i) EXPECT_NE(trash->listTrash.list[static_cast<std::size_t>(i)]->Type(), TrashType::Coin);

    EXPECT_FALSE(trash->TryCreatePoopTrash({0.0f, 0.0f, 0.0f}, false));
    EXPECT_EQ(trash->listTrash.list.size(), 30u);
    // The forced flag is what lets a dropping past the limit, as the 31st piece; the same call
    // without it was refused and left the list alone.
    EXPECT_TRUE(trash->TryCreatePoopTrash({0.0f, 0.0f, 5.0f}, true));
    ASSERT_EQ(trash->listTrash.list.size(), 31u);
    EXPECT_FLOAT_EQ(trash->listTrash.list.back()->z, TrashManager::MAX_Z);  // depth kept inside the floor
    EXPECT_EQ(SavedCount("TrashList"), 31);
}

TEST_F(TrashManagerTest, RandomTrashIsACoinOnlyWhenThatIsTheOnlyTemplate) {
    trash->trashTemplates = {{TrashType::Coin}};
    trash->Load("TrashList");
    trash->SpawnRandomTrash(3);
    ASSERT_EQ(trash->listTrash.list.size(), 3u);
    for (const auto& piece : trash->listTrash.list) EXPECT_EQ(piece->Type(), TrashType::Coin);
    EXPECT_FALSE(trash->TryCreatePoopTrash({0.0f, 0.0f, 0.0f}, false));  // a coin is not a dropping
}

TEST_F(TrashManagerTest, RandomTrashKeepsOutOfAreasThatForbidItAndInsideTheHeightsOfOthers) {
    // The room reaches from 7 to the left to 25 to the right, so these two areas cover all of it
    // and the shelf is the only place left for a piece.
    RestricedArea closed;
    closed.areaBounds = {-10.0f, 5.0f};
    closed.spawnablesAllowed = false;
    RestricedArea shelf;
    shelf.areaBounds = {5.0f, 30.0f};
    shelf.yRangeInArea = {0.5f, 1.0f};
    room->restricedAreas = {closed, shelf};
    trash->Load("TrashList");
    trash->SpawnRandomTrash(20);
    // Without this the loop would pass on an empty list.
    EXPECT_FALSE(trash->listTrash.list.empty());
    for (const auto& piece : trash->listTrash.list) {
        EXPECT_GE(piece->x, 5.0f);
        EXPECT_GE(piece->y, 0.5f);
        EXPECT_LE(piece->y, 1.0f);
        // On the shelf the height is chosen within its range and the depth follows from it.
        EXPECT_FLOAT_EQ(piece->z, RoomBase::GetZFromY(piece->y));
    }
}

TEST_F(TrashManagerTest, LoadingReplacesPiecesByDepthAndAreaAndSavesOnlyWhenSomethingChanged) {
    RestricedArea closed;
    closed.areaBounds = {-10.0f, -5.0f};
    closed.spawnablesAllowed = false;
    RestricedArea shelf;
    shelf.areaBounds = {5.0f, 10.0f};
    shelf.yRangeInArea = {0.5f, 1.0f};
    room->restricedAreas = {closed, shelf};
    const std::string stored =
        R"({"list":[{"x":6.0,"z":0.0,"y":3.0,"type":3,"coinAmount":1},)"   // a coin on the shelf: kept as stored
        R"({"x":-6.0,"z":0.0,"y":0.0,"type":1,"coinAmount":1},)"            // candy where none may lie: deleted
        R"({"x":7.0,"z":-2.0,"y":9.0,"type":2,"coinAmount":1},)"            // a can below the shelf: moved up
        R"({"x":0.0,"z":-2.7475,"y":5.0,"type":4,"coinAmount":1}]})";       // an apple: height from its depth
    SavedData::SetJSON("TrashList", stored);
    trash->Load("TrashList");

    // Four pieces were stored and the candy is gone, so the can moves up to place 1 and the apple
    // to place 2.
    ASSERT_EQ(trash->listTrash.list.size(), 3u);
    EXPECT_FLOAT_EQ(trash->listTrash.list[0]->y, 3.0f);
    const TrashData& can = *trash->listTrash.list[1];
    EXPECT_GE(can.y, 0.5f);
    EXPECT_LE(can.y, 1.0f);
    EXPECT_FLOAT_EQ(can.z, RoomBase::GetZFromY(can.y));
    // The stored height of 5 is ignored: depth -2.7475 gives -1.
    EXPECT_FLOAT_EQ(trash->listTrash.list[2]->y, -1.0f);
    EXPECT_EQ(trash->trashes.size(), 3u);
    // Removing the candy and moving the can count as changes, so the list was written back.
    EXPECT_EQ(SavedCount("TrashList"), 3);

    // Nothing moved or removed: the stored text stays as it was.
    const std::string clean = R"({"list":[{"x":0.0,"z":0.0,"y":7.0,"type":5,"coinAmount":1}]})";
    SavedData::SetJSON("TrashListSecondRoom", clean);
    auto* other = engine::GameObject::Create("Trash2")->AddComponent<TrashManager>();
    other->Load("TrashListSecondRoom");
    EXPECT_EQ(SavedData::GetJSON("TrashListSecondRoom"), clean);
    // In memory the height was corrected from 7 to the 0 that belongs to depth 0, yet the text
    // above still says 7: a height worked out from the depth alone does not cause a save.
    EXPECT_FLOAT_EQ(other->listTrash.list[0]->y, 0.0f);
}

TEST_F(TrashManagerTest, AnUnreadableListReadsAsEmptyAndABlankKeyIsNeverWritten) {
    // Broken text must not make loading fail; the manager just starts without pieces.
    SavedData::SetJSON("TrashList", "{not json");
    trash->Load("TrashList");
    EXPECT_TRUE(trash->listTrash.list.empty());
    EXPECT_TRUE(trash->trashes.empty());

    auto* unnamed = engine::GameObject::Create("Trash2")->AddComponent<TrashManager>();
    unnamed->trashTemplates = {{TrashType::Candy}};
    // A key of spaces counts as blank. Pieces can still be made and are kept in memory, but
    // nothing is stored under it.
    unnamed->Load("  ");
    unnamed->SpawnRandomTrash(2);
    EXPECT_EQ(unnamed->listTrash.list.size(), 2u);
    EXPECT_FALSE(SavedData::HasKey("  "));
}

}  // namespace
}  // namespace creature_room
