// The saved-data file: its text, the queue of save tasks on their own worker thread,
// reading the file set back, and the error reports.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/text/Invariant.h"
#include "engine/threads/GuardedCall.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/Utf8Text.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

namespace fs = std::filesystem;
using Logging::WrenLogger;

constexpr std::string_view HEAD = "{\n\t\"pairs\":[";
constexpr std::string_view ENTRY_KEY = "\n\t\t{\n\t\t\t\"k\":\"";
constexpr std::string_view ENTRY_VALUE = "\",\n\t\t\t\"v\":\"";
constexpr std::string_view ENTRY_END = "\"\n\t\t}";
constexpr std::string_view TAIL = "\n\t]\n}";
constexpr int REPORT_TIMEOUT_SECONDS = 10;

using utf8::ValidSequenceAt;

// Text characters as the file format counts them: UTF-16 code units.
std::size_t TextLength(std::string_view text) {
    std::size_t units = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) != 0x80) ++units;  // every lead byte starts one character
        if (c >= 0xF0) ++units;           // four-byte sequences need a surrogate pair
    }
    return units;
}

// Reads the file straight into the record with nlohmann's event parser: no document
// tree is built, which makes loading several times faster. Fields other than "pairs",
// "k" and "v" are skipped, as the record type has no place for them.
class PairsReader {
public:
    using json = nlohmann::json;

    SavedDataParserPairs record;
    std::string error;

