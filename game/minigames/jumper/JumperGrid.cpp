// The jumper's world: the ring of platform rows, the correct path, the kinds of platforms,
// the pickups on them and the world shift that keeps coordinates small.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/PlayerDataManager.h"
#include "game/minigames/jumper/JumperControllerV2.h"
#include "game/minigames/jumper/JumperPlatformV2.h"
#include "game/minigames/jumper/JumperScenery.h"
#include "game/minigames/jumper/JumperWordController.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdServices.h"

using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* LookObject(const std::string& name, const engine::PlaceholderLook& look, engine::Transform* parent,
                       const Vector3& position, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetPosition(position);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return go;
}

}  // namespace

// Column 3 stands at x = 0 and the others spread to both sides of it: with a platformWidth of 1.2,
// column 1 lies at -2.4 and column 5 at 2.4.
float JumperControllerV2::GetXPosInGrid(int indexInRow) const {
    return Preset().platformWidth * static_cast<float>(indexInRow - 3);
}

// Wraps an index into the ring by adding or taking off one height at most. With a height of 20, 23
// becomes 3 and -1 becomes 19, but 40 only becomes 20, so callers still check the bounds.
void JumperControllerV2::TryFixAdjustedIndex(int& index) const {
    const int height = Preset().gridHeight;
    if (index >= height) index -= height;
    else if (index < 0) index += height;
}

// Looks up a slot by ring row, wrapping the caller's row first. Null means either an empty slot or
// a column or row outside the grid, so callers can scan columns without checking them beforehand.
JumperPlatformV2* JumperControllerV2::PlatformAt(int row, int column) const {
    TryFixAdjustedIndex(row);
    if (row < 0 || row >= static_cast<int>(gridPlatforms.size())) return nullptr;
    const auto& slots = gridPlatforms[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(column)].Get();
}

void JumperControllerV2::BuildGrid() {
    const JumperPresetData& preset = Preset();
    gridPlatforms.assign(static_cast<std::size_t>(preset.gridHeight),
                         std::vector<engine::Ref<JumperPlatformV2>>(static_cast<std::size_t>(preset.gridWidth)));
    // Both counters and the path column take one step before any row is built, so the first
    // generated row lies one above the start and its path platform one column to the side.
    gridTopIndex += 1;
    gridIndex += 1;
    correctPathX += engine::Random::Range(0, 2) == 0 ? 1 : -1;
    for (int i = 0; i < preset.gridHeight - 4; ++i) GenerateRow();
    scoreModif = preset.gridHeight - 3;
}

