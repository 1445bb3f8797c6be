/*
 * Runs the rules of a merge game on platforms that sink as the camera rises. Platforms live in
 * platforms_ and are addressed by index; spawnedPlatforms_ lists those in play and
 * platformsWithAnimals_ the occupied ones, and both lists must be kept in step with the slots.
 * Init comes first, then Tap and DropCreature carry the player's actions while Advance moves
 * flights, shaking, falls, jumps and sparkles. Results leave through optional callbacks and Tell,
 * and StateChanged marks the points where the game state should be looked at again.
 */
#include "game/minigames/merge/MergeBoard.h"

#include <algorithm>
#include <cmath>

#include "game/framework/helpers/MathHelper.h"

namespace {

// These easings expect t from 0 to 1, and callers cap it at 1. Past 1 this curve would turn back,
// since the fourth power is positive again. At t = 0.5 it has already covered 0.9375 of the way.
float OutQuart(float t) { return 1.0f - std::pow(1.0f - t, 4.0f); }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float OutSine(float t) { return std::sin(t * 1.5707964f); }

engine::Vector3 CubicBezier(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, float t) {
    // The four weights add up to 1, so the curve starts exactly at a and ends exactly at d; b and
    // c merely pull on it.
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

}  // namespace

bool PlatformColor::HasReachedHeightLimit(float height) const {
    // Ranges before startIndex count as used up. With ranges 0-10 and 20-30 and a height of 12,
    // startIndex 0 gives true because 10 < 12, while startIndex 1 gives false.
    for (std::size_t i = static_cast<std::size_t>(std::max(startIndex, 0)); i < heightRanges.size(); ++i) {
        if (heightRanges[i].second < height) return true;
    }
    return false;
}

bool PlatformColor::IsCameraHeightInRange(float height) const {
    for (std::size_t i = static_cast<std::size_t>(std::max(startIndex, 0)); i < heightRanges.size(); ++i) {
        // The upper end is excluded, so two ranges that share a bound do not both match there.
        if (heightRanges[i].first <= height && height < heightRanges[i].second) return true;
    }
    return false;
}

void MergeBoard::Init(Settings settings) {
    settings_ = std::move(settings);
    // Copied from settings_ because the parameter has just been moved from. The copy in settings_
    // stays as it was given while play changes platforms_.
    platforms_ = settings_.platforms;
    platformsWithAnimals_.clear();
    spawnedPlatforms_.clear();
    animalsWithHint_.clear();
    staticBackgroundCounter_ = 0;
    highestPlatform_ = -1;
    currentColorOffsetY_ = 0.0f;
    currentColor_ = prevColor_ = 0;
    isPowerUpAnimInProgress_ = false;
    sparkles_.clear();
    adPowerUpPlatform_ = -1;
    // The same seed and the same sequence of calls repeat the same random spawns.
    random_.seed(settings_.seed);
    for (auto& platform : platforms_) {
        // restingY is the height a platform settles at and y where it is now; the two differ while
        // it glides.
        platform.restingY = platform.initialYPosition;
        platform.y = platform.initialYPosition;
    }
    RebuildNeighbours();
}

void MergeBoard::SetViewHalfWidth(float halfWidth) {
    spawnXMin_ = PLATFORM_SPAWN_X_POS_MIN;
    spawnXMax_ = PLATFORM_SPAWN_X_POS_MAX;
    // A half width of zero or less keeps the full spawn range. Otherwise the range shrinks by half
    // a platform, so that a whole platform fits in the view.
    if (halfWidth > 0.0f) {
        const float reach = std::max(halfWidth - PLATFORM_HALF_WIDTH, 0.0f);
        spawnXMin_ = std::max(spawnXMin_, -reach);
        spawnXMax_ = std::min(spawnXMax_, reach);
        // std::clamp needs a lower bound that is not above the upper one, so a crossed range
        // collapses to the centre.
        if (spawnXMin_ > spawnXMax_) spawnXMin_ = spawnXMax_ = 0.0f;
    }
    // Platforms not in play yet move in with the view; one in play keeps its place.
    for (auto& platform : platforms_) {
        if (!platform.shown) platform.x = std::clamp(platform.x, spawnXMin_, spawnXMax_);
    }
    RebuildNeighbours();
}

void MergeBoard::RebuildNeighbours() {
    for (std::size_t i = 0; i < platforms_.size(); ++i) {
        platforms_[i].neighbours.clear();
        for (std::size_t j = 0; j < platforms_.size(); ++j) {
            // Neighbours are judged by x alone, whatever their height and whether they are shown.
            // The lists hold indices and go stale when an x changes or a platform is added, so
            // both must be followed by a rebuild.
            if (i != j && std::abs(platforms_[i].x - platforms_[j].x) <= MAX_DISTANCE_BETWEEN_NEIGHBOURS) {
                platforms_[i].neighbours.push_back(static_cast<int>(j));
            }
        }
    }
}

bool MergeBoard::IsActive(int platform) const {
    // Being in play is narrower than being shown: ReducePlatformsHeight takes a platform off this
    // list when it starts to collapse, though it stays visible until it has fallen.
    return std::find(spawnedPlatforms_.begin(), spawnedPlatforms_.end(), platform) != spawnedPlatforms_.end();
}

bool MergeBoard::HasFreeSpaceAround(int platform) const {
    int busy = 0;
    for (int n : platforms_[platform].neighbours) {
        if (platforms_[n].shown && !platforms_[n].collapsing) ++busy;
    }
    // One busy neighbour is still allowed; shaking ones do not count because their place is about
    // to be free.
    return busy < 2;
}

BabyTypes MergeBoard::KindAt(int level) const {
    if (level < 0 || level >= static_cast<int>(settings_.order.size())) return BabyTypes::None;
    return settings_.order[level];
}

int MergeBoard::IncreaseMaxLevel(int level) const {
    ++level;
    const int length = static_cast<int>(settings_.order.size());
    // In endless play the winning kind is skipped and the chain starts over: if it sits at level
    // 3, a creature of level 2 goes to 3 and from there to 0.
    if (settings_.endless && level < length && KindAt(level) == settings_.neededToWin) level = 0;
    // The last kind has no next one: a creature of it stays what it is rather than
    // becoming a creature of no kind.
    if (level >= length) level = std::max(length - 1, 0);
    return level;
}

void MergeBoard::StateChanged() {
    // A hinted pair may have merged, moved or fallen, so the hint is dropped before listeners run.
    animalsWithHint_.clear();
    if (OnGameStateUpdate) OnGameStateUpdate();
}

void MergeBoard::RemoveOccupied(int platform) {
    // Spawning adds an index without looking for a duplicate, so a creature that leaves has to be
    // matched by one call here. An index that is not listed is ignored.
    auto it = std::find(platformsWithAnimals_.begin(), platformsWithAnimals_.end(), platform);
    if (it != platformsWithAnimals_.end()) platformsWithAnimals_.erase(it);
}

// --- layout -------------------------------------------------------------------------------

engine::Vector3 MergeBoard::SpawnFirstPlatform(BabyTypes kind) {
    // The start platform is index 0, made from the template when the settings bring no platforms.
    // It stands at its place at once instead of flying in.
    if (platforms_.empty()) platforms_.push_back(settings_.platformTemplate);
    MergePlatformSlot& first = platforms_[0];
    first.shown = true;
    first.flyingIn = false;
    first.restingY = first.y = first.initialYPosition;
    first.color = settings_.colors.empty() ? PlatformColors::Pink : settings_.colors[0].platformColor;
    spawnedPlatforms_.push_back(0);
    highestPlatform_ = 0;
    SpawnEggOnEmptyPlatform(0, kind, 0);
    return Spot(0);
}

int MergeBoard::FindOrSpawnNewPlatform(const Predicate& predicate, bool increaseCamHeight, PlatformState state) {
    int candidate = -1;
    // The first pass prefers a platform with room around it, the second takes a match in a crowded
    // spot, and only then is a new one made. An index is kept rather than a reference because
    // adding a platform may move the vector's storage.
    for (std::size_t i = 0; i < platforms_.size() && candidate < 0; ++i) {
        if (HasFreeSpaceAround(static_cast<int>(i)) && predicate(platforms_[i])) candidate = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < platforms_.size() && candidate < 0; ++i) {
        if (predicate(platforms_[i])) candidate = static_cast<int>(i);
    }
    if (candidate < 0) candidate = InstantiateNewPlatform();
    // A platform already in play is handed back as it is: the requested state is not applied and
    // the camera does not rise.
    if (platforms_[candidate].shown) {
        ++staticBackgroundCounter_;
        return candidate;
    }
    int collapsingOccupied = 0;
    if (increaseCamHeight) {
        staticBackgroundCounter_ = 0;
        // The others sink before the new platform is placed, because its height is computed from
        // the resting heights of its neighbours.
        collapsingOccupied = ReducePlatformsHeight();
        if (OnCameraHeightIncrease) OnCameraHeightIncrease(collapsingOccupied);
    }
    SpawnEmptyPlatform(candidate, state);
    const int emptySpots = GetEmptyPlatformsCount();
    // Makes up for occupied platforms about to be lost: with 2 of them collapsing and 1 empty
    // spot, one coin or rock platform is added. Those spawns pass false for the camera, so they do
    // not lower the board again or come back to this loop with work to do.
    for (int i = emptySpots; i < collapsingOccupied; ++i) SpawnPlatformWithCoinOrRock();
    return candidate;
}

void MergeBoard::SpawnPlatformWithCoinOrRock() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const PlatformState state = unit(random_) < RANDOM_SPAWN_OBSTACLE ? PlatformState::Blocked : PlatformState::CoinSpawned;
    FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return p.HasEmptySpot() && !p.shown; }, false, state);
}