    bool null() { return Scalar(std::nullopt); }
    bool boolean(bool value) { return Scalar(std::string(value ? "true" : "false")); }
    bool number_integer(json::number_integer_t value) { return Scalar(std::to_string(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Scalar(std::to_string(value)); }
    bool number_float(json::number_float_t, const json::string_t& text) { return Scalar(text); }
    bool string(json::string_t& value) { return Scalar(std::move(value)); }
    bool binary(json::binary_t&) { return Fail("the file holds binary data"); }

    bool start_object(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        switch (where_) {
            case Where::Start: where_ = Where::Top; return true;
            case Where::Top: return valueIsPairs_ ? Fail(NOT_A_LIST) : Skip();
            case Where::Pairs:
                where_ = Where::Entry;
                entry_ = {};
                field_ = Field::Other;
                return true;
            case Where::Entry: return field_ != Field::Other ? Fail(NOT_TEXT) : Skip();
            case Where::Done: return true;
        }
        return true;
    }
    bool end_object() {
        if (skip_ > 0) return --skip_, true;
        if (where_ == Where::Entry) {
            record.pairs->push_back(std::move(entry_));
            where_ = Where::Pairs;
        } else if (where_ == Where::Top) {
            where_ = Where::Done;
        }
        return true;
    }
    bool start_array(std::size_t) {
        if (skip_ > 0) return ++skip_, true;
        switch (where_) {
            case Where::Start: return Fail(NOT_AN_OBJECT);
            case Where::Top:
                if (!valueIsPairs_) return Skip();
                where_ = Where::Pairs;
                record.pairs.emplace();
                return true;
            case Where::Pairs: return Fail(NOT_AN_ENTRY);
            case Where::Entry: return field_ != Field::Other ? Fail(NOT_TEXT) : Skip();
            case Where::Done: return true;
        }
        return true;
    }
    bool end_array() {
        if (skip_ > 0) return --skip_, true;
        if (where_ == Where::Pairs) where_ = Where::Top;
        return true;
    }
    bool key(json::string_t& name) {
        if (skip_ > 0) return true;
        if (where_ == Where::Top) valueIsPairs_ = name == "pairs";
        if (where_ == Where::Entry) field_ = name == "k" ? Field::K : name == "v" ? Field::V : Field::Other;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) { return Fail(e.what()); }

private:
    enum class Where { Start, Top, Pairs, Entry, Done };
    enum class Field { K, V, Other };
    static constexpr const char* NOT_AN_OBJECT = "the file does not hold a JSON object";
    static constexpr const char* NOT_A_LIST = "\"pairs\" is not a list";
    static constexpr const char* NOT_AN_ENTRY = "an entry of \"pairs\" is not an object";
    static constexpr const char* NOT_TEXT = "\"k\" and \"v\" must be texts";

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool Skip() {
        skip_ = 1;
        return true;
    }
    // A number, text, boolean or null; none stands for null.
    bool Scalar(std::optional<std::string> text) {
        if (skip_ > 0) return true;
        switch (where_) {
            case Where::Start: return Fail(NOT_AN_OBJECT);
            case Where::Top:
                if (!valueIsPairs_) return true;
                if (text) return Fail(NOT_A_LIST);
                record.pairs.reset();
                return true;
            case Where::Pairs: return Fail(NOT_AN_ENTRY);
            case Where::Entry:
                if (field_ == Field::K) entry_.k = text.value_or(std::string());
                if (field_ == Field::V) entry_.v = text.value_or(std::string());
                return true;
            case Where::Done: return true;
        }
        return true;
    }

    Where where_ = Where::Start;
    Field field_ = Field::Other;
    bool valueIsPairs_ = false;
    int skip_ = 0;  // depth inside a value that is skipped
    SavedDataParserPair entry_;
};

// The layout this writer produces, read directly: it covers every file the game writes
// and is several times faster than a general JSON parser. Anything else (older files,
// edited files, \u escapes) returns nullopt and goes to PairsReader. Whatever this accepts
// is valid JSON with the same meaning, so both readers agree on what a file holds.
class LayoutReader {
public:
    explicit LayoutReader(std::string_view text) : text_(text) {}

    std::optional<SavedDataParserPairs> Read() {
        if (!Take(HEAD)) return std::nullopt;
        SavedDataParserPairs record;
        record.pairs.emplace();
        record.pairs->reserve(text_.size() / 64);
        if (!Take(TAIL)) {
            do {
                SavedDataParserPair pair;
                if (!Take(ENTRY_KEY) || !String(pair.k) || !Take(ENTRY_VALUE) || !String(pair.v) ||
                    !Take(ENTRY_END)) {
                    return std::nullopt;
                }
                record.pairs->push_back(std::move(pair));
            } while (Take(","));
            if (!Take(TAIL)) return std::nullopt;
        }
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return std::nullopt;
        }
        return record;
    }

private:
    bool Take(std::string_view piece) {
        if (text_.compare(pos_, piece.size(), piece) != 0) return false;
        pos_ += piece.size();
        return true;
    }

    // The inside of a string up to its closing quote, which is left in place.
    bool String(std::string& out) {
        for (;;) {
            std::size_t plain = pos_;
            while (plain < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[plain]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++plain;
            }
            out.append(text_.data() + pos_, plain - pos_);
            pos_ = plain;
            if (pos_ >= text_.size()) return false;
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t length = ValidSequenceAt(text_, pos_);
                if (length == 0) return false;
                out.append(text_.data() + pos_, length);
                pos_ += length;
                continue;
            }
            if (pos_ + 1 >= text_.size()) return false;
            switch (text_[pos_ + 1]) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                default: return false;
            }
            pos_ += 2;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// One writer thread for the saved-data file: tasks run one at a time, in the order they
// were queued. Kept apart from the shared worker pool so that slow network work there
// never holds up a save. Never destroyed: a save still running at process exit simply
// stops with the process, which the file set is made to survive.
class SaveQueue {
public:
    void Enqueue(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        tasks_.push_back(std::move(task));
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return tasks_.empty(); });
    }

    std::size_t Pending() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }

    std::size_t Completed() {
        std::lock_guard lock(mutex_);
        return completed_;
    }

    void CountCompleted() {
        std::lock_guard lock(mutex_);
        ++completed_;
    }

    // The text buffer of the last finished save, kept so that the next save reuses its
    // memory: a fresh allocation of this size makes the allocator sweep every small block
    // freed since, which costs the main thread more than building the text.
    std::string TakeBuffer() {
        std::lock_guard lock(mutex_);
        return std::exchange(spare_, {});
    }

    void GiveBack(std::string buffer) {
        std::lock_guard lock(mutex_);
        if (buffer.capacity() > spare_.capacity()) spare_ = std::move(buffer);
    }

    void ResetCounters() {
        std::lock_guard lock(mutex_);
        completed_ = 0;
    }

private:
    void Run() {
        for (;;) {
            std::function<void()>* task = nullptr;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !tasks_.empty(); });
                // Stays queued while it runs (Pending() counts it); only this thread pops,
                // and a deque keeps references to its elements valid across push_back.
                task = &tasks_.front();
            }
            engine::RunGuarded(*task, "saved data task");
            {
                std::lock_guard lock(mutex_);
                tasks_.pop_front();
                if (tasks_.empty()) idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    std::size_t completed_ = 0;
    std::string spare_;
    std::thread thread_;
};

