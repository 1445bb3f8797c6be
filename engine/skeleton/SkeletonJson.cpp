/*
 * Builds a SkeletonData from JSON, checking it on the way. A Reader collects pages, bones, slots
 * and events in its own lists, and later sections turn names into entries of those lists, so the
 * sections have to be read in dependency order. A fault found in the file throws through Fail with
 * its place, and Read catches it, reports the text and returns null, so a caller gets a whole
 * skeleton or none. Absent and null fields mostly take defaults, while a wrong type or an unknown
 * name is an error.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/render/VectorDrawing.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Marks messages that already name their place, so Read can tell them from the JSON library's
// exceptions and does not prefix the source twice.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets lookups such as SlotIndex end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FormatError(where + ": " + what);
}

// The field, or null when it is absent or null; a field of another kind fails.
template <typename IsKind>
const Json* Field(const Json& object, const char* key, IsKind isKind, const char* kind, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!isKind(*it)) Fail(where, std::string("'") + key + "' must be " + kind);
    // Points into the caller's document, so it is valid only while that document lives unchanged.
    return &*it;
}

float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* field = Field(object, key, [](const Json& j) { return j.is_number(); }, "a number", where);
    return field ? field->get<float>() : fallback;
}

int Integer(const Json& object, const char* key, int fallback, const std::string& where) {
    // A number written with a fraction fails even when it is whole: 2 passes, 2.0 does not.
    const Json* field = Field(object, key, [](const Json& j) { return j.is_number_integer(); }, "an integer", where);
    return field ? field->get<int>() : fallback;
}

std::string Text(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    const Json* field = Field(object, key, [](const Json& j) { return j.is_string(); }, "a text", where);
    return field ? field->get<std::string>() : fallback;
}

std::string Required(const Json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) Fail(where, std::string("'") + key + "' is missing");
    return Text(object, key, {}, where);
}

Color ColorOf(const Json& object, const char* key, const Color& fallback, const std::string& where) {
    // Absent, null and empty text all give the fallback; only non-empty text is parsed.
    const std::string text = Text(object, key, {}, where);
    if (text.empty()) return fallback;
    std::optional<Color> color = Color::FromHtml(text);
    if (!color) Fail(where, "'" + text + "' is not a colour");
    return *color;
}

const Json& ObjectField(const Json& object, const char* key, const std::string& where) {
    // Static because the result is a reference: a local empty object would be gone before the
    // caller loops over it.
    static const Json EMPTY = Json::object();
    const Json* field = Field(object, key, [](const Json& j) { return j.is_object(); }, "an object", where);
    return field ? *field : EMPTY;
}

const Json& ArrayField(const Json& object, const char* key, const std::string& where) {
    static const Json EMPTY = Json::array();
    const Json* field = Field(object, key, [](const Json& j) { return j.is_array(); }, "a list", where);
    return field ? *field : EMPTY;
}

const Json& ObjectItem(const Json& item, const std::string& where) {
    if (!item.is_object()) Fail(where, "must be an object");
    return item;
}

// Sets kind on every path that returns, but writes bezier only for a list of four numbers, so
// callers should pass it already zeroed.
void ReadCurve(const Json& key, CurveKind& kind, std::array<float, 4>& bezier, const std::string& where) {
    kind = CurveKind::Linear;
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return;
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "stepped") kind = CurveKind::Stepped;
        else if (name != "linear") Fail(where, "unknown curve '" + name + "'");
        return;
    }
    if (!it->is_array() || it->size() != 4) Fail(where, "'curve' must be \"linear\", \"stepped\" or 4 numbers");
    for (int i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) Fail(where, "'curve' must be \"linear\", \"stepped\" or 4 numbers");
        bezier[i] = (*it)[i].get<float>();
    }
    // Control times outside the segment would make time run backwards.
    bezier[0] = std::clamp(bezier[0], 0.0f, 1.0f);
    // Only the times, entries 0 and 2, are clamped. Entries 1 and 3 may lie outside 0 to 1, so
    // [1.2, 0, 0.5, 1.5] becomes [1, 0, 0.5, 1.5].
    bezier[2] = std::clamp(bezier[2], 0.0f, 1.0f);
    kind = CurveKind::Bezier;
}

// Calls fn(key, time, where) for each key of a list whose times must not decrease.
template <typename Fn>
void ForEachKey(const Json& keys, const std::string& where, Fn&& fn) {
    if (!keys.is_array()) Fail(where, "must be a list of keys");
    // Starting at 0 makes a negative first time fail. Equal times pass: 0, 0.5, 0.5 is accepted,
    // and a following 0.4 fails as key 3. A key without a time counts as 0, so it fits only while
    // no time above 0 has gone before it.
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + " key " + std::to_string(i);
        const Json& key = ObjectItem(keys[i], keyWhere);
        const float time = Number(key, "time", 0.0f, keyWhere);
        if (time < previous) Fail(keyWhere, "key times must not decrease");
        previous = time;
        fn(key, time, keyWhere);
    }
}

// Bone and colour keys: `fields` name the channels, with their defaults.
Timeline ReadValueTimeline(TimelineKind kind, int target, const Json& keys,
                           std::initializer_list<std::pair<const char*, float>> fields, const std::string& where) {
    // Colour keys take their channels from the "color" text and ignore `fields`. For the other
    // kinds each field fills the next value in the order given, so that order has to be the one
    // the timeline expects.
    Timeline timeline(kind, target);
    ForEachKey(keys, where, [&](const Json& key, float time, const std::string& keyWhere) {
        // Room for four channels, so `fields` must not name more; unused entries stay 0.
        float values[4] = {};
        if (kind == TimelineKind::SlotColor) {
            const Color c = ColorOf(key, "color", Color::White(), keyWhere);
            values[0] = c.r;
            values[1] = c.g;
            values[2] = c.b;
            values[3] = c.a;
        } else {
            int channel = 0;
            for (const auto& [name, fallback] : fields) values[channel++] = Number(key, name, fallback, keyWhere);
        }
        CurveKind curve;
        std::array<float, 4> bezier{};
        ReadCurve(key, curve, bezier, keyWhere);
        timeline.AddKey(time, values, curve, bezier);
    });
    return timeline;
}

// Attachment keys carry no curve: a "curve" field in them is not read. An absent or null name is
// stored as empty text.
Timeline ReadAttachmentTimeline(int target, const Json& keys, const std::string& where) {
    Timeline timeline(TimelineKind::SlotAttachment, target);
    ForEachKey(keys, where, [&](const Json& key, float time, const std::string& keyWhere) {
        timeline.AddAttachmentKey(time, Text(key, "name", {}, keyWhere));
    });
    return timeline;
}

// Working state of one read. Each list is filled by its own method, and the index of a bone or
// slot equals its position in the list, which is what parents, slots and timelines refer to.
struct Reader {
    std::string source;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<EventData> events;
    std::vector<std::shared_ptr<AtlasPage>> pages;

    // Returns -1 for an unknown name, which lets ReadBones word its own error; BoneIndex turns it
    // into a general failure.
    int FindBone(const std::string& name) const {
        for (const BoneData& b : bones) {
            if (b.name == name) return b.index;
        }
        return -1;
    }

    int BoneIndex(const std::string& name, const std::string& where) const {
        const int index = FindBone(name);
        if (index < 0) Fail(where, "no bone named '" + name + "'");
        return index;
    }

    int SlotIndex(const std::string& name, const std::string& where) const {
        for (const SlotData& s : slots) {
            if (s.name == name) return s.index;
        }
        Fail(where, "no slot named '" + name + "'");
    }

    // The reference points into `events`, so it holds only while that list does not grow;
    // animations are read after it is complete.
    const EventData& Event(const std::string& name, const std::string& where) const {
        for (const EventData& e : events) {
            if (e.name == name) return e;
        }
        Fail(where, "no event named '" + name + "'");
    }

    void ReadPages(const Json& root, const std::string& skeletonName) {
        const Json& list = ArrayField(root, "pages", source);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = source + " page " + std::to_string(i);
            std::string name;
            // A page may be plain text or an object with a name: "cat" and {"name": "cat"} mean
            // the same.
            if (list[i].is_string()) name = list[i].get<std::string>();
            else name = Required(ObjectItem(list[i], where), "name", where);
            if (name.empty()) Fail(where, "a page needs a name");
            pages.push_back(AtlasPage::Create(name));
        }
        // Guarantees at least one page, which ReadAttachment relies on when it takes
        // pages.front().
        if (pages.empty()) pages.push_back(AtlasPage::Create(skeletonName));
    }

    // Item i of a list of named things: its index and unique name go to `out`, and
    // `where` names it for errors.
    template <typename T>
    const Json& NamedItem(const Json& list, std::size_t i, const char* what, const std::vector<T>& earlier, T& out,
                          std::string& where) const {
        where = source + " " + what + " " + std::to_string(i);
        const Json& item = ObjectItem(list[i], where);
        // Callers append `out` once it is filled, so the index matches the position it gets in
        // their list.
        out.index = static_cast<int>(i);
        out.name = Required(item, "name", where);
        where = source + " " + what + " '" + out.name + "'";
        for (const T& other : earlier) {
            if (other.name == out.name) Fail(where, "is listed twice");
        }
        return item;
    }

    void ReadBones(const Json& root) {
        const Json& list = ArrayField(root, "bones", source);
        if (list.empty()) Fail(source, "a skeleton needs at least one bone");
        for (std::size_t i = 0; i < list.size(); ++i) {
            BoneData bone;
            std::string where;
            const Json& item = NamedItem(list, i, "bone", bones, bone, where);
            const std::string parent = Text(item, "parent", {}, where);
            // Searches only the bones already appended, so a parent always precedes its children
            // and neither a cycle nor a self-parent can occur. With "root" at 0, a "hip" under it
            // gets parent 0. An empty parent gives -1, and several such roots are allowed.
            bone.parent = parent.empty() ? -1 : FindBone(parent);
            if (!parent.empty() && bone.parent < 0) Fail(where, "no bone named '" + parent + "' listed before it");
            bone.x = Number(item, "x", 0.0f, where);
            bone.y = Number(item, "y", 0.0f, where);
            bone.rotation = Number(item, "rotation", 0.0f, where);
            bone.scaleX = Number(item, "scaleX", 1.0f, where);
            bone.scaleY = Number(item, "scaleY", 1.0f, where);
            bone.length = Number(item, "length", 0.0f, where);
            bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& root) {
        const Json& list = ArrayField(root, "slots", source);
        for (std::size_t i = 0; i < list.size(); ++i) {
            SlotData slot;
            std::string where;
            const Json& item = NamedItem(list, i, "slot", slots, slot, where);
            slot.bone = BoneIndex(Required(item, "bone", where), where);
            slot.attachmentName = Text(item, "attachment", {}, where);
            slot.color = ColorOf(item, "color", Color::White(), where);
            slots.push_back(std::move(slot));
        }
    }

    // `key` is the attachment's name in its skin slot and serves as the default for both the
    // region's name and the attachment's own.
    std::shared_ptr<Attachment> ReadAttachment(const std::string& key, const Json& item, const std::string& where) {
        const std::string typeName = Text(item, "type", "region", where);
        AttachmentType type = AttachmentType::Region;
        if (typeName == "mesh") type = AttachmentType::Mesh;
        else if (typeName != "region") Fail(where, "unknown attachment type '" + typeName + "'");

        AttachmentLook look;
        const std::string shapeName = Text(item, "shape", "rectangle", where);
        std::optional<LookShape> shape = LookShapeFromName(shapeName);
        if (!shape) Fail(where, "unknown shape '" + shapeName + "'");
        look.shape = *shape;
        look.color = ColorOf(item, "color", Color::White(), where);
        look.size = {Number(item, "width", 1.0f, where), Number(item, "height", 1.0f, where)};
        look.offset = {Number(item, "x", 0.0f, where), Number(item, "y", 0.0f, where)};
        look.rotation = Number(item, "rotation", 0.0f, where);
        look.label = Text(item, "label", {}, where);
        const std::string drawing = Text(item, "drawing", {}, where);
        // Stricter than a plain Text read: a null is an error here too, because the key is present
        // but its text is empty.
        if (item.contains("drawing") && drawing.empty()) Fail(where, "'drawing' must be a resource path");
        look.drawing = VectorDrawing::Find(drawing);

        std::shared_ptr<AtlasRegion> region;
        auto pageIt = item.find("page");
        // Three cases: no "page" takes the first page, a null one leaves the attachment without a
        // region, and a text must name a listed page.
        if (pageIt == item.end() || !pageIt->is_null()) {
            std::shared_ptr<AtlasPage> page = pages.front();
            if (pageIt != item.end()) {
                const std::string pageName = Text(item, "page", {}, where);
                page = nullptr;
                for (const auto& p : pages) {
                    if (p->Name() == pageName) page = p;
                }
                if (!page) Fail(where, "no page named '" + pageName + "'");
            }
            // Has to come before the look is moved away below, since the region's size is taken
            // from it.
            region = AtlasRegion::Create(Text(item, "region", key, where), page, look.size.x, look.size.y);
        }
        return Attachment::Create(Text(item, "name", key, where), type, std::move(look), std::move(region));
    }

    // nlohmann::json keeps object keys sorted, so the skins, and the slots and attachments in
    // them, come in name order and not in file order.
    std::vector<std::shared_ptr<Skin>> ReadSkins(const Json& root) {
        std::vector<std::shared_ptr<Skin>> skins;
        for (const auto& [skinName, slotMap] : ObjectField(root, "skins", source).items()) {
            const std::string skinWhere = source + " skin '" + skinName + "'";
            if (!slotMap.is_object()) Fail(skinWhere, "must be an object of slots");
            auto skin = Skin::Create(skinName);
            for (const auto& [slotName, attachments] : slotMap.items()) {
                const std::string slotWhere = skinWhere + " slot '" + slotName + "'";
                const int slot = SlotIndex(slotName, slotWhere);
                if (!attachments.is_object()) Fail(slotWhere, "must be an object of attachments");
                for (const auto& [name, item] : attachments.items()) {
                    const std::string where = slotWhere + " attachment '" + name + "'";
                    // Filed under the key used in the file, even when the attachment's own "name"
                    // differs.
                    skin->SetAttachment(slot, name, ReadAttachment(name, ObjectItem(item, where), where));
                }
            }
            skins.push_back(std::move(skin));
        }
        return skins;
    }

    void ReadEvents(const Json& root) {
        for (const auto& [name, item] : ObjectField(root, "events", source).items()) {
            const std::string where = source + " event '" + name + "'";
            const Json& values = ObjectItem(item, where);
            events.push_back(EventData{name, Integer(values, "int", 0, where), Number(values, "float", 0.0f, where),
                                       Text(values, "string", {}, where)});
        }
    }

    std::shared_ptr<const Animation> ReadAnimation(const std::string& name, const Json& item) {
        const std::string where = source + " animation '" + name + "'";
        // Called for its check alone: find on a non-object matches nothing, so a number or a text
        // would otherwise pass as an animation without keys.
        ObjectItem(item, where);
        std::vector<Timeline> timelines;
        // Bone timelines come before slot timelines, and within a bone the sorted keys give
        // rotate, scale, translate.
        for (const auto& [boneName, channels] : ObjectField(item, "bones", where).items()) {
            const std::string boneWhere = where + " bone '" + boneName + "'";
            const int bone = BoneIndex(boneName, boneWhere);
            if (!channels.is_object()) Fail(boneWhere, "must be an object of timelines");
            for (const auto& [channel, keys] : channels.items()) {
                const std::string keysWhere = boneWhere + " " + channel;
                if (channel == "rotate") {
                    timelines.push_back(ReadValueTimeline(TimelineKind::Rotate, bone, keys, {{"angle", 0.0f}}, keysWhere));
                } else if (channel == "translate") {
                    timelines.push_back(
                        ReadValueTimeline(TimelineKind::Translate, bone, keys, {{"x", 0.0f}, {"y", 0.0f}}, keysWhere));
                } else if (channel == "scale") {
                    // A missing axis reads as 1 here: {"x": 2} gives 2 and 1, where the same
                    // translate key gives 2 and 0.
                    timelines.push_back(
                        ReadValueTimeline(TimelineKind::Scale, bone, keys, {{"x", 1.0f}, {"y", 1.0f}}, keysWhere));
                } else {
                    Fail(boneWhere, "unknown bone timeline '" + channel + "'");
                }
            }
        }
        for (const auto& [slotName, channels] : ObjectField(item, "slots", where).items()) {
            const std::string slotWhere = where + " slot '" + slotName + "'";
            const int slot = SlotIndex(slotName, slotWhere);
            if (!channels.is_object()) Fail(slotWhere, "must be an object of timelines");
            for (const auto& [channel, keys] : channels.items()) {
                const std::string keysWhere = slotWhere + " " + channel;
                if (channel == "attachment") timelines.push_back(ReadAttachmentTimeline(slot, keys, keysWhere));
                else if (channel == "color")
                    timelines.push_back(ReadValueTimeline(TimelineKind::SlotColor, slot, keys, {}, keysWhere));
                else Fail(slotWhere, "unknown slot timeline '" + channel + "'");
            }
        }
        std::vector<SkeletonEvent> keys;
        // Goes through the same check as timeline keys, so event times must not decrease; an
        // absent list gives no events.
        ForEachKey(ArrayField(item, "events", where), where + " events",
                   [&](const Json& key, float time, const std::string& keyWhere) {
                       const EventData& data = Event(Required(key, "name", keyWhere), keyWhere);
                       // A key overrides its event's values one by one: with an event of int 2 and
                       // float 0.5, a key giving only int 5 yields 5 and 0.5.
                       keys.push_back(SkeletonEvent{data.name, time, Integer(key, "int", data.intValue, keyWhere),
                                                    Number(key, "float", data.floatValue, keyWhere),
                                                    Text(key, "string", data.stringValue, keyWhere)});
                   });
        // An absent duration reaches Animation as -1, which keeps it apart from a written 0.
        const float duration = Number(item, "duration", -1.0f, where);
        return std::make_shared<const Animation>(name, duration, std::move(timelines), std::move(keys));
    }
};

}  // namespace

// On failure the result is null and `error`, if given, is filled. On success `error` is left
// untouched, so test the result and not the text.
std::shared_ptr<SkeletonData> SkeletonJson::Read(const nlohmann::json& json, std::string_view sourceName,
                                                 std::string* error) {
    Reader reader;
    reader.source = "skeleton '" + std::string(sourceName) + "'";
    try {
        if (!json.is_object()) Fail(reader.source, "must be a JSON object");
        auto data = std::make_shared<SkeletonData>();
        data->name_ = Text(json, "name", std::string(sourceName), reader.source);
        reader.ReadPages(json, data->name_);
        // Slots refer to bones, skins to slots and pages, animations to bones, slots and events,
        // so each has to be read after what it names.
        reader.ReadBones(json);
        reader.ReadSlots(json);
        reader.ReadEvents(json);
        data->skins_ = reader.ReadSkins(json);
        data->defaultSkin_ = data->FindSkin("default");
        for (const auto& [name, item] : ObjectField(json, "animations", reader.source).items()) {
            data->animations_.push_back(reader.ReadAnimation(name, item));
        }
        // The lists move out only now, because reading skins and animations still searched them.
        data->bones_ = std::move(reader.bones);
        data->slots_ = std::move(reader.slots);
        data->events_ = std::move(reader.events);
        data->pages_ = std::move(reader.pages);
        return data;
    } catch (const std::exception& e) {
        // FormatError names the field; a JSON type error is the library's own text.
        if (error) *error = dynamic_cast<const FormatError*>(&e) ? e.what() : reader.source + ": " + e.what();
        return nullptr;
    }
}

std::shared_ptr<SkeletonData> SkeletonJson::ReadText(std::string_view text, std::string_view sourceName,
                                                     std::string* error) {
    // With exceptions off, bad text gives a discarded value instead of a throw, and it is reported
    // here before Read sees it.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        if (error) *error = "skeleton '" + std::string(sourceName) + "': not valid JSON";
        return nullptr;
    }
    return Read(json, sourceName, error);
}

}  // namespace engine
