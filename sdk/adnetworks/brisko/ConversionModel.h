// ConversionModel: the native ad library's conversion model, a plain record whose JSON
// keys are its field names.
//
//   auto model = ConversionModel::FromJson(text);   // nullopt for empty or malformed JSON
//   model->ToString();                              // indented JSON
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Wrenfield {

struct ConversionLevel {
    std::string keyword;
    std::string link;
};

struct ConversionModel {
    std::string name;
    std::string keyword;
    std::string ad_type;
    std::vector<ConversionLevel> levels;

    static std::optional<ConversionModel> FromJson(const std::string& json);
    std::string ToString() const;
};

}  // namespace Wrenfield
