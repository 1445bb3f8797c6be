/*
 * Reads and writes zip archives through libzip, reporting failures as a false or empty result plus
 * a text in *error. On the reading side an open archive is listed once into entries_, and lookups,
 * streaming and extraction then work from that list, whose positions double as libzip's own entry
 * indexes. On the writing side the Add calls only queue names and contents; libzip sees them when
 * Save or ToBytes runs AddAllTo and closes the archive, so queued buffers and files must last
 * until then. One name check serves both sides, before an entry is queued and before anything is
 * extracted.
 */
#include "engine/io/Zip.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <zip.h>

#include "engine/io/FileTime.h"
#include "engine/io/Files.h"
#include "engine/io/IoError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using io_detail::Fail;
using io_detail::Quoted;

// The text belongs to the archive, so it is copied into a string here; callers must ask for it
// before zip_discard.
std::string ArchiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// The text for the error code that zip_open reports.
std::string OpenErrorText(int code) {
    // zip_open gives only a number, so a temporary error object is built to get its text. The text
    // is copied out before zip_error_fini releases what the object holds.
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, code);
    std::string text = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return text;
}

// Opens an archive on a memory buffer (data == nullptr: a new, growing one). On success
// and when `keptSource` is given, the buffer source stays alive after zip_close for the
// caller to read and free; on failure everything is freed and *error says why.
zip_t* OpenOnBuffer(const void* data, std::size_t size, int flags, zip_source_t** keptSource,
                    const std::string& what, std::string* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free `data`: whoever passes a buffer keeps owning it and must keep
    // it alive as long as the archive.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &zipError);
    zip_t* archive = source ? zip_open_from_source(source, flags, &zipError) : nullptr;
    if (archive == nullptr) {
        Fail(error, what + ": " + zip_error_strerror(&zipError));
        // A failed zip_open_from_source does not take the source over, so it is still ours to
        // free. After a success the archive owns it.
        if (source) zip_source_free(source);
    } else if (keptSource) {
        // Adds a second reference; zip_close drops the archive's one, and without this the
        // finished bytes would go with it.
        zip_source_keep(source);
        *keptSource = source;
    }
    zip_error_fini(&zipError);
    return archive;
}

// An archive with no entries: libzip writes nothing at all for one, which is not a zip.
const std::vector<std::uint8_t> EMPTY_ARCHIVE = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0,
                                                 0,   0,   0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

// Returns the first reason that applies. The empty test has to come first, because front() on an
// empty view is undefined.
std::optional<std::string> Zip::UnsafeNameReason(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // Names are handed to libzip as C strings, which would end at the NUL and so differ from the
    // name checked here.
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    if (name.find('\\') != std::string_view::npos) return "the name holds a backslash";
    if (name.front() == '/') return "the name is absolute";
    // A colon is refused at any place, not just after a first letter, so "12:30.txt" is turned
    // down too.
    if (name.find(':') != std::string_view::npos) return "the name holds a ':' (drive letter)";
    std::size_t start = 0;
    // Compares whole pieces between slashes. "a/../b" gives "a" (0 to 1), then ".." (2 to 4) and
    // is refused, while "a..b" is one piece and passes. `<=` lets a trailing slash end in one
    // empty piece: for "saves/" start becomes 6, the size, and then 7, which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return "the name climbs out with \"..\"";
        start = end + 1;
    }
    return std::nullopt;
}

// ---- ZipReader ----

ZipReader::ZipReader(ZipReader&& other) noexcept
    : memory_(std::move(other.memory_)), archive_(std::exchange(other.archive_, nullptr)),
      entries_(std::move(other.entries_)) {}

// The old archive is discarded before memory_ is replaced, since it may still refer to those
// bytes. The self check keeps a reader assigned to itself from discarding its own archive.
ZipReader& ZipReader::operator=(ZipReader&& other) noexcept {
    if (this != &other) {
        if (archive_) zip_discard(archive_);
        archive_ = std::exchange(other.archive_, nullptr);
        memory_ = std::move(other.memory_);
        entries_ = std::move(other.entries_);
    }
    return *this;
}

