/*
 * Turns JSON resources into the clothes data structs. Single cloths pass through ClothData::Read,
 * which parses the text and hands the object to FromJson; sets and restaurant lists load the files
 * they name through that same Read. ClothesManagerData::Load sits on top and pulls in the slot
 * attachments, skeleton, material and restaurant lists. Apart from a cloth's parts, a bad list
 * entry is left out while the rest loads. An unusable root gives null or nullopt, except in
 * SlotAttachmentsData::FromJson, which gives an empty table.
 */
#include "game/appearance/clothes/ClothData.h"

#include <set>

#include "game/appearance/items/ItemJson.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::Logging::WrenLogger;
using nlohmann::json;

namespace {

using namespace item_json;

void Warn(std::string_view asset, const std::string& message) { item_json::Warn("Clothes", asset, message); }

// The false argument keeps the parser from throwing: bad text comes back as a discarded value,
// which is logged and turned into nullopt, as is a root that is an array or a number. Callers can
// then look up keys without checking the root again.
std::optional<json> ReadJson(const engine::TextAsset& asset) {
    json parsed = json::parse(asset.text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Warn(asset.path, "not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// Gives up at the first missing name, unknown type or unreadable part, and writes the reason to
// error when that pointer is set. Nothing is logged for these cases here; Read does that.
std::shared_ptr<const ClothData> ClothData::FromJson(const json& item, const std::string& assetPath,
                                                     std::string* error) {
    auto fail = [&](std::string message) -> std::shared_ptr<const ClothData> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    auto cloth = std::make_shared<ClothData>();
    cloth->assetPath = assetPath;
    cloth->name = Text(item, "name");
    if (cloth->name.empty()) return fail("a cloth needs a name");
    const auto type = EnumField<ClothType>(item, "type");
    if (!type) return fail("cloth " + cloth->name + " has no known type");
    cloth->type = *type;
    const json& parts = List(item, "clothParts");
    // Parts belong to the type's attachment places by position, so one bad part fails the whole
    // cloth: skipping it would shift the later pictures to the wrong places. Part paths count from
    // 1, so the third part gets the asset path plus "#3".
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string partError;
        auto sprite = ItemSprite::FromJson(parts[i], assetPath + "#" + std::to_string(i + 1), &partError);
        if (!sprite) return fail("cloth " + cloth->name + " part " + std::to_string(i + 1) + ": " + partError);
        cloth->clothParts.push_back(std::move(*sprite));
    }
    // The cast drops any fraction: 9.9 becomes 9.
    cloth->price = static_cast<int>(Number(item, "price", 0.0f));
    // A whole number is taken as the enum's underlying value and has to pass IsDefined, because
    // the cast alone accepts numbers that name no LockType. A rejected number leaves the member's
    // initial Unlocked. Anything else, a missing field included, goes to EnumOr.
    if (auto it = item.find("unlockType"); it != item.end() && it->is_number_integer()) {
        const auto value = static_cast<LockType>(it->get<int>());
        if (IsDefined(value)) cloth->unlockType = value;
        else Warn(assetPath, "cloth " + cloth->name + " has an unknown unlockType; it stays Unlocked");
    } else {
        cloth->unlockType = EnumOr<LockType>(item, "unlockType", LockType::Unlocked);
    }
    cloth->style = EnumOr<ClothStyleType>(item, "style", ClothStyleType::Neutral);
    cloth->isRemoveEntry = Flag(item, "isRemoveEntry");
    // Unlike a bad part, a bad icon is just logged; the cloth loads without one and GetIconSize
    // gives 0, 0.
    if (auto it = item.find("icon"); it != item.end() && it->is_object()) {
        std::string iconError;
        cloth->icon = ItemSprite::FromJson(*it, assetPath + "#icon", &iconError);
        if (!cloth->icon) Warn(assetPath, "cloth " + cloth->name + " icon: " + iconError);
    }
    cloth->cellHeightInScroll = Number(item, "cellHeightInScroll");
    cloth->iconCustomScale = Number(item, "iconCustomScale");
    cloth->iconOffsetY = Number(item, "iconOffsetY");
    cloth->iconOffsetX = Number(item, "iconOffsetX");
    cloth->buttonOffsetY = Number(item, "buttonOffsetY");
    cloth->notificationY = Number(item, "notificationY", DEFAULT_NOTIFICATION_Y);
    cloth->notificationX = Number(item, "notificationX", DEFAULT_NOTIFICATION_X);
    cloth->order = static_cast<int>(Number(item, "order", 0.0f));
    // Has to list each key read above. A field that is read but not added here would end up in
    // extra as well.
    static const std::set<std::string> known{"name", "type", "clothParts", "price", "unlockType", "style",
                                             "isRemoveEntry", "icon", "cellHeightInScroll", "iconCustomScale",
                                             "iconOffsetY", "iconOffsetX", "buttonOffsetY", "notificationY",
                                             "notificationX", "order"};
    for (const auto& [key, value] : item.items()) {
        if (!known.contains(key)) cloth->extra[key] = value;
    }
    return cloth;
}

engine::Vector2 ClothData::GetIconSize() const {
    return icon ? engine::Vector2{icon->width, icon->height} : engine::Vector2{};
}

// The item name goes into the path as it stands: Hat and "cap_red" give "Clothes/Hat/cap_red".
// ClothSetData::Read checks the name before it calls this.
std::string ClothData::ResourcePath(ClothType type, std::string_view itemName) {
    return "Clothes/" + EnumName(type) + "/" + std::string(itemName);
}

std::shared_ptr<const ClothData> ClothData::Read(const engine::TextAsset& asset) {
    auto parsed = ReadJson(asset);
    if (!parsed) return nullptr;
    std::string error;
    auto cloth = FromJson(*parsed, asset.path, &error);
    // A parse failure was already logged by ReadJson, so this reports just the reasons that come
    // from FromJson.
    if (!cloth) Warn(asset.path, error);
    return cloth;
}

// Leaves name, clothes, setParts, style and maxIconSize as they were. On a fresh set setParts
// therefore stays unset, whereas a set read from a file has a value there, even if it is an empty
// list.
void ClothSetData::InitFromClothData(const ClothData& cloth) {
    icon = cloth.icon;
    cellHeightInScroll = cloth.cellHeightInScroll;
    notificationY = cloth.notificationY;
    order = cloth.order;
    isRemoveEntry = cloth.isRemoveEntry;
}

// The two lists can differ in length: clothes takes each well-formed entry, setParts just those
// whose file loads. With three items named and one file missing, clothes holds three and setParts
// two, so an index into one must not be used on the other.
std::optional<ClothSetData> ClothSetData::Read(const engine::TextAsset& asset) {
    auto parsed = ReadJson(asset);
    if (!parsed) return std::nullopt;
    ClothSetData set;
    set.name = Text(*parsed, "name");
    std::vector<std::shared_ptr<const ClothData>> parts;
    for (const json& entry : List(*parsed, "clothes")) {
        // An entry that is not an object yields no type, so the check below handles it together
        // with an unknown type or a bad name.
        const auto type = entry.is_object() ? EnumField<ClothType>(entry, "type") : std::nullopt;
        const std::string name = entry.is_object() ? Text(entry, "name") : std::string();
        if (!type || !IsSafeItemName(name)) {
            Warn(asset.path, "a set entry needs a cloth type and a name");
            continue;
        }
        set.clothes.emplace_back(*type, name);
        // A set of the clothes pack names the pack's items.
        std::string path = ClothData::ResourcePath(*type, name);
        // The plain folder wins when both hold the item. For Hat and "beanie_green" the first try
        // is "Clothes/Hat/beanie_green", the second "Clothes/IAP/ClothesPack1/Hat/beanie_green".
        // If neither exists, path keeps the plain one, and that is what the warning shows.
        if (!engine::Resources::Exists(path)) {
            const std::string packed = "Clothes/IAP/ClothesPack1/" + EnumName(*type) + "/" + name;
            if (engine::Resources::Exists(packed)) path = packed;
        }
        auto file = engine::Resources::Exists(path) ? engine::Resources::LoadTextAsset(path) : nullptr;
        auto cloth = file ? ClothData::Read(*file) : nullptr;
        if (cloth) parts.push_back(std::move(cloth));
        else Warn(asset.path, "set " + set.name + " names no cloth at \"" + path + "\"");
    }
    set.setParts = std::move(parts);
    set.style = EnumOr<ClothStyleType>(*parsed, "style", ClothStyleType::Neutral);
    set.isRemoveEntry = Flag(*parsed, "isRemoveEntry");
    if (auto it = parsed->find("icon"); it != parsed->end() && it->is_object()) {
        std::string error;
        set.icon = ItemSprite::FromJson(*it, asset.path + "#icon", &error);
        if (!set.icon) Warn(asset.path, "set " + set.name + " icon: " + error);
    }
    set.cellHeightInScroll = Number(*parsed, "cellHeightInScroll");
    set.notificationY = Number(*parsed, "notificationY", ClothData::DEFAULT_NOTIFICATION_Y);
    set.maxIconSize = Number(*parsed, "maxIconSize");
    set.order = static_cast<int>(Number(*parsed, "order", 0.0f));
    return set;
}

// An unlisted type gives an empty name, which a caller cannot tell from a listed type whose
// template name is empty.
std::string SlotAttachmentsData::GetSpineSkinTemplateName(ClothType type) const {
    const SlotAttachment* attachment = ClothAttachments(type);
    return attachment ? attachment->spineSkinTemplateName : std::string();
}

// Scans in order and returns the first match. The pointer refers into clothAttachments, so adding
// to that vector can invalidate it.
const SlotAttachment* SlotAttachmentsData::ClothAttachments(ClothType type) const {
    for (const SlotAttachment& attachment : clothAttachments) {
        if (attachment.type == type) return &attachment;
    }
    return nullptr;
}

const std::vector<ClothingSlot>& SlotAttachmentsData::SlotsInfo(ClothType type) const {
    // Static because the method returns a reference, and an unlisted type needs a vector that
    // outlives the call. In AnimalClothesManager such a type covers no slots and so takes nothing
    // off.
    static const std::vector<ClothingSlot> none;
    const SlotAttachment* attachment = ClothAttachments(type);
    return attachment ? attachment->slots : none;
}

SlotAttachmentsData SlotAttachmentsData::FromJson(const json& root, std::string_view asset) {
    SlotAttachmentsData data;
    if (!root.is_object()) {
        Warn(asset, "not a JSON object");
        return data;
    }
    data.skeletonDataAsset = Text(root, "skeletonDataAsset");
    for (const json& item : List(root, "clothAttachments")) {
        const auto type = item.is_object() ? EnumField<ClothType>(item, "type") : std::nullopt;
        if (!type) {
            Warn(asset, "a slot attachment without a known cloth type is left out");
            continue;
        }
        // Searches the table built so far, so it sees the earlier entries of the same file.
        if (data.ClothAttachments(*type)) {
            Warn(asset, "the cloth type " + EnumName(*type) + " is listed twice; the first entry holds");
            continue;
        }
        SlotAttachment attachment;
        attachment.type = *type;
        attachment.name = Text(item, "name");
        attachment.spineSkinTemplateName = Text(item, "spineSkinTemplateName");
        attachment.isUsingSameNames = item.value("isUsingSameNames", false);
        attachment.removesMask = item.value("removesMask", false);
        attachment.skeletonDataAsset = Text(item, "skeletonDataAsset");
        // An entry without its own skeleton takes the table's. This has to come before the places
        // are read, since each of them copies the result.
        if (attachment.skeletonDataAsset.empty()) attachment.skeletonDataAsset = data.skeletonDataAsset;
        // An unknown slot name costs the entry that slot and not its place in the table. The type
        // then covers fewer slots, which can leave on worn items it would otherwise take off.
        for (const json& slot : List(item, "slots")) {
            const auto parsed = slot.is_string() ? ParseEnum<ClothingSlot>(slot.get<std::string>()) : std::nullopt;
            if (parsed) attachment.slots.push_back(*parsed);
            else Warn(asset, "unknown clothing slot in " + attachment.name);
        }
        // File order is kept, because a cloth's pictures are matched to these places by position.
        for (const json& place : List(item, "attachments")) {
            const std::string name = place.is_object() ? Text(place, "skinSlotName") : std::string();
            if (name.empty()) {
                Warn(asset, "an attachment place of " + attachment.name + " has no skinSlotName");
                continue;
            }
            attachment.attachments.push_back({name, attachment.skeletonDataAsset});
        }
        data.clothAttachments.push_back(std::move(attachment));
    }
    return data;
}

// Null means that the JSON could not be loaded. A root that loads but is not an object still gives
// a table, though an empty one.
std::shared_ptr<const SlotAttachmentsData> SlotAttachmentsData::Load(std::string_view path) {
    auto parsed = engine::Resources::LoadJson(path);
    if (!parsed) return nullptr;
    return std::make_shared<const SlotAttachmentsData>(FromJson(*parsed, path));
}

namespace {

// Keeps the listed order and any repeats. An entry that is not a string becomes an empty path,
// which skips the resource lookup and ends in the same warning as a missing file.
std::vector<std::shared_ptr<const ClothData>> ClothList(const json& root, const char* key, std::string_view asset) {
    std::vector<std::shared_ptr<const ClothData>> clothes;
    for (const json& path : List(root, key)) {
        const std::string text = path.is_string() ? path.get<std::string>() : std::string();
        auto file = text.empty() || !engine::Resources::Exists(text) ? nullptr : engine::Resources::LoadTextAsset(text);
        auto cloth = file ? ClothData::Read(*file) : nullptr;
        if (cloth) clothes.push_back(std::move(cloth));
        else Warn(asset, "no cloth at \"" + text + "\"");
    }
    return clothes;
}

}  // namespace

// Adds no message of its own for an unusable root. ClothesManagerData::Load warns when a
// restaurant's file fails, while a failed chef file just leaves masterChefItems null.
std::shared_ptr<const RestaurantClothesData> RestaurantClothesData::Load(std::string_view path) {
    auto parsed = engine::Resources::LoadJson(path);
    if (!parsed || !parsed->is_object()) return nullptr;
    auto data = std::make_shared<RestaurantClothesData>();
    data->chefClothes = ClothList(*parsed, "chefClothes", path);
    data->orderingAnimalClothes = ClothList(*parsed, "orderingAnimalClothes", path);
    for (const json& entry : List(*parsed, "bonusUnlockClothNames")) {
        const auto type = entry.is_object() ? ParseEnum<ClothType>(entry.value("type", std::string())) : std::nullopt;
        const std::string name = entry.is_object() ? entry.value("name", std::string()) : std::string();
        if (!type || name.empty()) {
            Warn(path, "a bonus cloth needs a name and a cloth type: " + entry.dump());
            continue;
        }
        // Stores type and name without looking up the cloth's file, unlike the two lists above.
        data->bonusUnlockClothNames.push_back({name, *type});
    }
    return data;
}

// A returned object has attachmentsData set, if need be to an empty table, so it can be
// dereferenced. The skeleton data and masterChefItems can be null and need a check.
std::shared_ptr<const ClothesManagerData> ClothesManagerData::Load(std::string_view path) {
    auto parsed = engine::Resources::LoadJson(path);
    if (!parsed || !parsed->is_object()) {
        Warn(path, "the clothes data is missing");
        return nullptr;
    }
    auto data = std::make_shared<ClothesManagerData>();
    const std::string attachments = Text(*parsed, "attachmentsData");
    data->attachmentsData = attachments.empty() ? nullptr : SlotAttachmentsData::Load(attachments);
    if (!data->attachmentsData) {
        Warn(path, "no slot attachment data at \"" + attachments + "\"");
        data->attachmentsData = std::make_shared<const SlotAttachmentsData>();
    }
    const std::string skeleton = Text(*parsed, "animalSpineData");
    if (!skeleton.empty()) data->animalSpineData = engine::SkeletonDataAsset::Load(skeleton);
    data->animalSpineMaterial = ItemMaterialFromJson(parsed->value("animalSpineMaterial", json::object()));
    for (const json& entry : List(*parsed, "restaurantsClothes")) {
        // Entries that are not strings are passed over without a log line; paths that fail to load
        // get one.
        if (!entry.is_string()) continue;
        if (auto clothes = RestaurantClothesData::Load(entry.get<std::string>())) data->restaurantsClothes.push_back(clothes);
        else Warn(path, "no restaurant clothes at \"" + entry.get<std::string>() + "\"");
    }
    const std::string chef = Text(*parsed, "masterChefItems");
    if (!chef.empty()) data->masterChefItems = RestaurantClothesData::Load(chef);
    return data;
}

// The pointer refers into this object. Null means the style is not listed, while a listed style
// without usable animations gives an empty vector, so a caller that picks one has to check for
// both.
const std::vector<DressUpAnimationsData::AnimationWithSoundTime>* DressUpAnimationsData::TypeSpecificAnimations(
    ClothStyleType type) const {
    for (const StyleTypeAnimations& style : typeSpecificAnimations) {
        if (style.type == type) return &style.timedAnimations;
    }
    return nullptr;
}

std::optional<DressUpAnimationsData> DressUpAnimationsData::Load(std::string_view path) {
    auto parsed = engine::Resources::LoadJson(path);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    DressUpAnimationsData data;
    for (const json& idle : List(*parsed, "idleAnimations")) {
        if (!idle.is_object()) continue;
        // An idle without probabilityCof weighs 1: in a weighted draw against a single other idle
        // of weight 3 it comes up one time in four.
        data.idleAnimations.push_back({Text(idle, "animation"), idle.value("probabilityCof", 1.0f)});
    }
    for (const json& name : List(*parsed, "idleRequiredFillAnimations")) {
        if (name.is_string()) data.idleRequiredFillAnimations.push_back(name.get<std::string>());
    }
    for (const json& style : List(*parsed, "typeSpecificAnimations")) {
        const auto type = style.is_object() ? EnumField<ClothStyleType>(style, "type") : std::nullopt;
        if (!type) {
            Warn(path, "a style entry without a known style is left out");
            continue;
        }
        // Added even when none of its timed animations is usable, so the style still counts as
        // listed. A missing soundTime becomes 0, meaning the sound plays at once.
        StyleTypeAnimations entry{Text(style, "name"), *type, {}};
        for (const json& timed : List(style, "timedAnimations")) {
            if (timed.is_object()) entry.timedAnimations.push_back({Text(timed, "animation"), timed.value("soundTime", 0.0f)});
        }
        data.typeSpecificAnimations.push_back(std::move(entry));
    }
    data.byeAnimation = Text(*parsed, "byeAnimation");
    return data;
}

// Nullopt means the root was unusable. No single animation name is checked, so a caller cannot
// take a returned value as proof that they are all filled in.
std::optional<WardrobeAnimationsData> WardrobeAnimationsData::Load(std::string_view path) {
    auto parsed = engine::Resources::LoadJson(path);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    WardrobeAnimationsData data;
    data.idle = Text(*parsed, "idle");
    data.idleToOpen = Text(*parsed, "idleToOpen");
    data.idleToOpenBoth = Text(*parsed, "idleToOpenBoth");
    data.openToClosedBoth = Text(*parsed, "openToClosedBoth");
    data.openToClosed = Text(*parsed, "openToClosed");
    data.idleOpen = Text(*parsed, "idleOpen");
    return data;
}
