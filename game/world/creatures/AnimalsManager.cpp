/*
 * Puts creatures into the room as eggs, babies or adults, moves them and takes them out again. A
 * kind's saved record decides its stage: SpawnNewAnimal writes a record and builds the egg from
 * it, while SpawnExistingAnimal reads one and lets SpawnExisting build a baby or an adult. Animals
 * and BabyAnimals hold references that go empty when a creature is destroyed, so loops test an
 * entry before using it. A kind that is away comes in through SpawnInAvailableAnimal, which ends
 * its sleep or wash, spawns it and then updates the balancer's list of kinds for the room.
 */
#include "game/world/creatures/AnimalsManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/ItemSkinsManagers.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/BedDataManager.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/hub/PopupMatchingHint.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::Logging::WrenLogger;

namespace {

// One hatch-time asset from its read text; empty (every egg 48 hours) when it is missing.
template <typename T>
T HatchAssetFrom(const std::optional<nlohmann::json>& json, const char* asset) {
    if (!json) {
        engine::Log::Error(std::string("AnimalsManager: no hatch times at '") + asset + "'");
        return T{};
    }
    return T::FromJson(*json, asset);
}

// A missing key or a value that is not an array gives an empty list. Entries that are not integers
// or lie outside 1 to nimbo are dropped one by one, so a bad entry does not cost the good ones.
std::vector<BabyTypes> LoadGrantedKinds(const nlohmann::json* json) {
    std::vector<BabyTypes> kinds;
    if (json == nullptr) return kinds;
    if (auto it = json->find("grantedKinds"); it != json->end() && it->is_array()) {
        for (const auto& kind : *it) {
            if (kind.is_number_integer() && kind.get<int>() >= 1 && kind.get<int>() <= static_cast<int>(BabyTypes::nimbo)) {
                kinds.push_back(static_cast<BabyTypes>(kind.get<int>()));
            }
        }
    }
    return kinds;
}

engine::Transform* RoomParent() { return RoomBase::instance() ? RoomBase::instance()->GameParent() : nullptr; }

float RoomLeftWithoutExt() { return RoomBase::instance() ? RoomBase::instance()->RoomWidthLeftWithoutExt() : 7.0f; }
float RoomRightWithoutExt() { return RoomBase::instance() ? RoomBase::instance()->RoomWidthRightWithoutExt() : 7.0f; }
int RoomMaxAnimals() {
    // The lower limit of 1 matters because SlotX divides the room's width by this number.
    return RoomBase::instance() ? std::max(1, RoomBase::instance()->activeMaxAnimalCount)
                                : static_cast<int>(EnumNames<BabyTypes>::entries.size());
}

// The room's depth for a point in one of its restricted areas (creatures only), else `z`.
float DepthAt(const engine::Vector3& position, float z) {
    RoomBase* room = RoomBase::instance();
    const RestricedArea* area = nullptr;
    if (room != nullptr && room->IsInRestrictedArea(position, &area) && area != nullptr && !area->isOnlyAppliedToTrash) {
        return area->zPos;
    }
    return z;
}

// Gives null both for an empty reference and for an object without the component, so callers need
// one test only.
AnimalBabyBehaviour* BabyOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<AnimalBabyBehaviour>() : nullptr;
}

}  // namespace

void AnimalsManager::ValidAwake() {
    // The ordinary hatch times and the granted kinds share one asset: read it once.
    const auto hatchTimes = engine::Resources::LoadJson(HATCH_TIMES_ASSET);
    eggSpawnTimes = HatchAssetFrom<EggSpawnTimesData>(hatchTimes, HATCH_TIMES_ASSET);
    specialEggSpawnTimes = HatchAssetFrom<SpecialEggSpawnTimesData>(
        engine::Resources::LoadJson(SpecialEggSpawnTimesData::ASSET), SpecialEggSpawnTimesData::ASSET);
    grantedKinds = LoadGrantedKinds(hatchTimes ? &*hatchTimes : nullptr);
    // Data that is already set is kept, and a missing asset leaves it unset, in which case
    // AttachSpecialParticles does nothing.
    if (!specialAnimalsParticlesData && engine::Resources::Exists(PARTICLES_ASSET)) {
        specialAnimalsParticlesData = SpecialAnimalsParticlesData::Load(PARTICLES_ASSET);
    }
}

// --- counts -------------------------------------------------------------------------------------

int AnimalsManager::SpawnedAnimalCount() const {
    // Counts the live references rather than taking the size of the list, since an entry stays in
    // it after its creature is destroyed until Forget sweeps it out.
    return static_cast<int>(std::count_if(Animals.begin(), Animals.end(), [](const auto& adult) { return static_cast<bool>(adult); }));
}

int AnimalsManager::SpawnedBabyAnimalsCount() const {
    return static_cast<int>(std::count_if(BabyAnimals.begin(), BabyAnimals.end(), [](const auto& baby) { return static_cast<bool>(baby); }));
}

bool AnimalsManager::HasNewborns() const {
    return std::any_of(BabyAnimals.begin(), BabyAnimals.end(), [](const auto& baby) {
        const AnimalBabyBehaviour* behaviour = BabyOf(baby);
        return behaviour != nullptr && behaviour->LifeType() == BabyLifeTypes::Newborn;
    });
}

// --- new eggs -----------------------------------------------------------------------------------

float AnimalsManager::GetEggXPos() const {
    // Positions are tried in list order, so eggs fill the first free one. When all are taken the
    // result is 0.
    for (float x : eggPositions.positions) {
        if (IsEggSpaceEmpty(x)) return x;
    }
    return 0.0f;
}