// The body runs before the members are destroyed, so memory_ is still there while libzip lets go
// of the archive. A moved-from reader holds nullptr and has nothing to discard.
ZipReader::~ZipReader() {
    if (archive_) zip_discard(archive_);
}

std::optional<ZipReader> ZipReader::Open(const Path& file, std::string* error) {
    // libzip reads an empty file as an archive without entries; here it is damage.
    if (Files::FileExists(file) && Files::FileSize(file) == 0u) {
        // A missing file does not come through here; zip_open below reports that one with its own
        // error text.
        Fail(error, "could not open zip " + Quoted(file) + ": the file is empty");
        return std::nullopt;
    }
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        Fail(error, "could not open zip " + Quoted(file) + ": " + OpenErrorText(code));
        return std::nullopt;
    }
    ZipReader reader;
    // From here the reader owns the archive, so an early return closes it through the destructor.
    reader.archive_ = archive;
    if (!reader.LoadEntries(error)) return std::nullopt;
    return reader;
}

std::optional<ZipReader> ZipReader::OpenMemory(std::vector<std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        Fail(error, "could not open zip from memory: no bytes");
        return std::nullopt;
    }
    ZipReader reader;
    // The bytes move to the heap before libzip is given their address. Moving the reader later, as
    // the return does, moves only the pointer, so the address libzip holds stays valid.
    reader.memory_ = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
    zip_t* archive = OpenOnBuffer(reader.memory_->data(), reader.memory_->size(), ZIP_RDONLY, nullptr,
                                  "could not open zip from memory", error);
    if (archive == nullptr) return std::nullopt;
    reader.archive_ = archive;
    if (!reader.LoadEntries(error)) return std::nullopt;
    return reader;
}

// Fills entries_ so that position i is libzip's entry i, which Stream relies on to turn an entry
// back into an index. One unreadable entry therefore fails the whole listing: skipping it would
// shift the indexes of those after it.
bool ZipReader::LoadEntries(std::string* error) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0) return Fail(error, "could not list zip entries: " + ArchiveError(archive_));
    entries_.clear();
    entries_.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            return Fail(error, "could not read zip entry " + std::to_string(i) + ": " + ArchiveError(archive_));
        }
        ZipEntry entry;
        entry.name = stat.name;
        // libzip marks in `valid` which fields it could fill in. A size not marked stays 0, and a
        // time that is missing or cannot be converted stays a default DateTime.
        if (stat.valid & ZIP_STAT_SIZE) entry.size = stat.size;
        if (stat.valid & ZIP_STAT_COMP_SIZE) entry.compressedSize = stat.comp_size;
        if (stat.valid & ZIP_STAT_MTIME) entry.modified = FileTime::FromUnix(stat.mtime).value_or(DateTime{});
        entries_.push_back(std::move(entry));
    }
    return true;
}

bool ZipReader::Contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const ZipEntry& e) { return e.name == name; });
}

// When names repeat, the first match wins. The pointer leads into entries_, so it is good only
// while this reader keeps its list.
const ZipEntry* ZipReader::Find(std::string_view name, std::string* error) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const ZipEntry& e) { return e.name == name; });
    if (found == entries_.end()) {
        Fail(error, "zip has no entry " + Quoted(name));
        return nullptr;
    }
    return &*found;
}

