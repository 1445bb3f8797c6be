// FileWrapper: whole-file reads, writes and appends on worker threads, with the outcome
// handed back on the main thread. Requests on one path run strictly one after the other
// in request order; different paths run independently.
//
//   FileWrapper::WriteFileAsync(path, text, [](FileTaskCode code) { ... });
//   FileWrapper::ReadFileAsync(path, [](FileTaskCode code, const std::string& text) { ... });
//   FileWrapper::Serialize(path, config, [](FileTaskCode code) { ... });       // nlohmann to_json
//   FileWrapper::Deserialize<AppConfigData>(path, [](std::optional<AppConfigData> config) { ... });
//
// FileWrapper is a component that an object of the start-up scene carries; the first one
// becomes the instance whose routines wait for the workers, and survives scene changes
// (a second one destroys its object at once). Callbacks run from those routines, at the
// earliest in the frame after the work finished. Requests are made on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace Wrenfield {

enum class FileTaskCode { NotCompleted = 0, Success = 1, FileNotFound = 2, Error = 3 };

using OnFileSavedCallback = std::function<void(FileTaskCode)>;
using OnFileReadCallback = std::function<void(FileTaskCode, const std::string&)>;

// One operation: after a read `contents` holds the text, after a failure its description,
// after a read of a missing file "File not found".
struct FileData {
    std::string path;
    std::string contents;
    FileTaskCode code = FileTaskCode::NotCompleted;
    OnFileSavedCallback write_callback;
    OnFileReadCallback read_callback;
};

class FileWrapper : public engine::Behaviour {
public:
    static FileWrapper* Instance();

    // An empty path is answered at once with FileNotFound (and an empty text).
    static void WriteFileAsync(const std::string& path, std::string contents, OnFileSavedCallback callback = {});
    static void AppendFileAsync(const std::string& path, std::string contents, OnFileSavedCallback callback = {});
    static void ReadFileAsync(const std::string& path, OnFileReadCallback callback);

    // Writes the object as JSON; a conversion that fails or gives no text is Error.
    template <typename T>
    static void Serialize(const std::string& path, T object, OnFileSavedCallback callback) {
        SerializeWith(path, [object = std::move(object)]() -> std::string {
            try {
                return nlohmann::json(object).dump();
            } catch (const std::exception&) {
                return {};
            }
        }, std::move(callback));
    }

    // Reads the file into a record; nullopt when the file cannot be read or its text
    // does not fit the record.
    template <typename T>
    static void Deserialize(const std::string& path, std::function<void(std::optional<T>)> callback) {
        auto record = std::make_shared<std::optional<T>>();
        DeserializeWith(
            path,
            [record](const std::string& text) {
                try {
                    *record = nlohmann::json::parse(text).get<T>();
                } catch (const std::exception&) {
                    record->reset();
                }
            },
            [record, callback = std::move(callback)] {
                if (callback) callback(std::move(*record));
            });
    }

    // Paths with queued or running work (tests).
    static std::size_t PendingPathCount();

    void Awake() override;
    void OnDestroy() override;

private:
    // toText runs on a worker; an empty text counts as a failed conversion.
    static void SerializeWith(const std::string& path, std::function<std::string()> toText,
                              OnFileSavedCallback callback);
    // parse runs on a worker after a successful read, then done on the main thread;
    // done alone runs when the read fails.
    static void DeserializeWith(const std::string& path, std::function<void(const std::string&)> parse,
                                std::function<void()> done);
};

}  // namespace Wrenfield