SaveQueue& Queue() {
    static SaveQueue* queue = new SaveQueue();
    return *queue;
}

std::atomic<int> errorCounter{0};

// Moves a file aside without losing it, saying why in one line.
void KeepAside(const fs::path& path, const std::string& why) {
    std::string error;
    if (const auto kept = engine::Files::MoveAside(path, ".corrupt", &error)) {
        WrenLogger::LogWarning("SavedData: '" + path.string() + "' " + why + "; kept as '" + kept->string() + "'");
    } else {
        WrenLogger::LogError("SavedData: '" + path.string() + "' " + why + " and cannot be moved aside: " + error);
    }
}

// What sits at a name of the file set where only a regular file belongs, or nothing.
std::optional<std::string> Blocker(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
    if (fs::is_directory(status)) return "a folder";
    if (fs::is_symlink(status)) return "a link";
    return "not a regular file";
}

// The save task: fill, temporary file, validation, then the replace that keeps the
// previous main file as the backup. Anything at the three names that is no file (a
// folder, a link) would make every save fail from now on; it is moved aside first.
void RunSaveTask(std::string text, const fs::path& folder) {
    struct ReturnBuffer {
        std::string& text;
        ~ReturnBuffer() { Queue().GiveBack(std::move(text)); }
    } returnBuffer{text};
    SavedData::AddPadding(text);
    const fs::path main = folder / SavedData::SAVED_DATA_FILE;
    const fs::path temp = folder / SavedData::SAVED_DATA_FILE_TEMP;
    const fs::path backup = folder / SavedData::SAVED_DATA_FILE_BACKUP;
    for (const fs::path& path : {temp, backup, main}) {
        if (const auto what = Blocker(path)) KeepAside(path, "is " + *what + " in the way of saving");
    }
    std::string error;
    if (!engine::Files::WriteText(temp, text, engine::Durability::Flushed, &error)) {
        WrenLogger::LogError("SavedData: save failed: " + error);
        return;
    }
    if (!SavedData::IsJsonFileValid(temp)) return;
    const bool ok = engine::Files::FileExists(main) ? engine::Files::ReplaceWithBackup(temp, main, backup, &error)
                                                    : engine::Files::Copy(temp, main, true, &error);
    if (!ok) {
        WrenLogger::LogError("SavedData: save failed: " + error);
        return;
    }
    Queue().CountCompleted();
}

// One readable file of the set and how old its save is. Every save writes the session
// number and the play time so far, which only grow: they order two saves even when the
// files' times were lost (a folder copied by hand gives every file the time of the
// copy). Saves of the same session second, or files without those values, are ordered
// by their modification times.
struct SavedCopy {
    fs::path path;
    SavedDataParserPairs record;
    std::optional<std::pair<std::int64_t, std::int64_t>> sessionAndPlayTime;
    fs::file_time_type written;

    static SavedCopy Of(const fs::path& path, SavedDataParserPairs record) {
        SavedCopy copy{path, std::move(record), std::nullopt, fs::file_time_type::min()};
        std::error_code ec;
        const auto written = fs::last_write_time(path, ec);
        if (!ec) copy.written = written;
        std::optional<std::int64_t> session;
        std::optional<std::int64_t> playTime;
        for (const SavedDataParserPair& pair : *copy.record.pairs) {
            std::int64_t value = 0;
            const bool number = engine::text::TryParseInt64(pair.v, value);
            if (pair.k == "session_num" && number) session = value;
            if (pair.k == "total_play_time" && number) playTime = value;
        }
        if (session && playTime) copy.sessionAndPlayTime = std::pair(*session, *playTime);
        return copy;
    }

    bool NewerThan(const SavedCopy& other) const {
        if (sessionAndPlayTime && other.sessionAndPlayTime && *sessionAndPlayTime != *other.sessionAndPlayTime) {
            return *sessionAndPlayTime > *other.sessionAndPlayTime;
        }
        return written > other.written;
    }
};