// Builds the next row on top of the ring, reusing the slots of the row that lies one gridHeight
// lower. The order matters: platforms are placed with the current counters and path column, and
// only then do these move on for the next row.
void JumperControllerV2::GenerateRow() {
    const JumperPresetData& preset = Preset();
    const int width = preset.gridWidth;
    const int height = preset.gridHeight;
    if (static_cast<int>(gridPlatforms.size()) != height) return;
    // The world shift takes whole grid heights off gridIndex, so it can be negative. The double
    // modulo still yields a slot: with a height of 20, -3 gives 17.
    const int rowId = ((gridIndex % height) + height) % height;
    const int below = rowId == 0 ? height - 1 : rowId - 1;
    // Until EDGE_RULE_ROW the outermost columns stay empty; from there on the full width is used.
    const int edge = gridTopIndex < EDGE_RULE_ROW ? 1 : 0;
    const bool hasTop = levelTopRow >= 1 && levelTopRow != SPACE_TRANSITION_PLATFORM;
    auto& row = gridPlatforms[static_cast<std::size_t>(rowId)];
    const auto& rowBelow = gridPlatforms[static_cast<std::size_t>(below)];
    for (int c = edge; c <= width - 1 - edge; ++c) {
        // Once the ring has gone round, the slot may still hold a platform from a lap ago. It is
        // destroyed and the slot cleared, so the support test for the next row can't count a
        // platform that is on its way out.
        if (gridTopIndex >= height) {
            if (JumperPlatformV2* old = row[static_cast<std::size_t>(c)].Get()) engine::Object::Destroy(&old->GetGameObject());
            row[static_cast<std::size_t>(c)] = nullptr;
        }
        if (hasTop && gridTopIndex > levelTopRow) {
            // Past the level's top: no more rows, but every jump still scores.
            scoreModif -= 1;
            // Leaving here keeps gridTopIndex and gridIndex where they are, so further calls meet
            // the same condition again.
            return;
        }
        // A platform needs a neighbour diagonally below it, because a jump moves one column left
        // or right. The path moves by one column per row and its platforms are not left out at
        // random, so the next path column finds its support in the row before.
        bool supported = (c < width - 1 && rowBelow[static_cast<std::size_t>(c + 1)]) ||
                         (c > 0 && rowBelow[static_cast<std::size_t>(c - 1)]);
        // The first row has no platforms below to lean on. Columns 2 and 4, the neighbours of the
        // middle column 3, are let through by hand, and the rows above grow from them.
        if (gridTopIndex == 1 && (c == 2 || c == 4)) supported = true;
        // The first row after the change to space is built over a cleared grid, so its path column
        // is accepted without support.
        if (gridTopIndex == SPACE_TRANSITION_PLATFORM + 1 && c == correctPathX) supported = true;
        if (supported) TrySpawnPlatform(c, rowId);
    }
    // Far from the top the path wanders at random. Over the last width / 2 rows it is steered to
    // the middle: with a width of 7 and a top row of 100, the steps after rows 97, 98 and 99 bring
    // a path from column 0 to column 3.
    if (levelTopRow < 1 || gridTopIndex + width / 2 < levelTopRow) {
        // Strictly inside the usable columns either side is possible; on a border column the path
        // has to turn inwards. With a width of 7 and an edge of 1, columns 2 to 4 draw at random,
        // 1 goes to 2 and 5 goes to 4.
        if (edge < correctPathX && correctPathX < width - edge - 1) {
            correctPathX += engine::Random::Range(0, 2) == 0 ? 1 : -1;
        } else if (correctPathX == edge) {
            correctPathX = edge + 1;
        } else {
            correctPathX -= 1;
        }
    } else {
        correctPathX += correctPathX > width / 2 ? -1 : 1;
    }
    // gridTopIndex counts rows over the whole climb, while gridIndex gives the slot and the height
    // in the world and is lowered by each world shift. New rows must advance both.
    gridTopIndex += 1;
    gridIndex += 1;
    CheckForNewPlatformTypeUnlock();
}

// Makes a platform from its template, fills in its data, and enters it in the grid when the row
// and column lie inside it. A platform outside the grid is still created and returned, but lookups
// won't find it.
JumperPlatformV2* JumperControllerV2::CreatePlatform(const JumperPlatformTemplate& kind, const Vector3& position, int rowId,
                                                     int column) {
    GameObject* go = LookObject(kind.name, kind.look, gridPlatformParent.Get(), position, 2);
    auto* platform = go->AddComponent<JumperPlatformV2>();
    platform->variant = kind.variant;
    platform->isBroken = kind.isBroken;
    platform->isFake = kind.isFake;
    platform->isCollapsing = kind.isCollapsing;
    platform->collapseTime = kind.collapseTime;
    // The pieces of a template mean two things: for a sprite swap they are the successive looks of
    // one picture, for the other variants they are separate child objects that can come loose.
    if (kind.variant == JumperPlatformVariant::SpriteSwap) {
        platform->spriteRenderer = go->GetComponent<engine::SpriteRenderer>();
        platform->sprites = kind.pieces;
        platform->particlePositions = kind.piecePositions;
    } else {
        for (std::size_t i = 0; i < kind.pieces.size(); ++i) {
            const Vector3 offset = i < kind.piecePositions.size() ? kind.piecePositions[i] : Vector3{};
            platform->brokenParts.emplace_back(LookObject("Piece" + std::to_string(i), kind.pieces[i], &go->GetTransform(),
                                                          position + offset, 3));
        }
    }
    // Must come after the pieces and collapseTime are filled in, since it divides the time among
    // the pieces.
    platform->Setup();
    engine::Ref<JumperControllerV2> self = this;
    // The platform holds a Ref to the controller instead of a bare pointer. If the controller has
    // gone, the answer is false and the platform simply keeps its state.
    platform->OnCollapse = [self](engine::ObjectId id) { return self ? self->OnPlatformCollapse(id) : false; };
    // Taken from the current path column, so a caller that places a platform later has to set
    // correctPathX for the call and restore it afterwards.
    platform->IsCorrectPath = column == correctPathX;
    if (rowId >= 0 && rowId < static_cast<int>(gridPlatforms.size()) && column >= 0 &&
        column < static_cast<int>(gridPlatforms[static_cast<std::size_t>(rowId)].size())) {
        gridPlatforms[static_cast<std::size_t>(rowId)][static_cast<std::size_t>(column)] = platform;
    }
    return platform;
}

