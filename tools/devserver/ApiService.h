// ApiService: plays the maker's API server. It records the saved-data error
// reports (GET /v3/insert/temp_event) and answers each with a small JSON text;
// GET /_control/api/reports lists the reports received so far as JSON.
//
//   auto& api = server.Add<devserver::ApiService>();
//   ... api.Reports().All()[0].Param("param1") == "saved_data_error_v2"
#pragma once

#include <string>

#include "tools/devserver/DevServer.h"

namespace devserver {

class ApiService : public DevService {
public:
    static constexpr const char* TEMP_EVENT_PATH = "/v3/insert/temp_event";
    static constexpr const char* REPORTS_CONTROL_PATH = "/_control/api/reports";

    RequestLog& Reports() { return reports_; }

    void Register(httplib::Server& server) override;

private:
    RequestLog reports_;
};

}  // namespace devserver
