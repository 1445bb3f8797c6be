/*
 * Checks how text and JSON assets are found under a root folder, cached and handed out. Resources
 * is static state shared by the whole program: SetRoot() chooses the folder, and loaded assets
 * stay cached and shared until they are released or unloaded. The fixture points the root at a
 * temporary folder, Write() puts files there, and the tests load them by path relative to it.
 * Asynchronous loads deliver through MainThreadQueue, which the test has to drain itself. A
 * missing file gives null or nullopt.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/threads/MainThreadQueue.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Gives a test its own asset root. The root is static, so TearDown() takes it back; otherwise it
// would carry over into later tests.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(dir_.Path()); }
    void TearDown() override { Resources::SetRoot({}); }

    // Makes the parent folders first, since an ofstream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the text can be loaded as soon as this
    // returns.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = dir_.Path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    testing_support::TempFolder dir_;
};

}  // namespace

TEST_F(ResourcesTest, PathWithoutExtensionTriesJsonTxtXmlThenExactName) {
    Write("data/eggs.json", "json");
    Write("data/eggs.txt", "txt");
    Write("data/notes.txt", "txt");
    Write("data/notes.xml", "xml");
    Write("data/layout.xml", "xml");
    Write("data/raw.csv", "csv");
    // The json file wins over txt, and txt over xml. A full name is taken as it stands, even with
    // a .json beside it, and "." and doubled slashes are tidied away.
    const std::pair<const char*, const char*> cases[] = {
        {"data/eggs", "json"}, {"data/notes", "txt"}, {"data/layout", "xml"},
        {"data/raw.csv", "csv"}, {"data/eggs.txt", "txt"}, {"./data//eggs", "json"}};
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Resources::Exists(path));
        EXPECT_EQ(Resources::LoadText(path), expected);
    }
    // The file raw.csv exists, but .csv is not among the extensions tried, so only its full name
    // finds it.
    EXPECT_FALSE(Resources::Exists("data/raw"));
    EXPECT_EQ(Resources::LoadText("data/missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("data"), std::nullopt);  // a folder is not an asset
    const auto asset = Resources::LoadTextAsset("data/eggs");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name, "eggs");
    // The asset keeps the path it was asked for, without the extension of the file that was found.
    EXPECT_EQ(asset->path, "data/eggs");
}

TEST_F(ResourcesTest, PathsOutsideTheRootAreRefused) {
    // The root one folder down in the test's own folder, so that "outside" is still its own.
    Write("assets/inside.txt", "ok");
    // This file has to exist, so that nullopt below means refused and not merely missing.
    Write("outside.txt", "secret");
    Resources::SetRoot(dir_.Path() / "assets");
    LogCapture capture(LogCapture::Quiet);
    for (const char* path : {"../outside", "data/../../outside", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    }
    EXPECT_EQ(capture.Count(LogType::Error), 3u);
    // What counts is where the tidied path ends: this one contains ".." but stays under the root,
    // and no data folder is needed for it.
    EXPECT_EQ(Resources::LoadText("data/../inside"), "ok");
}

TEST_F(ResourcesTest, LoadJsonParsesAndLogsBadJsonWithItsPath) {
    Write("data/shop.json", R"({"items": [1, 2]})");
    Write("data/broken.json", R"({"items": [1, )");
    const auto shop = Resources::LoadJson("data/shop");
    ASSERT_TRUE(shop);
    EXPECT_EQ((*shop)["items"].size(), 2u);

    LogCapture capture(LogCapture::Quiet);
    EXPECT_EQ(Resources::LoadJson("data/broken"), std::nullopt);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "data/broken"));
    Write("data/huge.json", R"({"items": [5e555555]})");  // JSON, but no number type holds it
    EXPECT_EQ(Resources::LoadJson("data/huge"), std::nullopt);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "data/huge"));
    EXPECT_EQ(Resources::LoadJson("data/missing"), std::nullopt);
}

TEST_F(ResourcesTest, LoadAllGivesTextAssetsOfOneFolderSortedAndSharesTheCache) {
    Write("lines/b.txt", "B");
    Write("lines/a.json", "A");
    Write("lines/c.xml", "C");
    Write("lines/d.png", "not text");
    Write("lines/deeper/e.txt", "E");
    // The files were written out of order to show the sorting. The .png is not a text type and the
    // subfolder is not entered, so three of the five files are returned.
    const auto all = Resources::LoadAll("lines");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "a");
    EXPECT_EQ(all[1]->name, "b");
    EXPECT_EQ(all[2]->name, "c");
    // Compares pointers: a single load must return the object LoadAll() cached, not a second copy.
    EXPECT_EQ(Resources::LoadTextAsset("lines/b"), all[1]);
    EXPECT_TRUE(Resources::LoadAll("nowhere").empty());
}

TEST_F(ResourcesTest, CacheIsSharedUntilReleasedAndUnloadDropsOnlyUnheld) {
    Write("a.txt", "one");
    Write("b.txt", "bee");
    auto held = Resources::LoadTextAsset("a");
    EXPECT_EQ(Resources::LoadTextAsset("a"), held);
    // The result is thrown away, so only the cache holds this asset, while "a" is still in use
    // through held.
    Resources::LoadTextAsset("b");
    EXPECT_EQ(Resources::CachedCount(), 2u);

    EXPECT_EQ(Resources::UnloadUnused(), 1u);  // "b": nobody holds it
    EXPECT_EQ(Resources::CachedCount(), 1u);

    Write("a.txt", "two");
    EXPECT_EQ(Resources::LoadText("a"), "one");  // still cached
    // Forgets the cached entry, so the next load reads the file again.
    Resources::Release("a");
    EXPECT_EQ(Resources::LoadText("a"), "two");
    EXPECT_EQ(held->text, "one");  // a holder keeps its copy
}

TEST_F(ResourcesTest, LoadTextAsyncCallsBackOnMainThread) {
    // Work queued earlier must not run in the loop below.
    MainThreadQueue::Clear();
    Write("data/story.txt", "once upon a time");
    std::shared_ptr<const TextAsset> found;
    // A null asset alone could also mean that the load failed, so a separate flag tells the loop
    // that the callback ran.
    bool foundCalled = false;
    bool missingCalled = false;
    bool missingWasNull = false;
    Resources::LoadTextAsync("data/story", [&](std::shared_ptr<const TextAsset> asset) {
        EXPECT_TRUE(IsMainThread());
        found = std::move(asset);
        foundCalled = true;
    });
    Resources::LoadTextAsync("data/nothing", [&](std::shared_ptr<const TextAsset> asset) {
        missingWasNull = asset == nullptr;
        missingCalled = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Callbacks run when this thread drains the queue. The short waits and the 5 s deadline make a
    // lost callback fail the test instead of hanging it.
    while (!(foundCalled && missingCalled) && std::chrono::steady_clock::now() < deadline) {
        MainThreadQueue::WaitForWork(100ms);
        MainThreadQueue::Drain();
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, "once upon a time");
    EXPECT_TRUE(missingWasNull);
}

TEST(ResourcesRoot, ExplicitRootThenEnvironmentThenBuiltIn) {
    testing_support::TempFolder a;
    testing_support::TempFolder b;
    const char* before = std::getenv("BIBBLES_ASSETS");
    // Copied because the pointer from getenv() may not stay valid across setenv().
    const std::string saved = before ? before : "";

    setenv("BIBBLES_ASSETS", b.Path().c_str(), 1);
    Resources::SetRoot(a.Path());
    EXPECT_EQ(Resources::Root(), a.Path());
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), b.Path());
    unsetenv("BIBBLES_ASSETS");
    // No SetRoot() lies between the change and this call, so Root() must look at the environment
    // again and not remember the folder it gave before.
    const fs::path root = Resources::Root();
    // Two levels up from the executable: /x/bin/tests gives /x/assets. Where that folder does not
    // exist, the source tree's assets are expected.
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    EXPECT_EQ(root, fs::is_directory(beside) ? beside : engine::Resources::SourceTree() / "assets");

    // A variable that was unset at the start stays unset.
    if (before) setenv("BIBBLES_ASSETS", saved.c_str(), 1);
}
