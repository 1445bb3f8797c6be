// Parsing goes through libcurl (opened when first needed, CurlLibrary); the escaping is
// written here because curl_easy_escape knows only the unreserved set, while URI
// strings, paths and forms each keep other characters, so one small table-driven
// escaper serves all four; unescaping, which is the same for all, too.
#include "engine/net/Url.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {

bool IsAlphaNumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Which bytes pass through unescaped: letters, digits and some punctuation.
struct KeptSet {
    explicit KeptSet(std::string_view punctuation) {
        // The counter is an int because an unsigned char would wrap from 255 to 0 and never end
        // the loop.
        for (int c = 0; c < 256; ++c) kept[c] = IsAlphaNumeric(static_cast<unsigned char>(c));
        for (char c : punctuation) kept[static_cast<unsigned char>(c)] = true;
    }
    std::array<bool, 256> kept{};
};

// Function-local so that escaping works even from other files' static initialisers.
const KeptSet& Unreserved() { static const KeptSet set{"-_.~"}; return set; }
const KeptSet& UriStringSet() { static const KeptSet set{"-_.~:/?#[]@!$&'()*+,;="}; return set; }
const KeptSet& PathSet() { static const KeptSet set{"-_.~!$&'()*+,;=:@/"}; return set; }
const KeptSet& FormSet() { static const KeptSet set{"*-._"}; return set; }

// Works byte by byte, so a UTF-8 character becomes one triplet per byte: C3 A9 gives "%C3%A9".
// None of the four sets keeps '%', so text that is already escaped is escaped again: "%20" becomes
// "%2520".
std::string Escape(std::string_view text, const KeptSet& set, bool spaceAsPlus) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    const auto& kept = set.kept;
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (kept[c]) {
            out.push_back(ch);
        } else if (c == ' ' && spaceAsPlus) {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0x0f]);
        }
    }
    return out;
}

// Changes ASCII letters only, whatever the locale; bytes of 128 and above pass through as they
// are.
std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c); });
    return text;
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// libcurl, opened by Parse before any other curl call of this file is made.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

// Returns 0 to 15, or -1 when the character is no hex digit; UnescapeDataString relies on the
// sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// One part of a parsed URL, or nullopt when the URL has none.
std::optional<std::string> GetPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    // The string curl hands out is the caller's to release, so it is copied and then given back to
    // curl's own free.
    if (Curl().url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) return std::nullopt;
    std::string text(value);
    Curl().free(value);
    return text;
}

