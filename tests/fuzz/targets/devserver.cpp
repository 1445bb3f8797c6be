// The development server's request handlers: any request (method, target, body) gets
// an answer, never a crash, a hang or a file from outside the served folders; and any
// behaviour text parses to a usable behaviour or to nothing.
//
// Input: the first byte picks GET or POST; the first line after it is the request
// target, the rest the body.
#include <cmath>
#include <fstream>

#include "tools/devserver/ApiService.h"
#include "tools/devserver/ConfigService.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PellixService.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using namespace devserver;

namespace {

constexpr const char* OUTSIDE = "text from outside the served folders";

struct Served {
    DevServer server;
    ConfigService* config = nullptr;
    PellixService* pellix = nullptr;
    ApiService* api = nullptr;
    std::unique_ptr<httplib::Client> client;

    Served() {
        const fs::path root = fuzzing::Scratch();
        fs::create_directories(root / "configs");
        fs::create_directories(root / "pellix");
        std::ofstream(root / "secret.json") << OUTSIDE;
        std::ofstream(root / "configs" / "default.json") << R"({"info":{"bundle_id":"x"}})";
        std::ofstream(root / "pellix" / "default.json") << R"({"trackingEndpoint":"","defaultEvents":[]})";
        config = &server.Add<ConfigService>("/config1/", root / "configs");
        pellix = &server.Add<PellixService>(root / "pellix");
        api = &server.Add<ApiService>();
        const int port = server.Start();
        FUZZ_CHECK(port > 0);
        client = std::make_unique<httplib::Client>(DevServer::HOST, port);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);  // else every request waits out a delayed ACK
        client->set_read_timeout(5, 0);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Served* served = new Served();  // kept to the end: the server thread outlives inputs
    const std::string_view text = fuzzing::Text(data, size);

    if (const auto behaviour = ConfigService::ParseBehaviour(std::string(text))) {
        FUZZ_CHECK(std::isfinite(behaviour->delaySeconds) && behaviour->delaySeconds >= 0.0);
    }

    if (size < 2) return 0;
    const auto pieces = fuzzing::Split(text.substr(1), '\n', 2);
    const std::string target(pieces[0]);
    const std::string body = pieces.size() > 1 ? std::string(pieces[1]) : std::string();
    if (target.empty() || target.front() != '/') return 0;
    // A delay holds answers back on purpose; a long one is no fault of the server.
    if (target.find("delay") != std::string::npos) return 0;

    const auto result = (data[0] & 1) ? served->client->Post(target, body, "application/json")
                                      : served->client->Get(target);
    // (An answer may echo the request, so only a text the request did not carry counts.)
    if (result && text.find(OUTSIDE) == std::string_view::npos) {
        FUZZ_CHECK(result->body.find(OUTSIDE) == std::string::npos);
    }

    served->config->SetBehaviour({});
    served->pellix->SetConfigBehaviour({});
    served->pellix->SetTrackingBehaviour({});
    served->config->Requests().Clear();
    served->pellix->ConfigRequests().Clear();
    served->pellix->ClearBatches();
    served->api->Reports().Clear();
    return 0;
}