bool ZipReader::Stream(const ZipEntry& entry, const Sink& sink, std::uint64_t maxBytes, std::string* error,
                       bool* passedLimit) const {
    // An entry of this reader's list is found by its place in it; another by its name.
    const bool own = !entries_.empty() && &entry >= entries_.data() && &entry < entries_.data() + entries_.size();
    // Going by address lets ExtractAll reach each of several entries with the same name, where a
    // search by name would give the first one every time. An entry copied by the caller takes the
    // search.
    const ZipEntry* found = own ? &entry : Find(entry.name, error);
    if (!found) return false;
    const auto index = static_cast<zip_uint64_t>(found - entries_.data());
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (file == nullptr) {
        return Fail(error, "could not open zip entry " + Quoted(entry.name) + ": " + ArchiveError(archive_));
    }
    // The stated size comes from the archive and may lie: the bytes are counted as they
    // are inflated, and the reading stops as soon as they pass the limit.
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count < 0) {
            ok = Fail(error, "could not read zip entry " + Quoted(entry.name) + ": " +
                                 zip_error_strerror(zip_file_get_error(file)));
            break;
        }
        // Zero bytes is the normal end of the entry; a negative count, handled above, is a
        // failure.
        if (count == 0) break;
        total += static_cast<std::uint64_t>(count);
        // Tested before the sink is called, so the sink never receives more than maxBytes in all.
        // With a limit of 100,000 and an entry of 100,001 bytes read in full buffers, the sink
        // gets 65,536 bytes and the next 34,465 are held back. An entry of exactly maxBytes
        // passes.
        if (total > maxBytes) {
            // Set here and never cleared, so the caller must start it as false to tell this
            // failure from the others.
            if (passedLimit) *passedLimit = true;
            ok = Fail(error, "zip entry " + Quoted(entry.name) + " holds more than " + std::to_string(maxBytes) + " bytes");
            break;
        }
        // The sink is given `error` to state its own reason, so nothing is added here. Pieces it
        // took before a failure are not taken back; undoing them is the caller's work.
        if (!sink(std::span(buffer.data(), static_cast<std::size_t>(count)), error)) {
            ok = false;
            break;
        }
    }
    // Failures inside the loop break instead of returning, so that the open entry is closed here.
    zip_fclose(file);
    return ok;
}

