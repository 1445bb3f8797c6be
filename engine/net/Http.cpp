#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/Url.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/WorkerPool.h"

namespace engine {
namespace {

std::once_flag curlInitOnce;
// Set at exit so that transfers still running end and let the worker pool's stop finish.
std::atomic<bool> quitting{false};

// libcurl, opened by Send (EnsureCurl) before any other curl call of this file is made.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

// Opens libcurl and sets it up, once; false when it cannot be opened.
bool EnsureCurl() {
    if (!CurlLibrary::Get()) return false;
    std::call_once(curlInitOnce, [] {
        Curl().global_init(CURL_GLOBAL_DEFAULT);
        // Registered after the shared pool exists, so it runs before the pool joins.
        std::atexit([] { quitting = true; });
    });
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// What the headers of one answer (redirects included) may take together.
constexpr std::size_t MAX_HEADER_BYTES = 1 << 20;

struct Transfer {
    std::vector<std::uint8_t>* body;
    HttpHeaders* headers;
    std::string statusLine;
    const std::atomic<bool>* abortRequested;
    std::uint64_t maxBodyBytes = 0;
    std::size_t headerBytes = 0;
    bool tooLarge = false;
    std::string failure;  // why a callback stopped the transfer
};

// libcurl's callbacks are C: nothing may be thrown through them. Runs `keep` and gives its
// byte count; a throw is kept as the transfer's failure and gives 0, which stops the
// transfer with CURLE_WRITE_ERROR.
template <typename Keep>
size_t WithoutThrowing(Transfer* transfer, const char* what, Keep keep) noexcept {
    try {
        return keep();
    } catch (const std::exception& e) {
        transfer->failure = std::string(what) + " could not be kept: " + e.what();
    } catch (...) {
        transfer->failure = std::string(what) + " could not be kept";
    }
    return 0;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) noexcept {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // With a content encoding curl hands over the inflated bytes: those are what count.
    if (transfer->body->size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    return WithoutThrowing(transfer, "the answer", [&] {
        transfer->body->insert(transfer->body->end(), data, data + bytes);
        return bytes;
    });
}

size_t KeepHeader(char* data, size_t size, size_t count, Transfer* transfer) {
    const std::string_view line(data, size * count);
    transfer->headerBytes += line.size();
    if (transfer->headerBytes > MAX_HEADER_BYTES) {
        transfer->tooLarge = true;
        return 0;
    }
    if (line.starts_with("HTTP/")) {
        // A new status line: a redirect or a 100 Continue came before; keep only the last reply.
        transfer->headers->clear();
        transfer->statusLine = std::string(Trim(line));
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return size * count;
    const std::string name(Trim(line.substr(0, colon)));
    const std::string value(Trim(line.substr(colon + 1)));
    auto [it, inserted] = transfer->headers->try_emplace(name, value);
    if (!inserted) it->second += ", " + value;
    return size * count;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) noexcept {
    auto* transfer = static_cast<Transfer*>(user);
    return WithoutThrowing(transfer, "the answer's headers", [&] { return KeepHeader(data, size, count, transfer); });
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->abortRequested->load(std::memory_order_relaxed) || quitting ? 1 : 0;
}

HttpResult ClassifyFailure(CURLcode code) {
    switch (code) {
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY:
            return HttpResult::DataProcessingError;
        default:
            return HttpResult::ConnectionError;
    }
}

std::string FailureText(CURLcode code, const char* errorBuffer) {
    if (code == CURLE_OPERATION_TIMEDOUT) return "Request timeout";
    if (code == CURLE_ABORTED_BY_CALLBACK) return "Request aborted";
    return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(Curl().easy_strerror(code));
}

std::string EncodeForm(CURL* curl, const FormFields& fields) {
    std::string body;
    const auto append = [&](const std::string& text) {
        char* escaped = Curl().easy_escape(curl, text.data(), static_cast<int>(text.size()));
        if (escaped) body += escaped;
        Curl().free(escaped);
    };
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        append(name);
        body += '=';
        append(value);
    }
    return body;
}

const std::string EMPTY_TEXT;
const HttpHeaders EMPTY_HEADERS;
const std::vector<std::uint8_t> EMPTY_BYTES;

}  // namespace

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::shared_ptr<HttpRequest> HttpRequest::Make(std::string method, std::string url) {
    auto request = std::make_shared<HttpRequest>(Token{});
    request->method_ = std::move(method);
    request->url_ = std::move(url);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) { return Make("GET", std::move(url)); }

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, FormFields fields) {
    auto request = Make("POST", std::move(url));
    request->formFields_ = std::move(fields);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostJson(std::string url, std::string jsonText) {
    auto request = Make("POST", std::move(url));
    request->rawBody_ = std::move(jsonText);
    request->rawContentType_ = "application/json";
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostMultipart(std::string url, FormFields fields, std::string fileFieldName,
                                                        std::string fileName, std::vector<std::uint8_t> bytes,
                                                        std::string contentType) {
    auto request = Make("POST", std::move(url));
    request->formFields_ = std::move(fields);
    request->multipartFile_ =
        MultipartFile{std::move(fileFieldName), std::move(fileName), std::move(bytes), std::move(contentType)};
    return request;
}

HttpRequest::~HttpRequest() = default;

void HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [existing, existingValue] : headers_) {
        if (EqualsIgnoreCase(existing, name)) {
            existingValue = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::SetTimeoutSeconds(int seconds) { timeoutSeconds_ = std::max(seconds, 0); }

void HttpRequest::SetMaxResponseBytes(std::uint64_t bytes) { maxResponseBytes_ = bytes; }

bool HttpRequest::IsSent() const {
    std::lock_guard lock(stateMutex_);
    return sent_;
}

namespace {

// The host of a URL of the plain form scheme://host[:port][/?#...], whose host is only
// lower-case letters, digits, dots and hyphens and whose port has at most five digits:
// every URL parser reads the same host from it. Nothing for any other form.
std::optional<std::string_view> PlainHost(std::string_view url) {
    const std::size_t mark = url.find("://");
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    for (std::size_t i = 0; i < mark; ++i) {
        const char c = url[i];
        const bool letter = c >= 'a' && c <= 'z';
        if (!letter && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return std::nullopt;
    }
    std::string_view authority = url.substr(mark + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.size() < authority.size()) {
        const std::string_view port = authority.substr(host.size() + 1);
        if (port.empty() || port.size() > 5) return std::nullopt;
        long number = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (number > 65535) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    for (char c : host) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) return std::nullopt;
    }
    return host;
}

// The host of a URL under the reserved top-level domain "invalid", which never resolves.
// A plain URL is read without libcurl, so that a run whose servers all lie there never
// opens it.
std::optional<std::string> ReservedInvalidHost(const std::string& url) {
    if (const auto host = PlainHost(url)) {
        if (*host == "invalid" || host->ends_with(".invalid")) return std::string(*host);
        return std::nullopt;
    }
    const auto parsed = Url::Parse(url);
    if (!parsed) return std::nullopt;
    const std::string& host = parsed->Host();
    if (host == "invalid" || host.ends_with(".invalid")) return host;
    return std::nullopt;
}

}  // namespace

void HttpRequest::Send(Callback onComplete) {
    bool alreadyFinished = false;
    {
        std::lock_guard lock(stateMutex_);
        if (sent_) return;
        sent_ = true;
        onComplete_ = std::move(onComplete);
        alreadyFinished = finished_;
    }
    if (alreadyFinished) {  // aborted before it was sent: report it like any other ending
        if (onComplete_) PostCompletion();
        return;
    }
    // Names under the reserved domain "invalid" never resolve: they fail here, without a
    // question to the name server (a busy one can take seconds to say no) and without a
    // worker, so the answer is always handed over at the main thread's next drain, the same
    // frame in every run however loaded the machine is.
    if (const auto host = ReservedInvalidHost(url_)) {
        Finish(ConnectionFailure("Could not resolve host: " + *host));
        return;
    }
    WorkerPool& pool = WorkerPool::Shared();
    if (!EnsureCurl()) {
        Finish(ConnectionFailure("libcurl: " + CurlLibrary::Failure()));
        return;
    }
    // Abandonable: at exit a transfer gets a short wait, then the process goes without it.
    pool.SubmitAbandonable([self = shared_from_this()]() mutable {
        self->Perform();
        // A transfer that ends while the process exits may have been left behind by the
        // pool's stop, with static objects being destroyed around it: its last reference,
        // and whatever the request's callback holds, must not be let go from here.
        if (quitting) new std::shared_ptr<HttpRequest>(std::move(self));
    });
}

void HttpRequest::Abort() {
    abortRequested_.store(true, std::memory_order_relaxed);
    Finish(ConnectionFailure("Request aborted"));
}

HttpRequest::Response HttpRequest::ConnectionFailure(std::string error) {
    Response response;
    response.result = HttpResult::ConnectionError;
    response.error = std::move(error);
    return response;
}

void HttpRequest::PostCompletion() {
    MainThreadQueue::Post([self = shared_from_this()] { self->onComplete_(*self); });
}

void HttpRequest::Finish(Response response) {
    bool deliver = false;
    {
        std::lock_guard lock(stateMutex_);
        if (finished_) return;
        finished_ = true;
        response_ = std::move(response);
        done_.store(true, std::memory_order_release);
        deliver = sent_ && onComplete_;
    }
    if (deliver) PostCompletion();
}

void HttpRequest::Perform() {
    if (AbortRequested()) return;  // Abort already finished the request
    if (quitting) {
        Finish(ConnectionFailure("Request aborted"));
        return;
    }
    CURL* curl = Curl().easy_init();
    if (curl == nullptr) {
        Finish(ConnectionFailure("could not create a transfer"));
        return;
    }
    Response response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer{&response.body, &response.headers, {}, &abortRequested_};
    transfer.maxBodyBytes = maxResponseBytes_;
    Curl().easy_setopt(curl, CURLOPT_URL, url_.c_str());
    Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for time-outs
#if LIBCURL_VERSION_NUM >= 0x075700
    // An aborted transfer leaves a name look-up still in progress behind instead of
    // waiting for it: a slow or dead name server would otherwise hold the worker, and so
    // the quit, for as long as the look-up takes.
    Curl().easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
    Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    Curl().easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // An answer that states a larger size is refused before its body comes.
    Curl().easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes_));
    Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    Curl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, WriteHeader);
    Curl().easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (timeoutSeconds_ > 0) Curl().easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));

