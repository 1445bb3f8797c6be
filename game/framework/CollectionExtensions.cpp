#include "game/framework/CollectionExtensions.h"

#include <chrono>

namespace CollectionExtensions {

std::mt19937& SharedGenerator() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace CollectionExtensions
