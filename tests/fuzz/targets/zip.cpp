// Zip archives from outside (a backup to restore): any bytes open as an archive or fail
// with a message; every entry of one that opens reads or fails, and extracting it never
// writes outside the target folder.
#include "engine/io/Files.h"
#include "engine/io/Zip.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto archive = engine::ZipReader::OpenMemory(std::vector<std::uint8_t>(data, data + size), &error);
    if (!archive) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const engine::ZipEntry& entry : archive->Entries()) {
        if (entry.size > (64u << 20)) continue;  // a bomb: the reader would inflate it, by design
        (void)archive->Read(entry.name, &error);
    }
    const fs::path root = fuzzing::Scratch() / "zip";
    const fs::path target = root / "into";
    engine::Files::DeleteFolder(root, fuzzing::Scratch());
    fs::create_directories(target);
    std::uint64_t total = 0;
    for (const auto& entry : archive->Entries()) total += entry.size;
    if (total <= (64u << 20)) (void)archive->ExtractAll(target, &error);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto relative = fs::relative(entry.path(), target);
        FUZZ_CHECK(!relative.empty() && *relative.begin() != "..");
    }
    return 0;
}
