// PellixService: plays the maker's analytics service: its configuration endpoint and
// its tracking endpoint.
//
//   auto& pellix = server.Add<devserver::PellixService>(folder);
//   ... GET  /api/v1/config?bundle_id=..&app_id=..&platform=..&cl=..
//   ... POST /pellix/track   (a JSON batch {"records": [{"value": {...}}, ...]})
//   pellix.Batches()         // every body posted to the tracking endpoint, in order
//
// The configuration answer is the folder's "<bundle_id>.json", else its "default.json".
// An empty or relative "trackingEndpoint" in the file is completed with this server's
// address, and a missing or zero "timestamp" becomes the current time in ms, so one
// file serves every port. A batch that is not a JSON object with a "records" list is
// answered 400. Either endpoint can be told to fail (HTTP 500), answer garbage or hold
// its answers back, like the configuration servers:
//   POST /_control/pellix/config?behaviour=fail     POST /_control/pellix/track?behaviour=delay=2
// and GET /_control/pellix/batches lists the received batches.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "tools/devserver/ConfigService.h"
#include "tools/devserver/DevServer.h"

namespace devserver {

class PellixService : public DevService {
public:
    static constexpr const char* CONFIG_PATH = "/api/v1/config";
    static constexpr const char* TRACK_PATH = "/pellix/track";
    static constexpr const char* FALLBACK_FILE = "default.json";
    static constexpr const char* GARBAGE = "{ \"trackingEndpoint\": not a configuration";

    explicit PellixService(std::filesystem::path folder);

    void SetConfigBehaviour(ConfigBehaviour behaviour);
    void SetTrackingBehaviour(ConfigBehaviour behaviour);

    RequestLog& ConfigRequests() { return configRequests_; }
    // Bodies posted to the tracking endpoint, accepted or not.
    std::vector<std::string> Batches() const;
    void ClearBatches();

    void Register(httplib::Server& server) override;
    void Shutdown() override;

private:
    // Waits the behaviour's delay; false when the server shut down meanwhile.
    bool Hold(double seconds);
    ConfigBehaviour Current(const ConfigBehaviour& which) const;
    void AnswerConfig(const httplib::Request& request, httplib::Response& response);
    void AnswerTrack(const httplib::Request& request, httplib::Response& response);

    std::filesystem::path folder_;
    RequestLog configRequests_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    ConfigBehaviour configBehaviour_;
    ConfigBehaviour trackBehaviour_;
    std::vector<std::string> batches_;
    bool shuttingDown_ = false;
};

}  // namespace devserver
