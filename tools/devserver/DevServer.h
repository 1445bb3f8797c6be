// DevServer: a local HTTP server that stands in for the maker's servers during
// development and tests. It listens on 127.0.0.1 only; each service it plays is a
// DevService that adds its routes when the server starts.
//
//   devserver::DevServer server;
//   auto& config = server.Add<devserver::ConfigService>("/config1/", folder);
//   int port = server.Start();            // 0: an ephemeral port
//   ... http://127.0.0.1:<port>/config1/<file> ...
//   server.Stop();                         // also done by the destructor
//
// Services record the requests they receive (RequestLog) so that tests can check
// the addresses and queries the client sent.
#pragma once

#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace devserver {

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;    // decoded path, without the query
    std::string target;  // the raw request target: path and query exactly as sent
    std::multimap<std::string, std::string> params;  // decoded query parameters

    // The first value of a parameter, or the empty text.
    std::string Param(const std::string& name) const;
};

// A thread-safe list of received requests: handlers run on the server's threads.
class RequestLog {
public:
    void Record(const httplib::Request& request);
    std::vector<RecordedRequest> All() const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

class DevService {
public:
    virtual ~DevService() = default;
    // Adds the service's routes; called once, before the server accepts requests.
    virtual void Register(httplib::Server& server) = 0;
    // Called when the server stops: release requests that are being held back.
    virtual void Shutdown() {}
};

class DevServer {
public:
    static constexpr const char* HOST = "127.0.0.1";

    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Services must be added before Start.
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *service;
        services_.push_back(std::move(service));
        return ref;
    }

    // Binds to HOST (port 0: any free port) and serves on a background thread.
    // Returns the bound port, or -1 when the port could not be bound.
    int Start(int port = 0);
    // Binds and serves on the calling thread until Stop is called from elsewhere.
    // Returns false when the port could not be bound.
    bool Run(int port);
    void Stop();

    int Port() const { return port_; }
    bool Running() const { return server_.is_running(); }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

private:
    bool Bind(int port);

    httplib::Server server_;
    std::vector<std::unique_ptr<DevService>> services_;
    std::thread thread_;
    int port_ = -1;
    bool registered_ = false;
};

}  // namespace devserver