std::optional<std::vector<std::uint8_t>> ZipReader::Read(std::string_view name, std::uint64_t maxBytes,
                                                         std::string* error) const {
    const ZipEntry* entry = Find(name, error);
    if (!entry) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // The stated size is just a hint for the reserve and is capped by the limit and by 64 MiB. An
    // entry claiming 4 GiB under the default limit of 256 MiB reserves 64 MiB, and the vector
    // grows beyond that only as bytes really arrive.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>({entry->size, maxBytes, 64u << 20})));
    const auto append = [&](std::span<const std::uint8_t> piece, std::string*) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    };
    // After a failure the part already collected is dropped, so the caller gets the whole entry or
    // nothing.
    if (!Stream(*entry, append, maxBytes, error)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ZipReader::Read(std::string_view name, std::string* error) const {
    return Read(name, DEFAULT_EXTRACT_LIMIT, error);
}

bool ZipReader::ExtractEntry(const ZipEntry& entry, const Path& file, bool replace, std::uint64_t maxBytes,
                             std::string* error, std::uint64_t* written, bool* passedLimit) const {
    auto out = FileWriter::Create(file, error);
    if (!out) return false;
    const auto write = [&](std::span<const std::uint8_t> piece, std::string* sinkError) {
        return out->Write(piece, sinkError);
    };
    if (!Stream(entry, write, maxBytes, error, passedLimit)) return false;  // the writer removes its file
    // Filled in once the content is through, before the commit, so it can be set even when the
    // call then fails.
    if (written) *written = out->Written();
    out->SetLastWriteTime(entry.modified);
    return out->Commit(Durability::Buffered, replace, error);
}

// Adds up the stated sizes and stops at the first entry that goes over; a total equal to the limit
// passes. Each size is also tested alone because the sum can wrap: 10 plus a stated 2^64 - 1 gives
// 9, which would look small.
std::optional<std::string> ZipReader::TooLargeReason(std::uint64_t maxTotalBytes) const {
    std::uint64_t stated = 0;
    for (const ZipEntry& entry : entries_) {
        stated += entry.size;
        if (entry.size > maxTotalBytes || stated > maxTotalBytes) {
            return "it would unpack to more than " + std::to_string(maxTotalBytes) + " bytes";
        }
    }
    return std::nullopt;
}

// All names are checked in a pass of their own, then the total, and only then is the folder
// created. Joining these checks with the writing loop would leave earlier entries on disk when a
// later name is refused.
bool ZipReader::ExtractAll(const Path& folder, std::string* error, std::uint64_t maxTotalBytes) const {
    for (const ZipEntry& entry : entries_) {
        if (auto reason = Zip::UnsafeNameReason(entry.name)) {
            return Fail(error, "refusing to extract zip entry " + Quoted(entry.name) + ": " + *reason);
        }
    }
    if (auto reason = TooLargeReason(maxTotalBytes)) return Fail(error, "refusing to extract the zip: " + *reason);
    if (!Files::CreateFolder(folder, error)) return false;
    std::error_code ec;
    // canonical needs an existing path, hence after CreateFolder. It resolves links in `folder`
    // itself, so that root can be compared with other resolved paths.
    const fs::path root = fs::canonical(folder, ec);
    if (ec) return Fail(error, "could not extract into " + Quoted(folder) + ": " + ec.message());

    // Names are safe by now, but links already inside the folder could still lead out.
    auto insideRoot = [&](const fs::path& path) {
        // weakly_canonical resolves the part of the path that exists and accepts a rest that does
        // not. A path that cannot be resolved counts as outside.
        const fs::path real = fs::weakly_canonical(path, ec);
        if (ec) return false;
        // Compares path components, not characters. With root /data/out, /data/out/pets uses up
        // all of root and is inside, while /data/outer differs at the last component and is not.
        const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        return rootEnd == root.end();
    };
    // What the remaining entries may still unpack to, counted in real bytes. With a limit of 100
    // and a first entry of 60, the second may bring 40.
    std::uint64_t left = maxTotalBytes;
    for (const ZipEntry& entry : entries_) {
        const fs::path target = root / fs::path(entry.name).relative_path();
        if (entry.IsFolder()) {
            if (!Files::CreateFolder(target, error)) return false;
            continue;
        }
        // An archive need not list its folders: "pets/mo.json" may come without a "pets/" entry,
        // so the parent is created for each file.
        if (!Files::CreateFolder(target.parent_path(), error)) return false;
        // symlink_status looks at the link itself, not at what it points to, so a file name
        // already taken by a link is refused wherever that link leads.
        if (!insideRoot(target.parent_path()) || fs::is_symlink(fs::symlink_status(target, ec))) {
            return Fail(error, "refusing to extract zip entry " + Quoted(entry.name) + ": a link there leads out of " +
                                   Quoted(root));
        }
        // The entries together may hold no more than the limit, whatever they state.
        std::uint64_t written = 0;
        // Fresh for each entry, because Stream only ever sets it to true.
        bool passedLimit = false;
        if (!ExtractEntry(entry, target, true, left, error, &written, &passedLimit)) {
            // Other failures have already put their reason in *error. When the limit was passed,
            // Stream's text names only what was left for this entry, so the total limit is
            // reported instead.
            if (!passedLimit) return false;
            return Fail(error, "refusing to extract the zip: it unpacks to more than " +
                                   std::to_string(maxTotalBytes) + " bytes");
        }
        // Stream keeps `written` within `left`; the min makes sure that the unsigned subtraction
        // cannot wrap to a huge allowance.
        left -= std::min(left, written);
    }
    return true;
}

// ---- ZipWriter ----

bool ZipWriter::AddPending(Pending pending, std::string* error) {
    // The Add calls all end here, so no name reaches pending_ unchecked. A refused entry leaves
    // the queue as it was, and the writer can go on being used.
    if (auto reason = Zip::UnsafeNameReason(pending.name)) {
        return Fail(error, "refusing zip entry name " + Quoted(pending.name) + ": " + *reason);
    }
    pending_.push_back(std::move(pending));
    return true;
}

bool ZipWriter::AddBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::string* error) {
    // Takes a copy, so the caller's buffer may go away before the archive is written.
    return AddPending({std::string(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end())}, error);
}

bool ZipWriter::AddText(std::string_view name, std::string_view text, std::string* error) {
    return AddPending({std::string(name), std::vector<std::uint8_t>(text.begin(), text.end())}, error);
}

