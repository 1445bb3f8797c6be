/*
 * Runs HttpRequest against a real HTTP server in the same process, so requests pass through actual
 * sockets. The server answers on its own threads, while the test thread sends a request and then
 * drains MainThreadQueue, which is where the completion callback runs. Each test gets its own
 * server and starts and ends with an empty queue. Together they cover headers, redirects, body
 * encodings, the kinds of failure, aborting and the limit on answer size.
 */
#include "engine/net/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"
#include "engine/threads/MainThreadQueue.h"

using namespace engine;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// An in-process server on an ephemeral 127.0.0.1 port that echoes what it received.
class HttpTest : public testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so work left by an earlier test could
        // otherwise run during this one.
        MainThreadQueue::Clear();
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content(json{{"x-test", req.get_header_value("X-Test")}}.dump(), "application/json");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            // Marks the first hop, so a test can tell whether headers of the redirect leak into
            // the final reply.
            res.set_header("X-Hop", "first");
            res.set_redirect("/headers");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Reports the request as JSON: the raw body, decoded form fields under params and
            // multipart sections under parts.
            json out{{"contentType", req.get_header_value("Content-Type")}, {"body", req.body}};
            for (const auto& [key, value] : req.params) out["params"][key] = value;
            // The content is echoed just for parts without a file name. File bytes need not be
            // valid UTF-8, and dumping such a string as JSON would throw, so files are reported by
            // size.
            for (const auto& [key, file] : req.files) {
                out["parts"][key] = {{"filename", file.filename},
                                     {"contentType", file.content_type},
                                     {"size", file.content.size()},
                                     {"content", file.filename.empty() ? file.content : std::string()}};
            }
            res.set_content(out.dump(), "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex_);
            // Two seconds outlast the one second timeout set by the test that needs it. TearDown
            // sets the flag to end the wait early, so an abandoned request does not hold up
            // shutdown.
            slowReleased_.wait_for(lock, 2s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // Text the server sends compressed to a client that accepts it (curl does).
        server_.Get("/big-text", [](const httplib::Request&, httplib::Response& res) {
            // 4 MiB of one repeated letter shrinks to very little when compressed, so the size on
            // the wire says nothing about the size after inflating.
            res.set_content(std::string(4 << 20, 'a'), "text/plain");
        });
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // Returning false ends the stream. That happens when a write fails because the client
            // has gone, or when TearDown releases the handlers.
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                static const std::string piece(64 * 1024, 'x');
                return !Released() && sink.write(piece.data(), piece.size());
            });
        });
        server_.Get("/stated-large", [](const httplib::Request&, httplib::Response& res) {
            // A body of known length is announced in Content-Length, so its 3 MiB can be known
            // before any of it arrives.
            res.set_content(std::string(3 << 20, 'b'), "application/octet-stream");
        });
        // Binding happens here and not on the server thread, so the port is known before any test
        // builds a URL.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until the server is stopped, hence the separate thread.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is a no-op until the accept loop runs, so TearDown could hang without this.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        {
            // The flag is changed under the mutex so a handler between testing it and going to
            // sleep cannot miss the wake-up.
            std::lock_guard lock(slowMutex_);
            released_ = true;
        }
        slowReleased_.notify_all();
        // Comes after the release, because the server waits for running handlers to finish, and
        // before the join, because the thread returns only once the server has stopped.
        server_.stop();
        thread_.join();
        MainThreadQueue::Clear();
    }

    // Called from server threads while TearDown writes the flag on the test thread, so the read
    // takes the lock.
    bool Released() {
        std::lock_guard lock(slowMutex_);
        return released_;
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Sends and plays the frame loop's part until the completion callback has run.
    static void SendAndWait(const std::shared_ptr<HttpRequest>& request) {
        // A plain bool is enough, since the callback runs inside Drain on this same thread. It is
        // captured by reference, so this function must stay in its wait until the callback has
        // run.
        bool called = false;
        request->Send([&](HttpRequest& r) {
            EXPECT_TRUE(IsMainThread());
            EXPECT_TRUE(r.IsDone());
            called = true;
        });
        WaitFor(called);
    }

    // Keeps draining the queue until the flag is set or 10 seconds have passed. The assertion at
    // the end returns from this function alone: the test is marked as failed, but the caller goes
    // on to its next line.
    static void WaitFor(const bool& flag) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!flag && std::chrono::steady_clock::now() < deadline) {
            // Waits in short slices so that the deadline is looked at again even when no work
            // arrives.
            MainThreadQueue::WaitForWork(100ms);
            MainThreadQueue::Drain();
        }
        ASSERT_TRUE(flag) << "request did not complete";
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards released_, which the slow and endless handlers read and TearDown sets.
    std::mutex slowMutex_;
    std::condition_variable slowReleased_;
    bool released_ = false;
};

