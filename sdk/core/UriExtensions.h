// UriExtensions: the query parameters of a deep link, as the router reads them.
//
//   auto query = UriExtensions::ParseQueryString(*engine::Url::Parse("babies://deeplink/open?sceneName=Kitchen"));
//   query.at("sceneName");   // "Kitchen", still escaped
//
// A name starts with a word character and goes on with word characters or dots; a pair
// with an empty value is not seen. A name given twice throws std::invalid_argument.
#pragma once
#include "engine/net/Url.h"
#include "sdk/core/DeepLinkRoutes.h"

namespace Wrenfield::DeepLinking {

class UriExtensions {
public:
    static QueryMap ParseQueryString(const engine::Url& link);
};

}  // namespace Wrenfield::DeepLinking