bool AnimalsManager::IsEggSpaceEmpty(float x) const {
    // Two sources have to agree that the place is free: the saved positions of eggs and newborns,
    // and the locked newborns standing in the scene. A locked newborn at 2.5 blocks 3.0, which is
    // 0.5 away, but not 3.5, since a distance of exactly 1 is allowed.
    if (AnimalDataManager::Instance().IsAnimalPositionOccupied(x, {BabyLifeTypes::Newborn, BabyLifeTypes::Egg})) return false;
    return std::none_of(LockedNewborns.begin(), LockedNewborns.end(), [x](const auto& locked) {
        return locked && std::abs(locked->GetTransform().Position().x - x) < 1.0f;
    });
}

engine::Vector3 AnimalsManager::GetEggSpawnPosition() const {
    const float z = engine::Random::Range(eggPositions.minZ, eggPositions.maxZ);
    return {GetEggXPos(), RoomBase::GetYFromZ(z), z};
}

void AnimalsManager::SpawnNewAnimal(BabyTypes kind, bool specialSpawn, CameraMoveTypesOnSpawn cameraMoveType,
                                    BabyLifeTypes babyLife) {
    // The position is chosen once and shared by the particles, the camera and the egg. A second
    // call could give another depth, and after the egg is built also another x, because
    // InstantiateBabyAnimal saves the position.
    const engine::Vector3 position = GetEggSpawnPosition();
    RoomBase* room = RoomBase::instance();
    SoundController* sounds = SoundController::Instance();
    int spawnId = 0;
    if (specialSpawn) {
        if (room) room->SpawnParticles(room->starParticlesPrefab, position);
        if (sounds) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear);
        spawnId = GetSpecialSpawnId(kind);
    } else {
        auto& player = PlayerDataManager::Instance();
        // An ordinary egg takes the current counter value and moves the counter on, so the next
        // one gets a different id. A special egg leaves the counter alone and has its id derived
        // from its kind.
        spawnId = player.GlobalAnimalId();
        player.SetGlobalAnimalId(spawnId + 1);
        if (sounds) sounds->PlayUISound(UISounds::Buy);
    }
    if (room) {
        // The width is extended before the camera limits below are worked out, because those are
        // read from the room's widths.
        room->ExtendRoomWidth(position.x);
        engine::Camera* camera = room->RoomCamera();
        if (camera != nullptr && cameraMoveType != CameraMoveTypesOnSpawn::None) {
            // Half the width of the view, which keeps the camera's edges inside the room. With a
            // half width of 8 and room widths of 12 to the left and 14 to the right, the camera
            // may stand from -4 to 6, so an egg at 10 puts it at 6.
            const float half = camera->OrthographicSize() * camera->Aspect();
            const float low = half - room->RoomWidthLeft();
            const float high = room->RoomWidthRight() - half;
            // In a room narrower than the view low exceeds high, and std::clamp must not be called
            // with such bounds, so the camera goes to the egg's own x.
            const float target = low <= high ? std::clamp(position.x, low, high) : position.x;
            if (cameraMoveType == CameraMoveTypesOnSpawn::Animated && room->camMovement) {
                room->camMovement->MoveCameraTo(target, 1.25f, nullptr, false);
            } else {
                // Reached for a plain jump and also for an animated move when the room has no
                // camera movement. Only x changes, so the camera keeps its height and depth.
                engine::Vector3 at = camera->GetTransform().Position();
                at.x = target;
                camera->GetTransform().SetPosition(at);
            }
        }
    }
    AnimalData record(spawnId, kind, babyLife);
    AnimalDataManager::Instance().AddNewAnimalData(kind, record);
    AnalyticsTracker::TrackEggSpawned(kind);
    InstantiateBabyAnimal(record, position, 0.0f);
    if (Machine* machine = IdleMatchingMachine(); machine && machine->MatchingHint()) machine->MatchingHint()->TryShowHint();
}

// Null covers no room, no display, no machine and a machine that is busy matching, so callers can
// refresh the hint or the idle animation without further checks.
Machine* AnimalsManager::IdleMatchingMachine() const {
    RoomBase* room = RoomBase::instance();
    ItemsDisplayBase* display = room ? room->itemsDisplay.Get() : nullptr;
    Machine* machine = display ? display->MatchingMachine.Get() : nullptr;
    return machine && !machine->MatchingInProgress() ? machine : nullptr;
}

engine::GameObject* AnimalsManager::InstantiateBabyAnimal(const AnimalData& record, const engine::Vector3& position,
                                                          float initialScale) {
    if (!engine::Prefabs::Has(EGG_PREFAB)) return nullptr;
    engine::GameObject* baby = engine::Prefabs::Instantiate(EGG_PREFAB, position, engine::Quaternion::Identity(), RoomParent());
    if (baby == nullptr) return nullptr;
    // Saving the position here is what lets IsEggSpaceEmpty see the place as taken when the next
    // egg looks for one.
    AnimalDataManager::Instance().SaveAnimalPosition(record.Type, position);
    if (auto* behaviour = baby->GetComponent<AnimalBabyBehaviour>()) {
        behaviour->SetAnimalData(record);
        behaviour->SetScale(initialScale);
    }
    BabyAnimals.emplace_back(baby);
    return baby;
}

void AnimalsManager::InitFirstAnimal() {
    // Makes repeated calls harmless: once a strawberry record exists, neither the record nor the
    // id counter is touched. The method writes the record only and puts no egg into the scene.
    if (AnimalDataManager::AnimalExists(BabyTypes::strawberry)) return;
    auto& player = PlayerDataManager::Instance();
    const int spawnId = player.GlobalAnimalId();
    AnimalDataManager::Instance().AddNewAnimalData(BabyTypes::strawberry,
                                                   AnimalData(spawnId, BabyTypes::strawberry, BabyLifeTypes::Egg));
    player.SetGlobalAnimalId(spawnId + 1);
    engine::Log::Info("AnimalsManager: the first egg is a strawberry");
}