int MergeBoard::InstantiateNewPlatform() {
    float x = 0.0f;
    // The largest possible value, so the first active platform is taken and later ones replace it
    // only with fewer neighbours. With none active the new platform is placed around x = 0.
    std::size_t fewest = static_cast<std::size_t>(-1);
    for (int active : spawnedPlatforms_) {
        if (platforms_[active].neighbours.size() < fewest) {
            fewest = platforms_[active].neighbours.size();
            x = platforms_[active].x;
        }
    }
    std::uniform_real_distribution<float> offset(-MAX_DISTANCE_BETWEEN_NEIGHBOURS, MAX_DISTANCE_BETWEEN_NEIGHBOURS);
    MergePlatformSlot platform = settings_.platformTemplate;
    platform.x = std::clamp(x + offset(random_), spawnXMin_, spawnXMax_);
    platform.shown = false;
    platform.restingY = platform.y = platform.initialYPosition;
    // May move the storage of platforms_, so references into it must not be held across this call.
    // The new index also has to enter the neighbour lists.
    platforms_.push_back(platform);
    RebuildNeighbours();
    return static_cast<int>(platforms_.size()) - 1;
}

int MergeBoard::ReducePlatformsHeight() {
    // The height that separates the old colour from the new one sinks together with the platforms.
    currentColorOffsetY_ -= PLATFORM_HEIGHT_REDUCTION;
    int collapsingOccupied = 0;
    for (std::size_t i = 0; i < platforms_.size(); ++i) {
        MergePlatformSlot& p = platforms_[i];
        if (!p.shown || p.collapsing) continue;
        float y = p.restingY;
        // A platform already at the threshold, or still on its way in, is not lowered.
        if (!(std::abs(y - PLATFORM_COLLAPSE_THRESHOLD) < 0.5f) && !p.flyingIn) {
            p.restingY = y - PLATFORM_HEIGHT_REDUCTION;
            // The glide starts from the current y, so a platform still moving from an earlier step
            // does not jump.
            p.flightFrom = p.y;
            p.flight = 0.0f;
            p.flightLength = 1.0f;
            y = p.restingY;
        }
        // Looks one step ahead. If the reduction were 2 and the threshold -5, a platform lowered
        // to -4 would collapse now, because the next step would bring it to -6.
        if (y - PLATFORM_HEIGHT_REDUCTION < PLATFORM_COLLAPSE_THRESHOLD) {
            const bool occupied = p.IsAnimalSpawned();
            StartCollapse(static_cast<int>(i));
            // It leaves play but stays in platformsWithAnimals_ if occupied, so that its creature
            // can still be saved or counted as lost.
            spawnedPlatforms_.erase(std::remove(spawnedPlatforms_.begin(), spawnedPlatforms_.end(), static_cast<int>(i)),
                                    spawnedPlatforms_.end());
            if (occupied) ++collapsingOccupied;
        }
    }
    return collapsingOccupied;
}

