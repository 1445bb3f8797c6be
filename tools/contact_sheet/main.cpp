// contact_sheet OUT.png [--columns N] [--width PIXELS] PICTURE.png[=LABEL] ...
// Joins the pictures into one labelled PNG; a picture without "=LABEL" is labelled
// with its file name. --width is the width of each picture on the sheet (not of the
// sheet); a sheet that would be too large to write is refused before it is made.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "tools/contact_sheet/ContactSheet.h"

namespace {

// Returns the exit status as well as printing, so that main can end with "return Usage()". Status
// 2 stands for a command line that cannot be used, 1 for a file that cannot be read, decoded or
// written.
int Usage() {
    std::fprintf(stderr,
                 "usage: contact_sheet OUT.png [--columns N] [--width PIXELS] PICTURE.png[=LABEL] ...\n"
                 "  --columns N       pictures per row (default 3)\n"
                 "  --width PIXELS    width of each picture on the sheet, not of the sheet (default 270)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Needs the output and at least one more argument. Options without a picture, as in "out.png
    // --columns 4", pass here and are caught by the check for empty entries after the loop.
    if (argc < 3) return Usage();
    const std::string outFile = argv[1];
    tools::SheetLayout layout;
    std::vector<tools::SheetEntry> entries;
    // Options may stand before, between or after the pictures, because the layout is not used
    // until the loop has ended. A repeated option keeps its last value.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--columns" || arg == "--width") {
            int value = 0;
            // The bounds test comes first, so an option at the end of the line is refused without
            // its missing value being parsed.
            if (i + 1 >= argc || !tools::ParsePositiveCount(argv[i + 1], value)) {
                std::fprintf(stderr, "contact_sheet: %s takes a whole number above 0\n", arg.c_str());
                return 2;
            }
            (arg == "--columns" ? layout.columns : layout.thumbWidth) = value;
            // Steps over the option's value, which would otherwise be opened as a picture on the
            // next round.
            ++i;
            continue;
        }
        // The first "=" ends the path, so a label may contain more of them: "a.png=x=y" gives the
        // label "x=y". Without one, eq is npos and substr returns the whole argument.
        const std::size_t eq = arg.find('=');
        const std::string path = arg.substr(0, eq);
        tools::SheetEntry entry;
        // The stem drops folder and extension: "shots/menu.png" is labelled "menu". A bare "=" at
        // the end gives an empty label, not the file name.
        entry.label = eq == std::string::npos ? std::filesystem::path(path).stem().string() : arg.substr(eq + 1);
        std::string error;
        const auto bytes = engine::Files::ReadBytes(path, &error);
        if (!bytes) {
            std::fprintf(stderr, "contact_sheet: cannot read '%s': %s\n", path.c_str(), error.c_str());
            return 1;
        }
        if (!engine::ImageConversion::DecodePNG(
                *bytes, entry.image, &error)) {
            std::fprintf(stderr, "contact_sheet: '%s' is not a PNG: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) return Usage();
    const tools::SheetSize size = tools::MeasureContactSheet(entries, layout);
    // Both sides are needed as well as the product: 32000 x 32000 passes the side limits, yet its
    // 1,024,000,000 pixels exceed the 200,000,000 allowed.
    if (size.width > tools::MAX_SHEET_SIDE || size.height > tools::MAX_SHEET_SIDE ||
        size.width * size.height > tools::MAX_SHEET_PIXELS) {
        std::fprintf(stderr,
                     "contact_sheet: the sheet would be %lld x %lld pixels, more than can be written (at most %lld a side, "
                     "%lld in all); --width is each picture's width: lower it, or change --columns\n",
                     size.width, size.height, tools::MAX_SHEET_SIDE, tools::MAX_SHEET_PIXELS);
        return 2;
    }
    const engine::DecodedImage sheet = tools::MakeContactSheet(entries, layout);
    std::string error;
    if (!engine::ImageConversion::WritePNG(outFile, sheet.pixels.data(), sheet.width, sheet.height, &error)) {
        std::fprintf(stderr, "contact_sheet: cannot write '%s': %s\n", outFile.c_str(), error.c_str());
        return 1;
    }
    std::printf("contact_sheet: %zu pictures -> %s (%d x %d)\n", entries.size(), outFile.c_str(), sheet.width, sheet.height);
    return 0;
}