float AnimalsManager::GetHatchTime(BabyTypes kind, int spawnId) const {
    const bool adsOn = Wrenfield::AdServices::RewardedAdsEnabled();
    if (!adsOn && specialEggSpawnTimes.SpecialEggTimes().contains(kind) &&
        !specialEggSpawnTimes.NoAdsSpecialEggTimes().contains(kind)) {
        // The list for players without rewarded ads should hold every special kind; one it
        // misses hatches in its normal special time.
        static std::set<BabyTypes> warned;
        // The insert succeeds only the first time a kind is seen, so the warning is logged once
        // per kind for the life of the process, however often the hatch time is asked for.
        if (warned.insert(kind).second) {
            WrenLogger::LogWarning("AnimalsManager: no hatch time without rewarded ads for special kind " +
                                   std::string(EnumName(kind)) + "; using its normal special time");
        }
    }
    return EggHatchTime(eggSpawnTimes, specialEggSpawnTimes, kind, spawnId, adsOn);
}

// --- creatures from their records -----------------------------------------------------------

void AnimalsManager::SpawnExistingAnimal(BabyTypes kind, bool forceSpawn, bool isSpawnOrderIncremented, float initialScale) {
    if (FindAnimalByType(kind) != nullptr) return;
    auto& records = AnimalDataManager::Instance();
    BabyLifeTypes stage = AnimalDataManager::AnimalExists(kind) ? records.GetAnimalLifeType(kind) : BabyLifeTypes::None;
    const bool granted = std::find(grantedKinds.begin(), grantedKinds.end(), kind) != grantedKinds.end();
    // A granted kind needs no earlier purchase or spawn: if it has no record it gets one as an egg
    // here, and the rest of the method then treats it like any saved creature.
    if (granted && stage == BabyLifeTypes::None) {
        AnimalDataManager::SetNewAnimalData(kind, AnimalData(GetSpecialSpawnId(kind), kind, BabyLifeTypes::Egg));
        stage = BabyLifeTypes::Egg;
    }
    if (stage == BabyLifeTypes::None) {
        if (!forceSpawn) return;
        // A forced spawn needs a record to hand to the egg or the adult.
        WrenLogger::LogWarning("AnimalsManager: " + std::string(EnumName(kind)) + " has no record; not spawned");
        return;
    }
    engine::Vector3 position = GetAnimalPosition(kind, stage);
    // The depth is settled first, since a restricted area may override the saved one, and the
    // height is then computed from the final depth. The other way round, the creature would stand
    // at the height of its old depth.
    position.z = DepthAt(position, position.z);
    position.y = RoomBase::GetYFromZ(position.z);
    // The counter advances only when a creature was really made and the caller asked for it. SlotX
    // turns this number into a place in the room, so counting failed spawns would leave gaps.
    if (SpawnExisting(stage, kind, position, forceSpawn, initialScale) && isSpawnOrderIncremented) ++spawnedAnimalOrder_;
}

bool AnimalsManager::SpawnExistingAnimal(BabyTypes kind, const engine::Vector3& position) {
    // This overload uses the caller's position without the depth correction of the other one. It
    // does not force the spawn either, so an adult that the balancer has not listed for this room
    // is refused.
    if (FindAnimalByType(kind) != nullptr || !AnimalDataManager::AnimalExists(kind)) return false;
    return SpawnExisting(AnimalDataManager::Instance().GetAnimalLifeType(kind), kind, position, false, 0.0f);
}

engine::Vector3 AnimalsManager::PlaceInRoom(engine::Vector3 position) const {
    const float left = RoomLeftWithoutExt();
    const float right = RoomRightWithoutExt();
    // A saved x can lie outside the room's width without its extension. Such a creature gets the
    // place of its spawn order and starts one unit higher.
    if (position.x < -left || position.x > right) {
        position.x = SlotX(spawnedAnimalOrder_);
        position.y += 1.0f;
    }
    // The upper bound stops short of the right edge by the offset. The inner max keeps it from
    // falling below the lower bound in a very narrow room, which std::clamp does not allow.
    position.x = std::clamp(position.x, -left, std::max(-left, right - SPAWN_POS_RIGHT_BOUND_OFFSET));
    return position;
}

void AnimalsManager::AttachSpecialParticles(AnimalBehaviour& adult, BabyTypes kind) const {
    std::string player;
    if (specialAnimalsParticlesData && specialAnimalsParticlesData->TryGettingSpecialAnimalParticlesPlayer(kind, player)) {
        adult.AssignParticlesPlayer(player);
    }
}

// Spreads creatures evenly from the left edge. With 7 units on each side and room for 7 animals a
// slot is 2 wide, so order 0 gives -7 and order 3 gives -1. PlaceInRoom clamps the result
// afterwards.
float AnimalsManager::SlotX(int order) const {
    const float left = RoomLeftWithoutExt();
    const float right = RoomRightWithoutExt();
    return (left + right) / static_cast<float>(RoomMaxAnimals()) * static_cast<float>(order) - left;
}

