/*
 * Archives are built, read back and unpacked here, on disk and in memory, and hostile or broken
 * ones must be refused with a telling error. ZipFolderTest makes a source tree, sends it through
 * Zip and ZipReader, and compares both the entry list and the extracted files with the original.
 * The remaining tests use ZipWriter for archives made of single pieces, or libzip directly for
 * names the writer rejects. Each test works in its own TempFolder, so counting the files left
 * there shows whether a refused extraction wrote something.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include "engine/io/Files.h"
#include "engine/io/Zip.h"
#include "tests/support/TempFolder.h"

using engine::DateTime;
using engine::Files;
using engine::Zip;
using engine::ZipEntry;
using engine::ZipReader;
using engine::ZipWriter;
using testing_support::TempFolder;

namespace {

// Zero bytes at the start, middle and end would cut the data short if it were handled as a C
// string. The run 'P', 'K', 3, 4 is the signature of a zip local header, so content that looks
// like archive structure must also come through unchanged.
const std::vector<std::uint8_t> BINARY = {0, 1, 2, 0, 255, 254, 'P', 'K', 3, 4, 0};

// A folder with nested files, binary content and an empty subfolder.
class ZipFolderTest : public ::testing::Test {
protected:
    // The folders source, pets and deep are not created first, so the write helpers have to make
    // missing parents. The 5000 equal letters compress well, which the size check in ExpectEntries
    // depends on.
    void SetUp() override {
        source = dir.Path() / "source";
        ASSERT_TRUE(Files::WriteText(source / "a.txt", "hello"));
        ASSERT_TRUE(Files::WriteText(source / "pets" / "mo.json", std::string(5000, 'm')));
        ASSERT_TRUE(Files::WriteBytes(source / "pets" / "deep" / "c.bin", BINARY));
        ASSERT_TRUE(Files::CreateFolder(source / "empty"));
    }

    // Compares the extracted tree with what SetUp wrote. The empty folder needs its own check,
    // since no file inside it would cause it to be created.
    void ExpectSameTree(const std::filesystem::path& extracted) {
        EXPECT_EQ(Files::ReadText(extracted / "a.txt"), "hello");
        EXPECT_EQ(Files::ReadText(extracted / "pets" / "mo.json"), std::string(5000, 'm'));
        EXPECT_EQ(Files::ReadBytes(extracted / "pets" / "deep" / "c.bin"), BINARY);
        EXPECT_TRUE(Files::FolderExists(extracted / "empty"));
    }

    void ExpectEntries(const ZipReader& reader) {
        std::vector<std::string> names;
        for (const ZipEntry& e : reader.Entries()) names.push_back(e.name);
        // The order is part of the expectation: names are sorted, and a folder has an entry of its
        // own ending in a slash. The source folder itself does not appear, so names start below
        // it.
        EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "empty/", "pets/", "pets/deep/", "pets/deep/c.bin",
                                                   "pets/mo.json"}));
        for (const ZipEntry& e : reader.Entries()) {
            if (e.name == "pets/mo.json") {
                EXPECT_EQ(e.size, 5000u);
                // Proves that the data was deflated and not merely stored, as a stored entry would
                // have equal sizes.
                EXPECT_LT(e.compressedSize, e.size);
            }
            EXPECT_EQ(e.IsFolder(), e.name.back() == '/');
        }
        EXPECT_EQ(reader.Read("pets/deep/c.bin"), BINARY);
    }

    TempFolder dir;
    std::filesystem::path source;
};

// Writes an archive with libzip itself, so that names our writer refuses can be made.
std::filesystem::path RawZip(const std::filesystem::path& file, const std::vector<std::string>& names) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    static const char CONTENT[] = "payload";
    for (const std::string& name : names) {
        // The last argument, 0, tells libzip not to free the buffer, and the bytes are read only
        // when the archive is closed. CONTENT is static, so it is still valid then. The minus 1
        // leaves out the terminating null.
        zip_source_t* s = zip_source_buffer(archive, CONTENT, sizeof CONTENT - 1, 0);
        EXPECT_GE(zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // libzip writes the file at this point, so a reader must not open the path earlier.
    EXPECT_EQ(zip_close(archive), 0);
    return file;
}

}  // namespace

TEST_F(ZipFolderTest, FolderToFileAndBack) {
    // The folder "out" does not exist yet, so creating the archive has to create its parent too.
    const auto zipFile = dir.Path() / "out" / "backup.zip";
    std::string error;
    ASSERT_TRUE(Zip::CreateFromFolder(source, zipFile, &error)) << error;

    auto reader = ZipReader::Open(zipFile, &error);
    ASSERT_TRUE(reader) << error;
    ExpectEntries(*reader);
    ASSERT_TRUE(reader->ExtractAll(dir.Path() / "extracted", &error)) << error;
    ExpectSameTree(dir.Path() / "extracted");

    // Extracting again over the same files replaces them.
    ASSERT_TRUE(Files::WriteText(dir.Path() / "extracted" / "a.txt", "changed"));
    ASSERT_TRUE(Zip::ExtractToFolder(zipFile, dir.Path() / "extracted", &error)) << error;
    EXPECT_EQ(Files::ReadText(dir.Path() / "extracted" / "a.txt"), "hello");
}

TEST_F(ZipFolderTest, FolderToMemoryAndBack) {
    std::string error;
    auto bytes = Zip::CreateInMemory(source, &error);
    ASSERT_TRUE(bytes) << error;
    auto reader = ZipReader::OpenMemory(std::move(*bytes), &error);
    ASSERT_TRUE(reader) << error;
    ExpectEntries(*reader);

    // The reader survives being moved: its memory goes along.
    ZipReader moved = std::move(*reader);
    ASSERT_TRUE(moved.ExtractAll(dir.Path() / "from-memory", &error)) << error;
    ExpectSameTree(dir.Path() / "from-memory");
}

TEST_F(ZipFolderTest, EntryTimesComeFromTheFiles) {
    const DateTime chosen = DateTime::FromUnixTimeSeconds(1'700'000'000);
    ASSERT_TRUE(Files::SetLastWriteTime(source / "a.txt", chosen));
    auto reader = ZipReader::OpenMemory(*Zip::CreateInMemory(source));
    ASSERT_TRUE(reader);
    // "a.txt" sorts first among the entries; the name is asserted so that a change of order is not
    // mistaken for a wrong time.
    const auto& entry = reader->Entries().front();
    ASSERT_EQ(entry.name, "a.txt");
    // Zip stores times in 2-second steps.
    EXPECT_LE(std::llabs(entry.modified.Ticks() - chosen.Ticks()), 2LL * 10'000'000);
}

TEST(ZipWriter, BuildsFromPiecesAndRefusesUnsafeNames) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteText(dir / "photo.png", "png!"));
    ZipWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddText("meta.json", "{}", &error)) << error;
    ASSERT_TRUE(writer.AddBytes("data/raw.bin", BINARY, &error)) << error;
    ASSERT_TRUE(writer.AddFile("photo.png", dir / "photo.png", &error)) << error;
    ASSERT_TRUE(writer.AddFolderEntry("empty", &error)) << error;
    // A failed add must leave the writer usable and put nothing in it; the count of four entries
    // further down depends on that.
    EXPECT_FALSE(writer.AddFile("missing.png", dir / "missing.png", &error));

    // These cover an empty name, parent steps at the start, middle and end, an absolute path,
    // drive prefixes with and without a slash, and backslashes, which separate folders on Windows.
    for (const char* bad : {"", "../evil.txt", "/abs.txt", "a/../../x", "..", "C:/win.txt", "c:evil", "..\\evil.txt",
                            "a\\b.txt", "ok/.."}) {
        EXPECT_FALSE(writer.AddText(bad, "x", &error)) << bad;
        EXPECT_NE(error.find("refusing"), std::string::npos) << error;
    }
    // Dots are a problem only when ".." is a whole path component, so a plain search for two dots
    // would wrongly refuse the first three names.
    for (const char* fine : {"a..b.txt", "..hidden", "dots.../x", "./here.txt"}) {
        EXPECT_FALSE(Zip::UnsafeNameReason(fine)) << fine;
    }

    // The same writer produces bytes and then a file, so producing output must not use up the
    // collected pieces.
    auto bytes = writer.ToBytes(&error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(writer.Save(dir / "pieces.zip", &error)) << error;
    std::vector<std::optional<ZipReader>> readers;
    readers.push_back(ZipReader::OpenMemory(*bytes));
    readers.push_back(ZipReader::Open(dir / "pieces.zip"));
    for (auto& reader : readers) {
        ASSERT_TRUE(reader);
        // Three files and "empty/" make four. The parent "data/" gets no entry of its own here,
        // unlike in an archive made from a folder.
        ASSERT_EQ(reader->Entries().size(), 4u);
        EXPECT_EQ(reader->Read("meta.json"), (std::vector<std::uint8_t>{'{', '}'}));
        EXPECT_EQ(reader->Read("data/raw.bin"), BINARY);
        EXPECT_EQ(reader->Read("photo.png"), (std::vector<std::uint8_t>{'p', 'n', 'g', '!'}));
        EXPECT_TRUE(reader->Contains("empty/"));
        EXPECT_FALSE(reader->Read("nope.txt", &error));
        EXPECT_NE(error.find("nope.txt"), std::string::npos) << error;
    }
}

// libzip's zip_close leaves no file for an archive without entries, so an empty result cannot be
// taken for granted. Both the memory and the file route must give something that ZipReader opens.
TEST(ZipWriter, EmptyArchiveIsStillAZip) {
    TempFolder dir;
    ASSERT_TRUE(Files::CreateFolder(dir / "nothing"));
    std::string error;
    auto bytes = Zip::CreateInMemory(dir / "nothing", &error);
    ASSERT_TRUE(bytes) << error;
    auto reader = ZipReader::OpenMemory(*bytes, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_TRUE(reader->Entries().empty());
    ASSERT_TRUE(Zip::CreateFromFolder(dir / "nothing", dir / "empty.zip", &error)) << error;
    EXPECT_TRUE(ZipReader::Open(dir / "empty.zip", &error)) << error;
}

TEST(ZipReader, ExtractRefusesEntriesThatLeaveTheFolder) {
    for (const char* evil : {"../evil.txt", "/abs.txt", "sub/../../evil.txt", "..\\evil.txt", "C:/evil.txt"}) {
        TempFolder dir;
        // The target lies two levels down, so a name that climbs out with "../" still lands inside
        // the temp folder, where the file count below would reveal it.
        const auto target = dir.Path() / "deep" / "target";
        // The harmless entry comes first: a refused archive must not write even that.
        auto reader = ZipReader::Open(RawZip(dir / "evil.zip", {"ok.txt", evil}));
        // Opening succeeds even with a bad name inside; the refusal belongs to extraction.
        ASSERT_TRUE(reader) << evil;
        std::string error;
        EXPECT_FALSE(reader->ExtractAll(target, &error)) << evil;
        EXPECT_NE(error.find("refusing"), std::string::npos) << error;
        EXPECT_NE(error.find(evil), std::string::npos) << error;
        EXPECT_FALSE(Files::FileExists(target / "ok.txt")) << evil;
        EXPECT_EQ(Files::WalkFiles(dir.Path())->size(), 1u) << evil << ": only evil.zip is there";
        // An absolute name would land outside the temp folder, where the count cannot see it, so
        // that path is checked separately.
        EXPECT_FALSE(Files::FileExists("/abs.txt"));
    }
}

TEST(ZipReader, ExtractDoesNotFollowLinksOutOfTheFolder) {
    TempFolder dir;
    const auto target = dir.Path() / "target";
    const auto outside = dir.Path() / "outside";
    ASSERT_TRUE(Files::CreateFolder(target));
    ASSERT_TRUE(Files::CreateFolder(outside));
    std::filesystem::create_directory_symlink(outside, target / "link");
    // The name "link/escaped.txt" contains nothing suspicious. Only the symlink already on disk
    // leads out of the target, so checking the text of names is not enough here.
    auto reader = ZipReader::Open(RawZip(dir / "linked.zip", {"link/escaped.txt"}));
    ASSERT_TRUE(reader);
    std::string error;
    EXPECT_FALSE(reader->ExtractAll(target, &error));
    EXPECT_NE(error.find("link"), std::string::npos) << error;
    EXPECT_FALSE(Files::FileExists(outside / "escaped.txt"));
}

TEST(ZipReader, GarbageIsAClearError) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(ZipReader::OpenMemory({'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}, &error));
    EXPECT_NE(error.find("zip"), std::string::npos) << error;
    EXPECT_FALSE(ZipReader::OpenMemory({}, &error));
    EXPECT_FALSE(ZipReader::Open(dir / "missing.zip", &error));
    EXPECT_NE(error.find("missing.zip"), std::string::npos) << error;
    // The first four bytes are a valid local header signature, but the central directory is
    // missing. A test of the leading bytes alone would accept this file.
    ASSERT_TRUE(Files::WriteText(dir / "fake.zip", "PK\x03\x04 truncated"));
    EXPECT_FALSE(ZipReader::Open(dir / "fake.zip", &error));
    // A file of zero bytes is an error, unlike a proper archive that has no entries, which opens
    // normally.
    ASSERT_TRUE(Files::WriteText(dir / "zero.zip", ""));
    EXPECT_FALSE(ZipReader::Open(dir / "zero.zip", &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST(ZipWriter, FolderEntriesCarryTheFoldersOwnPermissions) {
    TempFolder dir;
    namespace fs = std::filesystem;
    ASSERT_TRUE(Files::CreateFolder(dir.Path() / "src" / "open"));
    ASSERT_TRUE(Files::CreateFolder(dir.Path() / "src" / "private"));
    // Modes are set explicitly because the umask of the process would otherwise decide what new
    // folders get.
    fs::permissions(dir.Path() / "src" / "open", fs::perms(0755));
    fs::permissions(dir.Path() / "src" / "private", fs::perms(0700));
    std::string error;
    ASSERT_TRUE(Zip::CreateFromFolder(dir.Path() / "src", dir.Path() / "out.zip", &error)) << error;
    ZipWriter pieces;
    ASSERT_TRUE(pieces.AddFolderEntry("plain", &error));
    ASSERT_TRUE(pieces.Save(dir.Path() / "pieces.zip", &error)) << error;

    // Reads the stored Unix mode through libzip, independent of ZipReader. The mode sits in the
    // upper 16 bits of the external attributes: 0x41ED0000 shifted right by 16 is 0x41ED, which is
    // octal 040755, a directory with 0755. Failures give 0, which matches none of the expected
    // modes.
    auto modeOf = [](const fs::path& file, const char* name) -> unsigned {
        int code = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
        if (archive == nullptr) return 0;
        const zip_int64_t index = zip_name_locate(archive, name, 0);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        const bool ok =
            index >= 0 && zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, &system, &attributes) == 0;
        // Closes the archive without writing changes; the attributes are already copied into
        // locals.
        zip_discard(archive);
        return ok && system == ZIP_OPSYS_UNIX ? attributes >> 16 : 0;
    };
    EXPECT_EQ(modeOf(dir.Path() / "out.zip", "open/"), 040755u);
    EXPECT_EQ(modeOf(dir.Path() / "out.zip", "private/"), 040700u);
    // AddFolderEntry is given only a name, with no folder on disk to copy from, so a default of
    // 0755 is expected.
    EXPECT_EQ(modeOf(dir.Path() / "pieces.zip", "plain/"), 040755u);
}

// An archive is outside input: what it unpacks to is counted as it inflates, whatever its
// entries state, and a refused entry leaves no file, not even a part of one.
TEST(ZipReader, UnpackingStaysWithinALimitAndLeavesNothingWhenItIsPassed) {
    TempFolder dir;
    ZipWriter writer;
    ASSERT_TRUE(writer.AddBytes("a.bin", std::vector<std::uint8_t>(3000, 'a')));
    ASSERT_TRUE(writer.AddBytes("b.bin", std::vector<std::uint8_t>(3000, 'b')));
    ASSERT_TRUE(writer.Save(dir / "two.zip"));
    auto reader = ZipReader::Open(dir / "two.zip");
    ASSERT_TRUE(reader);
    const auto target = dir.Path() / "target";
    std::string error;

    // The limit applies to the total: a.bin alone fits into 5000, but 3000 + 3000 does not. The
    // target folder must be gone as well, including the entry that did fit.
    EXPECT_FALSE(reader->ExtractAll(target, &error, 5000));
    EXPECT_NE(error.find("more than 5000 bytes"), std::string::npos) << error;
    EXPECT_FALSE(Files::FolderExists(target));

    bool passed = false;
    const ZipEntry& b = reader->Entries()[1];
    // The passed flag separates running over the limit from other failures. The entry holds 3000
    // bytes, so unpacking has to stop partway and remove what it wrote.
    EXPECT_FALSE(reader->ExtractEntry(b, dir.Path() / "b.bin", true, 1000, &error, nullptr, &passed));
    EXPECT_TRUE(passed);
    EXPECT_NE(error.find("more than 1000 bytes"), std::string::npos) << error;
    EXPECT_EQ(Files::WalkFiles(dir.Path())->size(), 1u) << "only two.zip is there";
    // One byte less than the entry needs, so the limit holds for reading into memory too.
    EXPECT_FALSE(reader->Read("a.bin", 2999, &error));

    // Exactly 6000 bytes are allowed, so the limit is inclusive.
    ASSERT_TRUE(reader->ExtractAll(target, &error, 6000)) << error;
    EXPECT_EQ(Files::ReadText(target / "b.bin"), std::string(3000, 'b'));
}
