// ReadField: one member of a JSON object into a field of the analytics configuration.
//
//   ReadField(object, "mts", rule.mts);   // missing or null: the field keeps its value
//
// A member of the wrong type throws nlohmann's type_error; a number that the field's
// integer type cannot hold (too large, or with a fraction) throws out_of_range instead
// of being cut down.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Wrenfield::EventService {

template <typename T>
void ReadField(const nlohmann::json& object, const char* key, T& field) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_number()) {
            constexpr auto low = std::numeric_limits<T>::min();
            constexpr auto high = std::numeric_limits<T>::max();
            bool fits;
            if (it->is_number_float()) {
                const double number = it->get<double>();
                fits = std::floor(number) == number && number >= static_cast<double>(low) &&
                       number <= static_cast<double>(high);
            } else if (it->is_number_unsigned()) {
                fits = it->get<unsigned long long>() <= static_cast<unsigned long long>(high);
            } else {
                const long long number = it->get<long long>();
                fits = number >= static_cast<long long>(low) && number <= static_cast<long long>(high);
            }
            if (!fits) {
                throw nlohmann::json::out_of_range::create(406, std::string(key) + " is not a whole number in range", &*it);
            }
        }
    }
    field = it->get<T>();
}

}  // namespace Wrenfield::EventService
