#include "tools/devserver/ApiService.h"

namespace devserver {

void ApiService::Register(httplib::Server& server) {
    server.Get(TEMP_EVENT_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        reports_.Record(request);
        response.set_content("{\"status\":\"ok\"}", "application/json");
    });
}

}  // namespace devserver
