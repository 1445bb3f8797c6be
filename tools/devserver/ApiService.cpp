/*
 * Keeps a log of the requests that reach the event route and gives it back as JSON on the control
 * route. Both handlers work on the same RequestLog, which does its own locking.
 */
#include "tools/devserver/ApiService.h"

#include <nlohmann/json.hpp>

namespace devserver {

void ApiService::Register(httplib::Server& server) {
    server.Get(TEMP_EVENT_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        reports_.Record(request);
        response.set_content("{\"status\":\"ok\"}", "application/json");
    });
    // Every report received so far: its raw target and its decoded query parameters.
    server.Get(REPORTS_CONTROL_PATH, [this](const httplib::Request&, httplib::Response& response) {
        nlohmann::json list = nlohmann::json::array();
        for (const RecordedRequest& report : reports_.All()) {
            nlohmann::json params = nlohmann::json::object();
            // A JSON object holds one value per name, so of a repeated parameter only the last one
            // visited is listed.
            for (const auto& [name, value] : report.params) params[name] = value;
            list.push_back({{"target", report.target}, {"params", params}});
        }
        response.set_content(list.dump(2) + "\n", "application/json");
    });
}

}  // namespace devserver