float MergeBoard::GetPlatformYPosition(int platform) const {
    std::vector<float> heights;
    for (int n : platforms_[platform].neighbours) {
        if (!IsActive(n)) continue;
        heights.push_back(platforms_[n].collapsing ? platforms_[n].initialYPosition : platforms_[n].restingY);
    }
    // Stands for no neighbour in play; SpawnEmptyPlatform recognises the value and uses the
    // platform's own initial height.
    if (heights.empty()) return MIN_PLATFORM_POSITION;
    const float m = *std::max_element(heights.begin(), heights.end()) + PLATFORM_SPAWN_Y_POS_OFFSET;
    if (m <= PLATFORM_SPAWN_Y_POS_BOUNDS) return m;
    // Too high for one more step up: between two or more neighbours the platform is held at the
    // bound, beside a single one it goes one offset below it.
    return heights.size() >= 2 ? PLATFORM_SPAWN_Y_POS_BOUNDS : heights.front() - PLATFORM_SPAWN_Y_POS_OFFSET;
}

const PlatformColor* MergeBoard::GetPlatformColor(float y) {
    if (settings_.colors.empty()) return nullptr;
    // This call changes state: it can switch the current colour and use up a range, so it is meant
    // for a platform being placed and not as a plain lookup.
    PlatformColor& current = settings_.colors[currentColor_];
    const float height = static_cast<float>(cameraHeight_);
    const float highest = highestPlatform_ >= 0 ? platforms_[highestPlatform_].restingY : MIN_PLATFORM_POSITION;
    // The colour changes once the camera has passed the end of a range, and only with a platform
    // at least 1 above the highest, so the new colour begins at the top of the board.
    if (current.HasReachedHeightLimit(height) && y >= highest + 1.0f) {
        current.startIndex += 1;
        prevColor_ = currentColor_;
        // Platforms placed below this height later still get the previous colour.
        currentColorOffsetY_ = y;
        for (std::size_t i = 0; i < settings_.colors.size(); ++i) {
            if (settings_.colors[i].IsCameraHeightInRange(height)) {
                currentColor_ = static_cast<int>(i);
                return &settings_.colors[i];
            }
        }
        // When no range holds the camera height, the current colour goes on.
        return &settings_.colors[currentColor_];
    }
    return &settings_.colors[y < currentColorOffsetY_ ? prevColor_ : currentColor_];
}

void MergeBoard::SpawnEmptyPlatform(int platform, PlatformState state) {
    float y = GetPlatformYPosition(platform);
    MergePlatformSlot& p = platforms_[platform];
    if (y <= MIN_PLATFORM_POSITION) y = p.initialYPosition;
    p.restingY = std::min(y, PLATFORM_SPAWN_Y_POS_BOUNDS);
    p.shown = true;
    p.collapsing = false;
    p.falling = false;
    // While this is set, ReducePlatformsHeight leaves the platform's height alone; Advance clears
    // it on arrival.
    p.flyingIn = true;
    p.y = FLY_IN_START_Y;
    p.flightFrom = FLY_IN_START_Y;
    p.flight = 0.0f;
    p.flightLength = 1.0f;
    p.spawnHeight = cameraHeight_;
    p.state = state;
    p.kind = BabyTypes::None;
    p.mergeLevel = 0;
    p.hasGift = false;
    p.currentTapCount = 0;
    p.jumpTime = -1.0f;
    p.powerUpUseTime = -1.0f;
    p.isColliderEnabled = true;
    p.draggable = true;
    // DropCreature needs this flag on a target without a creature. Coins and power-ups can take a
    // drop from the start; other states wait until the flag is switched on elsewhere.
    p.colliderOn = state == PlatformState::CoinSpawned || state == PlatformState::PoweredUp;
    // Must come before highestPlatform_ is updated, since the colour change compares the new
    // height with the highest platform so far. The tap count below in turn depends on the colour
    // chosen here.
    if (const PlatformColor* color = GetPlatformColor(p.restingY)) p.color = color->platformColor;
    p.maxTapCount = 1;
    for (const auto& [color, taps] : settings_.obstacleTaps) {
        if (color == p.color) p.maxTapCount = taps;
    }
    spawnedPlatforms_.push_back(platform);
    if (highestPlatform_ < 0 || p.restingY > platforms_[highestPlatform_].restingY) highestPlatform_ = platform;
    Tell(MergeHappening::PlatformFlewIn, platform);
    if (state == PlatformState::PoweredUp) Tell(MergeHappening::PowerUpAppeared, platform);
}

