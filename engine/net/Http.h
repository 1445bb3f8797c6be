// HttpRequest: one HTTP exchange on libcurl, run on a worker and polled from the frame.
//
//   auto request = HttpRequest::PostJson(url, R"({"egg":3})");
//   request->SetHeader("Authorization", "Bearer " + token);
//   request->SetTimeoutSeconds(10);
//   request->Send([](HttpRequest& r) {            // optional; runs on the main thread
//       if (r.Result() == HttpResult::Success) Use(r.Text());
//   });
//   ...each frame: if (request->IsDone()) ...
//
// Results: a reply with status 400 or more is ProtocolError, its body still readable
// through Text()/Bytes(); no reply at all (refused, unresolved, timed out, aborted) is
// ConnectionError; a reply that could not be decoded is DataProcessingError.
// Every answer has a size limit (DEFAULT_MAX_RESPONSE_BYTES unless set), counted on
// the bytes as they arrive, after any content encoding is undone: a larger answer stops
// the transfer at the limit, ends as DataProcessingError and is logged with its address.
// Requests are shared_ptr-owned and the transfer holds its own reference, so dropping
// the caller's handle mid-flight is safe; the callback still runs. The response
// accessors return empty values until IsDone(). Configure (SetHeader, timeout) before
// Send(); Abort() may come from any thread. At process exit, transfers still running are
// aborted, without waiting for a name look-up in progress; one that still has not ended
// after WorkerPool::QUIT_WAIT is left behind.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* HttpResultName(HttpResult result);

// Header names compare without regard to case.
struct HeaderNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using HttpHeaders = std::map<std::string, std::string, HeaderNameLess>;
// Kept in order: some servers sign or read fields in the order they were sent.
// From a map: FormFields(fields.begin(), fields.end()).
using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
    struct Token {};

public:
    using Callback = std::function<void(HttpRequest&)>;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    // application/x-www-form-urlencoded
    static std::shared_ptr<HttpRequest> Post(std::string url, FormFields fields);
    static std::shared_ptr<HttpRequest> PostJson(std::string url, std::string jsonText);
    // multipart/form-data: the text fields, then one file part.
    static std::shared_ptr<HttpRequest> PostMultipart(std::string url, FormFields fields, std::string fileFieldName,
                                                      std::string fileName, std::vector<std::uint8_t> bytes,
                                                      std::string contentType);

    // Enough for any document the game asks for; downloads of more say so.
    static constexpr std::uint64_t DEFAULT_MAX_RESPONSE_BYTES = 16ull << 20;

    explicit HttpRequest(Token) {}
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void SetHeader(std::string name, std::string value);
    // 0 (the default) waits as long as the server takes.
    void SetTimeoutSeconds(int seconds);
    // The most bytes the answer's body may hold, inflated.
    void SetMaxResponseBytes(std::uint64_t bytes);
    // Starts the transfer on a worker and returns at once. The callback is posted to the
    // MainThreadQueue when the request ends, whatever the result. A second Send is ignored.
    void Send(Callback onComplete = {});
    // Ends the request as a ConnectionError ("Request aborted"); IsDone() is true at once.
    void Abort();

    const std::string& Url() const { return url_; }
    // Where the answer came from after redirects (Url() until the request is done).
    const std::string& FinalUrl() const;
    const std::string& Method() const { return method_; }
    bool IsSent() const;
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    HttpResult Result() const;
    // 0 until a status line arrived.
    long ResponseCode() const;
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    const HttpHeaders& ResponseHeaders() const;
    std::string Text() const;
    const std::vector<std::uint8_t>& Bytes() const;
    // Empty on success; otherwise what went wrong, for logs and error screens.
    const std::string& Error() const;

private:
    struct Response {
        HttpResult result = HttpResult::InProgress;
        long code = 0;
        HttpHeaders headers;
        std::vector<std::uint8_t> body;
        std::string error;
        std::string finalUrl;
    };
    struct MultipartFile {
        std::string fieldName;
        std::string fileName;
        std::vector<std::uint8_t> bytes;
        std::string contentType;
    };

    static std::shared_ptr<HttpRequest> Make(std::string method, std::string url);
    void Perform();
    // The first call wins (an abort may race the transfer); later ones are dropped.
    void Finish(Response response);
    static Response ConnectionFailure(std::string error);
    void PostCompletion();
    bool AbortRequested() const { return abortRequested_.load(std::memory_order_relaxed); }

    std::string method_;
    std::string url_;
    std::vector<std::pair<std::string, std::string>> headers_;
    int timeoutSeconds_ = 0;
    std::uint64_t maxResponseBytes_ = DEFAULT_MAX_RESPONSE_BYTES;
    std::optional<FormFields> formFields_;
    std::optional<std::string> rawBody_;
    std::string rawContentType_;
    std::optional<MultipartFile> multipartFile_;

    std::atomic<bool> abortRequested_{false};
    std::atomic<bool> done_{false};
    mutable std::mutex stateMutex_;  // Send may race Abort from another thread
    bool sent_ = false;
    bool finished_ = false;
    Callback onComplete_;
    Response response_;  // written once, under stateMutex_, before done_ is set
};

}  // namespace engine