// Finds a port that refuses connections: binding to port 0 lets the system pick a free one,
// getsockname reads which it was, and closing the socket gives it up.
int UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the structure also leaves the port at 0, which asks for an automatic choice.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);  // nobody listens there now
    // The structure holds the port in network byte order.
    return ntohs(address.sin_port);
}

}  // namespace

TEST_F(HttpTest, GetSendsHeadersAndReadsReplyHeaders) {
    auto request = HttpRequest::Get(Url("/headers"));
    request->SetHeader("X-Test", "first");
    request->SetHeader("x-test", "hello");  // same header, whatever the case: replaced
    // A request that has not been sent already reads as in progress and has an empty text.
    EXPECT_EQ(request->Result(), HttpResult::InProgress);
    EXPECT_TRUE(request->Text().empty());
    SendAndWait(request);

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(json::parse(request->Text())["x-test"], "hello");
    // The server sent X-Reply; both ways of looking up a reply header have to ignore case.
    EXPECT_EQ(request->ResponseHeader("x-reply"), "yes");
    EXPECT_EQ(request->ResponseHeaders().at("X-REPLY"), "yes");
    EXPECT_FALSE(request->ResponseHeader("X-Absent").has_value());
    EXPECT_TRUE(request->Error().empty());
}

TEST_F(HttpTest, RedirectIsFollowedAndOnlyTheFinalHeadersKept) {
    auto request = HttpRequest::Get(Url("/moved"));
    // Before sending, the final address is simply the requested one; following the redirect
    // replaces it.
    EXPECT_EQ(request->FinalUrl(), Url("/moved"));
    SendAndWait(request);
    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->FinalUrl(), Url("/headers"));
    EXPECT_EQ(request->ResponseHeader("X-Reply"), "yes");
    EXPECT_FALSE(request->ResponseHeader("X-Hop").has_value());
}

TEST_F(HttpTest, PostFormIsUrlEncoded) {
    // The fields contain the characters that matter in a form body. Unescaped, the & would split
    // the key in two, the = would end it early, and the + would be read back as a space.
    auto request = HttpRequest::Post(Url("/echo"), FormFields{{"name", "Bib bles"}, {"a&b", "1=2+ü"}});
    SendAndWait(request);
    ASSERT_EQ(request->Result(), HttpResult::Success);
    const auto echo = json::parse(request->Text());
    EXPECT_EQ(echo["contentType"], "application/x-www-form-urlencoded");
    EXPECT_EQ(echo["params"]["name"], "Bib bles");
    EXPECT_EQ(echo["params"]["a&b"], "1=2+ü");
}

TEST_F(HttpTest, PostJsonSendsBodyVerbatim) {
    const std::string body = R"({"egg":3,"name":"Pip"})";
    auto request = HttpRequest::PostJson(Url("/echo"), body);
    SendAndWait(request);
    ASSERT_EQ(request->Result(), HttpResult::Success);
    const auto echo = json::parse(request->Text());
    EXPECT_EQ(echo["contentType"], "application/json");
    // Compares the whole string, so parsing and writing the JSON again on the way, with other
    // spacing or key order, would show.
    EXPECT_EQ(echo["body"], body);
}

