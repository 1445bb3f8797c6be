/*
 * Answers a client's request for its analytics configuration from JSON files in a folder, and
 * collects the batches of records that clients post. Both request handlers copy their own
 * behaviour, wait out its delay in Hold, then fail, send garbage or give the normal answer.
 * Control routes change the behaviours while the server runs. One mutex guards the behaviours, the
 * batches and the shutdown flag, and Shutdown wakes held requests through the condition variable.
 */
#include "tools/devserver/PellixService.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

// The leading-dot rule refuses ".", ".." and hidden names at once.
bool PlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Refuse(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain");
}

}  // namespace

PellixService::PellixService(std::filesystem::path folder) : folder_(std::move(folder)) {}

void PellixService::SetConfigBehaviour(ConfigBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    configBehaviour_ = behaviour;
}

void PellixService::SetTrackingBehaviour(ConfigBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    trackBehaviour_ = behaviour;
}

// Callers pass a member by reference; it is read only here, when the return value is copied under
// the lock. A control request therefore cannot change the mode or delay halfway through an answer.
ConfigBehaviour PellixService::Current(const ConfigBehaviour& which) const {
    std::lock_guard lock(mutex_);
    return which;
}

std::vector<std::string> PellixService::Batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
}

void PellixService::ClearBatches() {
    std::lock_guard lock(mutex_);
    batches_.clear();
}

void PellixService::Register(httplib::Server& server) {
    {
        // Lets Hold succeed again if the service is registered after an earlier Shutdown.
        std::lock_guard lock(mutex_);
        shuttingDown_ = false;
    }
    server.Get(CONFIG_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerConfig(request, response);
    });
    server.Post(TRACK_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        AnswerTrack(request, response);
    });
    const auto control = [this](bool config) {
        return [this, config](const httplib::Request& request, httplib::Response& response) {
            auto behaviour = ConfigService::ParseBehaviour(request.get_param_value("behaviour"));
            if (!behaviour) {
                Refuse(response, 400, "behaviour must be serve, fail, garbage or delay=SECONDS\n");
                return;
            }
            if (config) {
                SetConfigBehaviour(*behaviour);
            } else {
                SetTrackingBehaviour(*behaviour);
            }
            response.set_content("ok\n", "text/plain");
        };
    };
    // Every batch received so far, as a JSON list of the posted texts.
    server.Get("/_control/pellix/batches", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(nlohmann::json(Batches()).dump(), "application/json");
    });
    for (const bool config : {true, false}) {
        const std::string path = config ? "/_control/pellix/config" : "/_control/pellix/track";
        server.Get(path, control(config));
        server.Post(path, control(config));
    }
}

void PellixService::Shutdown() {
    {
        // Set under the mutex, so that a request between its test of the flag and its sleep in
        // Hold cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    wake_.notify_all();
}

bool PellixService::Hold(double seconds) {
    std::unique_lock lock(mutex_);
    if (seconds > 0.0) {
        // The wait releases the mutex, so other requests go on meanwhile. With a delay of 2 it
        // ends after about two seconds, or at once on Shutdown.
        wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return shuttingDown_; });
    }
    return !shuttingDown_;
}

void PellixService::AnswerConfig(const httplib::Request& request, httplib::Response& response) {
    configRequests_.Record(request);
    const ConfigBehaviour behaviour = Current(configBehaviour_);
    if (!Hold(behaviour.delaySeconds)) return Refuse(response, 503, "server shutting down\n");
    if (behaviour.mode == ConfigMode::Fail) return Refuse(response, 500, "analytics configuration failing on purpose\n");
    if (behaviour.mode == ConfigMode::Garbage) return response.set_content(GARBAGE, "application/json");

    const std::string bundleId = request.get_param_value("bundle_id");
    // A bundle id "game" selects "game.json" if that is a regular file; an id such as "a/b" fails
    // PlainName before any path is built from it and gets the fallback.
    std::filesystem::path file = folder_ / FALLBACK_FILE;
    if (PlainName(bundleId) && std::filesystem::is_regular_file(folder_ / (bundleId + ".json"))) {
        file = folder_ / (bundleId + ".json");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    // Reading through rdbuf leaves the state of the stream itself alone, so !in still means that
    // the file did not open. Broken JSON gives a discarded value instead of an exception, and that
    // is not an object.
    if (!in || !document.is_object()) return Refuse(response, 404, "no analytics configuration in the folder\n");

    const std::string endpoint = document.value("trackingEndpoint", std::string());
    if (endpoint.empty() || endpoint.front() == '/') {
        const std::string host = request.get_header_value("Host");
        document["trackingEndpoint"] = "http://" + host + (endpoint.empty() ? std::string(TRACK_PATH) : endpoint);
    }
    // The contains test comes first because operator[] would insert a null, which is not equal to
    // 0 and would be sent.
    if (!document.contains("timestamp") || document["timestamp"] == 0) document["timestamp"] = NowMilliseconds();
    response.set_content(document.dump(), "application/json");
}

void PellixService::AnswerTrack(const httplib::Request& request, httplib::Response& response) {
    {
        std::lock_guard lock(mutex_);
        // Stored before the behaviour and the format are looked at, so Batches() also has the
        // bodies that are then refused.
        batches_.push_back(request.body);
    }
    const ConfigBehaviour behaviour = Current(trackBehaviour_);
    if (!Hold(behaviour.delaySeconds)) return Refuse(response, 503, "server shutting down\n");
    if (behaviour.mode == ConfigMode::Fail) return Refuse(response, 500, "tracking failing on purpose\n");
    if (behaviour.mode == ConfigMode::Garbage) return response.set_content("<<not json>>", "text/plain");

    const nlohmann::json batch = nlohmann::json::parse(request.body, nullptr, false);
    if (!batch.is_object() || !batch.contains("records") || !batch["records"].is_array()) {
        return Refuse(response, 400, "a batch is a JSON object with a records list\n");
    }
    // Two records give {"accepted":2}; an empty list is accepted with 0.
    response.set_content(nlohmann::json{{"accepted", batch["records"].size()}}.dump(), "application/json");
}

}  // namespace devserver