    const bool hasContentType = std::any_of(headers_.begin(), headers_.end(),
                                            [](const auto& h) { return EqualsIgnoreCase(h.first, "Content-Type"); });
    curl_slist* headerList = nullptr;
    const auto addHeader = [&](const std::string& line) { headerList = Curl().slist_append(headerList, line.c_str()); };
    for (const auto& [name, value] : headers_) {
        addHeader(value.empty() ? name + ";" : name + ": " + value);  // "Name;" is curl's empty-value form
    }
    addHeader("Expect:");  // no 100-continue round trip on larger bodies

    curl_mime* mime = nullptr;
    std::string formBody;
    if (multipartFile_) {
        mime = Curl().mime_init(curl);
        for (const auto& [name, value] : formFields_.value_or(FormFields{})) {
            curl_mimepart* part = Curl().mime_addpart(mime);
            Curl().mime_name(part, name.c_str());
            Curl().mime_data(part, value.data(), value.size());
        }
        curl_mimepart* part = Curl().mime_addpart(mime);
        Curl().mime_name(part, multipartFile_->fieldName.c_str());
        Curl().mime_filename(part, multipartFile_->fileName.c_str());
        Curl().mime_data(part, reinterpret_cast<const char*>(multipartFile_->bytes.data()),
                       multipartFile_->bytes.size());
        if (!multipartFile_->contentType.empty()) Curl().mime_type(part, multipartFile_->contentType.c_str());
        Curl().easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    } else if (formFields_ || rawBody_) {
        const std::string* body = rawBody_ ? &*rawBody_ : &(formBody = EncodeForm(curl, *formFields_));
        if (!hasContentType) {
            addHeader("Content-Type: " +
                      (rawBody_ ? rawContentType_ : std::string("application/x-www-form-urlencoded")));
        }
        Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
    }
    Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