// curl accepts "http:/host" and "http:///host" as if they had two slashes; here the
// text must say "scheme://" and, except for file URLs, name a host right after it.
bool CheckShape(std::string_view text, std::string* error) {
    std::size_t i = 0;
    while (i < text.size() && (IsAlphaNumeric(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.')) {
        ++i;
    }
    const bool schemeOk = i > 0 && !(text[0] >= '0' && text[0] <= '9') &&
                          IsAlphaNumeric(static_cast<unsigned char>(text[0]));
    if (!schemeOk || text.substr(i, 3) != "://") {
        SetError(error, "URL \"" + std::string(text) + "\" does not start with scheme://");
        return false;
    }
    const bool isFile = ToLower(std::string(text.substr(0, i))) == "file";
    if (!isFile && (text.size() == i + 3 || text[i + 3] == '/')) {
        SetError(error, "URL \"" + std::string(text) + "\" has no host");
        return false;
    }
    // Parse hands curl a C string, which would end at the NUL and silently drop the rest.
    if (text.find('\0') != std::string_view::npos) {
        SetError(error, "URL contains a NUL character");
        return false;
    }
    return true;
}

int DefaultPortOf(const std::string& scheme) {
    // curl knows http, https, ftp and the like; these it may not be built with.
    if (scheme == "ws") return 80;
    if (scheme == "wss") return 443;
    return -1;
}

// The '=' is written even for an empty value, so after the first pair the output is never empty
// and the '&' test holds even when that pair's key is empty.
std::string JoinQuery(const QueryList& parameters, std::string (*encode)(std::string_view)) {
    std::string out;
    for (const QueryParameter& p : parameters) {
        if (!out.empty()) out.push_back('&');
        out += encode(p.key);
        out.push_back('=');
        out += encode(p.value);
    }
    return out;
}

}  // namespace

// Fails with nullopt and, if error is given, a message; on success the parts are copied out of
// curl's handle and the text is put together again from them, so it may differ from the input, for
// example in the case of the host.
std::optional<Url> Url::Parse(std::string_view text, std::string* error) {
    if (!CheckShape(text, error)) return std::nullopt;

    // Must come before the first use of Curl(), which dereferences the library pointer without a
    // check.
    if (!CurlLibrary::Get()) {
        SetError(error, "URL \"" + std::string(text) + "\" cannot be read: " + CurlLibrary::Failure());
        return std::nullopt;
    }
    CurlUrl handle(Curl().url());
    if (!handle) {
        SetError(error, "out of memory parsing a URL");
        return std::nullopt;
    }
    // A string_view need not end in a NUL, which curl's C interface needs.
    const std::string copy(text);
    // The flag lets through schemes this curl was not built with; their port then falls to
    // DefaultPortOf.
    const CURLUcode code = Curl().url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        SetError(error, "URL \"" + copy + "\" is invalid: " + Curl().url_strerror(code));
        return std::nullopt;
    }

    Url url;
    // Scheme and host do not depend on case, so they are stored in lower case; path, query and
    // fragment keep theirs.
    url.scheme_ = ToLower(GetPart(handle.get(), CURLUPART_SCHEME).value_or(""));
    url.host_ = ToLower(GetPart(handle.get(), CURLUPART_HOST).value_or(""));
    if (auto user = GetPart(handle.get(), CURLUPART_USER)) url.userInfo_ = *user;
    if (auto password = GetPart(handle.get(), CURLUPART_PASSWORD)) url.userInfo_ += ":" + *password;
    if (url.scheme_ == "file") {
        url.port_ = -1;  // some curl versions report port 0 for file URLs
    } else if (auto port = GetPart(handle.get(), CURLUPART_PORT)) {
        url.port_ = std::stoi(*port);  // curl has checked it is 0..65535
        url.explicitPort_ = true;
    } else if (auto defaultPort = GetPart(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
               defaultPort && *defaultPort != "0") {  // curl says 0 for file URLs
        url.port_ = std::stoi(*defaultPort);
    } else {
        url.port_ = DefaultPortOf(url.scheme_);
    }
    url.path_ = GetPart(handle.get(), CURLUPART_PATH).value_or("/");
    url.query_ = GetPart(handle.get(), CURLUPART_QUERY).value_or("");
    url.fragment_ = GetPart(handle.get(), CURLUPART_FRAGMENT).value_or("");
    url.Compose();
    return url;
}

std::optional<Url> Url::Build(std::string_view scheme, std::string_view host, std::string_view path,
                              const QueryList& query, int port, std::string* error) {
    if (port < -1 || port > 65535) {
        SetError(error, "port " + std::to_string(port) + " is outside 0..65535");
        return std::nullopt;
    }
    std::string text(scheme);
    text += "://";
    // A host with a colon is taken as an IPv6 address and bracketed, "::1" to "[::1]", so that its
    // colons are not read as a port; a port therefore has to come through the port argument.
    const bool bareIpv6 = host.find(':') != std::string_view::npos && !host.starts_with('[');
    text += bareIpv6 ? "[" + std::string(host) + "]" : std::string(host);
    if (port >= 0) text += ":" + std::to_string(port);
    if (!path.starts_with('/')) text.push_back('/');
    text += Escape(path, PathSet(), false);
    if (!query.empty()) text += "?" + JoinQuery(query, &EscapeDataString);
    return Parse(text, error);
}

// text_ is derived from the other fields, so whatever changes one of them must call this
// afterwards. An empty query or fragment loses its delimiter too.
void Url::Compose() {
    text_ = scheme_ + "://";
    if (!userInfo_.empty()) text_ += userInfo_ + "@";
    text_ += host_;
    if (explicitPort_) text_ += ":" + std::to_string(port_);
    text_ += path_;
    if (!query_.empty()) text_ += "?" + query_;
    if (!fragment_.empty()) text_ += "#" + fragment_;
}

QueryList Url::QueryParameters() const { return ParseQuery(query_); }

// Compares decoded keys and returns the first match, so later duplicates are not seen. The list is
// parsed afresh on each call, which is why its value can be moved out.
std::optional<std::string> Url::QueryValue(std::string_view key) const {
    for (QueryParameter& p : QueryParameters()) {
        if (p.key == key) return std::move(p.value);
    }
    return std::nullopt;
}

Url Url::WithQuery(const QueryList& query) const {
    Url copy = *this;
    copy.query_ = JoinQuery(query, &EscapeDataString);
    copy.Compose();
    return copy;
}

// Appends without looking for the key: adding a = 2 to "a=1" gives "a=1&a=2", and QueryValue("a")
// still answers "1". The existing query is kept as it was written.
Url Url::WithQueryParameter(std::string_view key, std::string_view value) const {
    Url copy = *this;
    if (!copy.query_.empty()) copy.query_.push_back('&');
    copy.query_ += JoinQuery({{std::string(key), std::string(value)}}, &EscapeDataString);
    copy.Compose();
    return copy;
}

// For a single key or value, since delimiters are escaped too: "a/b c" becomes "a%2Fb%20c".
std::string Url::EscapeDataString(std::string_view text) { return Escape(text, Unreserved(), false); }

std::string Url::EscapeUriString(std::string_view text) { return Escape(text, UriStringSet(), false); }

// A space becomes '+', so a real plus has to be escaped: "a b+c" becomes "a+b%2Bc".
std::string Url::FormEncode(std::string_view text) { return Escape(text, FormSet(), true); }

std::string Url::UnescapeDataString(std::string_view text) {
    // Each % with two hex digits after it becomes that byte; any other % stays as it is.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied unchanged.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out.push_back(static_cast<char>(high * 16 + low));
            // The loop's own step passes the third character. Decoded output is not looked at
            // again, so "%2541" gives "%41" and not "A".
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string Url::FormDecode(std::string_view text) {
    std::string spaced(text);
    // Has to happen before unescaping; otherwise the plus decoded from "%2B" would become a space
    // as well.
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return UnescapeDataString(spaced);
}

std::string Url::FormEncode(const QueryList& parameters) {
    return JoinQuery(parameters, static_cast<std::string (*)(std::string_view)>(&FormEncode));
}

// Splits before decoding, so an escaped '&' or '=' stays inside its key or value. "a=1&&b&c=x=y"
// gives a = "1", b = "" and c = "x=y": empty pieces are skipped and only the first '=' separates.
QueryList Url::ParseQuery(std::string_view query) {
    QueryList parameters;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t equals = piece.find('=');
            if (equals == std::string_view::npos) {
                parameters.push_back({FormDecode(piece), ""});
            } else {
                parameters.push_back({FormDecode(piece.substr(0, equals)), FormDecode(piece.substr(equals + 1))});
            }
        }
        // After the last piece this is size + 1, which ends the loop; an empty query takes one
        // pass and adds nothing.
        start = end + 1;
    }
    return parameters;
}

}  // namespace engine
