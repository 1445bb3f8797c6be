/*
 * Runs Files against the real file system, each test in a temporary folder of its own, and checks
 * both what is on disk and what the error text says. Reads and listings return an optional, while
 * changes return a bool, and both can fill in an error message. The later tests guard what saved
 * data depends on: a failed write keeps the old content, a write does not follow a link, and a
 * folder deletion stays inside its root. Deletions that could do real harm are tried only in a
 * child process with a changed root.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

using engine::DateTime;
using engine::Durability;
using engine::Files;
using testing_support::TempFolder;

namespace {

// Turns a failed read into a visible text, so one comparison covers both the existence and the
// content of a file.
std::string Read(const std::filesystem::path& path) { return Files::ReadText(path).value_or("<missing>"); }

// Gives paths relative to base with forward slashes, in the order received, so comparing the
// result also checks sorting. A failed listing and an empty folder both give an empty list.
std::vector<std::string> Names(const std::optional<std::vector<Files::Path>>& paths, const Files::Path& base) {
    std::vector<std::string> names;
    if (paths) {
        for (const auto& p : *paths) names.push_back(p.lexically_relative(base).generic_string());
    }
    return names;
}

}  // namespace

TEST(Files, WriteAndReadBackTextAndBytes) {
    TempFolder dir;
    // Neither "saves" nor "slot1" exists yet, so the first write also has to create the parent
    // folders.
    const auto nested = dir.Path() / "saves" / "slot1" / "pet.json";
    std::string error;
    ASSERT_TRUE(Files::WriteText(nested, "{\"name\":\"Mo\"}", Durability::Flushed, &error)) << error;
    EXPECT_EQ(Read(nested), "{\"name\":\"Mo\"}");

    ASSERT_TRUE(Files::AppendText(nested, "\nmore"));
    EXPECT_EQ(Read(nested), "{\"name\":\"Mo\"}\nmore");
    ASSERT_TRUE(Files::WriteText(nested, "short"));  // truncates the longer content
    EXPECT_EQ(Read(nested), "short");

    // The zeros would cut the data short if it were handled as a C string. The byte order mark at
    // the end is ordinary data, since only a leading one is special.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xff, 0, 0xef, 0xbb, 0xbf};
    ASSERT_TRUE(Files::WriteBytes(dir / "data.bin", bytes, Durability::Flushed));
    EXPECT_EQ(Files::ReadBytes(dir / "data.bin"), bytes);
    EXPECT_EQ(Files::FileSize(dir / "data.bin"), bytes.size());

    // Text loses a leading byte order mark; bytes keep it.
    ASSERT_TRUE(Files::WriteText(dir / "bom.txt", "\xEF\xBB\xBFhello"));
    EXPECT_EQ(Read(dir / "bom.txt"), "hello");
    // Three bytes of mark and five of "hello" make 8.
    EXPECT_EQ(Files::ReadBytes(dir / "bom.txt")->size(), 8u);

    ASSERT_TRUE(Files::WriteText(dir / "empty.txt", ""));
    // An empty file is a successful read: the optional holds an empty string and is not itself
    // empty.
    EXPECT_EQ(Files::ReadText(dir / "empty.txt"), "");
}

TEST(Files, FailuresGiveClearMessages) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(Files::ReadText(dir / "missing.txt", &error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    // A path that exists but is a folder must fail as well, with a message that says so.
    EXPECT_FALSE(Files::ReadBytes(dir.Path(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;

    ASSERT_TRUE(Files::WriteText(dir / "file", "x"));
    EXPECT_FALSE(Files::WriteText(dir.Path() / "file" / "below.txt", "y", &error));  // parent is a file
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Files::FileSize(dir / "nope", &error));
    EXPECT_FALSE(Files::LastWriteTime(dir / "nope", &error));
    EXPECT_NE(error.find("nope"), std::string::npos) << error;
}

TEST(Files, CopyMoveDelete) {
    TempFolder dir;
    const auto a = dir.Path() / "a.txt";
    const auto b = dir.Path() / "sub" / "b.txt";
    ASSERT_TRUE(Files::WriteText(a, "first"));
    std::string error;

    // The folder "sub" does not exist yet, so Copy creates it.
    ASSERT_TRUE(Files::Copy(a, b, false, &error)) << error;
    EXPECT_EQ(Read(b), "first");
    ASSERT_TRUE(Files::WriteText(a, "second"));
    EXPECT_FALSE(Files::Copy(a, b, false, &error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    EXPECT_EQ(Read(b), "first");
    ASSERT_TRUE(Files::Copy(a, b, true, &error)) << error;
    EXPECT_EQ(Read(b), "second");
    // Copying a file onto itself is refused even with overwriting allowed.
    EXPECT_FALSE(Files::Copy(a, a, true, &error));

    const auto c = dir.Path() / "c.txt";
    ASSERT_TRUE(Files::WriteText(c, "third"));
    // The refused move must leave c in place, because the next one moves it for real.
    EXPECT_FALSE(Files::Move(c, b, false, &error));
    EXPECT_EQ(Read(b), "second");
    ASSERT_TRUE(Files::Move(c, b, true, &error)) << error;
    EXPECT_EQ(Read(b), "third");
    EXPECT_FALSE(Files::FileExists(c));
    // The source went away with the successful move, so moving it again has to fail.
    EXPECT_FALSE(Files::Move(c, dir.Path() / "d.txt", false, &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;

    EXPECT_TRUE(Files::FileExists(a));
    EXPECT_FALSE(Files::FolderExists(a));
    ASSERT_TRUE(Files::DeleteFile(a, &error)) << error;
    EXPECT_FALSE(Files::FileExists(a));
    EXPECT_TRUE(Files::DeleteFile(a, &error)) << "a missing file is already deleted";
    // DeleteFile works on files only. The folder stays, along with b.txt inside it.
    EXPECT_FALSE(Files::DeleteFile(dir.Path() / "sub", &error));
    EXPECT_TRUE(Files::FolderExists(dir.Path() / "sub"));
}

TEST(Files, ReplaceWithBackupKeepsTheOldFile) {
    TempFolder dir;
    const auto save = dir.Path() / "save.json";
    const auto temp = dir.Path() / "save.json.tmp";
    const auto backup = dir.Path() / "save.json.bak";
    std::string error;

    ASSERT_TRUE(Files::WriteText(save, "v1"));
    ASSERT_TRUE(Files::WriteText(temp, "v2", Durability::Flushed));
    // After the call the new content has the save's name, the old content has the backup's name,
    // and the temporary name is gone.
    ASSERT_TRUE(Files::ReplaceWithBackup(temp, save, backup, &error)) << error;
    EXPECT_EQ(Read(save), "v2");
    EXPECT_EQ(Read(backup), "v1");
    EXPECT_FALSE(Files::FileExists(temp));

    // A second replace turns the backup over; the backup is the previous save itself
    // (hard-linked), not a copy of it.
    struct stat before {};
    // Notes the inode of the save that holds "v2", to be compared with the backup's after the
    // replace.
    ASSERT_EQ(::stat(save.c_str(), &before), 0);
    ASSERT_TRUE(Files::WriteText(temp, "v3"));
    ASSERT_TRUE(Files::ReplaceWithBackup(temp, save, backup, &error)) << error;
    EXPECT_EQ(Read(save), "v3");
    EXPECT_EQ(Read(backup), "v2");
    struct stat after {};
    ASSERT_EQ(::stat(backup.c_str(), &after), 0);
    // An equal inode number means the same file under a new name; a copy would have its own.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // No backup wanted.
    ASSERT_TRUE(Files::WriteText(temp, "v4"));
    // An empty backup path means that "v3" is dropped and the existing backup with "v2" is left
    // alone.
    ASSERT_TRUE(Files::ReplaceWithBackup(temp, save, "", &error)) << error;
    EXPECT_EQ(Read(save), "v4");
    EXPECT_EQ(Read(backup), "v2");

    // No temporary names are left behind.
    EXPECT_EQ(Names(Files::ListFiles(dir.Path(), ".*"), dir.Path()), std::vector<std::string>{});
}

TEST(Files, ReplaceWithBackupRefusesAMissingDestination) {
    TempFolder dir;
    const auto temp = dir.Path() / "new.tmp";
    ASSERT_TRUE(Files::WriteText(temp, "new"));
    std::string error;
    // There must be a file to back up: without a destination the call fails and the new file is
    // not moved into place.
    EXPECT_FALSE(Files::ReplaceWithBackup(temp, dir / "save.json", dir / "save.bak", &error));
    EXPECT_NE(error.find("save.json"), std::string::npos) << error;
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_EQ(Read(temp), "new");  // nothing lost
    EXPECT_FALSE(Files::FileExists(dir / "save.bak"));

    // Now the source is missing, and the message has to name that file and not the destination.
    EXPECT_FALSE(Files::ReplaceWithBackup(dir / "gone.tmp", temp, dir / "b", &error));
    EXPECT_NE(error.find("gone.tmp"), std::string::npos) << error;
    // Source and destination are the same file, which is refused before its content can be lost.
    EXPECT_FALSE(Files::ReplaceWithBackup(temp, temp, dir / "b", &error));
    EXPECT_EQ(Read(temp), "new");
}

TEST(Files, FoldersListAndWalk) {
    TempFolder dir;
    const auto root = dir.Path() / "root";
    std::string error;
    ASSERT_TRUE(Files::CreateFolder(root / "pets" / "old", &error)) << error;
    ASSERT_TRUE(Files::CreateFolder(root / "pets", &error)) << "an existing folder is fine";
    // Written out of alphabetical order, so the sorted lists below come from Files and not from
    // the order of creation.
    for (const char* name : {"b.json", "a.json", "notes.txt", "pets/mo.json", "pets/old/zed.json", ".hidden.json"}) {
        ASSERT_TRUE(Files::WriteText(root / name, name));
    }

    EXPECT_EQ(Names(Files::ListFiles(root), root),
              (std::vector<std::string>{".hidden.json", "a.json", "b.json", "notes.txt"}));
    // Unlike in a shell, "*" also matches a leading dot. The whole name has to match the pattern,
    // so "?.json" below accepts just one character before the extension.
    EXPECT_EQ(Names(Files::ListFiles(root, "*.json"), root),
              (std::vector<std::string>{".hidden.json", "a.json", "b.json"}));
    EXPECT_EQ(Names(Files::ListFiles(root, "?.json"), root), (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(Names(Files::ListFolders(root), root), (std::vector<std::string>{"pets"}));
    // Walking goes down through all levels, while ListFiles above stays in the one folder.
    EXPECT_EQ(Names(Files::WalkFiles(root, "*.json"), root),
              (std::vector<std::string>{".hidden.json", "a.json", "b.json", "pets/mo.json", "pets/old/zed.json"}));

    EXPECT_FALSE(Files::ListFiles(root / "nope", "*", &error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
    EXPECT_FALSE(Files::ListFiles(root / "a.json", "*", &error));
    EXPECT_FALSE(Files::CreateFolder(root / "a.json", &error));

    // The folder goes with everything in it, here two files and the subfolder "old".
    ASSERT_TRUE(Files::DeleteFolder(root / "pets", root, &error)) << error;
    EXPECT_FALSE(Files::FolderExists(root / "pets"));
    EXPECT_TRUE(Files::DeleteFolder(root / "pets", root, &error)) << "a missing folder is already deleted";
    EXPECT_FALSE(Files::DeleteFolder(root / "a.json", root, &error));
    EXPECT_TRUE(Files::FileExists(root / "a.json"));
}

// The file system's root, the working folder and anything outside the folder a deletion
// must stay in are never deleted. The first cases are only asked about, never tried: a
// fault there would take the machine's files with it.
TEST(Files, DeleteFolderStaysInsideItsRoot) {
    TempFolder dir;
    const auto root = dir.Path() / "data";
    const auto outside = dir.Path() / "elsewhere";
    ASSERT_TRUE(Files::WriteText(outside / "inner" / "keep.txt", "keep"));
    ASSERT_TRUE(Files::CreateFolder(root));
    // By its text, a path through this link lies inside root, but it leads to the folder outside.
    std::filesystem::create_directory_symlink(outside, root / "escape");

    // The second path of a pair is the folder the deletion must stay in. That folder is checked
    // too: "/", "." and a path ending in ".." are refused as limits, even when the first path does
    // lie inside them.
    const std::vector<std::pair<Files::Path, Files::Path>> askedOnly = {
        {"/", root}, {"/", "/"}, {".", root}, {"..", root}, {root / "a", "/"}, {root / "a", "."},
        {root / "a", root / ".."}, {"./a", "."},
    };
    for (const auto& [path, within] : askedOnly) {
        EXPECT_TRUE(Files::DeletionRefusal(path, within)) << path << " in " << within;
    }

    // These are tried for real, since they could reach no further than the test's own folder. The
    // root counts as outside itself, with or without a closing slash, and an empty path on either
    // side is refused.
    const std::vector<std::pair<Files::Path, Files::Path>> refused = {
        {"", root},
        {root / "a", ""},
        {outside / "inner", root},
        {root / ".." / "elsewhere" / "inner", root},
        {root / "escape" / "inner", root},  // through a link out of the root
        {root, root},
        {root.string() + "/", root},
        {dir.Path(), root},
    };
    for (const auto& [path, within] : refused) {
        std::string error;
        EXPECT_FALSE(Files::DeleteFolder(path, within, &error)) << path << " in " << within;
        // The word "refused" shows that the check stopped the deletion, and not some ordinary
        // failure along the way.
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
    EXPECT_EQ(Read(outside / "inner" / "keep.txt"), "keep");
    EXPECT_TRUE(Files::FolderExists(root));

    // Inside, with or without a closing separator; the link goes as a link.
    for (const Files::Path& path : {root / "a", Files::Path(root.string() + "/b/")}) {
        ASSERT_TRUE(Files::WriteText(path / "x.txt", "x"));
        std::string error;
        EXPECT_TRUE(Files::DeleteFolder(path, root, &error)) << error;
        EXPECT_FALSE(Files::FolderExists(path));
    }
    // Asked to delete the link itself, DeleteFolder returns false, and the folder behind it keeps
    // its file.
    EXPECT_FALSE(Files::DeleteFolder(root / "escape", root)) << "a link is not a folder";
    EXPECT_EQ(Read(outside / "inner" / "keep.txt"), "keep");
}

// The cases above that are only asked about, tried for real where they can do no harm: in a
// child process whose file system root is a fresh folder of this test's own (skipped where
// this user may not change its root). The child tries nothing unless it finds the marker
// that shows it is inside that folder.
TEST(Files, DeleteFolderRefusesTheRootAndTheWorkingFolderWhenTried) {
    TempFolder dir;
    const auto jail = dir.Path() / "jail";
    ASSERT_TRUE(Files::WriteText(jail / "data" / "inner" / "keep.txt", "keep"));
    ASSERT_TRUE(Files::WriteText(jail / "marker", "inside"));

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // chroot does not change the working folder, so chdir must follow for "." and ".." to mean
        // places inside the jail: "/data/inner" and "/data". Exit code 77 tells the parent to skip
        // the test.
        if (::chroot(jail.c_str()) != 0 || ::chdir("/data/inner") != 0) ::_exit(77);
        if (Files::ReadText("/marker") != std::optional<std::string>("inside")) ::_exit(78);
        const std::vector<std::pair<Files::Path, Files::Path>> cases = {
            {"/", "/data"}, {"/", "/"}, {".", "/data"}, {".", "."}, {"..", "/data"}, {"/data", "/"},
        };
        // The child reports through its exit code, because a gtest failure recorded in its copy of
        // the memory would not reach the parent. It leaves with _exit so that the parent's exit
        // handlers and buffered output are not run a second time.
        int deleted = 0;
        for (const auto& [path, within] : cases) deleted += Files::DeleteFolder(path, within) ? 1 : 0;
        ::_exit(deleted == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this has to hold before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this user may not change a process's root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a deletion was not refused, 78: the child was not inside";
    // Looks at the files from outside, under their full path, and so does not rely on the child's
    // own count.
    EXPECT_EQ(Read(jail / "data" / "inner" / "keep.txt"), "keep");
    EXPECT_EQ(Read(jail / "marker"), "inside");
}

TEST(Files, TimesAreUtcWithSubSecondPrecision) {
    TempFolder dir;
    const auto file = dir.Path() / "t.txt";
    ASSERT_TRUE(Files::WriteText(file, "x"));

    const auto nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const DateTime now = DateTime::FromUnixTimeSeconds(nowSeconds);
    const auto created = Files::CreationTime(file);
    const auto written = Files::LastWriteTime(file);
    ASSERT_TRUE(created && written);
    // A tick is 100 ns, so a second has 10,000,000 of them and a minute 600,000,000. A minute of
    // slack also covers the part of a second cut off from nowSeconds.
    const std::int64_t minute = 60LL * 10'000'000;
    EXPECT_LT(std::llabs(created->Ticks() - now.Ticks()), minute);
    EXPECT_LT(std::llabs(written->Ticks() - now.Ticks()), minute);
    EXPECT_EQ(written->Kind(), engine::DateTimeKind::Utc);

    // The extra ticks are 0.1234567 s, so the exact comparison fails if the time is rounded to
    // milliseconds or even microseconds.
    const DateTime chosen = DateTime::FromUnixTimeSeconds(1'700'000'000).AddTicks(1'234'567);
    std::string error;
    ASSERT_TRUE(Files::SetLastWriteTime(file, chosen, &error)) << error;
    EXPECT_EQ(Files::LastWriteTime(file)->Ticks(), chosen.Ticks());
    // Before 1970 too.
    const DateTime early = DateTime::FromUnixTimeSeconds(-86'400).AddTicks(5);
    ASSERT_TRUE(Files::SetLastWriteTime(file, early, &error)) << error;
    EXPECT_EQ(Files::LastWriteTime(file)->Ticks(), early.Ticks());
}

// A link planted where the game writes must never steer the write: the link is replaced
// (or an append refused) and its target keeps its bytes.
TEST(Files, WritesNeverGoThroughALinkAtTheName) {
    TempFolder dir;
    const auto target = dir.Path() / "elsewhere.txt";
    ASSERT_TRUE(Files::WriteText(target, "precious"));
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path&, std::string*)> write;
        // Also the expected return value. Where it is false, the call must fail and leave the link
        // as it was.
        bool replacesTheLink;
    };
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    const auto source = dir.Path() / "source.txt";
    ASSERT_TRUE(Files::WriteText(source, "copied"));
    const std::vector<Case> cases = {
        {"WriteText", [](const auto& p, std::string* e) { return Files::WriteText(p, "new", Durability::Flushed, e); },
         true},
        {"WriteBytes", [&](const auto& p, std::string* e) { return Files::WriteBytes(p, bytes, e); }, true},
        {"Copy", [&](const auto& p, std::string* e) { return Files::Copy(source, p, true, e); }, true},
        {"AppendText", [](const auto& p, std::string* e) { return Files::AppendText(p, "more", e); }, false},
    };
    for (const Case& c : cases) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (dangling ? " over a dangling link" : " over a link"));
            const auto link = dir.Path() / "planted";
            // Removes the name itself and not what a link points to. After a case that replaced
            // the link, this is an ordinary file.
            std::filesystem::remove(link);
            std::filesystem::create_symlink(dangling ? dir.Path() / "nowhere" / "x" : target, link);
            std::string error;
            EXPECT_EQ(c.write(link, &error), c.replacesTheLink) << error;
            EXPECT_EQ(Read(target), "precious");
            // Files creates missing parent folders, so a write that followed the dangling link
            // could have made this one.
            EXPECT_FALSE(std::filesystem::exists(dir.Path() / "nowhere"));
            EXPECT_EQ(std::filesystem::is_symlink(link), !c.replacesTheLink);
        }
    }
    // Nothing of the writes' own is left beside the files.
    EXPECT_EQ(Names(Files::ListFiles(dir.Path(), ".*"), dir.Path()), std::vector<std::string>{});
}

// A write that fails part way (a full disk, here a file size limit) leaves the old file whole.
TEST(Files, AFailedWriteKeepsTheOldContent) {
    TempFolder dir;
    const auto file = dir.Path() / "Picture0.png";
    ASSERT_TRUE(Files::WriteText(file, "the old picture"));
    std::string error;
    // Starts as true, so the check below passes only if WriteText really returned false.
    bool written = true;
    {
        // The limit is far below the 100 characters written, so the write breaks off part way. It
        // ends with this block, before the checks run.
        testing_support::FileSizeLimit limit(4);
        written = Files::WriteText(file, std::string(100, 'x'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Picture0.png"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "the old picture");
    // The partly written data must not stay behind under a temporary name either.
    EXPECT_EQ(Names(Files::ListFiles(dir.Path(), ".*"), dir.Path()), std::vector<std::string>{});
}