bool ZipWriter::AddFile(std::string_view name, const Path& file, std::string* error) {
    // An early answer for a wrong path. Only the path is queued, so a file removed after this
    // makes Save or ToBytes fail.
    if (!Files::FileExists(file)) return Fail(error, "could not add " + Quoted(file) + " to zip: no such file");
    return AddPending({std::string(name), file}, error);
}

bool ZipWriter::AddFolderEntry(std::string_view name, unsigned mode, std::string* error) {
    std::string folderName(name);
    // "saves" becomes "saves/", the form that marks a folder entry. An empty name is left empty so
    // that AddPending refuses it for that reason and not as the absolute "/".
    if (!folderName.empty() && folderName.back() != '/') folderName.push_back('/');
    // The mask keeps the permission bits and drops a file type, which AddAllTo adds itself:
    // 0040755 becomes 0755.
    return AddPending({std::move(folderName), Folder{mode & 07777u}}, error);
}

bool ZipWriter::AddFolder(const Path& folder, std::string_view prefix, std::string* error) {
    if (!Files::FolderExists(folder)) {
        return Fail(error, "could not add folder " + Quoted(folder) + " to zip: no such folder");
    }
    std::error_code ec;
    std::vector<fs::directory_entry> found;
    // The error_code forms don't throw. An error also ends the loop, and the test of ec after it
    // tells a broken listing from a finished one.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        found.push_back(*it);
    }
    if (ec) return Fail(error, "could not list " + Quoted(folder) + " for zip: " + ec.message());
    // Directory order is unspecified. Sorting gives the same entry order for the same tree and
    // puts a folder before what it contains.
    std::sort(found.begin(), found.end());
    for (const fs::directory_entry& entry : found) {
        // The prefix is joined as it stands, so it needs its own slash: "saves/" gives
        // "saves/pets/mo.json", but "saves" gives "savespets/mo.json".
        const std::string name = std::string(prefix) + entry.path().lexically_relative(folder).generic_string();
        const bool ok = entry.is_directory(ec) ? AddFolderEntry(name, static_cast<unsigned>(entry.status(ec).permissions()) &
                                                                          static_cast<unsigned>(fs::perms::mask),
                                                                error)
                        : entry.is_regular_file(ec) ? AddFile(name, entry.path(), error)
                                                    : true;  // sockets, pipes and broken links have no content to keep
        // Entries queued before the failure stay in the writer.
        if (!ok) return false;
    }
    return true;
}

// Hands the queue to libzip in order. On failure the half-filled archive is left for the caller to
// discard.
bool ZipWriter::AddAllTo(zip_t* archive, std::string* error) const {
    for (const Pending& pending : pending_) {
        if (std::holds_alternative<Folder>(pending.content)) {
            const zip_int64_t index = zip_dir_add(archive, pending.name.c_str(), ZIP_FL_ENC_UTF_8);
            // libzip's own default for folders is 0777, which unzip would hand on as it is.
            const zip_uint32_t attributes = (0040000u | std::get<Folder>(pending.content).mode) << 16;
            // The upper 16 bits of the attributes hold the Unix mode with the folder type: mode
            // 0755 gives 0040755, or 0x41ED, and shifted 0x41ED0000. The index is tested first
            // because the cast would turn a negative one into a huge number.
            if (index < 0 ||
                zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, attributes) < 0) {
                return Fail(error, "could not add zip folder " + Quoted(pending.name) + ": " + ArchiveError(archive));
            }
            continue;
        }
        zip_source_t* source = nullptr;
        if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&pending.content)) {
            // The buffer is not copied: it lives in this writer until zip_close has run.
            source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
        } else {
            source = zip_source_file(archive, std::get<Path>(pending.content).c_str(), 0, -1);  // -1: to the end
        }
        // A successful zip_file_add hands the source to the archive; after a failure it is still
        // ours, hence the free below. With ZIP_FL_OVERWRITE a file name queued twice ends up with
        // the later content.
        if (source == nullptr ||
            zip_file_add(archive, pending.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            const std::string why = ArchiveError(archive);
            if (source) zip_source_free(source);
            return Fail(error, "could not add zip entry " + Quoted(pending.name) + ": " + why);
        }
    }
    return true;
}