bool AnimalsManager::SpawnExisting(BabyLifeTypes stage, BabyTypes kind, engine::Vector3 position, bool forceSpawn,
                                   float initialScale) {
    // The comparison relies on the numeric order of BabyLifeTypes: values up to Newborn are built
    // from the egg prefab, later ones become adults. A new stage has to be numbered with this in
    // mind.
    if (static_cast<int>(stage) <= static_cast<int>(BabyLifeTypes::Newborn)) {
        if (!AnimalDataManager::AnimalExists(kind)) {
            WrenLogger::LogWarning("AnimalsManager: " + std::string(EnumName(kind)) + " has no record; not spawned");
            return false;
        }
        // The result of GetAnimalData is dereferenced directly, which is why the record is checked
        // just above.
        return InstantiateBabyAnimal(*AnimalDataManager::Instance().GetAnimalData(kind), position, initialScale) != nullptr;
    }
    if (!forceSpawn && !CanAnimalBeSpawnedInThisRoom(kind)) return false;
    position = PlaceInRoom(position);
    AnimalBehaviour* adult = CreateAdult(kind, position, false);
    if (adult == nullptr) return false;
    if (stage == BabyLifeTypes::Adult) AttachSpecialParticles(*adult, kind);
    // CreateAdult does not pass the kind to the creature, so Init has to run before AddNewAnimal,
    // which reads the kind back from the adult.
    adult->Init(kind);
    AddNewAnimal(*adult);
    if (kind == RoomBase::hatRecipientAnimal) {
        if (RoomBase* room = RoomBase::instance()) room->SetCameraX(position.x, true);
        // Resetting the value makes the camera move and the hat effect happen once; otherwise they
        // would repeat each time this kind is spawned.
        RoomBase::hatRecipientAnimal = static_cast<BabyTypes>(-1);
        adult->ShowHatReceiveFX();
    }
    return true;
}

engine::Vector3 AnimalsManager::GetAnimalPosition(BabyTypes kind, BabyLifeTypes stage) const {
    engine::Vector3 saved;
    // Without a saved position any stage, adults included, falls back to a place chosen as for a
    // new egg.
    if (!AnimalDataManager::Instance().TryGetSavedAnimalPosition(kind, saved)) return GetEggSpawnPosition();
    if (stage == BabyLifeTypes::Adult) {
        saved.z = std::clamp(saved.z, ADULT_MIN_Z, ADULT_MAX_Z);
    } else {
        // The min keeps the lower bound from exceeding the upper one if the two limits are set in
        // reverse, as std::clamp needs them in order.
        saved.z = std::clamp(saved.z, std::min(eggPositions.minZ, eggPositions.maxZ), eggPositions.maxZ);
    }
    return saved;
}

// Returns an adult that is neither initialised nor listed in Animals. The caller still has to call
// Init and, unless the creature is a fake, AddNewAnimal. Null means that the prefab or its
// AnimalBehaviour is missing.
AnimalBehaviour* AnimalsManager::CreateAdult(BabyTypes kind, const engine::Vector3& position, bool fake) {
    if (!engine::Prefabs::Has(ADULT_PREFAB)) return nullptr;
    engine::GameObject* object =
        engine::Prefabs::Instantiate(ADULT_PREFAB, position, engine::Quaternion::Identity(), RoomParent());
    auto* adult = object ? object->GetComponent<AnimalBehaviour>() : nullptr;
    if (adult == nullptr) return nullptr;
    adult->IsFake = fake;
    // The room set up the worn items of the creatures it expected; one it did not (grown up
    // in the room, or arriving later) has its clothes and then its make-up set up now,
    // before its skin is made.
    const auto& expected = AnimalBalancer::Instance().AnimalsInRoom();
    if (RoomBase* room = RoomBase::instance(); !fake && room && std::find(expected.begin(), expected.end(), kind) == expected.end()) {
        if (auto* clothes = room->clothSkinsController.Get()) clothes->InitializeAnimalItemSkins(kind);
        if (auto* makeUp = room->makeUpSkinsManager.Get()) makeUp->InitializeAnimalItemSkins(kind);
    }
    return adult;
}

// Expects an adult that has been through Init. Listing it makes it visible to the searches and
// bulk operations, and an idle matching machine then updates its hint and animation for the new
// arrival.
void AnimalsManager::AddNewAnimal(AnimalBehaviour& adult) {
    Animals.emplace_back(&adult);
    OnAdultAnimalAdded(adult.AnimalType());
    if (Machine* machine = IdleMatchingMachine()) {
        if (machine->MatchingHint()) machine->MatchingHint()->TryShowHint();
        machine->SetMachineIdleAnim();
    }
}

// Places the adult exactly where it is told: no record, balancer list or room bounds are
// consulted, unlike in SpawnExisting.
AnimalBehaviour* AnimalsManager::SpawnAdult(BabyTypes kind, const engine::Vector3& position) {
    AnimalBehaviour* adult = CreateAdult(kind, position, false);
    if (adult == nullptr) return nullptr;
    adult->Init(kind);
    AddNewAnimal(*adult);
    return adult;
}

bool AnimalsManager::CanAnimalBeSpawnedInThisRoom(BabyTypes kind) const {
    const auto& listed = AnimalBalancer::Instance().AnimalsInRoom();
    // An empty list means that the balancer sets no limit, so every kind is allowed.
    return listed.empty() || std::find(listed.begin(), listed.end(), kind) != listed.end();
}

int AnimalsManager::GetTrashCount() const {
    const int n = SpawnedAnimalCount();
    // The cap grows with the number of adults: 5 for none or one, 8 for two, 10 for three, and n +
    // 8 from four on, so four adults give 12.
    const int cap = n == 2 ? 8 : n == 3 ? 10 : n >= 4 ? n + 8 : 5;
    const auto last = PlayerDataManager::Instance().LastTime();
    const double elapsed = (engine::Clock::UtcNow() - last.ToUniversalTime()).TotalSeconds();
    // Counted in doubles: a save without a last time is decades away, and its periods
    // times a dozen adults would not fit an int.
    const double periods = std::trunc(static_cast<float>(elapsed / 300.0));
    // Written as a negated comparison so that a last time in the future, which gives a negative
    // count, and a NaN both end in 0.
    if (!(periods > 0.0)) return 0;
    return n * periods >= cap ? cap : static_cast<int>(n * periods);
}

