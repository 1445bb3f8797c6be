/*
 * Follows a deep link from its text to the call of a controller method. The manager gets its
 * configuration and controllers at creation; a link then needs an enabled entry for the platform,
 * a controller with the same scheme and authority, and a declared route, whose parameters are
 * converted to the method's types. The controllers here record what they receive, and problems are
 * read from the SDKDebug log queue. The tests at the end check the query reader and the
 * configuration record without a manager.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/core/DeepLinkingManager.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/UriExtensions.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Wrenfield::DeepLinking;
using Wrenfield::SDKDebug;

// The numbers matter, because a link may name a room by its value: room=1 means Garden.
enum class Room { Kitchen = 0, Garden = 1 };

}  // namespace

// The anonymous namespace is closed around this specialization because it has to be declared in a
// namespace that encloses the template. It also has to come before Opener declares its routes,
// where the conversion is used. Parse knows names only and gives nothing for "1"; a room given by
// number is resolved outside it.
template <>
struct Wrenfield::DeepLinking::DeepLinkEnum<Room> {
    static std::optional<Room> Parse(std::string_view text) {
        if (text == "Kitchen") return Room::Kitchen;
        if (text == "Garden") return Room::Garden;
        return std::nullopt;
    }
};

namespace {

// Stores the arguments of the last call and counts the calls, so a test can tell a route that ran
// with defaults from one that did not run.
class Opener : public engine::Behaviour, public IDeepLinkController {
public:
    explicit Opener(std::string authority = "deeplink") : authority_(std::move(authority)) {}
    std::optional<DLControllerAttribute> ControllerAttribute() const override {
        return DLControllerAttribute{"babies", authority_};
    }
    void DeclareRoutes(RouteTable& routes) override {
        routes.Add({"open"}, this, &Opener::OpenScene, {"sceneName"});
        // The names are the keys in the link and are bound to the method's parameters by position,
        // so their order has to follow Gift's signature. They need not be the C++ names: "double"
        // is a keyword and fills the parameter called twice.
        routes.Add({"/gift/"}, this, &Opener::Gift, {"ids", "names", "room", "amount", "double"});
    }
    void OpenScene(std::string sceneName) { opened.push_back(sceneName); }
    void Gift(std::vector<int> ids, std::vector<std::string> names, Room room, int amount, bool twice) {
        giftIds = ids;
        giftNames = names;
        giftRoom = room;
        giftAmount = amount;
        giftTwice = twice;
        ++gifts;
    }

    std::vector<std::string> opened;
    std::vector<int> giftIds;
    std::vector<std::string> giftNames;
    Room giftRoom = Room::Garden;
    // Starts at -1, so the 0 given for a missing amount shows that the route really ran.
    int giftAmount = -1;
    bool giftTwice = true;
    int gifts = 0;

private:
    std::string authority_;
};

// A controller with one route, written as the test gives it.
class RouteForm : public engine::Behaviour, public IDeepLinkController {
public:
    explicit RouteForm(std::string route) : route_(std::move(route)) {}
    std::optional<DLControllerAttribute> ControllerAttribute() const override {
        return DLControllerAttribute{"babies", "deeplink"};
    }
    // The route takes no parameters, so only the form of its path decides whether Open is called.
    void DeclareRoutes(RouteTable& routes) override { routes.Add({route_}, this, &RouteForm::Open, {}); }
    void Open() { ++opened; }

    int opened = 0;

private:
    std::string route_;
};

// Has no attribute to say which links it serves, so the manager has to refuse it.
class Unmarked : public IDeepLinkController {
public:
    std::optional<DLControllerAttribute> ControllerAttribute() const override { return std::nullopt; }
    void DeclareRoutes(RouteTable&) override {}
};

// Builds a configuration with one enabled platform block, so that a case varies only the links or
// the platform name.
DeepLinkConfigObject Config(std::vector<DeepLinkData> links, std::string platform = "android") {
    DeepLinkConfigObject config;
    config.platform_deep_link_data.push_back({true, std::move(platform), std::move(links)});
    return config;
}

class DeepLinkingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both hold process-wide state. A launch link left over from one test would be handled by
        // the next manager, and old log entries would add to the counts of LogsWith.
        engine::Application::Reset();
        SDKDebug::ResetForTests();
    }
    void TearDown() override {
        engine::Application::Reset();
        SDKDebug::ResetForTests();
        EngineTest::TearDown();
    }

    // Creating the manager registers the controllers and handles a waiting launch link, so
    // everything a test needs has to be in place before this call.
    DeepLinkingManager& Manager(std::optional<DeepLinkConfigObject> config, std::vector<IDeepLinkController*> list) {
        return *engine::GameObject::Create("DeepLinking")->AddComponent<DeepLinkingManager>(std::move(config), list);
    }
    Opener& MakeOpener(std::string authority = "deeplink") {
        return *engine::GameObject::Create("Opener")->AddComponent<Opener>(std::move(authority));
    }
    // Counts over the whole queue since SetUp, so a second check in the same test includes the
    // entries of the first.
    int LogsWith(std::string_view fragment) {
        int count = 0;
        for (const auto& log : SDKDebug::logQueue()) count += log.message.find(fragment) != std::string::npos;
        return count;
    }
};

// One route is written with slashes and one without, while Opener declares them the other way
// round, so both sides have to be trimmed to match.
const std::vector<DeepLinkData> OPEN_AND_GIFT = {{true, "babies", "deeplink", "/open/"},
                                                 {true, "babies", "deeplink", "gift"}};

TEST_F(DeepLinkingTest, RoutesMatchWithoutSlashesAndParametersArriveByName) {
    Opener& opener = MakeOpener();
    Manager(Config(OPEN_AND_GIFT), {&opener});
    // The links arrive through the application's event, which shows that the manager listens to
    // it. The third has its scheme and authority in other letter case and still matches; its
    // missing sceneName arrives as an empty text.
    for (const char* url : {"babies://deeplink/open?sceneName=Kitchen", "babies://deeplink/open/?sceneName=Bath%20Room",
                            "BABIES://DeepLink/open"}) {
        engine::Application::ActivateDeepLink(url);
    }
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"Kitchen", "Bath Room", ""}));
}

TEST_F(DeepLinkingTest, EveryRouteFormMatchesTheSamePath) {
    for (const char* route : {"open", "/open", "open/", "/open/"}) {
        // Only one manager may live at a time, so each round starts from a fresh engine.
        Reset(FRAME);
        auto& controller = *engine::GameObject::Create("Route")->AddComponent<RouteForm>(route);
        Manager(Config({{true, "babies", "deeplink", "open"}}), {&controller})
            .HandleDeepLink("babies://deeplink/open");
        EXPECT_EQ(controller.opened, 1) << "route '" << route << "'";
    }
}

TEST_F(DeepLinkingTest, ParametersAreConvertedToTheirTypes) {
    Opener& opener = MakeOpener();
    DeepLinkingManager& manager = Manager(Config(OPEN_AND_GIFT), {&opener});
    // Lists are cut at ";" and their items decoded, so "b%20c" becomes "b c". TRUE in capitals
    // counts as true.
    manager.HandleDeepLink("babies://deeplink/gift?ids=1;2;3&names=a;b%20c;d&room=Kitchen&double=TRUE");
    ASSERT_EQ(opener.gifts, 1);
    EXPECT_EQ(opener.giftIds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(opener.giftNames, (std::vector<std::string>{"a", "b c", "d"}));
    EXPECT_EQ(opener.giftRoom, Room::Kitchen);
    EXPECT_EQ(opener.giftAmount, 0) << "a missing parameter gets its default";
    EXPECT_TRUE(opener.giftTwice);

    manager.HandleDeepLink("babies://deeplink/gift?ids=1;x&room=1&amount=lots");
    ASSERT_EQ(opener.gifts, 2) << "the route still runs";
    // One bad item spoils the whole list: "1;x" gives an empty list, not {1}.
    EXPECT_TRUE(opener.giftIds.empty());
    EXPECT_EQ(opener.giftRoom, Room::Garden);
    EXPECT_EQ(opener.giftAmount, 0);
    EXPECT_EQ(LogsWith("[DeepLinking] Error! Provided parameter ids cannot be converted to Int32[]"), 1);
    EXPECT_EQ(LogsWith("[DeepLinking] Error! Provided parameter amount cannot be converted to Int32"), 1);

    // The count stays at 2, so the route was not called at all, unlike with a value that cannot be
    // converted.
    manager.HandleDeepLink("babies://deeplink/gift?ids=1&ids=2");
    EXPECT_EQ(opener.gifts, 2) << "a parameter named twice fails the link";
}

TEST_F(DeepLinkingTest, OnlyEnabledLinksWithAControllerAreActedOn) {
    struct Case {
        const char* name;
        std::optional<DeepLinkConfigObject> config;
        std::string controllerAuthority;
    };
    std::vector<Case> cases;
    cases.push_back({"no configuration", std::nullopt, "deeplink"});
    cases.push_back({"link disabled", Config({{false, "babies", "deeplink", "open"}}), "deeplink"});
    cases.push_back({"other platform", Config(OPEN_AND_GIFT, "ios"), "deeplink"});
    cases.push_back({"no controller for the authority", Config(OPEN_AND_GIFT), "elsewhere"});
    // Letter case is evened out on the link's side only: a link with capitals finds a lower-case
    // marker, but a marker with capitals is found by no link.
    cases.push_back({"upper-case marker never matches", Config(OPEN_AND_GIFT), "DeepLink"});
    for (auto& c : cases) {
        Reset(FRAME);
        Opener& opener = MakeOpener(c.controllerAuthority);
        Manager(c.config, {&opener}).HandleDeepLink("babies://deeplink/open?sceneName=Kitchen");
        EXPECT_TRUE(opener.opened.empty()) << c.name;
    }
}

// A link is outside text of any length: what the log keeps of it stays readable, while the
// route still gets the whole value.
TEST_F(DeepLinkingTest, LongLinksAreLoggedInPart) {
    Opener& opener = MakeOpener();
    DeepLinkingManager& manager = Manager(Config(OPEN_AND_GIFT), {&opener});
    const std::string huge(1 << 20, 'k');
    // Each link puts the megabyte of text in a different place: a text value, the route, the
    // authority, a value that should be a number, and a text that is no link.
    for (const std::string& url : {"babies://deeplink/open?sceneName=" + huge, "babies://deeplink/" + huge,
                                   "babies://" + huge + "/open", "babies://deeplink/gift?amount=" + huge,
                                   "not a link " + huge}) {
        // A new capture for each link, so the limit of 4096 applies to the messages and stack
        // traces of that link alone.
        engine::LogCapture capture(engine::LogCapture::Quiet);
        manager.HandleDeepLink(url);
        std::size_t logged = 0;
        for (const auto& entry : capture.Entries()) logged += entry.text.size() + entry.stackTrace.size();
        EXPECT_LT(logged, 4096u) << url.substr(0, 40);
    }
    // Only the first of the five links reaches the open route, and its value has to arrive uncut.
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], huge);
}

TEST_F(DeepLinkingTest, LaunchLinkIsHandledAtCreation) {
    // Set before the manager exists, as at a real launch; no link is sent afterwards.
    engine::Application::SetAbsoluteURL("babies://deeplink/open?sceneName=Garden");
    Opener& opener = MakeOpener();
    Manager(Config(OPEN_AND_GIFT), {&opener});
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"Garden"}));
}

TEST_F(DeepLinkingTest, RegistrationProblemsAreLoggedAndSkipped) {
    Opener& opener = MakeOpener();
    DeepLinkingManager& manager = Manager(Config(OPEN_AND_GIFT), {&opener});
    // The manager already registered this controller at creation, so both calls here are repeats
    // and the warning appears twice.
    manager.RegisterController(&opener);
    manager.RegisterController(&opener);
    EXPECT_EQ(LogsWith("[DeepLinking] Warning! Deep link controller of type 'Opener' already registered"), 2);
    Unmarked unmarked;
    manager.RegisterController(&unmarked);
    EXPECT_EQ(LogsWith("[DeepLinking] Error! Cannot register controller. Class 'Unmarked' is missing DLControllerAttribute"), 1);
    // The type is spelled out because it cannot be deduced from nullptr.
    manager.RegisterController<Opener>(nullptr);
    EXPECT_EQ(LogsWith("[DeepLinking] Error! Cannot register a null controller"), 1);

    manager.HandleDeepLink("babies://deeplink/open?sceneName=Once");
    EXPECT_EQ(opener.opened.size(), 1u) << "no route was added twice";
}

TEST_F(DeepLinkingTest, SecondManagerDestroysItselfAndDestroyedControllersAreSkipped) {
    Opener& opener = MakeOpener();
    DeepLinkingManager& first = Manager(Config(OPEN_AND_GIFT), {&opener});
    Manager(Config(OPEN_AND_GIFT), {});
    // Destroying is put off to the frame, so the second manager is gone only after this call.
    Frame();
    EXPECT_EQ(DeepLinkingManager::instance(), &first);

    // The manager still has this controller registered when the link arrives; it has to notice the
    // loss, log it and skip the call.
    engine::Object::Destroy(&opener.GetGameObject());
    Frame();
    first.HandleDeepLink("babies://deeplink/open?sceneName=Kitchen");  // must not touch the destroyed object
    EXPECT_EQ(LogsWith("no longer exists"), 1);
}

TEST(UriExtensionsTest, QueryPatternKeepsValuesEscapedAndSkipsEmptyOnes) {
    const auto link = engine::Url::Parse("babies://deeplink/open?a=1&b.c=x%20y&empty=&_u=2");
    ASSERT_TRUE(link);
    const QueryMap query = UriExtensions::ParseQueryString(*link);
    // The value stays "x%20y", so decoding is left to the later conversion. "empty=" leaves no
    // entry, so it looks the same as a parameter that was not given.
    EXPECT_EQ(query, (QueryMap{{"a", "1"}, {"b.c", "x%20y"}, {"_u", "2"}}));
}

TEST(UriExtensionsTest, AValueOfAnyLengthIsRead) {
    const std::string value(200000, 'x');
    // "=1" has no name and "x=" no value, so both are dropped, while a name may end in a dot. The
    // "b=3" behind the 200000 characters shows that reading goes on after the long value.
    const auto link = engine::Url::Parse("babies://deeplink/open?=1&a.=2&x=&" + std::string("big=") + value + "&b=3");
    ASSERT_TRUE(link);
    const QueryMap query = UriExtensions::ParseQueryString(*link);
    EXPECT_EQ(query, (QueryMap{{"a.", "2"}, {"big", value}, {"b", "3"}}));
}

TEST(DeepLinkConfigTest, PackagedAssetEnablesTheOpenRoute) {
    std::string error;
    const auto config = DeepLinkConfigObject::FromJson(R"({"platform_deep_link_data":[{"enabled":true,"platform":"android",
        "deep_links":[{"enabled":true,"scheme":"babies","authority":"deeplink","route":"open"}]}]})", &error);
    ASSERT_TRUE(config) << error;
    // The text gives no scheme or authority at the top level, so these two are the record's
    // defaults. They are separate from the ones in the link entry, which Matches uses below.
    EXPECT_EQ(config->scheme, "corvexdl");
    EXPECT_EQ(config->authority, "mylink");
    ASSERT_EQ(config->platform_deep_link_data.size(), 1u);
    EXPECT_TRUE(config->platform_deep_link_data[0].deep_links[0].Matches(*engine::Url::Parse("babies://deeplink/open")));
    // The root has to be an object; a list is refused even though it is valid JSON.
    EXPECT_FALSE(DeepLinkConfigObject::FromJson("[1]", &error));
}

}  // namespace