void MergeBoard::SpawnEggOnEmptyPlatform(int platform, BabyTypes kind, int mergeLevel) {
    MergePlatformSlot& p = platforms_[platform];
    p.state = PlatformState::EggSpawned;
    p.kind = kind;
    p.mergeLevel = mergeLevel;
    p.tapHatchCount = 1;
    p.colliderOn = false;
    // The platform must not be listed yet, or it would appear twice.
    platformsWithAnimals_.push_back(platform);
}

void MergeBoard::SpawnAnimalOnEmptyPlatform(int platform, BabyTypes kind, int mergeLevel) {
    MergePlatformSlot& p = platforms_[platform];
    p.state = PlatformState::AnimalSpawned;
    p.kind = kind;
    p.mergeLevel = mergeLevel;
    // Off so that the platform no longer counts as a free target; DropCreature reaches a creature
    // for merging without this flag.
    p.colliderOn = false;
    p.draggable = true;
    platformsWithAnimals_.push_back(platform);
}

void MergeBoard::SpawnAnimalWithEntranceAnimation(int platform, BabyTypes kind, int mergeLevel) {
    SpawnAnimalOnEmptyPlatform(platform, kind, mergeLevel);
    Tell(MergeHappening::CreatureEntered, platform);
}

void MergeBoard::StartCollapse(int platform) {
    MergePlatformSlot& p = platforms_[platform];
    // A second call must not restart the shaking or repeat the messages.
    if (p.collapsing) return;
    p.shakeLoops = p.HasAdultAnimal()
                       ? MergeRules::ShakeLoopsOnCollapse(settings_.collapsingPlatformLoops, settings_.maxCameraHeight, p.spawnHeight)
                       : 1;
    // A creature in danger may be dragged to safety.
    if (p.HasAdultAnimal()) p.draggable = true;
    // From here on nothing can be dropped on it as on a free platform.
    p.colliderOn = false;
    p.collapsing = true;
    p.flyingIn = false;
    p.falling = false;
    p.collapseTime = 0.0f;
    if (p.HasAdultAnimal()) Tell(MergeHappening::CreatureInDanger, platform);
    // A negative loop count means the platform shakes without end: Advance does not drop it by
    // itself, and its breaking is not announced.
    if (p.shakeLoops >= 0) Tell(MergeHappening::PlatformBreaking, platform);
}

void MergeBoard::StopCollapsingPlatforms(bool disableColliders) {
    for (auto& p : platforms_) {
        if (disableColliders) p.colliderOn = false;
        // Once the fall has begun it cannot be halted.
        if (p.collapsing && p.IsAnimalSpawned() && !p.falling) p.collapsing = false;
    }
}

void MergeBoard::SetEmptyPlatformsColliderEnabled(bool on) {
    for (int i : spawnedPlatforms_) {
        MergePlatformSlot& p = platforms_[i];
        if (!p.HasEmptySpot()) continue;
        // Remembered besides colliderOn, so that a platform that becomes empty later, as in
        // Despawn, follows the last setting.
        p.isColliderEnabled = on;
        p.colliderOn = on;
    }
}

int MergeBoard::SpawnPlatformWithObstacle() {
    // No camera rise here, so adding an obstacle lowers nothing and starts no collapse.
    return FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return p.HasEmptySpot() && !p.shown; }, false,
                                  PlatformState::Blocked);
}

std::vector<int> MergeBoard::DestroyCollapsingPlatforms() {
    std::vector<int> levels;
    for (std::size_t i = 0; i < platforms_.size(); ++i) {
        MergePlatformSlot& p = platforms_[i];
        if (!p.collapsing) continue;
        // Taking the creature off the list here lets ResetPlatform forget its kind and level after
        // the fall; the level is saved for the caller first.
        auto it = std::find(platformsWithAnimals_.begin(), platformsWithAnimals_.end(), static_cast<int>(i));
        if (it != platformsWithAnimals_.end()) {
            levels.push_back(p.mergeLevel);
            platformsWithAnimals_.erase(it);
        }
        DestroyPlatform(static_cast<int>(i));
        // The caller already gets the losses as the result, so the end of the fall must not report
        // another state change.
        p.updateAfterFall = false;
    }
    return levels;
}

void MergeBoard::ClearBlockedPlatforms() {
    for (int i : spawnedPlatforms_) {
        MergePlatformSlot& p = platforms_[i];
        if (p.state == PlatformState::Blocked || p.state == PlatformState::CoinSpawned) {
            p.state = PlatformState::Empty;
            // A shaking platform stays closed to drops even though its obstacle is gone.
            p.colliderOn = !p.collapsing && p.isColliderEnabled;
        }
    }
}