// Files a save was still writing when the process ended: hidden names beside the three
// files ("." + name + ".tmp-<pid>-<n>"). One game at a time uses the folder, and no save
// of this run is under way when the store loads, so none of them is anyone's.
void RemoveUnfinishedWrites(const fs::path& folder) {
    for (const char* name : {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP,
                             SavedData::SAVED_DATA_FILE_BACKUP}) {
        const std::string pattern = "." + std::string(name) + ".tmp-*";
        for (const fs::path& stray : engine::Files::ListFiles(folder, pattern).value_or(std::vector<fs::path>{})) {
            std::string error;
            if (engine::Files::DeleteFile(stray, &error)) {
                WrenLogger::Log("SavedData: removed the unfinished write '" + stray.filename().string() + "'");
            } else {
                WrenLogger::LogError("SavedData: " + error);
            }
        }
    }
}

}  // namespace

SavedData::Dictionary SavedDataParserPairs::ToDictionary() const {
    SavedData::Dictionary dictionary;
    if (!pairs) return dictionary;
    for (const auto& pair : *pairs) dictionary.insert_or_assign(pair.k, pair.v);
    return dictionary;
}

void SavedData::GenerateJSON(const Dictionary& pairs, std::string& builder) {
    Entries entries;
    entries.reserve(pairs.size());
    for (const auto& entry : pairs) entries.push_back(&entry);
    GenerateEntriesJSON(entries, builder);
}

void SavedData::GenerateEntriesJSON(const Entries& entries, std::string& builder) {
    // Written through a cursor into room made in the string beforehand: one size check a
    // pair, no pass over the pairs to size the text first. A reused buffer has the room
    // already, so a save allocates nothing.
    const std::size_t start = builder.size();
    builder.resize(std::max(builder.capacity(), start + HEAD.size() + TAIL.size() + entries.size() * 96));
    char* out = builder.data() + start;
    const auto makeRoom = [&](std::size_t bytes) {
        const auto used = static_cast<std::size_t>(out - builder.data());
        if (builder.size() - used >= bytes) return;
        builder.resize(std::max(builder.size() * 2, used + bytes));
        out = builder.data() + used;
    };
    const auto put = [&](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    // The map's nodes and the texts they own lie all over the heap. Their memory is asked
    // for ahead, in two steps (first the entry, then the texts it points to), so that many
    // cache misses are under way at once instead of one after another.
    constexpr std::size_t NEAR = 12;
    constexpr std::size_t FAR = 24;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < std::min(FAR, count); ++i) __builtin_prefetch(entries[i]);
    put(HEAD);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + FAR < count) {
            // An entry spans two cache lines: the tree links and key, then the value.
            __builtin_prefetch(entries[i + FAR]);
            __builtin_prefetch(&entries[i + FAR]->second);
        }
        if (i + NEAR < count) {
            __builtin_prefetch(entries[i + NEAR]->first.data());
            __builtin_prefetch(entries[i + NEAR]->second.data());
        }
        const auto& [key, value] = *entries[i];
        makeRoom(1 + ENTRY_KEY.size() + ENTRY_VALUE.size() + ENTRY_END.size() + TAIL.size() +
                 utf8::JsonEscapedRoom(key.size()) + utf8::JsonEscapedRoom(value.size()));
        if (i != 0) *out++ = ',';
        put(ENTRY_KEY);
        out = utf8::WriteJsonEscaped(out, key);
        put(ENTRY_VALUE);
        out = utf8::WriteJsonEscaped(out, value);
        put(ENTRY_END);
    }
    makeRoom(TAIL.size());
    put(TAIL);
    builder.resize(static_cast<std::size_t>(out - builder.data()));
}

void SavedData::AddPadding(std::string& builder) {
    const std::size_t length = TextLength(builder);
    if (length >= FILE_LENGTH) return;
    builder.push_back('\n');
    builder.append(FILE_LENGTH - length - 1, ' ');
}

void SavedData::QueueFileText(const Dictionary& pairs, std::string_view subFolder) {
    std::string text = Queue().TakeBuffer();
    text.clear();
    GenerateJSON(pairs, text);
    SaveToFile(std::move(text), subFolder);
}

void SavedData::QueueEntriesText(const Entries& entries, std::string_view subFolder) {
    std::string text = Queue().TakeBuffer();
    text.clear();
    GenerateEntriesJSON(entries, text);
    SaveToFile(std::move(text), subFolder);
}

void SavedData::SaveToFile(std::string text, std::string_view subFolder) {
    const fs::path folder = engine::Application::DataPath() / fs::path(subFolder);
    Queue().Enqueue([text = std::move(text), folder]() mutable { RunSaveTask(std::move(text), folder); });
}

