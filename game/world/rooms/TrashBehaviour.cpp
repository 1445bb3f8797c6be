/*
 * Converts trash records to and from JSON and carries out the tap on a piece. Touches and direct
 * calls both end in Tap, which plays a sound, reports the record, puffs and destroys the object.
 * Removing the record from the saved list is left to the listener.
 */
#include "game/world/rooms/TrashBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/rooms/RoomBase.h"

void TrashData::WriteJson(json_form::Json& out) const {
    using json_form::Field;
    Field(out, "x", x);
    Field(out, "z", z);
    Field(out, "y", y);
    Field(out, "type", type);
    Field(out, "coinAmount", coinAmount);
}

void TrashData::ReadJson(const json_form::Json& in) {
    using json_form::ReadField;
    ReadField(in, "x", x);
    ReadField(in, "z", z);
    ReadField(in, "y", y);
    ReadField(in, "type", type);
    ReadField(in, "coinAmount", coinAmount);
}

void TrashList::WriteJson(json_form::Json& out) const {
    json_form::Json items = json_form::Json::array();
    for (const auto& piece : list) {
        json_form::Json item = json_form::Json::object();
        // An empty pointer is written as {} so that the array keeps one entry per piece.
        if (piece) piece->WriteJson(item);
        items.push_back(std::move(item));
    }
    out["list"] = std::move(items);
}

// The old list is dropped first, so input without a "list" array leaves it empty. An entry that is
// not an object becomes a default record, which means that readers never meet a null pointer here.
void TrashList::ReadJson(const json_form::Json& in) {
    list.clear();
    auto it = in.find("list");
    if (it == in.end() || !it->is_array()) return;
    for (const auto& item : *it) {
        auto piece = std::make_shared<TrashData>();
        if (item.is_object()) piece->ReadJson(item);
        list.push_back(std::move(piece));
    }
}

void TrashBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    Tap();
}

void TrashBehaviour::Tap() {
    // The flag makes a piece pay only once, even if it is tapped again before it is gone.
    if (tapped_) return;
    tapped_ = true;
    // The position is read up front because both the coins and the puff start from it.
    const engine::Vector3 at = GetTransform().Position();
    if (SoundController* sounds = SoundController::Instance()) {
        const TrashType type = Type();
        sounds->PlayInteractionSound(type == TrashType::Candy || type == TrashType::CrumpledPaper
                                         ? InteractionSounds::PickUpPaperTrash
                                         : InteractionSounds::PickUpWetTrash);
    }
    if (OnTrashTaped) OnTrashTaped(data, at);
    if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->poofParticlesPrefab, at);
    engine::Object::Destroy(&GetGameObject());
}