void MergeBoard::DestroyPlatform(int platform) {
    MergePlatformSlot& p = platforms_[platform];
    // StartCollapse has to come first; a platform that is not collapsing, or already falling, is
    // left untouched. The collapsing flag stays set during the fall.
    if (!p.collapsing || p.falling) return;
    // The creature is looked at before the state is overwritten. Its index stays in
    // platformsWithAnimals_, so the update after the fall can still count it.
    p.updateAfterFall = p.HasAdultAnimal();
    if (p.HasAdultAnimal()) Tell(MergeHappening::CreatureFell, platform);
    p.state = PlatformState::Destroyed;
    p.falling = true;
    p.flightFrom = p.y;
    p.flight = 0.0f;
    p.flightLength = FALL_SECONDS;
}

void MergeBoard::ResetPlatform(int platform) {
    // Hides the platform and makes it ready for reuse. The slot keeps its index, x and neighbours,
    // so the index lists stay valid.
    MergePlatformSlot& p = platforms_[platform];
    p.shown = false;
    p.collapsing = false;
    p.falling = false;
    p.flyingIn = false;
    p.state = PlatformState::Empty;
    // A platform still in the occupied list keeps its creature's level for the lost count.
    if (std::find(platformsWithAnimals_.begin(), platformsWithAnimals_.end(), platform) == platformsWithAnimals_.end()) {
        p.kind = BabyTypes::None;
        p.mergeLevel = 0;
    }
    p.hasGift = false;
    p.colliderOn = false;
    p.restingY = p.y = p.initialYPosition;
    // A platform made to collapse where it stood (the tutorial's) leaves play here.
    spawnedPlatforms_.erase(std::remove(spawnedPlatforms_.begin(), spawnedPlatforms_.end(), platform), spawnedPlatforms_.end());
}

void MergeBoard::Advance(float dt) {
    AdvanceSparkles(dt);
    for (std::size_t i = 0; i < platforms_.size(); ++i) {
        MergePlatformSlot& p = platforms_[i];
        if (!p.shown) continue;
        // A negative time means the timer is not running.
        if (p.powerUpUseTime >= 0.0f) {
            p.powerUpUseTime += dt;
            if (p.powerUpUseTime >= POWER_UP_USE_SECONDS) p.powerUpUseTime = -1.0f;
        }
        if (p.jumpTime >= 0.0f) {
            if (p.state != PlatformState::AnimalSpawned) {
                // The platform fell under the jump: nothing lands.
                p.jumpTime = -1.0f;
                // The flag is otherwise cleared on landing, so a cancelled jump has to release it
                // here.
                isPowerUpAnimInProgress_ = false;
            } else {
                p.jumpTime += dt;
                if (p.jumpTime >= p.jumpLength) OnMoveAnimalToPowerUpComplete(static_cast<int>(i));
            }
        }
        // Tested before collapsing, because a falling platform still carries that flag and would
        // otherwise go on shaking.
        if (p.falling) {
            p.flight += dt;
            const float t = std::min(p.flight / p.flightLength, 1.0f);
            p.y = p.flightFrom + (PLATFORM_COLLAPSE_POSITION - p.flightFrom) * InQuad(t);
            if (t >= 1.0f) {
                // The update sees the lost creature's level before the platform forgets it.
                if (p.updateAfterFall) {
                    p.updateAfterFall = false;
                    StateChanged();
                }
                ResetPlatform(static_cast<int>(i));
            }
            continue;
        }
        if (p.collapsing) {
            p.collapseTime += dt;
            // With 3 loops the platform falls after 3 * SHAKE_LOOP_SECONDS; the movement itself
            // begins at the next call.
            if (p.shakeLoops >= 0 && p.collapseTime >= static_cast<float>(p.shakeLoops) * SHAKE_LOOP_SECONDS) {
                DestroyPlatform(static_cast<int>(i));
            }
            continue;
        }
        // A length of 0 marks a platform at rest.
        if (p.flightLength > 0.0f) {
            p.flight += dt;
            const float t = std::min(p.flight / p.flightLength, 1.0f);
            p.y = p.flightFrom + (p.restingY - p.flightFrom) * OutQuart(t);
            if (t >= 1.0f) {
                p.flightLength = 0.0f;
                // From now on the platform sinks with the others when the camera rises.
                p.flyingIn = false;
                p.y = p.restingY;
            }
        }
    }
}

// --- rules --------------------------------------------------------------------------------

void MergeBoard::Despawn(int platform) {
    MergePlatformSlot& p = platforms_[platform];
    // The occupied list is not touched here; callers pair this with RemoveOccupied.
    p.state = PlatformState::Empty;
    p.kind = BabyTypes::None;
    p.mergeLevel = 0;
    p.colliderOn = !p.collapsing && p.isColliderEnabled;
    // A creature that leaves a shaking platform lets it fall at once.
    if (p.collapsing) {
        DestroyPlatform(platform);
        // The creature has left rather than been lost, so the end of the fall reports nothing.
        p.updateAfterFall = false;
    }
}

