/*
 * Keeps zip archives in one folder per bundle id and offers login, upload, list, delete and
 * download over HTTP. Each of these requests is recorded and passes through Prepare, which may
 * delay it or answer in its place; only then does its handler run. Login issues a token, and the
 * other handlers check it before they touch the disk. Handlers report through Answer, which picks
 * the content type from the current mode. One mutex guards the behaviour, tokens, upload records
 * and shutdown flag, but not the archive files.
 */
#include "tools/devserver/SnapshotService.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "tools/devserver/ConfigService.h"

namespace devserver {

namespace fs = std::filesystem;

namespace {

// Percent-escapes every byte outside the unreserved set of RFC 3986.
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because isalnum is undefined for negative values and the
    // shift must give 0 to 15. A space (0x20) becomes "%20".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A plain file name: no separators, not "." or "..", no NUL.
bool PlainName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the search set; a plain C string would end before it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string NewToken() {
    std::random_device random;
    std::string token;
    static const char* hex = "0123456789abcdef";
    // Gives 32 hex digits, so the token never contains '&', where ValidToken cuts the query, and
    // List can put it into a URL unescaped.
    for (int i = 0; i < 32; ++i) token += hex[random() % 16];
    return token;
}

std::string Status(const char* status) { return nlohmann::json{{"status", status}}.dump(); }

// "yyyy-MM-dd HH:mm:ss" in UTC.
std::string FileDate(const fs::path& file) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before to_time_t.
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would share one static buffer between requests
    // running at the same time.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

SnapshotService::SnapshotService(fs::path folder, std::string username, std::string password)
    : folder_(std::move(folder)), username_(std::move(username)), password_(std::move(password)) {}

// Reads the comma-separated parts from left to right, and a later mode replaces an earlier one.
// "delay=2" alone keeps the default Serve with a two-second delay, and "fail,delay=2" equals
// "delay=2,fail". One unknown part rejects the whole text.
std::optional<SnapshotBehaviour> SnapshotService::ParseBehaviour(const std::string& text) {
    SnapshotBehaviour behaviour;
    std::stringstream parts(text);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, ',')) {
        any = true;
        if (part == "serve") {
            behaviour.mode = SnapshotMode::Serve;
        } else if (part == "failed") {
            behaviour.mode = SnapshotMode::Failed;
        } else if (part == "unauthenticated") {
            behaviour.mode = SnapshotMode::Unauthenticated;
        } else if (part == "fail") {
            behaviour.mode = SnapshotMode::Fail;
        } else if (part == "charset") {
            behaviour.mode = SnapshotMode::Charset;
        } else if (part == "text") {
            behaviour.mode = SnapshotMode::Text;
        } else if (part.rfind("delay=", 0) == 0) {
            // The number is parsed by the configuration service's parser, and only its delay is
            // taken over.
            const auto delay = ConfigService::ParseBehaviour(part);
            if (!delay) return std::nullopt;
            behaviour.delaySeconds = delay->delaySeconds;
        } else {
            return std::nullopt;
        }
    }
    // For an empty text the loop never runs, which must not pass as a valid default behaviour.
    if (!any) return std::nullopt;
    return behaviour;
}

void SnapshotService::SetBehaviour(SnapshotBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

std::vector<SnapshotService::Upload> SnapshotService::Uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

void SnapshotService::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    wake_.notify_all();
}

bool SnapshotService::Prepare(httplib::Response& response) {
    SnapshotBehaviour behaviour;
    {
        std::unique_lock lock(mutex_);
        // Copied before the wait, so a behaviour set during the delay does not change which case
        // is chosen below. Answer reads the mode afresh and does see the change.
        behaviour = behaviour_;
        if (behaviour.delaySeconds > 0.0) {
            wake_.wait_for(lock, std::chrono::duration<double>(behaviour.delaySeconds), [this] { return shuttingDown_; });
        }
        if (shuttingDown_) {
            response.status = 503;
            response.set_content("server shutting down\n", "text/plain");
            return false;
        }
    }
    switch (behaviour.mode) {
        case SnapshotMode::Failed: response.set_content(Status("failed"), "application/json"); return false;
        case SnapshotMode::Unauthenticated: response.set_content(Status("unauthenticated"), "application/json"); return false;
        case SnapshotMode::Fail:
            response.status = 500;
            response.set_content(Status("failed"), "application/json");
            return false;
        // Serve, Charset and Text go on to the handler; the last two only alter how the answer is
        // sent.
        default: return true;
    }
}

