// SnapshotService: plays the maker's saved-data server, which keeps the developer
// console's online snapshots. A login with the development credentials given to the
// service opens a session; its token then uploads, lists, deletes and downloads the zip
// archives of one bundle id, kept as <folder>/<bundle id>/<name>.zip.
//
//   auto& snapshots = server.Add<devserver::SnapshotService>(folder, "dev", "secret");
//   GET  /saved_data_manager/login             headers login-username, login-password
//   POST /saved_data_manager/upload?TOKEN&bundle_id=B      one file field, named after the snapshot
//   GET  /saved_data_manager/get?TOKEN&bundle_id=B
//   GET  /saved_data_manager/delete?TOKEN&bundle_id=B&file=NAME
//   GET  /saved_data_manager/download?TOKEN&bundle_id=B&file=NAME   (the "url" of a listed file)
//
// Answers are JSON {"status": "success" | "failed" | "unauthenticated", ...}; a download
// is the archive as "application/zip". The behaviour makes every endpoint answer
// "failed" or "unauthenticated", fail with HTTP 500, send its answers (a download
// included) as "application/json; charset=utf-8" or as "text/plain", or hold them back:
//   POST /_control/snapshots?behaviour=unauthenticated,delay=2
// Without credentials every login fails. Names and bundle ids that are not plain file
// names are refused with "failed".
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "tools/devserver/DevServer.h"

namespace devserver {

enum class SnapshotMode { Serve, Failed, Unauthenticated, Fail, Charset, Text };

struct SnapshotBehaviour {
    SnapshotMode mode = SnapshotMode::Serve;
    double delaySeconds = 0.0;
};

class SnapshotService : public DevService {
public:
    static constexpr const char* BASE_PATH = "/saved_data_manager";
    static constexpr const char* CONTROL_PATH = "/_control/snapshots";

    SnapshotService(std::filesystem::path folder, std::string username, std::string password);

    // "serve", "failed", "unauthenticated", "fail", "charset", "text", optionally joined
    // with ",delay=SECONDS"; nothing for any other text.
    static std::optional<SnapshotBehaviour> ParseBehaviour(const std::string& text);
    void SetBehaviour(SnapshotBehaviour behaviour);

    RequestLog& Requests() { return requests_; }
    // The bodies' first file field of every upload, as received: field name and file name.
    struct Upload {
        std::string field;
        std::string filename;
        std::string content_type;
    };
    std::vector<Upload> Uploads() const;

    void Register(httplib::Server& server) override;
    void Shutdown() override;

private:
    // Applies the behaviour; true when the endpoint should go on with its normal answer.
    bool Prepare(httplib::Response& response);
    bool ValidToken(const httplib::Request& request) const;
    // <folder>/<bundle id>, or nothing for a bundle id that is not a plain name.
    std::optional<std::filesystem::path> BundleFolder(const httplib::Request& request) const;
    void Answer(httplib::Response& response, const std::string& json) const;

    void Login(const httplib::Request& request, httplib::Response& response);
    void UploadFile(const httplib::Request& request, httplib::Response& response);
    void List(const httplib::Request& request, httplib::Response& response);
    void Delete(const httplib::Request& request, httplib::Response& response);
    void Download(const httplib::Request& request, httplib::Response& response);

    std::filesystem::path folder_;
    std::string username_;
    std::string password_;
    RequestLog requests_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    SnapshotBehaviour behaviour_;
    std::set<std::string> tokens_;
    std::vector<Upload> uploads_;
    bool shuttingDown_ = false;
};

}  // namespace devserver
