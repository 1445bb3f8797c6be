/*
 * Keeps a room's trash as two parallel things: the records in listTrash, which are saved, and the
 * scene objects in `trashes`. Load rebuilds objects from saved records, the creating methods add a
 * record and its object together, and a tap comes back through OnTrashTapped to pay coins and drop
 * the record. Object and list share one record pointer, which is how the tapped entry is found.
 * Templates must be loaded before random pieces can be made.
 */
#include "game/world/rooms/TrashManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/rooms/VacuumCollectable.h"
#include "game/world/rooms/RestricedArea.h"
#include "game/world/rooms/RoomBase.h"

namespace {

constexpr float VACUUM_PICKUP_DEPTH = 0.6f;  // depth of the box the vacuum cleaner meets

}  // namespace

void TrashManager::LoadTemplates(const std::string& path) {
    const nlohmann::json data = PrefabLayout::Load(path);
    // The present maxTrash stays when the data does not give one.
    maxTrash = data.value("maxTrash", maxTrash);
    trashTemplates.clear();
    for (const auto& entry : data.value("templates", nlohmann::json::array())) {
        // Entries without a whole-number type are skipped, because a template is found by its type
        // alone.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_number_integer()) continue;
        TrashTemplate tmpl;
        tmpl.type = static_cast<TrashType>(entry["type"].get<int>());
        tmpl.look = PrefabLayout::Look(entry, "look");
        tmpl.size = PrefabLayout::Vec3(entry, "size", tmpl.size);
        trashTemplates.push_back(tmpl);
    }
}

void TrashManager::Awake() {
    // Templates that were set beforehand are kept.
    if (trashTemplates.empty()) LoadTemplates();
}

void TrashManager::OnEnable() {
    // Refs to pieces already destroyed give null and are passed over, so `trashes` may hold stale
    // entries.
    for (const auto& ref : trashes) {
        if (TrashBehaviour* piece = ref.Get()) Listen(*piece, true);
    }
}

void TrashManager::OnDisable() {
    for (const auto& ref : trashes) {
        if (TrashBehaviour* piece = ref.Get()) Listen(*piece, false);
    }
}

void TrashManager::Listen(TrashBehaviour& piece, bool listen) {
    if (!listen) {
        piece.OnTrashTaped = nullptr;
        return;
    }
    engine::Ref<TrashManager> self(this);
    // The piece holds only a Ref to the manager, so a tap that outlives the manager does nothing
    // here.
    piece.OnTrashTaped = [self](const std::shared_ptr<TrashData>& record, const engine::Vector3& at) {
        if (TrashManager* manager = self.Get()) manager->OnTrashTapped(record, at);
    };
}

void TrashManager::Load(const std::string& trashLoadName) {
    trashLoadName_ = trashLoadName;
    // With nothing saved the current list stays untouched, but the name is already remembered for
    // later saves.
    if (Wrenfield::SavedData::GetJSON(trashLoadName).empty()) return;
    listTrash = SavedDataHelper::GetFromJson<TrashList>(trashLoadName);
    RoomBase* room = RoomBase::instance();
    bool changed = false;
    for (auto it = listTrash.list.begin(); it != listTrash.list.end();) {
        const std::shared_ptr<TrashData>& record = *it;
        // Coins stay exactly where they were saved; every other piece has its height worked out
        // again from its depth.
        if (record->Type() != TrashType::Coin) {
            record->y = RoomBase::GetYFromZ(record->z);
            const RestricedArea* area = nullptr;
            if (room && room->IsInRestrictedArea(record->Position(), &area)) {
                if (!area->SpawnablesAllowed()) {
                    // Erasing gives the next position, so the loop must not step forward as well.
                    it = listTrash.list.erase(it);
                    changed = true;
                    continue;
                }
                const engine::Vector2 range = area->YRangeInArea();
                if (record->y < range.x || record->y > range.y) {
                    const float y = engine::Random::Range(range.x, range.y);
                    // A height outside the area's range is drawn anew, and the depth is derived
                    // from it so that the two agree. With a range of -2 to -1, a saved piece at 0
                    // moves, while one at -1.5 stays.
                    record->UpdatePosition(record->x, y, RoomBase::GetZFromY(y));
                    changed = true;
                }
            }
        }
        CreateObject(record);
        ++it;
    }
    // One save covers all corrections, and none is made when the data was already in order.
    if (changed) Save();
}

// The amount is an upper limit: a round that lands in an area closed to spawning is used up
// without a piece, and the loop ends early once no more trash may be added.
void TrashManager::SpawnRandomTrash(int amount) {
    RoomBase* room = RoomBase::instance();
    // Pieces keep one unit from the side walls: widths of 10 left and 8 right give x from -9 to 7.
    const float left = room ? 1.0f - room->RoomWidthLeft() : -1.0f;
    const float right = room ? room->RoomWidthRight() - 1.0f : 1.0f;
    for (int round = 0; round < amount && CanAddTrash() && !trashTemplates.empty(); ++round) {
        const TrashType type = RandomTrashType();
        const float x = engine::Random::Range(left, right);
        const RestricedArea* area = nullptr;
        if (room && room->IsInRestrictedArea({x, 0.0f, 0.0f}, &area)) {
            if (!area->SpawnablesAllowed()) continue;
            const engine::Vector2 range = area->YRangeInArea();
            const float y = engine::Random::Range(range.x, range.y);
            CreateTrash(type, {x, y, RoomBase::GetZFromY(y)});
            continue;
        }
        const float z = engine::Random::Range(MIN_Z, MAX_Z);
        CreateTrash(type, {x, RoomBase::GetYFromZ(z), z});
    }
    Save();
}

