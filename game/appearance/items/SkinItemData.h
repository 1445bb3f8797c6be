// The two data bases that type an item family (clothes or make-up):
//   SkinItemDataBase<T>        one item: its name (the cache key, the skin's name and the
//                              name saved per creature) and its type
//   SlotAttachmentsDataBase<T> the slot attachment data of every type: which skin of the
//                              creature skeleton is a type's template
// and the two helpers every family shares: the check that keeps a saved item name inside
// its family's folder, and the rule that matches an attachment place to a template entry.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Skin.h"

template <class T>
class SkinItemDataBase {
public:
    virtual ~SkinItemDataBase() = default;
    virtual const std::string& Name() const = 0;
    virtual T Type() const = 0;

    // The resource path the item was read from, so that it can be released again.
    std::string assetPath;
};

template <class T>
class SlotAttachmentsDataBase {
public:
    virtual ~SlotAttachmentsDataBase() = default;
    // Empty for a type the data does not list.
    virtual std::string GetSpineSkinTemplateName(T type) const = 0;
};

// Saved item names can be edited (the developer console replaces saved values), and they
// are joined into resource paths: a name that could climb out of its folder is refused.
inline bool IsSafeItemName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The template entry of an attachment place, by its placeholder name. With `usingSameNames`
// several places share one placeholder name and take that name's entries one each in the
// template's order; `processed` remembers the slots already taken (cleared per item by the
// caller). Null when the template has no entry of that name left.
inline const engine::SkinEntry* FindTemplateEntry(const engine::Skin& templateSkin, const std::string& placeholder,
                                                  bool usingSameNames,
                                                  std::map<std::string, std::vector<int>>& processed) {
    const std::vector<int>* taken = nullptr;
    if (usingSameNames) {
        auto it = processed.find(placeholder);
        if (it != processed.end()) taken = &it->second;
    }
    for (const engine::SkinEntry& entry : templateSkin.Entries()) {
        if (entry.name != placeholder) continue;
        if (taken) {
            if (std::find(taken->begin(), taken->end(), entry.slotIndex) != taken->end()) continue;
            processed[placeholder].push_back(entry.slotIndex);
        } else if (usingSameNames) {
            processed[placeholder] = {entry.slotIndex};
        }
        return &entry;
    }
    return nullptr;
}
