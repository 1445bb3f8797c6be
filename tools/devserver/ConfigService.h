// ConfigService: plays one of the maker's configuration servers.
//
//   auto& first = server.Add<devserver::ConfigService>("/config1/", folder);
//   first.SetBehaviour(devserver::ConfigService::ParseBehaviour("delay=31").value());
//
// GET <mount point><name> answers the file <name> of the folder (a folder's
// "default.json" stands in for a missing file). The behaviour makes the server fail
// (HTTP 500), answer a text that begins like a document but is none, or hold every
// answer back for a delay. It can also be changed while the server runs:
//   POST /_control<mount point>?behaviour=fail
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "tools/devserver/DevServer.h"

namespace devserver {

enum class ConfigMode { Serve, Fail, Garbage };

struct ConfigBehaviour {
    ConfigMode mode = ConfigMode::Serve;
    double delaySeconds = 0.0;
};

class ConfigService : public DevService {
public:
    // Begins with "{" so that clients treat it as a document until they parse it.
    static constexpr const char* GARBAGE = "{ \"info\": this is not a configuration document";
    static constexpr const char* FALLBACK_FILE = "default.json";

    ConfigService(std::string mountPoint, std::filesystem::path folder);

    // "serve", "fail", "garbage", "delay=SECONDS" (0 to 3600), or a mode and a delay
    // joined by a comma ("garbage,delay=2"). Nothing for any other text.
    static std::optional<ConfigBehaviour> ParseBehaviour(const std::string& text);

    void SetBehaviour(ConfigBehaviour behaviour);
    ConfigBehaviour Behaviour() const;

    const std::string& MountPoint() const { return mountPoint_; }
    // The base address a client is given: "http://127.0.0.1:<port><mount point>".
    std::string BaseUrl(const DevServer& server) const { return server.BaseUrl() + mountPoint_; }
    RequestLog& Requests() { return requests_; }

    void Register(httplib::Server& server) override;
    void Shutdown() override;

private:
    void Answer(const httplib::Request& request, httplib::Response& response);
    // False when the server shut down during the wait.
    bool Hold(double seconds);
    void ServeFile(const std::string& name, httplib::Response& response) const;

    std::string mountPoint_;
    std::filesystem::path folder_;
    RequestLog requests_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    ConfigBehaviour behaviour_;
    bool shuttingDown_ = false;
};

}  // namespace devserver
