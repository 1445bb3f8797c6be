#include "tools/devserver/DevServer.h"

#include <chrono>

namespace devserver {

std::string RecordedRequest::Param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

void RequestLog::Record(const httplib::Request& request) {
    RecordedRequest entry{request.method, request.path, request.target, {}};
    for (const auto& [key, value] : request.params) entry.params.emplace(key, value);
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(entry));
}

std::vector<RecordedRequest> RequestLog::All() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t RequestLog::Count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

DevServer::DevServer() {
    // Short keep-alive so that Stop does not wait long on idle client connections.
    server_.set_keep_alive_timeout(1);
    server_.set_tcp_nodelay(true);  // small answers go out at once, not after a delayed ACK
    server_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            response.set_content("HTTP " + std::to_string(response.status) + "\n", "text/plain");
        }
    });
}

DevServer::~DevServer() { Stop(); }

bool DevServer::Bind(int port) {
    if (!registered_) {
        for (auto& service : services_) service->Register(server_);
        registered_ = true;
    }
    if (port == 0) {
        port_ = server_.bind_to_any_port(HOST);
    } else {
        port_ = server_.bind_to_port(HOST, port) ? port : -1;
    }
    return port_ > 0;
}

int DevServer::Start(int port) {
    if (thread_.joinable()) return port_;
    if (!Bind(port)) return -1;
    // The socket already listens after binding, so requests sent before the accept
    // loop runs wait in the backlog instead of failing.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    return port_;
}

bool DevServer::Run(int port) {
    if (!Bind(port)) return false;
    return server_.listen_after_bind();
}

void DevServer::Stop() {
    for (auto& service : services_) service->Shutdown();
    if (thread_.joinable()) {
        // stop() is ignored until the accept loop runs; a Stop right after Start
        // must not leave that loop running forever.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string DevServer::BaseUrl() const {
    return std::string("http://") + HOST + ":" + std::to_string(port_);
}

}  // namespace devserver
