// TrashManager: the crumbs, droppings and coins lying on a room's floor. Every piece is a
// record in the room's saved list (key: the room's trash load name) and a tappable object;
// a tap pays the piece's coins and takes the record out of the list.
//
//   trash->Load("TrashList");                        // the saved pieces, re-placed by depth
//   trash->SpawnRandomTrash(animals->GetTrashCount()); // what gathered while the player was away
//   trash->TryCreatePoopTrash(feet, false);          // a creature's leftovers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/world/rooms/TrashBehaviour.h"

class TrashManager : public engine::Behaviour {
public:
    static constexpr int TRASH_COIN_REWARD = 1;
    static constexpr float MIN_Z = -4.0f;
    static constexpr float MAX_Z = 1.0f;
    static constexpr const char* TEMPLATES_PATH = "data/rooms/Trash";

    // One kind of piece: its type and how it looks.
    struct TrashTemplate {
        TrashType type = TrashType::Cupcake;
        engine::PlaceholderLook look;
        engine::Vector3 size{0.6f, 0.6f, 0.0f};
    };

    engine::Transform* trashContainer = nullptr;
    int maxTrash = 30;
    std::vector<TrashTemplate> trashTemplates;
    TrashList listTrash;
    std::vector<engine::Ref<TrashBehaviour>> trashes;

    // The templates and the limit from the room's trash data (TEMPLATES_PATH).
    void LoadTemplates(const std::string& path = TEMPLATES_PATH);
    bool CanAddTrash() const { return static_cast<int>(listTrash.list.size()) < maxTrash; }
    const std::string& TrashLoadName() const { return trashLoadName_; }

    void Load(const std::string& trashLoadName);
    void SpawnRandomTrash(int amount);
    bool TryCreatePoopTrash(const engine::Vector3& position, bool forcePoop = false);
    TrashBehaviour* CreateCoinTrash(const engine::Vector3& position);
    void Spawn10Trash() { SpawnRandomTrash(10); }
    void RemoveAllTrash();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TrashType RandomTrashType() const;
    TrashBehaviour* CreateTrash(TrashType type, const engine::Vector3& position);
    TrashBehaviour* CreateObject(const std::shared_ptr<TrashData>& record);
    const TrashTemplate* TemplateOf(TrashType type) const;
    void Listen(TrashBehaviour& piece, bool listen);
    void OnTrashTapped(const std::shared_ptr<TrashData>& record, const engine::Vector3& position);
    void Save() const;

    std::string trashLoadName_;
};
