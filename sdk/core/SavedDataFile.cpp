// The saved-data file: its text, the queue of save tasks on their own worker thread,
// reading the file set back, and the error reports.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/threads/GuardedCall.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/SystemUtils.h"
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

// Length of a UTF-8 sequence from its lead byte, 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Length of the valid UTF-8 sequence at `i`, or 0.
std::size_t ValidSequenceAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (length <= 1 || i + static_cast<std::size_t>(length) > text.size()) return static_cast<std::size_t>(length == 1);
    for (int k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return 0;
    }
    const auto second = static_cast<unsigned char>(text[i + 1]);
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return static_cast<std::size_t>(length);
}

// Writes the text as the inside of a JSON string. Bytes that are not UTF-8 become
// U+FFFD so that the file always parses.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = ValidSequenceAt(text, i);
            if (length == 0) {
                out.append("\xEF\xBF\xBD");
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                if (c < 0x20) {
                    out.append("\\u00");
                    out.push_back(HEX[c >> 4]);
                    out.push_back(HEX[c & 0xF]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
}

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

std::string FieldText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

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

    void ResetCounters() {
        std::lock_guard lock(mutex_);
        completed_ = 0;
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !tasks_.empty(); });
                task = tasks_.front();  // stays queued while it runs: Pending() counts it
            }
            engine::RunGuarded(task, "saved data task");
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
    std::thread thread_;
};

SaveQueue& Queue() {
    static SaveQueue* queue = new SaveQueue();
    return *queue;
}

std::atomic<int> errorCounter{0};

// The save task: fill, temporary file, validation, then the replace that keeps the
// previous main file as the backup.
void RunSaveTask(std::string text, const fs::path& folder) {
    SavedData::AddPadding(text);
    const fs::path main = folder / SavedData::SAVED_DATA_FILE;
    const fs::path temp = folder / SavedData::SAVED_DATA_FILE_TEMP;
    const fs::path backup = folder / SavedData::SAVED_DATA_FILE_BACKUP;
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

}  // namespace

SavedData::Dictionary SavedDataParserPairs::ToDictionary() const {
    SavedData::Dictionary dictionary;
    if (!pairs) return dictionary;
    for (const auto& pair : *pairs) dictionary.insert_or_assign(pair.k, pair.v);
    return dictionary;
}

void SavedData::GenerateJSON(const Dictionary& pairs, std::string& builder) {
    std::size_t size = HEAD.size() + TAIL.size();
    for (const auto& [key, value] : pairs) {
        size += ENTRY_KEY.size() + ENTRY_VALUE.size() + ENTRY_END.size() + 1 + key.size() + value.size();
    }
    builder.reserve(builder.size() + size + size / 16 + 1);
    builder.append(HEAD);
    bool first = true;
    for (const auto& [key, value] : pairs) {
        if (!first) builder.push_back(',');
        first = false;
        builder.append(ENTRY_KEY);
        AppendEscaped(builder, key);
        builder.append(ENTRY_VALUE);
        AppendEscaped(builder, value);
        builder.append(ENTRY_END);
    }
    builder.append(TAIL);
}

void SavedData::AddPadding(std::string& builder) {
    const std::size_t length = TextLength(builder);
    if (length >= FILE_LENGTH) return;
    builder.push_back('\n');
    builder.append(FILE_LENGTH - length - 1, ' ');
}

void SavedData::SaveToFile(std::string text, std::string_view subFolder) {
    const fs::path folder = engine::Application::DataPath() / fs::path(subFolder);
    Queue().Enqueue([text = std::move(text), folder]() mutable { RunSaveTask(std::move(text), folder); });
}

std::optional<SavedDataParserPairs> SavedData::ParseFileText(std::string_view text, std::string* error) {
    try {
        const auto document = nlohmann::json::parse(text);
        if (!document.is_object()) {
            if (error) *error = "the file does not hold a JSON object";
            return std::nullopt;
        }
        SavedDataParserPairs record;
        const auto list = document.find("pairs");
        if (list == document.end() || list->is_null()) return record;
        if (!list->is_array()) {
            if (error) *error = "\"pairs\" is not a list";
            return std::nullopt;
        }
        record.pairs.emplace();
        record.pairs->reserve(list->size());
        for (const auto& entry : *list) {
            if (!entry.is_object()) {
                if (error) *error = "an entry of \"pairs\" is not an object";
                return std::nullopt;
            }
            SavedDataParserPair pair;
            if (const auto k = entry.find("k"); k != entry.end()) pair.k = FieldText(*k);
            if (const auto v = entry.find("v"); v != entry.end()) pair.v = FieldText(*v);
            record.pairs->push_back(std::move(pair));
        }
        return record;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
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
    for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
        if (auto record = ReadSavedData(folder / name)) return std::move(*record);
    }
    return {};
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