void MergeBoard::Tap(int platform) {
    if (platform < 0 || platform >= static_cast<int>(platforms_.size())) return;
    MergePlatformSlot& p = platforms_[platform];
    // A platform that still shakes accepts taps; one that falls does not.
    if (!p.shown || p.falling) return;
    switch (p.state) {
        case PlatformState::EggSpawned:
            // The count starts at 1 and this many taps crack the egg before the next one hatches
            // it. If the limit were 2, the first two taps would crack it and the third hatch it.
            if (p.tapHatchCount <= TAP_TO_HATCH_COUNT) {
                ++p.tapHatchCount;
                Tell(MergeHappening::EggCracked, platform);
                return;
            }
            p.state = PlatformState::AnimalSpawned;
            p.draggable = true;
            Tell(MergeHappening::EggHatched, platform);
            if (OnMergeLevelIncrease) OnMergeLevelIncrease(p.mergeLevel, PowerUpTypes::None, false, Spot(platform));
            StateChanged();
            return;
        case PlatformState::CoinSpawned:
            // Paying changes nothing the game-state update looks at.
            if (OnCoinsCollect) OnCoinsCollect(COIN_COINS, Spot(platform));
            p.state = PlatformState::Empty;
            Tell(MergeHappening::CoinTapped, platform);
            return;
        case PlatformState::Blocked: {
            // An obstacle with a gift on it cannot be tapped away.
            if (p.hasGift) return;
            // Taken before the count goes up: with a maximum of 3, counts 0 and 1 merely crack and
            // the tap at count 2 breaks it. The crack is announced for the breaking tap too, as
            // long as there are pieces left.
            const bool broken = p.currentTapCount >= p.maxTapCount - 1;
            if (p.currentTapCount < p.maxTapCount && p.currentTapCount < settings_.obstaclePieces) {
                Tell(MergeHappening::ObstacleCracked, platform);
            }
            ++p.currentTapCount;
            if (broken) {
                if (OnCoinsCollect) OnCoinsCollect(OBSTACLE_COINS, Spot(platform));
                p.state = PlatformState::Empty;
                p.colliderOn = !p.collapsing && p.isColliderEnabled;
            }
            return;
        }
        case PlatformState::PoweredUp:
            MoveAnimalToPowerUp(platform);
            return;
        default:
            return;
    }
}

bool MergeBoard::DropCreature(int from, int onto) {
    const int count = static_cast<int>(platforms_.size());
    if (from < 0 || from >= count || onto < 0 || onto >= count || from == onto) return false;
    MergePlatformSlot& dragged = platforms_[from];
    MergePlatformSlot& target = platforms_[onto];
    // draggable is off while a creature jumps to a power-up or waits for the sparkles, so it
    // cannot be pulled away in the middle.
    if (!dragged.HasAdultAnimal() || dragged.kind == BabyTypes::None || !dragged.draggable) return false;
    if (target.HasAdultAnimal()) {
        if (target.mergeLevel != dragged.mergeLevel || target.kind != dragged.kind) return false;
        // The last kind has no successor to merge into. back() needs at least one kind in the
        // order.
        if (target.kind == settings_.order.back()) return false;
        int level = target.mergeLevel + 1;
        // Two creatures of level 2 give level 3; if that is the winning kind in endless play, the
        // result starts over at level 0.
        if (settings_.endless && KindAt(level) == settings_.neededToWin) level = 0;
        if (OnMergeLevelIncrease) OnMergeLevelIncrease(level, PowerUpTypes::None, true, Spot(onto));
        // The source is freed and only the target's entry stays, so two listed creatures become
        // one.
        RemoveOccupied(from);
        Despawn(from);
        target.kind = KindAt(level);
        target.mergeLevel = level;
        Tell(MergeHappening::Merged, onto);
        StateChanged();
        return true;
    }
    if (!target.colliderOn || !target.shown) return false;
    int level = dragged.mergeLevel;
    if (target.state == PlatformState::PoweredUp) {
        level = IncreaseMaxLevel(level);
        if (OnMergeLevelIncrease) OnMergeLevelIncrease(level, PowerUpTypes::Basic, false, Spot(onto));
    } else if (target.state == PlatformState::CoinSpawned) {
        if (OnCoinsCollect) OnCoinsCollect(COIN_COINS, Spot(onto));
    } else if (target.state != PlatformState::Empty) {
        // Nothing has been changed or reported yet at this point, so the creature can simply go
        // back.
        return false;
    }
    // Remembered now because the state is overwritten before the power-up's messages are sent.
    const bool poweredUp = target.state == PlatformState::PoweredUp;
    // The source is freed first. If it was shaking, Despawn lets it fall at once.
    RemoveOccupied(from);
    Despawn(from);
    target.state = PlatformState::Empty;
    SpawnAnimalOnEmptyPlatform(onto, KindAt(level), level);
    if (poweredUp) {
        // Starts the timer that Advance runs up to POWER_UP_USE_SECONDS.
        target.powerUpUseTime = 0.0f;
        Tell(MergeHappening::PowerUpUsed, onto);
        Tell(MergeHappening::MergeParticles, onto);
        Tell(MergeHappening::LevelledUp, onto);
    }
    StateChanged();
    return true;
}

float MergeBoard::JumpDuration(engine::Vector3 from, engine::Vector3 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // A fixed squat and animation time plus the distance at 35 units per second: 7 units add 0.2
    // s.
    return JUMP_SQUAT_SECONDS + std::sqrt(dx * dx + dy * dy) / 35.0f + JUMP_ANIMATION_DURATION;
}