void AnimalsManager::SaveAllAnimalPositions() {
    for (const auto& adult : Animals) {
        if (adult) AnimalDataManager::Instance().SaveAnimalPosition(adult->AnimalType(), adult->GetTransform().Position());
    }
}

void AnimalsManager::SetAnimalToKeepLoaded(BabyTypes kind) {
    // A kind is entered once at most, so the single erase in UnloadAnimalAssets is enough to use
    // up its entry.
    if (std::find(animalsToKeepLoaded.begin(), animalsToKeepLoaded.end(), kind) == animalsToKeepLoaded.end()) {
        animalsToKeepLoaded.push_back(kind);
    }
}

void AnimalsManager::UnloadAnimalAssets() {
    for (const auto& adult : Animals) {
        if (!adult) continue;
        const BabyTypes kind = adult->AnimalType();
        auto kept = std::find(animalsToKeepLoaded.begin(), animalsToKeepLoaded.end(), kind);
        if (kept != animalsToKeepLoaded.end()) {
            animalsToKeepLoaded.erase(kept);
            continue;
        }
        AnimalSkinsManager::instance().TryUnloadSkin(kind, true, false);
    }
    // A request to keep a kind loaded lasts for one unload. Kinds that had no adult in the room
    // are dropped here too, so they must be requested again next time.
    animalsToKeepLoaded.clear();
}

AnimalBehaviour* AnimalsManager::FindAnimalByType(BabyTypes kind) const {
    for (const auto& adult : Animals) {
        if (adult && adult->AnimalType() == kind) return adult.Get();
    }
    return nullptr;
}

// Returns the scene object rather than the behaviour. Babies and adults are kept in separate
// lists, so finding out whether a kind is present at all takes this search and FindAnimalByType.
engine::GameObject* AnimalsManager::FindBabyAnimalByType(BabyTypes kind) const {
    for (const auto& baby : BabyAnimals) {
        if (const AnimalBabyBehaviour* behaviour = BabyOf(baby); behaviour && behaviour->AnimalType() == kind) return baby.Get();
    }
    return nullptr;
}

bool AnimalsManager::IsSkinActive(const std::string& kindName) const {
    for (const auto& adult : Animals) {
        // The first adult with this name decides the answer, so one that is listed but has not
        // reached the Adult stage gives false.
        if (adult && EnumName(adult->AnimalType()) == kindName) return adult->LifeType() == BabyLifeTypes::Adult;
    }
    return false;
}

// --- temporary creatures -------------------------------------------------------------------------

void AnimalsManager::InitializeUnusedTypes() {
    std::vector<BabyTypes> kinds;
    // Walks the kinds by number from 1 to nimbo and keeps those with neither an adult nor a baby
    // in the scene.
    for (int value = 1; value <= static_cast<int>(BabyTypes::nimbo); ++value) {
        const auto kind = static_cast<BabyTypes>(value);
        if (FindAnimalByType(kind) == nullptr && FindBabyAnimalByType(kind) == nullptr) kinds.push_back(kind);
    }
    unusedTypes = std::move(kinds);
}

BabyTypes AnimalsManager::GetUnusedBabyType() {
    // The list is built on first use and then only shrinks here, so successive fakes get different
    // kinds while it lasts. It is a snapshot: call InitializeUnusedTypes again to take account of
    // creatures that came or went since.
    if (!unusedTypes) InitializeUnusedTypes();
    const BabyTypes kind = CollectionExtensions::GetRandomItemFromList(*unusedTypes);
    if (auto it = std::find(unusedTypes->begin(), unusedTypes->end(), kind); it != unusedTypes->end()) unusedTypes->erase(it);
    return kind;
}

AnimalBehaviour* AnimalsManager::SpawnFakeAnimal(const engine::Vector3& at) {
    const BabyTypes kind = GetUnusedBabyType();
    engine::Log::Info("fake " + std::string(EnumName(kind)));
    engine::Vector3 position = at;
    position = PlaceInRoom(position);
    AnimalBehaviour* adult = CreateAdult(kind, position, true);
    if (adult == nullptr) return nullptr;
    if (adult->LifeType() == BabyLifeTypes::Adult) AttachSpecialParticles(*adult, kind);
    adult->Init(kind);
    // The fake is not added to Animals, so searches by kind and bulk operations pass it by. The
    // caller has to keep the pointer and end its life with RemoveFakeBaby.
    return adult;
}

void AnimalsManager::RemoveFakeBaby(AnimalBehaviour& adult) {
    Forget(adult);
    engine::Object::Destroy(&adult.GetGameObject());
}

void AnimalsManager::Forget(const AnimalBehaviour& adult) {
    // Sweeps out the entries of destroyed creatures along with the given adult, which keeps the
    // list from growing over time.
    Animals.erase(std::remove_if(Animals.begin(), Animals.end(),
                                 [&adult](const auto& listed) { return !listed || listed.Get() == &adult; }),
                  Animals.end());
}

// --- moving creatures that are here --------------------------------------------------------------