void SnapshotService::Answer(httplib::Response& response, const std::string& json) const {
    SnapshotMode mode;
    {
        std::lock_guard lock(mutex_);
        mode = behaviour_.mode;
    }
    const char* type = mode == SnapshotMode::Charset ? "application/json; charset=utf-8"
                       : mode == SnapshotMode::Text  ? "text/plain"
                                                     : "application/json";
    response.set_content(json, type);
}

bool SnapshotService::ValidToken(const httplib::Request& request) const {
    // The token is the query's first item, without a key: "upload?TOKEN&bundle_id=..".
    const auto question = request.target.find('?');
    if (question == std::string::npos) return false;
    // "get?ab12&bundle_id=B" gives "ab12". Without an '&', find returns npos and the whole query
    // is the token. The raw target is used since the token has no key to look it up by.
    const std::string query = request.target.substr(question + 1);
    const std::string token = query.substr(0, query.find('&'));
    std::lock_guard lock(mutex_);
    return !token.empty() && tokens_.count(token) > 0;
}

std::optional<fs::path> SnapshotService::BundleFolder(const httplib::Request& request) const {
    const std::string bundle = request.get_param_value("bundle_id");
    if (!PlainName(bundle)) return std::nullopt;
    return folder_ / bundle;
}

void SnapshotService::Register(httplib::Server& server) {
    const std::string base = BASE_PATH;
    // Wraps a member function so that no endpoint can skip the recording or Prepare.
    auto route = [this](void (SnapshotService::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            requests_.Record(request);
            if (Prepare(response)) (this->*handler)(request, response);
        };
    };
    server.Get(base + "/login", route(&SnapshotService::Login));
    server.Post(base + "/upload", route(&SnapshotService::UploadFile));
    server.Get(base + "/get", route(&SnapshotService::List));
    server.Get(base + "/delete", route(&SnapshotService::Delete));
    server.Get(base + "/download", route(&SnapshotService::Download));
    // Not wrapped by route, so control requests are neither recorded nor delayed, and "serve" can
    // be restored while the other endpoints fail.
    const auto control = [this](const httplib::Request& request, httplib::Response& response) {
        auto behaviour = ParseBehaviour(request.get_param_value("behaviour"));
        if (!behaviour) {
            response.status = 400;
            response.set_content(
                "behaviour must be serve, failed, unauthenticated, fail, charset or text, with ,delay=SECONDS\n",
                "text/plain");
            return;
        }
        SetBehaviour(*behaviour);
        response.set_content("ok\n", "text/plain");
    };
    server.Get(CONTROL_PATH, control);
    server.Post(CONTROL_PATH, control);
}

void SnapshotService::Login(const httplib::Request& request, httplib::Response& response) {
    // The header values are percent-decoded; false leaves '+' as a plus, so "a%2Bb" and "a+b" both
    // give "a+b".
    const std::string user = httplib::detail::decode_url(request.get_header_value("login-username"), false);
    const std::string password = httplib::detail::decode_url(request.get_header_value("login-password"), false);
    // The empty tests come first because missing headers read as empty and would otherwise match
    // unset credentials.
    if (username_.empty() || password_.empty() || user != username_ || password != password_) {
        return Answer(response, Status("failed"));
    }
    const std::string token = NewToken();
    {
        std::lock_guard lock(mutex_);
        // Tokens are only ever added, so an earlier login stays valid after a new one.
        tokens_.insert(token);
    }
    Answer(response, nlohmann::json{{"status", "success"}, {"SID", token}}.dump());
}

