// URLs and their escaping: any text parses or is refused with a message; a parsed
// URL's own text parses to the same parts, and its scheme, host, port and query build
// a URL with the same parts again. Escaping and form encoding decode what they encode.
#include "engine/net/Url.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::QueryList;
using engine::Url;

namespace {

bool SameParts(const Url& a, const Url& b) {
    return a.Scheme() == b.Scheme() && a.UserInfo() == b.UserInfo() && a.Host() == b.Host() &&
           a.Port() == b.Port() && a.Path() == b.Path() && a.Query() == b.Query() && a.Fragment() == b.Fragment();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::Text(data, size);

    FUZZ_CHECK(Url::UnescapeDataString(Url::EscapeDataString(text)) == text);
    FUZZ_CHECK(Url::FormDecode(Url::FormEncode(text)) == text);
    const QueryList pairs = Url::ParseQuery(text);
    FUZZ_CHECK(Url::ParseQuery(Url::FormEncode(pairs)) == pairs || pairs.empty());
    (void)Url::EscapeUriString(text);

    std::string error;
    const auto url = Url::Parse(text, &error);
    if (!url) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const auto again = Url::Parse(url->ToString(), &error);
    FUZZ_CHECK(again && SameParts(*url, *again));

    const QueryList query = url->QueryParameters();
    (void)url->QueryValue("id");
    (void)url->WithQueryParameter("page", "2");
    const auto built = Url::Build(url->Scheme(), url->Host(), "/", query, url->HasExplicitPort() ? url->Port() : -1);
    if (built) {
        FUZZ_CHECK(built->Scheme() == url->Scheme() && built->Host() == url->Host() && built->Port() == url->Port());
        FUZZ_CHECK(built->QueryParameters() == query);
    }
    return 0;
}