std::optional<SavedDataParserPairs> SavedData::ParseFileText(std::string_view text, std::string* error) {
    if (auto record = LayoutReader(text).Read()) return record;
    PairsReader reader;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text, &reader);
    } catch (const std::exception& e) {
        reader.error = e.what();
    }
    if (!ok) {
        if (error) *error = reader.error.empty() ? std::string("the file could not be read") : reader.error;
        return std::nullopt;
    }
    return std::move(reader.record);
}

bool SavedData::IsJsonFileValid(const fs::path& path) {
    std::string error;
    const auto text = engine::Files::ReadText(path, &error);
    if (!text) {
        const std::string message = "SavedData::IsJsonFileValid: saved data doesn't exists";
        SendError(message);
        WrenLogger::Log(message);
        return false;
    }
    if (!ParseFileText(*text, &error)) {
        const std::string message = "SavedData::IsJsonFileValid: " + error;
        SendError(message);
        WrenLogger::LogError(message);
        return false;
    }
    return true;
}

std::optional<SavedDataParserPairs> SavedData::ReadSavedData(const fs::path& path) {
    if (!engine::Files::FileExists(path)) return std::nullopt;
    std::string error;
    std::optional<SavedDataParserPairs> record;
    if (const auto text = engine::Files::ReadText(path, &error)) record = ParseFileText(*text, &error);
    if (!record) {
        const std::string message = "SavedData::GetSavedData: Failed To read " + path.string() + " " + error;
        SendError(message);
        WrenLogger::LogError(message);
    }
    return record;
}

SavedDataParserPairs SavedData::GetSavedData(const fs::path& folder) {
    RemoveUnfinishedWrites(folder);
    // Every copy is read first: after a kill the temporary file can hold a newer save
    // than the main file, which still reads. The newest copy that holds pairs wins;
    // between copies of the same age the order main, temporary, backup decides.
    std::vector<SavedCopy> copies;
    for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
        const fs::path path = folder / name;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(path, ec))) continue;
        auto record = ReadSavedData(path);
        // A file that holds nothing to load is moved out of the way before the next
        // save can write over it, so that whatever it still holds is kept.
        if (!record || !record->pairs) {
            KeepAside(path, record ? "holds no saved pairs" : "cannot be read");
            continue;
        }
        copies.push_back(SavedCopy::Of(path, std::move(*record)));
    }
    SavedCopy* best = nullptr;
    for (SavedCopy& copy : copies) {
        if (!copy.record.pairs->empty() && (!best || copy.NewerThan(*best))) best = &copy;
    }
    if (!best) return copies.empty() ? SavedDataParserPairs{} : std::move(copies.front().record);
    // A copy with an empty list beside one that has pairs is damage, not a player.
    for (const SavedCopy& copy : copies) {
        if (copy.record.pairs->empty()) KeepAside(copy.path, "holds an empty list of pairs while another copy holds some");
    }
    return std::move(best->record);
}

void SavedData::SendError(std::string_view message) {
    int sent = errorCounter.load();
    do {
        if (sent >= ERROR_LIMIT) return;
    } while (!errorCounter.compare_exchange_weak(sent, sent + 1));
    const std::string host = engine::BuildSettings::Get(API_SERVER_SETTING, API_SERVER_DEFAULT);
    // The message is escaped: a path or a parser message holds spaces, quotes and '&'.
    const std::string url = host + ERROR_REPORT_PATH + "?title=test&bundle_id=" +
                            engine::Url::EscapeDataString(SystemUtils::GetBundleID()) +
                            "&param1=saved_data_error_v2&param2=error_message&event_data=" +
                            engine::Url::EscapeDataString(message);
    auto request = engine::HttpRequest::Get(url);
    request->SetTimeoutSeconds(REPORT_TIMEOUT_SECONDS);
    request->Send();
}

int SavedData::error_counter() { return errorCounter.load(); }

void SavedData::ResetErrorCounter() { errorCounter.store(0); }

void SavedData::EnqueueTask(std::function<void()> task) { Queue().Enqueue(std::move(task)); }

void SavedData::WaitForPendingSaves() { Queue().WaitIdle(); }

std::size_t SavedData::PendingSaveCount() { return Queue().Pending(); }

std::size_t SavedData::CompletedSaveCount() { return Queue().Completed(); }

void SavedData::ResetSaveCounters() { Queue().ResetCounters(); }

}  // namespace Wrenfield