bool AnimalsManager::FreeFromPlace(AnimalBehaviour& adult, bool forActivity) {
    // An adult in neither a toy nor a pod is already free and gives true. The toy has separate
    // permissions for an activity and for an ordinary move, and a refusal leaves the adult where
    // it is.
    if (adult.State() == AnimalState::InToy && adult.toy != nullptr) {
        const bool allowed = forActivity ? adult.toy->AnimalCanBeTeleportedOutForActivity() : adult.toy->AnimalCanBeTeleportedOut();
        if (!allowed) return false;
        adult.toy->TryForceRemove();
        return true;
    }
    if (adult.State() == AnimalState::InPod) return adult.TryForceRemove();
    return true;
}

void AnimalsManager::MoveAnimalToPos(AnimalBehaviour& adult, const engine::Vector3& at, bool playParticles,
                                     bool changeStateToTeleported, bool forced) {
    engine::Vector3 position = at;
    // Unless forced, x is kept within the room's width without its extension, so a target at 9 in
    // a room reaching 7 to the right ends at 7. The particles below use the corrected position as
    // well.
    if (!forced) position.x = std::clamp(position.x, -RoomLeftWithoutExt(), RoomRightWithoutExt());
    adult.GetTransform().SetPosition(position);
    adult.GetTransform().SetRotation(engine::Quaternion::Identity());
    // The physics body gets the same pose as the transform, so the two do not disagree about where
    // the creature is.
    if (adult.rb) {
        adult.rb->SetPosition(position);
        adult.rb->SetRotation(engine::Quaternion::Identity());
    }
    if (changeStateToTeleported) adult.SetState(AnimalState::Teleported);
    if (playParticles) {
        if (RoomBase* room = RoomBase::instance()) {
            room->SpawnParticles(room->starParticlesPrefab, position);
        }
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::BoxOpen);
    }
}

engine::Vector3 AnimalsManager::OnscreenTarget(const engine::Vector3& from, bool keepY) const {
    // Depth is -1 unless the point lies in a restricted area with its own. When y is not kept, the
    // creature is placed 3 units above the floor height for that depth.
    const float z = DepthAt(from, -1.0f);
    return {from.x, keepY ? from.y : RoomBase::GetYFromZ(z) + 3.0f, z};
}

bool AnimalsManager::MoveAnimalOnscreen(BabyTypes kind, bool playParticles) {
    RoomBase* room = RoomBase::instance();
    engine::Camera* camera = room ? room->RoomCamera() : nullptr;
    const engine::Vector3 cameraAt = camera ? camera->GetTransform().Position() : engine::Vector3{};
    return BringOnscreen(kind, OnscreenTarget({cameraAt.x, 0.0f, cameraAt.z}, false), playParticles);
}

bool AnimalsManager::MoveAnimalOnscreen(BabyTypes kind, const engine::Vector3& position, bool playParticles) {
    return BringOnscreen(kind, OnscreenTarget(position, true), playParticles);
}

bool AnimalsManager::BringOnscreen(BabyTypes kind, const engine::Vector3& target, bool playParticles) {
    AnimalBehaviour* adult = FindAnimalByType(kind);
    // Three cases share this branch. An adult that cannot be teleported, or a baby of this kind,
    // makes the call fail; only when neither is in the scene is the creature brought in from
    // elsewhere.
    if (adult == nullptr || !adult->CanBeTeleported()) {
        if (adult != nullptr || FindBabyAnimalByType(kind) != nullptr) return false;
        SpawnInAvailableAnimal(kind, target, true, BabyTypes::None);
        return true;
    }
    if (!FreeFromPlace(*adult, false)) return false;
    MoveAnimalToPos(*adult, target, playParticles, true, false);
    return true;
}

void AnimalsManager::SpawnInAvailableAnimal(BabyTypes kind, const engine::Vector3& position, bool playSpawnParticles,
                                            BabyTypes replaced) {
    auto& beds = BedDataManager::Instance();
    BedData* bed = nullptr;
    BedType bedType = BedType::CrownBed;
    if (beds.IsAnimalSleepingAnywhere(kind, &bed, &bedType)) {
        for (BedSeatSaveData& seat : bed->Seats) {
            if (!seat.IsActive || seat.AnimalType != kind) continue;
            // Setting the end time to now and freeing the seat ends the sleep in the saved data,
            // so the creature is not in bed and in the room at once. The bed is saved after the
            // loop.
            seat.SleepEndTime = SavedDataHelper::DateToString(engine::Clock::Now());
            seat.IsActive = false;
            break;
        }
        beds.SaveBedData(bedType);
    } else {
        auto& player = PlayerDataManager::Instance();
        // Only a wash that is still running is cut short; an end time already in the past is left
        // as it was.
        if (player.WashingAnimal() == kind && player.WashingMachineEndTime() > engine::Clock::Now()) {
            player.SetWashingMachineEndTime(engine::Clock::Now());
        }
    }
    // The spawn is forced because the balancer does not have this kind in its room list yet; that
    // is updated by the last call of this method. An unforced spawn could be refused.
    SpawnExistingAnimal(kind, true, false, 0.0f);
    if (RoomBase* room = RoomBase::instance()) {
        if (auto* clothes = room->clothSkinsController.Get()) clothes->InitializeAnimalItemSkins(kind);
        if (auto* makeUp = room->makeUpSkinsManager.Get()) makeUp->InitializeAnimalItemSkins(kind);
    }
    // A record at the egg or newborn stage yields no adult, and then there is nothing to move.
    if (AnimalBehaviour* adult = FindAnimalByType(kind)) MoveAnimalToPos(*adult, position, playSpawnParticles, true, false);
    ReplaceAnimalInBalancer(kind, replaced);
}