// Fills one supported slot, or leaves it empty. The level's top row gets a single platform, on the
// path, carrying the gift; on other rows the path column is always filled and the remaining
// columns lose about one candidate in four.
void JumperControllerV2::TrySpawnPlatform(int c, int rowId) {
    const JumperPresetData& preset = Preset();
    const bool giftRow = levelTopRow >= 1 && levelTopRow != SPACE_TRANSITION_PLATFORM && gridTopIndex == levelTopRow;
    if (giftRow && c != correctPathX) return;
    const bool onPath = c == correctPathX;
    if (!giftRow && !onPath && engine::Random::Range(0, 4) == 0) return;
    const int count = static_cast<int>(preset.platformTemplates.size());
    int index = 0;
    if (!giftRow) {
        // Path platforms are mostly the first template, and the last template is never drawn for
        // them. Off the path the draw starts at template 1, so the plain kind appears there only
        // while the others are locked.
        if (onPath) index = engine::Random::Range(0, 4) != 0 ? 0 : engine::Random::Range(0, std::max(1, count - 1));
        else index = count > 1 ? engine::Random::Range(1, count) : 0;
        // A draw above the unlocked count falls back to the highest unlocked template: with one
        // type unlocked, a draw of 3 gives 1, and with none unlocked every platform uses template
        // 0.
        index = std::clamp(std::min(index, PlayerDataManager::Instance().UnlockedJumperPlatformTypes()), 0, count - 1);
    }
    const JumperPlatformTemplate& kind = giftRow ? (IsPortalPreset() ? portalGiftPlatformTemplate : preset.giftPlatformTemplate)
                                                 : preset.platformTemplates[static_cast<std::size_t>(index)];
    const float x = GetXPosInGrid(c);
    // The height follows gridIndex, not gridTopIndex, so new rows stay in line with the ones
    // already moved down by the world shift.
    const float y = preset.platformSpacing * static_cast<float>(gridIndex) + preset.firstOffset;
    JumperPlatformV2* platform = CreatePlatform(kind, {x, y, 0.0f}, rowId, c);
    const Vector3 pickup{x, y + 0.5f, 0.01f};
    if (!giftRow) {
        JumperWordController* words = jumperWordController.Get();
        float d = -1.0f;
        if (!IsPortalPreset() && words != nullptr) {
            // Spreads the word's letters over the level, with the gift row as the last step. A top
            // row of 47 and 4 letters give ceil(47 / 5) = 10, so letters 0 to 3 lie on rows 10,
            // 20, 30 and 40. Above level 15 the spacing is fixed at 10 rows and the next unpicked
            // letter is used.
            d = jumperLevel > 15 ? 10.0f : std::ceil(static_cast<float>(levelTopRow) / static_cast<float>(words->WordLength() + 1));
        }
        // The test d > 0 comes first, since d is -1 where no letters are wanted and 0 when the
        // level has no top row; neither may reach fmod.
        const bool letterRow = d > 0.0f && std::fmod(static_cast<float>(gridTopIndex), d) == 0.0f;
        if (!IsPortalPreset() && onPath && words != nullptr && letterRow) {
            SpawnLetter(*platform, pickup, jumperLevel < 16 ? static_cast<int>(static_cast<float>(gridTopIndex) / d) - 1 : -1);
        } else if (index != 3 && engine::Random::Value() < CoinSpawnChance()) {
            SpawnCoin(*platform, pickup);
        }
        // Runs after the pickups, because a power-up gives way to a letter but removes a coin.
        if (onPath) TryAddPowerUps(*platform);
        return;
    }
    const bool star = PlayerDataManager::Instance().PortalState() == PortalStates::SpawnStar;
    const Vector3 at = IsPortalPreset() ? Vector3{x, y + 0.2f, 0.01f} : pickup;
    GameObject* gift = LookObject("Gift", star ? starGiftTemplate : preset.giftTemplate, &platform->GetTransform(), at, 4);
    platform->gift = gift;
}

