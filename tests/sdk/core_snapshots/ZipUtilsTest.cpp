/*
 * Builds small archives with libzip itself and checks how ZipUtils unpacks and packs them.
 * WriteRaw turns a list of RawEntry values into a zip file, and the tests then extract it below a
 * temporary folder and compare texts, times and folders on disk. Since the archives don't come
 * from the engine's writer, they can also hold names that climb out of the target folder. Failed
 * calls must return false, and the log text inherited from the fixture is checked as well.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/time/DateTime.h"
#include "sdk/core/snapshots/ZipUtils.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::Files;
using Wrenfield::Utils::ZipUtils;
using testing_support::TempFolder;

struct RawEntry {
    std::string name;
    std::string data;
    // Entries that give no time get this one; it is an even number of seconds, so the two-second
    // steps of zip times would keep it exact.
    std::int64_t unixTime = 1'700'000'000;
};

// An archive written straight through libzip, so it may hold names the engine's
// writer would refuse.
void WriteRaw(const fs::path& file, const std::vector<RawEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on with a missing archive.
    ASSERT_NE(archive, nullptr);
    for (const RawEntry& entry : entries) {
        zip_int64_t index;
        // A trailing slash marks a folder: "empty/" becomes a directory entry and its data is
        // ignored. The index is needed in both cases to set the time below.
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), 0);
        } else {
            // The source points into entry.data without copying it, and the last 0 tells libzip
            // not to free it. The caller's entries must therefore live until zip_close has read
            // them.
            zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, 0);
        }
        ASSERT_GE(index, 0) << entry.name;
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), static_cast<time_t>(entry.unixTime), 0);
    }
    // libzip writes the file only here, so a write error shows up in this result and not in the
    // calls above.
    ASSERT_EQ(zip_close(archive), 0);
}

class ZipUtilsTest : public testing_support::SdkCoreTest {
protected:
    TempFolder dir;
    fs::path out() const { return dir.Path() / "out"; }
};

TEST_F(ZipUtilsTest, RoundTripKeepsTreeEmptyFoldersAndTimes) {
    const fs::path archive = dir.Path() / "a.zip";
    WriteRaw(archive, {{"saved_data.json", "{\"k\":1}", 1'600'000'000}, {"pics/", ""}, {"pics/p.png", "png", 1'650'000'000},
                       {"empty/", ""}});
    ASSERT_TRUE(ZipUtils::Extract(archive, out()));
    EXPECT_EQ(Files::ReadText(out() / "saved_data.json"), "{\"k\":1}");
    EXPECT_EQ(Files::ReadText(out() / "pics" / "p.png"), "png");
    EXPECT_TRUE(Files::FolderExists(out() / "empty"));
    // Zip times have two-second steps; these are even.
    EXPECT_EQ(Files::LastWriteTime(out() / "saved_data.json")->ToUnixTimeSeconds(), 1'600'000'000);
    EXPECT_EQ(Files::LastWriteTime(out() / "pics" / "p.png")->ToUnixTimeSeconds(), 1'650'000'000);

    // Packing again, with and without the base folder's name.
    ASSERT_TRUE(ZipUtils::Zip(out(), dir.Path() / "b.zip", 6, false));
    // With true, the folder's own name comes first in each path, which is why the text is looked
    // for under c/out below and the b.zip check has no such level.
    ASSERT_TRUE(ZipUtils::Zip(out(), dir.Path() / "c.zip", 6, true));
    std::ifstream stream(dir.Path() / "b.zip", std::ios::binary);
    ASSERT_TRUE(ZipUtils::Extract(stream, dir.Path() / "b"));
    EXPECT_TRUE(stream.good() || stream.eof());  // still open for the caller
    EXPECT_EQ(Files::ReadText(dir.Path() / "b" / "pics" / "p.png"), "png");
    ASSERT_TRUE(ZipUtils::Extract(dir.Path() / "c.zip", dir.Path() / "c"));
    EXPECT_EQ(Files::ReadText(dir.Path() / "c" / "out" / "saved_data.json"), "{\"k\":1}");
}

TEST_F(ZipUtilsTest, ClimbingNamesFailWithoutWritingOutside) {
    for (const char* name : {"../x", "a/../../x", "/abs/x"}) {
        SCOPED_TRACE(name);
        TempFolder scratch;
        const fs::path archive = scratch.Path() / "bad.zip";
        WriteRaw(archive, {{name, "evil"}});
        // The target lies two levels down, so a name that climbs one level still lands inside the
        // scratch folder, where it can be looked for. Both "../x" and "a/../../x" would end up as
        // dest/x.
        const fs::path target = scratch.Path() / "dest" / "inner";
        EXPECT_FALSE(ZipUtils::Extract(archive, target));
        EXPECT_FALSE(Files::FileExists(scratch.Path() / "dest" / "x"));
        EXPECT_FALSE(Files::FileExists(scratch.Path() / "x"));
        EXPECT_FALSE(Files::FileExists("/abs/x"));
    }
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "ZipUtils::Extract, Failed unzipping archive with message: "));
}

TEST_F(ZipUtilsTest, ExistingFileIsNeverOverwritten) {
    const fs::path archive = dir.Path() / "a.zip";
    // The order matters: the conflict sits in the middle, so the first entry shows what was done
    // before the failure and the last shows that extraction stopped there.
    WriteRaw(archive, {{"first.txt", "new"}, {"app_config.json", "new"}, {"last.txt", "new"}});
    ASSERT_TRUE(Files::WriteText(out() / "app_config.json", "mine"));
    EXPECT_FALSE(ZipUtils::Extract(archive, out()));
    EXPECT_EQ(Files::ReadText(out() / "app_config.json"), "mine");
    EXPECT_EQ(Files::ReadText(out() / "first.txt"), "new");  // written before the failure, kept
    EXPECT_FALSE(Files::FileExists(out() / "last.txt"));

    auto reader = engine::ZipReader::Open(archive);
    ASSERT_TRUE(reader);
    std::string error;
    // The third argument allows overwriting. Now first.txt, left by the failed run, and
    // app_config.json both exist already and neither stops the extraction.
    EXPECT_TRUE(ZipUtils::ExtractToDirectory(*reader, out(), true, &error)) << error;
    EXPECT_EQ(Files::ReadText(out() / "app_config.json"), "new");
}

TEST_F(ZipUtilsTest, NotAnArchiveIsLoggedAndFalse) {
    std::istringstream stream("{\"not\": \"a zip\"}");
    EXPECT_FALSE(ZipUtils::Extract(stream, out()));
    EXPECT_FALSE(ZipUtils::Extract(dir.Path() / "missing.zip", out()));
    EXPECT_FALSE(ZipUtils::Zip(dir.Path() / "no-folder", dir.Path() / "x.zip", 6, false));
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "ZipUtils::Zip, Failed zipping folder with message: "));
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, ", Stack: "));
}

}  // namespace