bool ZipWriter::Save(const Path& zipFile, std::string* error) const {
    if (pending_.empty()) return Files::WriteBytes(zipFile, EMPTY_ARCHIVE, error);
    const fs::path parent = zipFile.parent_path();
    if (!parent.empty() && !Files::CreateFolder(parent, error)) return false;
    int code = 0;
    // ZIP_TRUNCATE starts without the entries of an existing zip, but the old file itself stays on
    // disk until zip_close, so a failure in AddAllTo leaves it as it was.
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) return Fail(error, "could not create zip " + Quoted(zipFile) + ": " + OpenErrorText(code));
    if (!AddAllTo(archive, error)) {
        zip_discard(archive);
        return false;
    }
    // libzip writes to a temporary file and renames it into place here.
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open: its error text can still be read, and it
        // must then be discarded.
        Fail(error, "could not write zip " + Quoted(zipFile) + ": " + ArchiveError(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ZipWriter::ToBytes(std::string* error) const {
    if (pending_.empty()) return EMPTY_ARCHIVE;
    zip_source_t* buffer = nullptr;
    // ZIP_TRUNCATE makes libzip accept the empty buffer as a new archive. From here there are two
    // things to release: the archive, by close or discard, and our own reference to `buffer`.
    zip_t* archive = OpenOnBuffer(nullptr, 0, ZIP_TRUNCATE, &buffer, "could not start a zip in memory", error);
    if (archive == nullptr) return std::nullopt;
    // For failures after the archive is gone. `why` is a string made before the call, so a text
    // taken from the buffer's own error does not depend on the buffer freed here.
    auto failWith = [&](const std::string& why) -> std::optional<std::vector<std::uint8_t>> {
        Fail(error, "could not build the zip in memory: " + why);
        zip_source_free(buffer);
        return std::nullopt;
    };
    // AddAllTo has already put its reason in *error, so failWith, which would set another, is not
    // used.
    if (!AddAllTo(archive, error)) {
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    }
    // Success writes the finished zip into `buffer` and frees the archive; after a failure the
    // archive must still be discarded, once its text has been copied.
    if (zip_close(archive) != 0) {
        const std::string why = ArchiveError(archive);
        zip_discard(archive);
        return failWith(why);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The open comes last in the chain, so when any of these steps fails the source is not left
    // open.
    if (zip_source_stat(buffer, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) != 0) {
        return failWith(zip_error_strerror(zip_source_error(buffer)));
    }
    std::vector<std::uint8_t> bytes(stat.size);
    const zip_int64_t count = zip_source_read(buffer, bytes.data(), bytes.size());
    // Closed before the count is looked at, so that success and failure both leave it closed. A
    // read shorter than the stated size counts as a failure, since the vector would end in zeros
    // that are not part of the zip.
    zip_source_close(buffer);
    if (count < 0 || static_cast<zip_uint64_t>(count) != stat.size) {
        return failWith(zip_error_strerror(zip_source_error(buffer)));
    }
    zip_source_free(buffer);
    return bytes;
}

// ---- Zip ----

bool Zip::CreateFromFolder(const Path& folder, const Path& zipFile, std::string* error) {
    ZipWriter writer;
    // Save runs only after the whole folder has been queued, so a folder that cannot be listed
    // leaves an existing zipFile untouched.
    return writer.AddFolder(folder, "", error) && writer.Save(zipFile, error);
}

std::optional<std::vector<std::uint8_t>> Zip::CreateInMemory(const Path& folder, std::string* error) {
    ZipWriter writer;
    if (!writer.AddFolder(folder, "", error)) return std::nullopt;
    return writer.ToBytes(error);
}

bool Zip::ExtractToFolder(const Path& zipFile, const Path& folder, std::string* error, std::uint64_t maxTotalBytes) {
    auto reader = ZipReader::Open(zipFile, error);
    // The empty optional is tested first; Open has then already set *error, and the target folder
    // has not been created.
    return reader && reader->ExtractAll(folder, error, maxTotalBytes);
}

}  // namespace engine