void JumperControllerV2::SpawnLetter(JumperPlatformV2& platform, const Vector3& position, int index) {
    JumperWordController* words = jumperWordController.Get();
    if (words == nullptr) return;
    const char letter = index == -1 ? words->GetNextUnpicked() : words->GetLetter(index);
    // A zero letter means there is nothing to place, so the platform stays without a pickup.
    if (letter == 0) return;
    GameObject* go = LookObject(std::string("Letter") + letter, words->LetterTemplate(), &platform.GetTransform(), position, 4);
    GameObject* glyph = GameObject::Create("Glyph", &go->GetTransform());
    glyph->GetTransform().SetPosition(position + Vector3{0.0f, 0.0f, -0.001f});
    auto* glyphSprite = glyph->AddComponent<engine::SpriteRenderer>();
    glyphSprite->SetSortingOrder(5);
    auto* pickup = go->AddComponent<JumperPickUpLetter>();
    pickup->spriteRenderer = glyphSprite;
    pickup->Setup(letter);
    platform.pickUpLetter = pickup;
}

void JumperControllerV2::SpawnCoin(JumperPlatformV2& platform, const Vector3& position) {
    GameObject* go = LookObject("Coin", Preset().coinTemplate, &platform.GetTransform(), position, 4);
    go->AddComponent<JumperCoinV2>();
    platform.coin = go;
}

// The chance falls with each full round through the preset's levels, by integer division. With 10
// levels, levels 0 to 9 use the full factor and 10 to 19 use 0.3 of it. Without reward data no
// coins appear.
float JumperControllerV2::CoinSpawnChance() const {
    const RewardsData* rewards = rewardsData.get();
    if (rewards == nullptr) return 0.0f;
    const float k = Wrenfield::AdServices::RewardedAdsEnabled() ? rewards->jumperCoinsSpawnCof() : rewards->jumperNoAdsCoinsSpawnCof();
    const int levels = static_cast<int>(Preset().levelDistances.size());
    const int q = levels > 0 ? jumperLevel / levels : 0;
    return k * (1.0f - 0.7f * static_cast<float>(q));
}

// Types unlock strictly in order, each on an exact row seven below the row counter. Rows advance
// one at a time, so the equality is met, but only the type next in line is unlocked on its row.
void JumperControllerV2::CheckForNewPlatformTypeUnlock() {
    PlayerDataManager& player = PlayerDataManager::Instance();
    const int u = player.UnlockedJumperPlatformTypes();
    const int row = gridTopIndex - 7;
    if ((u == 0 && row == FIRST_PLATFORM_TYPE_UNLOCK_HEIGHT) || (u == 1 && row == SECOND_PLATFORM_TYPE_UNLOCK_HEIGHT) ||
        (u == 2 && row == THIRD_PLATFORM_TYPE_UNLOCK_HEIGHT)) {
        player.SetUnlockedJumperPlatformTypes(u + 1);
    }
}