void AnimalsManager::ReplaceAnimalInBalancer(BabyTypes kind, BabyTypes replaced) {
    AnimalBalancer& balancer = AnimalBalancer::Instance();
    if (replaced != BabyTypes::None) {
        // When the caller names the kind to give up, only that one may be swapped out. Otherwise
        // the balancer picks a rarely used one. If no swap takes place nobody is despawned, and
        // the newcomer is offered as an addition instead.
        if (balancer.ReplaceSpecificAnimal(kind, replaced)) {
            DespawnAnimal(replaced);
            return;
        }
    } else {
        BabyTypes swapped = BabyTypes::None;
        if (balancer.TryReplaceRarelyUsedAnimal(kind, swapped)) {
            DespawnAnimal(swapped);
            return;
        }
    }
    balancer.TryToAddToRoomAnimals(kind);
}

bool AnimalsManager::DespawnAnimal(BabyTypes kind) {
    AnimalBehaviour* adult = FindAnimalByType(kind);
    if (adult == nullptr) return false;
    // The adult is taken out of its toy or pod where that is allowed, but the despawn goes ahead
    // whatever the answer.
    if (adult->CanBeTeleported()) FreeFromPlace(*adult, false);
    adult->GetGameObject().SetActive(false);
    Forget(*adult);
    engine::Object::Destroy(&adult->GetGameObject());
    if (RoomBase* room = RoomBase::instance()) {
        // Clothes, make-up and skin of the kind are released only after its creature has been
        // hidden, taken off the list and destroyed.
        if (auto* clothes = room->clothSkinsController.Get()) clothes->TryUnloadAllAnimalItemAssets(kind);
        if (auto* makeUp = room->makeUpSkinsManager.Get()) makeUp->TryUnloadAllAnimalItemAssets(kind);
    }
    AnimalSkinsManager::instance().TryUnloadSkin(kind, true, false);
    engine::SceneManager::UnloadUnusedAssets();
    return true;
}

bool AnimalsManager::InBounds(const AnimalBehaviour& adult, float left, float right) {
    const float x = adult.GetTransform().Position().x;
    // Both bounds are exclusive, so a creature standing exactly on an edge counts as outside.
    return left < x && x < right;
}

float AnimalsManager::ClearedX(const AnimalBehaviour& adult, float left, float right) const {
    RoomBase* room = RoomBase::instance();
    const float roomLeft = room ? room->RoomWidthLeft() : 7.0f;
    const float roomRight = room ? room->RoomWidthRight() : 7.0f;
    const float x = adult.GetTransform().Position().x;
    // The target lies 2 units beyond an edge of the area and must stay at least 2 units inside the
    // room. In a room of 7 each way, an area from -6 to -2 would send a creature at -5 to -8 on
    // its nearer side, which is too far, so it goes to 0.
    const float leftSide = left - 2.0f;
    const float rightSide = right + 2.0f;
    const bool leftValid = leftSide >= 2.0f - roomLeft;
    const bool rightValid = rightSide <= roomRight - 2.0f;
    const bool nearerLeft = x - left < right - x;
    // The nearer side wins if it fits, and also if neither side fits; MoveAnimalToPos then clamps
    // the result to the room. A creature exactly in the middle is treated as nearer to the right.
    if (nearerLeft) return leftValid || !rightValid ? leftSide : rightSide;
    return rightValid || !leftValid ? rightSide : leftSide;
}

bool AnimalsManager::QualifiesForClearing(AnimalBehaviour& adult, float left, float right,
                                          const std::vector<BabyTypes>& excluded) {
    // This is more than a test: an adult that passes is pulled out of its toy or pod below. The
    // checks without effects therefore come first, and the method should be called only when the
    // adult is about to be moved.
    if (!adult.CanBeTeleported() || !InBounds(adult, left, right)) return false;
    if (std::find(excluded.begin(), excluded.end(), adult.AnimalType()) != excluded.end()) return false;
    if (adult.State() == AnimalState::InToy && adult.toy != nullptr) {
        if (!adult.toy->AnimalCanBeTeleportedOutForActivity()) return false;
        adult.toy->TryForceRemove();
    } else if (adult.State() == AnimalState::InPod) {
        if (!adult.TryForceRemove()) return false;
    }
    return true;
}

void AnimalsManager::MoveOutOfArea(AnimalBehaviour& adult, float left, float right) {
    // The disappearing effect has to be spawned before the move, while the transform still holds
    // the old place. The move itself then runs without its own particles and sound.
    if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->disappearParticlesPrefab, adult.GetTransform().Position());
    const engine::Vector3 target{ClearedX(adult, left, right), RoomBase::GetYFromZ(-1.0f) + 3.0f, -1.0f};
    MoveAnimalToPos(adult, target, false, true, false);
}

void AnimalsManager::RemoveBabiesFromArea(float left, float right, const std::vector<BabyTypes>& excluded, bool instant) {
    if (!instant) {
        StartCoroutine(ClearAreaGradually(Animals, left, right, excluded));
        return;
    }
    // Works on a copy, so the loop stays valid even if freeing or moving a creature changes
    // Animals. Despite the method's name, it is the adults that are cleared.
    const std::vector<engine::Ref<AnimalBehaviour>> adults = Animals;
    for (const auto& adult : adults) {
        if (adult && QualifiesForClearing(*adult, left, right, excluded)) MoveOutOfArea(*adult, left, right);
    }
}

// Both lists are taken by value because the routine outlives the call that starts it: the
// coroutine keeps its own copies across the waits, where references could dangle.
engine::Routine AnimalsManager::ClearAreaGradually(std::vector<engine::Ref<AnimalBehaviour>> adults, float left, float right,
                                                   std::vector<BabyTypes> excluded) {
    for (const auto& adult : adults) {
        // One destroyed during an earlier wait is skipped.
        if (!adult || !QualifiesForClearing(*adult, left, right, excluded)) continue;
        MoveOutOfArea(*adult, left, right);
        // The pause follows a move only, so creatures that are skipped cost no time and the others
        // vanish one after another.
        co_await engine::WaitForSeconds(0.1f);
    }
    co_await engine::NextFrame();
}