TEST_F(HttpTest, PostMultipartCarriesFieldsAndBinaryFile) {
    // A zero byte, a line break and 0xff would be cut off or altered by code that treats the file
    // as text.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x00, 0x0d, 0x0a, 0xff};
    auto request =
        HttpRequest::PostMultipart(Url("/echo"), {{"player", "7"}}, "shot", "pet.png", png, "image/png");
    SendAndWait(request);
    ASSERT_EQ(request->Result(), HttpResult::Success);
    const auto echo = json::parse(request->Text());
    // Just the beginning is compared, because the boundary that follows it is not known here.
    EXPECT_TRUE(echo["contentType"].get<std::string>().starts_with("multipart/form-data"));
    EXPECT_EQ(echo["parts"]["player"]["content"], "7");
    EXPECT_EQ(echo["parts"]["shot"]["filename"], "pet.png");
    EXPECT_EQ(echo["parts"]["shot"]["contentType"], "image/png");
    EXPECT_EQ(echo["parts"]["shot"]["size"], png.size());
}

TEST_F(HttpTest, NotFoundIsProtocolErrorWithReadableBody) {
    auto request = HttpRequest::Get(Url("/missing"));
    SendAndWait(request);
    // The exchange itself worked, so this is a protocol error and not a connection error, and the
    // body stays readable.
    EXPECT_EQ(request->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Text(), "nothing here");
    EXPECT_NE(request->Error().find("404"), std::string::npos);
}