void SnapshotService::UploadFile(const httplib::Request& request, httplib::Response& response) {
    if (!ValidToken(request)) return Answer(response, Status("unauthenticated"));
    const auto bundle = BundleFolder(request);
    if (!bundle || request.files.empty()) return Answer(response, Status("failed"));
    const httplib::MultipartFormData& file = request.files.begin()->second;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the name and content checks, so Uploads() also shows files refused by
        // them, but not requests without a valid token, bundle id or file.
        uploads_.push_back({file.name, file.filename, file.content_type});
    }
    if (!PlainName(file.name) || file.content.empty()) return Answer(response, Status("failed"));
    std::error_code ec;
    fs::create_directories(*bundle, ec);
    // The form field's name, not the sent file name, names the archive: field "level1" is stored
    // as "level1.zip" and replaces an earlier one.
    std::ofstream out(*bundle / (file.name + ".zip"), std::ios::binary | std::ios::trunc);
    out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
    // Closing flushes the buffer, so a late write error still shows in the test of out below. A
    // folder that could not be created shows there too, as the open fails.
    out.close();
    Answer(response, Status(out ? "success" : "failed"));
}

void SnapshotService::List(const httplib::Request& request, httplib::Response& response) {
    if (!ValidToken(request)) return Answer(response, Status("unauthenticated"));
    const auto bundle = BundleFolder(request);
    if (!bundle) return Answer(response, Status("failed"));
    // ValidToken has already shown that the target contains a '?'.
    const std::string token = request.target.substr(request.target.find('?') + 1, std::string::npos);
    const std::string sessionToken = token.substr(0, token.find('&'));
    const std::string host = "http://" + request.get_header_value("Host");
    nlohmann::json files = nlohmann::json::array();
    std::error_code ec;
    std::vector<fs::path> archives;
    // A bundle without a folder sets ec in the constructor, so the loop is skipped and the answer
    // is "success" with an empty list.
    for (fs::directory_iterator it(*bundle, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".zip") archives.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(archives.begin(), archives.end());
    for (const fs::path& archive : archives) {
        // stem drops only the last extension, so "a.b.zip" is listed as "a.b", and Delete and
        // Download add ".zip" again.
        const std::string name = archive.stem().string();
        files.push_back({{"creation_date", FileDate(archive)},
                         {"name", name},
                         {"url", host + BASE_PATH + "/download?" + sessionToken + "&bundle_id=" +
                                     Escape(bundle->filename().string()) + "&file=" + Escape(name)}});
    }
    Answer(response, nlohmann::json{{"status", "success"}, {"files", files}}.dump());
}

void SnapshotService::Delete(const httplib::Request& request, httplib::Response& response) {
    if (!ValidToken(request)) return Answer(response, Status("unauthenticated"));
    const auto bundle = BundleFolder(request);
    const std::string name = request.get_param_value("file");
    std::error_code ec;
    // remove returns false for a file that does not exist, so deleting the same snapshot twice
    // answers "failed" the second time. The order of the tests keeps an empty bundle from being
    // dereferenced.
    if (!bundle || !PlainName(name) || !fs::remove(*bundle / (name + ".zip"), ec)) {
        return Answer(response, Status("failed"));
    }
    Answer(response, Status("success"));
}

void SnapshotService::Download(const httplib::Request& request, httplib::Response& response) {
    if (!ValidToken(request)) return Answer(response, Status("unauthenticated"));
    const auto bundle = BundleFolder(request);
    const std::string name = request.get_param_value("file");
    if (!bundle || !PlainName(name)) return Answer(response, Status("failed"));
    std::ifstream in(*bundle / (name + ".zip"), std::ios::binary);
    if (!in) return Answer(response, Status("failed"));
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SnapshotMode mode;
    {
        std::lock_guard lock(mutex_);
        mode = behaviour_.mode;
    }
    // In Charset mode an existing archive is answered with a JSON status instead of its bytes;
    // Text mode sends the bytes under another type.
    if (mode == SnapshotMode::Charset) return Answer(response, Status("success"));
    response.set_content(bytes, mode == SnapshotMode::Text ? "text/plain" : "application/zip");
}

}  // namespace devserver