engine::Vector3 MergeBoard::CreaturePosition(int platform) const {
    const MergePlatformSlot& p = platforms_[static_cast<std::size_t>(platform)];
    // Built from the current y, so a creature follows its platform and the jump still ends on a
    // target that has moved.
    const engine::Vector3 spot{p.x, p.y + CREATURE_OFFSET_Y, 0.0f};
    if (p.jumpTime < 0.0f) return spot;
    // A squat where it stood, then the arc onto its new spot.
    if (p.jumpTime < JUMP_SQUAT_SECONDS) return p.jumpFrom - engine::Vector3{0.0f, 0.09f * p.jumpTime / JUMP_SQUAT_SECONDS, 0.0f};
    // The small minimum keeps the division below from dividing by zero when a jump has no time
    // left after the squat.
    const float arc = std::max(p.jumpLength - JUMP_SQUAT_SECONDS, 0.001f);
    const float t = std::min((p.jumpTime - JUMP_SQUAT_SECONDS) / arc, 1.0f);
    return MathHelper::Parabola(p.jumpFrom, spot, JUMP_HEIGHT, OutSine(t));
}

void MergeBoard::MoveAnimalToPowerUp(int powerPlatform) {
    int source = -1;
    // Takes the first adult in the order of the list, not the one of the highest level.
    for (int i : platformsWithAnimals_) {
        if (platforms_[i].HasAdultAnimal()) {
            source = i;
            break;
        }
    }
    // Without an adult the power-up stays where it is for a later tap.
    if (source < 0) return;
    // Position, kind and level are read before Despawn clears the source.
    const engine::Vector3 from = CreaturePosition(source);
    const BabyTypes kind = platforms_[source].kind;
    const int level = IncreaseMaxLevel(platforms_[source].mergeLevel);
    // The creature keeps its kind on the way; it becomes the next kind when it lands.
    MergePlatformSlot& target = platforms_[powerPlatform];
    target.state = PlatformState::Empty;
    SpawnAnimalOnEmptyPlatform(powerPlatform, kind, level);
    // Locked until landing. The new platform counts as occupied from now on, with the raised level
    // but still the old kind.
    target.draggable = false;
    RemoveOccupied(source);
    Despawn(source);
    target.jumpFrom = from;
    target.jumpTime = 0.0f;
    target.jumpLength = JumpDuration(from, CreaturePosition(powerPlatform));
    target.jumpLevel = level;
    isPowerUpAnimInProgress_ = true;
    Tell(MergeHappening::PowerUpJumped, powerPlatform);
}

void MergeBoard::OnMoveAnimalToPowerUpComplete(int platform) {
    MergePlatformSlot& p = platforms_[platform];
    // Ends the jump first, so CreaturePosition below gives the resting spot.
    p.jumpTime = -1.0f;
    p.draggable = true;
    p.powerUpUseTime = 0.0f;
    p.kind = KindAt(p.jumpLevel);
    p.mergeLevel = p.jumpLevel;
    Tell(MergeHappening::PowerUpUsed, platform);
    Tell(MergeHappening::MergeParticles, platform);
    Tell(MergeHappening::LevelledUp, platform);
    if (OnMergeLevelIncrease) OnMergeLevelIncrease(p.jumpLevel, PowerUpTypes::Basic, false, CreaturePosition(platform));
    isPowerUpAnimInProgress_ = false;
    StateChanged();
}

void MergeBoard::ActivateAdLockedPowerUp() {
    if (platformsWithAnimals_.empty()) return;
    int best = platformsWithAnimals_.front();
    for (int i : platformsWithAnimals_) {
        // The strict comparison keeps the earliest entry when levels are equal.
        if (platforms_[i].mergeLevel > platforms_[best].mergeLevel) best = i;
    }
    const int level = IncreaseMaxLevel(platforms_[best].mergeLevel);
    Tell(MergeHappening::AdPowerUpStarted, best);
    MergePlatformSlot& m = platforms_[best];
    // The level rises at once, the kind changes in CompleteAdLockedPowerUp when the sparkles
    // arrive.
    m.mergeLevel = level;
    m.draggable = false;
    adPowerUpPlatform_ = best;
    adPowerUpLevel_ = level;
    const engine::Vector3 target = CreaturePosition(best);
    bool first = true;
    // A copy, because RemoveOccupied changes the list during the loop.
    const std::vector<int> others = platformsWithAnimals_;
    for (int i : others) {
        if (i == best) continue;
        Despawn(i);
        Tell(MergeHappening::MergeParticles, i);
        // Only the first sparkle carries the completion, so the power-up finishes once however
        // many creatures are given up.
        PlaySparklesEffect(Spot(i), target, first);
        Tell(MergeHappening::SparkleFlew, i);
        first = false;
        RemoveOccupied(i);
    }
    for (int i : spawnedPlatforms_) {
        if (platforms_[i].state == PlatformState::PoweredUp) {
            // DestroyPlatform acts on collapsing platforms alone, so the collapse is started
            // first. The flag set afterwards makes the end of this fall report a state change
            // although no creature is lost.
            StartCollapse(i);
            DestroyPlatform(i);
            platforms_[i].updateAfterFall = true;
            break;
        }
    }
    // With no other creature there is no sparkle to wait for.
    if (first) CompleteAdLockedPowerUp();
}

