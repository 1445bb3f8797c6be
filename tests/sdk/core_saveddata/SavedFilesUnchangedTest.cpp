// A fixed session's saved-data file, its backup and the preferences file, compared byte
// for byte with the files the same session wrote before the save path was reworked.
// BIBBLES_WRITE_SAVED_FILES=1 writes the reference files instead (only after a change
// to the file form that is meant).
#include <cstdlib>
#include <string>

#include "engine/core/Clock.h"
#include "tests/sdk/core_saveddata/SavedDataFixture.h"

namespace saveddata_test {
namespace {

namespace fs = std::filesystem;
using Wrenfield::SavedData;

const fs::path REFERENCE = "tests/sdk/core_saveddata/fixed_session";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class SavedFilesUnchanged : public SavedDataTest {};

TEST_F(SavedFilesUnchanged, AFixedSessionWritesTheSameBytes) {
    engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
    Start();
    // Fixed session values: the player id of a first run is random.
    SavedData::Dictionary pairs = SavedData::Pairs();
    pairs["player_id"] = "417ABCDEFGHIJKLM";
    ASSERT_TRUE(SavedData::Save(&pairs));

    // Texts that need every kind of escape, and a few hundred ordinary pairs.
    SavedData::SetString("quote\"and\\slash", "line\nbreak\ttab\rreturn\b\f\x01\x1f end");
    SavedData::SetString("unicode", "Bibble \xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA3 / ok");
    SavedData::SetJSON("ab_test_variant_parameters", R"({"a":1,"b":"two"})");
    SavedData::SetDouble("ratio", 0.125);
    for (int i = 0; i < 300; ++i) SavedData::SetInt("PlayerData_Item_" + std::to_string(i), i * 37);
    SavedData::SetString("", "empty key");
    SavedData::SetString("empty value", "");
    SavedData::DeleteKey("PlayerData_Item_7");
    Step(20);  // the autosave after a second
    SavedData::SetInt("coins", 120);
    ASSERT_TRUE(SavedData::Save());
    SavedData::WaitForPendingSaves();
    Wrenfield::PlayerPrefsWrapper::Save();

    // The preferences hold the data folder's path, which differs from run to run.
    const std::string folder = dir_.Path().string();
    const std::pair<const char*, fs::path> files[] = {
        {SavedData::SAVED_DATA_FILE, MainFile()},
        {SavedData::SAVED_DATA_FILE_BACKUP, File(SavedData::SAVED_DATA_FILE_BACKUP)},
        {"prefs.json", PrefsFile()},
    };
    const char* write = std::getenv("BIBBLES_WRITE_SAVED_FILES");
    for (const auto& [name, path] : files) {
        const std::string written = Replaced(Read(path), folder, "<data folder>");
        if (write != nullptr && std::string(write) == "1") {
            fs::create_directories(REFERENCE);
            ASSERT_TRUE(engine::Files::WriteText(REFERENCE / name, written));
            continue;
        }
        const auto expected = engine::Files::ReadText(REFERENCE / name);
        ASSERT_TRUE(expected) << "no reference file " << (REFERENCE / name);
        EXPECT_TRUE(written == *expected) << name << " differs from its reference";
    }
}

}  // namespace
}  // namespace saveddata_test
