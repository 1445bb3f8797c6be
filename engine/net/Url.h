// Url: parsed absolute URLs ("scheme://authority/path?query#fragment") and the
// percent-escaping helpers that web requests and deep links need.
//
//   auto url = Url::Parse("https://api.example.com/pets?id=7&name=Mo%20Mo");
//   if (url) { url->Host(); url->Port(); url->QueryValue("name"); }     // "Mo Mo"
//   auto next = url->WithQuery({{"page", "2"}, {"sort", "a b"}});        // ?page=2&sort=a%20b
//   auto made = Url::Build("https", "api.example.com", "/pets/all", {{"id", "7"}});
//
// Parsing is done by libcurl's URL API, so paths come back with "." and ".." segments
// removed and an empty path reads as "/". Scheme and host are lower case. Only
// hierarchical URLs with "//" are accepted ("mailto:x" is not); anything else gives
// std::nullopt with a message.
//
// Query values are decoded the form way ('+' and %20 both mean a space); values are
// written with %20, which every server reads the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct QueryParameter {
    std::string key;
    std::string value;

    bool operator==(const QueryParameter&) const = default;
};

using QueryList = std::vector<QueryParameter>;

class Url {
public:
    static std::optional<Url> Parse(std::string_view text, std::string* error = nullptr);
    // Builds from unescaped pieces: the path is escaped here ('/' kept), query keys
    // and values with EscapeDataString, and port -1 means the scheme's default.
    static std::optional<Url> Build(std::string_view scheme, std::string_view host, std::string_view path = "/",
                                    const QueryList& query = {}, int port = -1, std::string* error = nullptr);

    const std::string& Scheme() const { return scheme_; }
    // "user" or "user:password", still escaped; empty when absent.
    const std::string& UserInfo() const { return userInfo_; }
    // IPv6 addresses keep their brackets: "[::1]".
    const std::string& Host() const { return host_; }
    // The explicit port, else the scheme's default, else -1.
    int Port() const { return port_; }
    bool HasExplicitPort() const { return explicitPort_; }
    // Path, query and fragment are as escaped in the text; query and fragment
    // without their '?' and '#'.
    const std::string& Path() const { return path_; }
    const std::string& Query() const { return query_; }
    const std::string& Fragment() const { return fragment_; }

    // The query as decoded (key, value) pairs in their order; "a&b=" gives {"a",""}, {"b",""}.
    QueryList QueryParameters() const;
    // The first value for `key`, decoded.
    std::optional<std::string> QueryValue(std::string_view key) const;

    // Copies with the query replaced by `query`, or with one more parameter at its end.
    Url WithQuery(const QueryList& query) const;
    Url WithQueryParameter(std::string_view key, std::string_view value) const;

    const std::string& ToString() const { return text_; }
    bool operator==(const Url& other) const { return text_ == other.text_; }

    // Escapes every byte but the unreserved A-Z a-z 0-9 - _ . ~ as %XX (upper case hex),
    // for one query value or path segment.
    static std::string EscapeDataString(std::string_view text);
    // Decodes %XX; a '%' without two hex digits after it is left as it is.
    static std::string UnescapeDataString(std::string_view text);
    // Escapes what may not appear in a URL at all but keeps the reserved characters
    // (: / ? # [ ] @ ! $ & ' ( ) * + , ; =), so a whole URL keeps its shape. A '%' is
    // escaped too, so text that is already escaped gets escaped twice.
    static std::string EscapeUriString(std::string_view text);

    // application/x-www-form-urlencoded: spaces as '+', A-Z a-z 0-9 * - . _ kept,
    // everything else %XX.
    static std::string FormEncode(std::string_view text);
    // '+' as a space, then %XX as UnescapeDataString.
    static std::string FormDecode(std::string_view text);
    // "k=v&k2=v2" with each key and value form-encoded (a form body), and the reverse,
    // which also reads a URL's query.
    static std::string FormEncode(const QueryList& parameters);
    static QueryList ParseQuery(std::string_view query);

private:
    Url() = default;
    void Compose();

    std::string scheme_;
    std::string userInfo_;
    std::string host_;
    int port_ = -1;
    bool explicitPort_ = false;
    std::string path_;
    std::string query_;
    std::string fragment_;
    std::string text_;
};

}  // namespace engine