void MergeBoard::CompleteAdLockedPowerUp() {
    const int best = adPowerUpPlatform_;
    // Cleared before anything else, so a repeated call finds nothing to complete.
    adPowerUpPlatform_ = -1;
    if (best < 0) return;
    MergePlatformSlot& m = platforms_[best];
    // A platform that fell meanwhile keeps nothing to raise.
    if (!m.HasAdultAnimal()) return;
    m.state = PlatformState::AnimalSpawned;
    m.kind = KindAt(adPowerUpLevel_);
    m.mergeLevel = adPowerUpLevel_;
    m.draggable = true;
    Tell(MergeHappening::MergeParticles, best);
    Tell(MergeHappening::LevelledUp, best);
    if (OnMergeLevelIncrease) OnMergeLevelIncrease(adPowerUpLevel_, PowerUpTypes::AdLocked, false, CreaturePosition(best));
    StateChanged();
    Tell(MergeHappening::PowerUpUsed, best);
}

void MergeBoard::PlaySparklesEffect(engine::Vector3 from, engine::Vector3 to, bool completes) {
    auto hidden = std::find_if(sparkles_.begin(), sparkles_.end(), [](const MergeSparkle& s) { return !s.shown; });
    // A finished sparkle is reused, and the list grows only while the existing ones are all in
    // flight. insert returns a valid iterator even if the storage moved.
    if (hidden == sparkles_.end()) hidden = sparkles_.insert(sparkles_.end(), MergeSparkle{});
    hidden->shown = true;
    hidden->completes = completes;
    hidden->from = from;
    hidden->to = to;
    hidden->position = from;
    hidden->scale = MergeSparkle::SCALE;
    hidden->time = 0.0f;
}

void MergeBoard::AdvanceSparkles(float dt) {
    bool complete = false;
    for (MergeSparkle& s : sparkles_) {
        if (!s.shown) continue;
        s.time += dt;
        const float t = std::min(s.time / MergeSparkle::MOVE_SECONDS, 1.0f);
        const engine::Vector3 c1{(s.from.x + s.to.x) / 3.0f, s.from.y + 0.1f, s.from.z};
        const engine::Vector3 c2{(s.from.x + s.to.x) / 1.5f, s.from.y + 0.1f, s.from.z};
        s.position = CubicBezier(s.from, c1, c2, s.to, OutQuad(t));
        // Stays 0 until SHRINK_DELAY has passed, then reaches 1 within SHRINK_SECONDS, which takes
        // the scale from full to nothing.
        const float shrink = std::clamp((s.time - MergeSparkle::SHRINK_DELAY) / MergeSparkle::SHRINK_SECONDS, 0.0f, 1.0f);
        s.scale = MergeSparkle::SCALE * (1.0f - shrink);
        if (t >= 1.0f) {
            s.shown = false;
            if (s.completes) complete = true;
            // Cleared because the entry will be reused.
            s.completes = false;
        }
    }
    // Done after the loop: listeners of the completion may start new sparkles, and growing the
    // list during the loop would invalidate it.
    if (complete) CompleteAdLockedPowerUp();
}

bool MergeBoard::TryShowMergeHints() {
    // Cleared first, so the result false goes with an empty hint.
    animalsWithHint_.clear();
    for (int p : platformsWithAnimals_) {
        if (!platforms_[p].HasAdultAnimal()) continue;
        for (int q : platformsWithAnimals_) {
            if (q != p && platforms_[q].HasAdultAnimal() && platforms_[q].kind == platforms_[p].kind) {
                animalsWithHint_ = {q, p};
                return true;
            }
        }
    }
    return false;
}

int MergeBoard::SpawnGiftBox() {
    // A match is already shown, so it comes back without a camera rise. If there is none, a new
    // platform flies in and the others sink.
    const int platform = FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return p.IsAnimalSpawned() && p.shown; }, true,
                                                PlatformState::Empty);
    platforms_[platform].hasGift = true;
    StopCollapsingPlatforms();
    if (OnGiftSpawned) OnGiftSpawned(platform);
    return platform;
}

// --- queries ------------------------------------------------------------------------------

bool MergeBoard::IsEggSpawnedOrAnimalCollapsing() const {
    // Goes through the occupied list, so shaking platforms without a creature do not count.
    return std::any_of(platformsWithAnimals_.begin(), platformsWithAnimals_.end(),
                       [&](int i) { return platforms_[i].HasEgg() || platforms_[i].collapsing; });
}

bool MergeBoard::IsPowerUpSpawned() const {
    const bool powerUp = std::any_of(spawnedPlatforms_.begin(), spawnedPlatforms_.end(),
                                     [&](int i) { return platforms_[i].state == PlatformState::PoweredUp; });
    const bool occupied = std::any_of(platformsWithAnimals_.begin(), platformsWithAnimals_.end(),
                                      [&](int i) { return platforms_[i].IsAnimalSpawned(); });
    // A power-up without a creature to use it on does not count.
    return powerUp && occupied;
}

bool MergeBoard::IsGiftBoxSpawned() const {
    return std::any_of(spawnedPlatforms_.begin(), spawnedPlatforms_.end(), [&](int i) { return platforms_[i].hasGift; });
}

bool MergeBoard::IsObstacleSpawned() const {
    return std::any_of(spawnedPlatforms_.begin(), spawnedPlatforms_.end(),
                       [&](int i) { return platforms_[i].state == PlatformState::Blocked; });
}

int MergeBoard::GetEmptyPlatformsCount() const {
    return static_cast<int>(std::count_if(spawnedPlatforms_.begin(), spawnedPlatforms_.end(), [&](int i) {
        // Blocked and powered-up platforms count as empty because they hold no creature. Those
        // that ReducePlatformsHeight sent into collapse have left the list, so
        // FindOrSpawnNewPlatform compares the losses with what remains.
        return platforms_[i].HasEmptySpot() || platforms_[i].IsPoweredUpOrBlocked();
    }));
}