void AnimalsManager::TryBeginAnimalReplacement() {
    // Any earlier routine is stopped first, so that two loops never swap creatures side by side.
    StopAnimalReplacement();
    animalReplacementRoutine_ = StartCoroutine(ReplacementRounds());
}

void AnimalsManager::StopAnimalReplacement() {
    if (!animalReplacementRoutine_) return;
    StopCoroutine(*animalReplacementRoutine_);
    // Clearing the handle lets a second call return early instead of stopping the same routine
    // again.
    animalReplacementRoutine_.reset();
}

engine::Routine AnimalsManager::ReplacementRounds() {
    while (true) {
        co_await engine::WaitForSeconds(BIBBLE_AUTO_REPLACEMENT_TIME);
        AnimalBalancer& balancer = AnimalBalancer::Instance();
        const BabyTypes incoming = balancer.FindAvailableAnimalNotInRoom();
        // The room is looked up afresh after each wait, since it may be gone or replaced by then.
        // Without a room or an available newcomer the round is skipped and the next wait begins.
        RoomBase* room = RoomBase::instance();
        if (incoming == BabyTypes::None || room == nullptr) continue;
        for (BabyTypes kind : balancer.GetSortedByUsageAnimalsInRoom()) {
            AnimalBehaviour* adult = FindAnimalByType(kind);
            // Adults that are busy or within the camera's area, taken with a margin of 1, are
            // passed over, so a swap does not happen in view. If this rules out everyone, the
            // round ends without a change.
            if (adult == nullptr || !adult->CanBeTeleported() || room->ObjIsInCameraArea(adult->GetGameObject(), 1.0f)) continue;
            const engine::Vector3 at = adult->GetTransform().Position();
            const float z = DepthAt(at, -1.0f);
            SpawnInAvailableAnimal(incoming, {at.x, RoomBase::GetYFromZ(z) + 3.0f, z}, false, kind);
            // One swap per round: the call above has despawned this adult and changed the
            // balancer's list, so the walk over that list stops here.
            break;
        }
    }
}

// --- bulk operations --------------------------------------------------------------------------------

void AnimalsManager::CompleteEggTimers() {
    for (const auto& baby : BabyAnimals) {
        if (AnimalBabyBehaviour* behaviour = BabyOf(baby)) behaviour->SkipEggTimer();
    }
}

void AnimalsManager::ToggleBabyAnimals(bool active) {
    for (const auto& baby : BabyAnimals) {
        if (baby) baby->SetActive(active);
    }
    // Locked newborns are kept in a list of their own and would stay visible if only BabyAnimals
    // were switched.
    for (const auto& locked : LockedNewborns) {
        if (locked) locked->GetGameObject().SetActive(active);
    }
}

void AnimalsManager::ToggleBabyColliders(bool active) {
    for (const auto& baby : BabyAnimals) {
        if (!baby) continue;
        if (auto* body = baby->GetComponent<engine::Collider>()) body->SetEnabled(active);
    }
}

// Switches the circle collider that the behaviour refers to, whereas ToggleBabyColliders takes the
// collider component found on the object itself.
void AnimalsManager::SetBabyCollidersActive(bool active) {
    for (const auto& baby : BabyAnimals) {
        AnimalBabyBehaviour* behaviour = BabyOf(baby);
        if (behaviour != nullptr && behaviour->circleCollider) behaviour->circleCollider->SetEnabled(active);
    }
}

void AnimalsManager::HideNewborns() {
    for (const auto& baby : BabyAnimals) {
        if (AnimalBabyBehaviour* behaviour = BabyOf(baby)) behaviour->Hide();
    }
}

void AnimalsManager::ShowNewborns() {
    for (const auto& baby : BabyAnimals) {
        if (AnimalBabyBehaviour* behaviour = BabyOf(baby)) behaviour->Show();
    }
}

void AnimalsManager::RefreshAnimalSkeletonSlots() {
    for (const auto& adult : Animals) {
        if (adult) adult->ApplySkeletonChanges();
    }
}

void AnimalsManager::TryInitSkins() {
    for (const auto& adult : Animals) {
        if (adult) adult->TryInitSkin();
    }
}

void AnimalsManager::HideAllAnimalClothesOfType(ClothType type) {
    for (const auto& adult : Animals) {
        // An adult may have no clothing wrapper, so it is tested along with the adult.
        if (adult && adult->animalClothingWrapper) adult->animalClothingWrapper->HideClothType(type);
    }
}

void AnimalsManager::RemoveAllMakeupOfType(MakeUpType type) {
    for (const auto& adult : Animals) {
        if (adult && adult->animalMakeupWrapper) adult->animalMakeupWrapper->RemoveMakeupOfType(type);
    }
}

void AnimalsManager::AddBallReferences(IBallToy* ball) {
    // Reaches the adults listed at the time of the call; one added later has to be given the ball
    // separately.
    for (const auto& adult : Animals) {
        if (adult) adult->SetBallReference(ball);
    }
}

std::pair<float, float> AnimalsManager::GetBabyMinMax() const {
    // Both ends start at 0, so the range includes the room's origin: babies at 2 and 5 give 0 to
    // 5, and no babies give 0 to 0.
    float min = 0.0f;
    float max = 0.0f;
    for (const auto& baby : BabyAnimals) {
        if (!baby) continue;
        const float x = baby->GetTransform().Position().x;
        min = std::min(min, x);
        max = std::max(max, x);
    }
    return {min, max};
}