TEST_F(HttpTest, RefusedPortIsConnectionError) {
    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/");
    SendAndWait(request);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // No reply came, so there is no status and the code stays 0.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpTest, ReservedInvalidNamesFailWithoutALookUp) {
    // A plain URL there is read without libcurl: a run whose servers all lie there never
    // opens it (when nothing before in this process has).
    const bool openedBefore = CurlLibrary::Opened();
    // The address has a port, a path and a query, while the expected error names the host alone.
    auto plain = HttpRequest::Get("https://config-0.wrenfield.invalid:8443/a.json?x=1");
    SendAndWait(plain);
    EXPECT_EQ(plain->Error(), "Could not resolve host: config-0.wrenfield.invalid");
    if (!openedBefore) EXPECT_FALSE(CurlLibrary::Opened());
    // The reserved name must match in any case, alone or as the last label, with or without a
    // port.
    for (const char* url : {"https://config-1.wrenfield.invalid/a.json", "http://INVALID/", "http://x.Invalid:81/"}) {
        auto request = HttpRequest::Get(url);
        SendAndWait(request);
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError) << url;
        EXPECT_EQ(request->Error().rfind("Could not resolve host: ", 0), 0u) << request->Error();
    }
    // Answered while it is sent, so the callback runs at the next drain in every run.
    auto answered = HttpRequest::Get("https://config-2.wrenfield.invalid/b.json");
    bool called = false;
    answered->Send([&](HttpRequest&) { called = true; });
    EXPECT_TRUE(answered->IsDone());
    // Exactly one callback is waiting, as SendAndWait has already drained those of the requests
    // before it.
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_TRUE(called);
    // Here the reserved word is the first label, not the last, so the host must be treated like
    // any other.
    auto lookalike = HttpRequest::Get("http://invalid.localhost:" + std::to_string(UnusedPort()) + "/");
    SendAndWait(lookalike);  // reaches the network stack: refused, not unresolvable
    EXPECT_EQ(lookalike->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(lookalike->Error().find("Could not resolve host"), std::string::npos) << lookalike->Error();
    // The name before an @ is a user, not the host.
    auto user = HttpRequest::Get("http://x.invalid@127.0.0.1:" + std::to_string(UnusedPort()) + "/");
    SendAndWait(user);
    EXPECT_EQ(user->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(user->Error().find("Could not resolve host"), std::string::npos) << user->Error();
}

TEST_F(HttpTest, SlowServerTimesOut) {
    auto request = HttpRequest::Get(Url("/slow"));
    // Shorter than the two seconds the handler waits, so the timeout ends the request before the
    // late answer can.
    request->SetTimeoutSeconds(1);
    SendAndWait(request);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request timeout");
}

TEST_F(HttpTest, DroppedHandleStillCompletesAndCallsBack) {
    bool called = false;
    HttpResult result = HttpResult::InProgress;
    {
        // The handle goes out of scope right after sending, so the request has to stay alive on
        // its own until its callback has returned.
        auto request = HttpRequest::Get(Url("/headers"));
        request->Send([&](HttpRequest& r) {
            result = r.Result();
            called = true;
        });
    }
    WaitFor(called);
    EXPECT_EQ(result, HttpResult::Success);
}

TEST_F(HttpTest, AbortEndsAtOnceAndCallsBackOnce) {
    int calls = 0;
    bool called = false;
    auto request = HttpRequest::Get(Url("/slow"));
    request->Send([&](HttpRequest&) {
        ++calls;
        called = true;
    });
    // The outcome is fixed before Abort returns, as the next checks show without draining; the
    // callback is then waited for separately.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    WaitFor(called);
    // Aborting a finished request must change nothing. The extra drain gives a wrongly queued
    // second callback the chance to run before the count is checked.
    request->Abort();
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, AbortBeforeSendStillReportsOnSend) {
    bool called = false;
    auto request = HttpRequest::Get(Url("/headers"));
    // No callback exists yet, so the abort has to be remembered and reported once Send supplies
    // one.
    request->Abort();
    request->Send([&](HttpRequest& r) {
        EXPECT_EQ(r.Result(), HttpResult::ConnectionError);
        called = true;
    });
    WaitFor(called);
}

// Every answer has a size limit, counted on what arrives after decompression: a body
// that passes it (sent compressed, endless, or stated too large) stops the transfer,
// fails as a data error with nothing kept, and is logged once with its address.
TEST_F(HttpTest, AnswersLargerThanTheLimitAreStoppedAndLogged) {
    struct Case {
        const char* path;
        // Counted in bytes; 1 << 20 is 1048576, the number expected in the error text.
        std::uint64_t limit;
    };
    for (const Case& c : {Case{"/big-text", 1 << 20}, Case{"/endless", 1 << 20}, Case{"/stated-large", 1 << 20},
                          Case{"/endless", HttpRequest::DEFAULT_MAX_RESPONSE_BYTES}}) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
        // Made anew for each case, so the count of one warning applies to that single request.
        LogCapture log(LogCapture::Quiet);
        auto request = HttpRequest::Get(Url(c.path));
        // The last case leaves the setter uncalled, which tests the built-in limit itself; the
        // endless body is sure to pass it.
        if (c.limit != HttpRequest::DEFAULT_MAX_RESPONSE_BYTES) request->SetMaxResponseBytes(c.limit);
        SendAndWait(request);
        EXPECT_EQ(request->Result(), HttpResult::DataProcessingError);
        EXPECT_NE(request->Error().find("larger than " + std::to_string(c.limit)), std::string::npos) << request->Error();
        EXPECT_TRUE(request->Bytes().empty());
        EXPECT_EQ(log.Count(LogType::Warning), 1u);
        EXPECT_TRUE(log.ContainsFragment(LogType::Warning, "the answer from " + Url(c.path)));
    }
    // Within the limit the same answer reads whole, inflated.
    auto request = HttpRequest::Get(Url("/big-text"));
    // 8 MiB is above the 4 MiB body, so the transfer that failed earlier now runs to its end.
    request->SetMaxResponseBytes(8 << 20);
    SendAndWait(request);
    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->Bytes().size(), 4u << 20);
}