    const CURLcode code = Curl().easy_perform(curl);
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.code);
    const char* effective = nullptr;
    if (Curl().easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
        response.finalUrl = effective;
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = HttpResult::DataProcessingError;
        response.error = "the answer is larger than " + std::to_string(maxResponseBytes_) + " bytes";
        response.body.clear();
        response.body.shrink_to_fit();
        Log::Warning("HTTP: the answer from " + LogExcerpt(response.finalUrl.empty() ? url_ : response.finalUrl) +
                     " passed " + std::to_string(maxResponseBytes_) + " bytes; the download was stopped");
    } else if (!transfer.failure.empty()) {
        response.result = HttpResult::DataProcessingError;
        response.error = transfer.failure;
        response.body.clear();
    } else if (code != CURLE_OK) {
        response.result = ClassifyFailure(code);
        response.error = FailureText(code, errorBuffer);
    } else if (response.code >= 400) {
        response.result = HttpResult::ProtocolError;
        response.error = transfer.statusLine.empty() ? "HTTP " + std::to_string(response.code) : transfer.statusLine;
    } else {
        response.result = HttpResult::Success;
    }
    Curl().mime_free(mime);
    Curl().slist_free_all(headerList);
    Curl().easy_cleanup(curl);
    Finish(std::move(response));
}

HttpResult HttpRequest::Result() const { return IsDone() ? response_.result : HttpResult::InProgress; }
long HttpRequest::ResponseCode() const { return IsDone() ? response_.code : 0; }

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    if (!IsDone()) return std::nullopt;
    const auto it = response_.headers.find(name);
    if (it == response_.headers.end()) return std::nullopt;
    return it->second;
}

const HttpHeaders& HttpRequest::ResponseHeaders() const { return IsDone() ? response_.headers : EMPTY_HEADERS; }

std::string HttpRequest::Text() const {
    const auto& bytes = Bytes();
    return std::string(bytes.begin(), bytes.end());
}

const std::vector<std::uint8_t>& HttpRequest::Bytes() const { return IsDone() ? response_.body : EMPTY_BYTES; }
const std::string& HttpRequest::Error() const { return IsDone() ? response_.error : EMPTY_TEXT; }
const std::string& HttpRequest::FinalUrl() const {
    return IsDone() && !response_.finalUrl.empty() ? response_.finalUrl : url_;
}

}  // namespace engine
