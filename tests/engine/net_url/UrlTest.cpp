#include <gtest/gtest.h>

#include "engine/net/Url.h"

using engine::QueryList;
using engine::Url;

TEST(UrlEscaping, DataStringKeepsOnlyUnreserved) {
    EXPECT_EQ(Url::EscapeDataString("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(Url::EscapeDataString("a b/c?d=e&f+g%"), "a%20b%2Fc%3Fd%3De%26f%2Bg%25");
    EXPECT_EQ(Url::EscapeDataString("\xc3\xa9\xe2\x82\xac"), "%C3%A9%E2%82%AC");  // é€ as UTF-8 bytes
    EXPECT_EQ(Url::EscapeDataString(std::string("a\0b", 3)), "a%00b");
}

TEST(UrlEscaping, UnescapeIsTolerantOfBadEscapes) {
    const std::pair<const char*, std::string> cases[] = {
        {"a%20b", "a b"},      {"%C3%A9", "\xc3\xa9"}, {"%e2%82%ac", "\xe2\x82\xac"},
        {"100%", "100%"},      {"%zz%4", "%zz%4"},     {"%%41", "%A"},
        {"a+b", "a+b"},        {"%00", std::string(1, '\0')},
    };
    for (const auto& [escaped, plain] : cases) EXPECT_EQ(Url::UnescapeDataString(escaped), plain) << escaped;

    const std::string tricky = "name=Mo Mo & friends/?#\xf0\x9f\x90\xb1%";
    EXPECT_EQ(Url::UnescapeDataString(Url::EscapeDataString(tricky)), tricky);
}

TEST(UrlEscaping, UriStringKeepsReservedCharacters) {
    EXPECT_EQ(Url::EscapeUriString("http://h/a b?x=1&y=[2]#f"), "http://h/a%20b?x=1&y=[2]#f");
    EXPECT_EQ(Url::EscapeUriString("50% \"off\" <now>"), "50%25%20%22off%22%20%3Cnow%3E");
}

TEST(UrlEscaping, FormEncodingUsesPlusForSpaces) {
    EXPECT_EQ(Url::FormEncode("a b+c~*"), "a+b%2Bc%7E*");
    EXPECT_EQ(Url::FormDecode("a+b%2Bc%7E*"), "a b+c~*");
    EXPECT_EQ(Url::FormEncode(QueryList{{"user name", "Ann & Bo"}, {"k", ""}}), "user+name=Ann+%26+Bo&k=");
    EXPECT_EQ(Url::ParseQuery("user+name=Ann+%26+Bo&k=&flag&&x=1=2"),
              (QueryList{{"user name", "Ann & Bo"}, {"k", ""}, {"flag", ""}, {"x", "1=2"}}));
}

TEST(UrlParse, SplitsAllParts) {
    auto url = Url::Parse("HTTPS://ann:secret@Api.Example.COM:8443/v1/./pets/../pets%20all?id=7&name=Mo+Mo#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->Scheme(), "https");
    EXPECT_EQ(url->UserInfo(), "ann:secret");
    EXPECT_EQ(url->Host(), "api.example.com");
    EXPECT_EQ(url->Port(), 8443);
    EXPECT_TRUE(url->HasExplicitPort());
    EXPECT_EQ(url->Path(), "/v1/pets%20all");
    EXPECT_EQ(url->Query(), "id=7&name=Mo+Mo");
    EXPECT_EQ(url->Fragment(), "top");
    EXPECT_EQ(url->QueryParameters(), (QueryList{{"id", "7"}, {"name", "Mo Mo"}}));
    EXPECT_EQ(url->QueryValue("name"), "Mo Mo");
    EXPECT_EQ(url->QueryValue("missing"), std::nullopt);
    EXPECT_EQ(url->ToString(), "https://ann:secret@api.example.com:8443/v1/pets%20all?id=7&name=Mo+Mo#top");
}

TEST(UrlParse, DefaultPortsAndOtherForms) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        bool explicitPort;
        const char* path;
    };
    const Case cases[] = {
        {"http://example.com", "example.com", 80, false, "/"},
        {"https://example.com/", "example.com", 443, false, "/"},
        {"http://example.com:80/x", "example.com", 80, true, "/x"},
        {"ftp://files.example.com/a", "files.example.com", 21, false, "/a"},
        {"wss://chat.example.com/live", "chat.example.com", 443, false, "/live"},
        {"http://[::1]:8080/api", "[::1]", 8080, true, "/api"},
        {"http://127.0.0.1:5000", "127.0.0.1", 5000, true, "/"},
        {"bibbles://open/pet", "open", -1, false, "/pet"},
        {"file:///tmp/save.json", "", -1, false, "/tmp/save.json"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto url = Url::Parse(c.text, &error);
        ASSERT_TRUE(url) << c.text << ": " << error;
        EXPECT_EQ(url->Host(), c.host) << c.text;
        EXPECT_EQ(url->Port(), c.port) << c.text;
        EXPECT_EQ(url->HasExplicitPort(), c.explicitPort) << c.text;
        EXPECT_EQ(url->Path(), c.path) << c.text;
    }
}

TEST(UrlParse, InvalidUrlsGiveNullopt) {
    for (const char* bad : {"", "example.com/path", "/relative/path", "//host/p", "1http://h/", "http:/h/x",
                            "http:///x", "http://", "http://exa mple.com/", "http://h/a b", "http://h:99999/",
                            "http://h:12ab/", "mailto:a@b.c", "http://a@b@c/"}) {
        std::string error;
        EXPECT_FALSE(Url::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(Url::Parse(std::string("http://h/\0x", 10)));
}

TEST(UrlBuild, EscapesPiecesAndReplacesQuery) {
    auto url = Url::Build("https", "api.example.com", "/pets/Mo Mo?", {{"id", "7"}, {"tag", "a&b c"}});
    ASSERT_TRUE(url);
    EXPECT_EQ(url->ToString(), "https://api.example.com/pets/Mo%20Mo%3F?id=7&tag=a%26b%20c");
    EXPECT_EQ(url->QueryValue("tag"), "a&b c");

    auto withPort = Url::Build("http", "::1", "api", {}, 8080);
    ASSERT_TRUE(withPort);
    EXPECT_EQ(withPort->ToString(), "http://[::1]:8080/api");

    const auto parsed = *Url::Parse("http://h/p?old=1#frag");
    EXPECT_EQ(parsed.WithQuery({{"page", "2"}}).ToString(), "http://h/p?page=2#frag");
    EXPECT_EQ(parsed.WithQuery({}).ToString(), "http://h/p#frag");
    EXPECT_EQ(parsed.WithQueryParameter("q", "x y").ToString(), "http://h/p?old=1&q=x%20y#frag");
    // The built text parses back to the same URL.
    EXPECT_EQ(Url::Parse(url->ToString()), url);

    std::string error;
    EXPECT_FALSE(Url::Build("https", "", "/x", {}, -1, &error));
    EXPECT_FALSE(Url::Build("https", "h", "/x", {}, 70000, &error));
    EXPECT_NE(error.find("port"), std::string::npos) << error;
}