// Finds the path platform jumpOffset rows above the creature and hands back its position, or zero
// and false when there is none. It also changes the grid: a collapsing landing platform is
// replaced.
bool JumperControllerV2::TrySetCorrectPlatformInRow(int jumpOffset, Vector3& position) {
    int row = animalY + jumpOffset;
    TryFixAdjustedIndex(row);
    position = {};
    if (row < 0 || row >= static_cast<int>(gridPlatforms.size())) return false;
    bool found = false;
    auto& slots = gridPlatforms[static_cast<std::size_t>(row)];
    for (std::size_t c = 0; c < slots.size(); ++c) {
        JumperPlatformV2* platform = slots[c].Get();
        if (platform == nullptr || !platform->IsCorrectPath) continue;
        position = platform->GetTransform().Position();
        found = true;
        if (!platform->IsPlatformCollapsing()) return true;
        // A collapsing path platform is swapped for a plain one that keeps its coin.
        GameObject* coin = platform->coin.Get();
        // The coin must leave its parent before the platform is destroyed, or it would go with it.
        if (coin) coin->GetTransform().SetParent(nullptr, true);
        engine::Object::DestroyImmediate(&platform->GetGameObject());
        // The path column is borrowed for this call only; row generation goes on from the saved
        // value.
        const int savedPath = correctPathX;
        correctPathX = static_cast<int>(c);
        JumperPlatformV2* plain = CreatePlatform(Preset().platformTemplates.front(), position, row, static_cast<int>(c));
        correctPathX = savedPath;
        if (coin) {
            coin->GetTransform().SetParent(&plain->GetTransform(), true);
            plain->coin = coin;
        }
        plain->IsCorrectPath = true;
    }
    return found;
}

// Shifts camera, creature, stalk and platforms together, so nothing seems to move on screen. The
// children of the platform parent move, not the parent itself. Jump points and grid counters are
// left to the callers.
void JumperControllerV2::MoveWorldDown(float distance) {
    const Vector3 down{0.0f, -distance, 0.0f};
    jumperY -= distance;
    if (engine::Camera* camera = gameCamera.Get()) {
        engine::Transform& t = camera->GetTransform();
        t.SetPosition(t.Position() + down);
    }
    if (engine::Transform* creature = animal.Get()) creature->SetPosition(creature->Position() + down);
    if (BeanStalkController* stalk = beanStalk.Get()) stalk->Reposition(distance);
    if (engine::Transform* parent = gridPlatformParent.Get()) {
        for (engine::Transform* child : parent->Children()) child->SetPosition(child->Position() + down);
    }
}

void JumperControllerV2::RepositionUpdate() {
    const JumperPresetData& preset = Preset();
    // The distance has to equal gridHeight times the row spacing: old platforms move by it, while
    // new rows drop by gridHeight steps through gridIndex, and any difference would leave a gap at
    // the seam.
    const float d = preset.repositionDistance;
    if (d <= 0.0f || jumperY < d || animalY < preset.gridHeight - 1) return;
    MoveWorldDown(d);
    jumpStart.y -= d;
    jumpEnd.y -= d;
    // Taking a whole grid height off keeps every platform in its slot: with a height of 20,
    // gridIndex 36 and 16 both mean slot 16. The creature's row may become -1, which the lookups
    // wrap to 19.
    animalY -= preset.gridHeight;
    gridIndex -= preset.gridHeight;
    chunkIndex += 1;
    UpdateBackgroundChunkIndex();
}

void JumperControllerV2::UpdateBackgroundChunkIndex() {
    for (auto& chunk : chunkList) {
        if (chunk) chunk->SetJumperChunkIndex(chunkIndex);
    }
}

// Raises the height counter without building or moving any rows, as gridIndex stays the same. The
// background advances one chunk per ten full rows, so 25 rows give 2. The rows skipped may include
// the unlock rows, so all three types are unlocked directly.
void JumperControllerV2::AddProgress(int rows) {
    if (!(gridTopIndex + rows < PROGRESS_JUMP_LIMIT || gridIndex >= SPACE_TRANSITION_PLATFORM + 1)) return;
    gridTopIndex += rows;
    chunkIndex += rows / 10;
    UpdateBackgroundChunkIndex();
    PlayerDataManager::Instance().SetUnlockedJumperPlatformTypes(3);
}