// True means that a Cupcake was made; false can also mean that another kind was created. Forcing
// passes over the trash limit and fixes the type, but the position and template checks still
// apply.
bool TrashManager::TryCreatePoopTrash(const engine::Vector3& position, bool forcePoop) {
    // The piece lies 0.2 further back than the given point, held within the allowed depths.
    const float z = std::clamp(position.z + 0.2f, MIN_Z, MAX_Z);
    if (!forcePoop && !CanAddTrash()) return false;
    RoomBase* room = RoomBase::instance();
    if (room && !room->IsInValidPosition({position.x, position.y, z})) return false;
    if (trashTemplates.empty()) return false;
    const TrashType type = forcePoop ? TrashType::Cupcake : RandomTrashType();
    CreateTrash(type, {position.x, RoomBase::GetYFromZ(z), z});
    Save();
    return type == TrashType::Cupcake;
}

// Coins ignore the trash limit and the area checks; the caller chooses the place.
TrashBehaviour* TrashManager::CreateCoinTrash(const engine::Vector3& position) {
    TrashBehaviour* coin = CreateTrash(TrashType::Coin, position);
    Save();
    return coin;
}

void TrashManager::RemoveAllTrash() {
    // A copy is walked because each tap runs handlers, and the loop should not depend on `trashes`
    // staying unchanged meanwhile. The taps pay their coins as usual.
    const std::vector<engine::Ref<TrashBehaviour>> pieces = trashes;
    for (const auto& ref : pieces) {
        if (TrashBehaviour* piece = ref.Get()) piece->Tap();
    }
}

// Coins are redrawn, so random trash is something else unless Coin is the sole template. Callers
// make sure that the templates are not empty.
TrashType TrashManager::RandomTrashType() const {
    auto draw = [this] {
        return trashTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(trashTemplates.size())))]
            .type;
    };
    TrashType type = draw();
    while (type == TrashType::Coin && trashTemplates.size() > 1) type = draw();
    return type;
}

const TrashManager::TrashTemplate* TrashManager::TemplateOf(TrashType type) const {
    for (const TrashTemplate& tmpl : trashTemplates) {
        if (tmpl.type == type) return &tmpl;
    }
    return nullptr;
}

// Adds the record without saving; callers save afterwards, which lets a whole batch be written
// once.
TrashBehaviour* TrashManager::CreateTrash(TrashType type, const engine::Vector3& position) {
    auto record = std::make_shared<TrashData>();
    record->UpdatePosition(position.x, position.y, position.z);
    record->type = static_cast<std::uint8_t>(type);
    record->coinAmount = TRASH_COIN_REWARD;
    listTrash.list.push_back(record);
    return CreateObject(record);
}

TrashBehaviour* TrashManager::CreateObject(const std::shared_ptr<TrashData>& record) {
    engine::GameObject* go = engine::GameObject::Create("Trash", trashContainer);
    go->GetTransform().SetPosition(record->Position());
    const TrashTemplate* tmpl = TemplateOf(record->Type());
    // A type without a template gets no sprite but still has a 0.6 by 0.6 area, so it can be
    // tapped and cleared.
    engine::Vector3 size{0.6f, 0.6f, 0.0f};
    if (tmpl != nullptr) {
        go->AddComponent<engine::SpriteRenderer>()->SetLook(tmpl->look);
        size = tmpl->size;
    }
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->SetSize({size.x, size.y});
    area->SetIsTrigger(true);  // a piece takes taps and pushes nothing
    auto* piece = go->AddComponent<TrashBehaviour>();
    piece->data = record;
    go->AddComponent<Collideable>()->touchable = piece;
    // The vacuum cleaner picks it up as if tapped.
    go->SetTag(VacuumCollectable::TAG);
    auto* body = go->AddComponent<engine::BoxCollider>();
    body->SetIsTrigger(true);
    body->SetSize({size.x, size.y, VACUUM_PICKUP_DEPTH});
    auto* collectable = go->AddComponent<VacuumCollectable>();
    collectable->type = VacuumPickableType::Trash;
    collectable->touchable = piece;
    collectable->col = body;
    // While the manager is inactive the piece is only listed; OnEnable connects it later.
    if (GetGameObject().ActiveInHierarchy()) Listen(*piece, true);
    trashes.emplace_back(piece);
    return piece;
}

void TrashManager::OnTrashTapped(const std::shared_ptr<TrashData>& record, const engine::Vector3& position) {
    if (RoomBase* room = RoomBase::instance(); room && record) room->AddCoinsFromWorld(record->coinAmount, position, nullptr);
    auto& list = listTrash.list;
    // Records are compared by pointer, so another piece with the same values stays in the list.
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
    Save();
}

void TrashManager::Save() const {
    // An empty or blank name, as before Load has given one, means there is no key to save under.
    // The unsigned char parameter matters because isspace is undefined for negative values.
    if (std::all_of(trashLoadName_.begin(), trashLoadName_.end(), [](unsigned char c) { return std::isspace(c); })) return;
    SavedDataHelper::SetAsJson(trashLoadName_, listTrash);
}
