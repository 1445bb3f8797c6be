#include "sdk/core/UriExtensions.h"

#include <regex>
#include <stdexcept>

namespace Wrenfield::DeepLinking {

QueryMap UriExtensions::ParseQueryString(const engine::Url& link) {
    static const std::regex QUERY_PATTERN(R"([?&](\w[\w.]*)=([^?&]+))");
    const std::string pathAndQuery = link.Query().empty() ? link.Path() : link.Path() + "?" + link.Query();
    QueryMap query;
    for (auto it = std::sregex_iterator(pathAndQuery.begin(), pathAndQuery.end(), QUERY_PATTERN);
         it != std::sregex_iterator(); ++it) {
        if (!query.emplace((*it)[1].str(), (*it)[2].str()).second) {
            throw std::invalid_argument("the link names the parameter '" + (*it)[1].str() + "' twice");
        }
    }
    return query;
}

}  // namespace Wrenfield::DeepLinking
