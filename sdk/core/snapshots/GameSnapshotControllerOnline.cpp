// The online half of GameSnapshotController: login, upload, list, delete and download
// against the saved-data server.
#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/io/Files.h"
#include "engine/io/Guid.h"
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "sdk/core/CultureInfo.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/WrenLogger.h"
#include "sdk/core/snapshots/GameSnapshotController.h"
#include "sdk/core/snapshots/ZipUtils.h"

namespace Wrenfield::SavedDataManager {

namespace fs = std::filesystem;
using engine::Files;
using engine::HttpRequest;
using Logging::WrenLogger;

namespace {

using Request = std::shared_ptr<HttpRequest>;

// Parsing is told not to throw: malformed or empty text comes back as a discarded value. Valid
// JSON that is not an object, such as an array, is turned down as well, so the callers can look up
// keys at once.
std::optional<nlohmann::json> JsonObject(const std::string& body) {
    nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    return document;
}

// A missing key and a value that is not a string both give "": {"status": 5} reads as an empty
// status. Without the type check, get would throw on the number.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Starts with "&" because it follows the session token, which comes right after the "?" of the
// request address.
std::string BundleQuery() { return "&bundle_id=" + SystemUtils::GetBundleID(); }

// A null request is Send's sign that the address was refused; it counts as a failure here, so
// callbacks need no separate test for it.
bool Succeeded(const HttpRequest* request) {
    return request != nullptr && request->Result() == engine::HttpResult::Success;
}

std::string ErrorOf(const HttpRequest* request) {
    if (request == nullptr) return "Request refused: the snapshot server address is not allowed";
    // A failed request may carry no error text; the name of its result stands in, so the log line
    // is not blank.
    return request->Error().empty() ? std::string(engine::HttpResultName(request->Result())) : request->Error();
}

// For a refused request this gives "", which the Parse functions turn into nullopt.
std::string BodyOf(const HttpRequest* request) { return request != nullptr ? request->Text() : std::string(); }

// Sends when the address may be used; otherwise logs the refusal (scheme and host only:
// the query may hold the token) and answers at once with no request.
void Send(const Request& request, std::function<void(HttpRequest*)> onDone) {
    if (!GameSnapshotController::IsAllowedServerAddress(request->Url())) {
        const auto url = engine::Url::Parse(request->Url());
        WrenLogger::LogError("GameSnapshotController: refused to send to '" +
                             (url ? url->Scheme() + "://" + url->Host() : std::string("an unreadable address")) +
                             "': the snapshot server must use HTTPS (plain HTTP only to a loopback host)");
        // Runs before Send returns, so a caller's callback can fire inside the caller's own call.
        // Whatever it needs must be ready before Send.
        onDone(nullptr);
        return;
    }
    request->Send([onDone = std::move(onDone)](HttpRequest& done) { onDone(&done); });
}

// 127.x.y.z written as four decimal numbers.
bool IsLoopbackIPv4(const std::string& host) {
    int parts = 0;
    int first = -1;
    std::size_t start = 0;
    // The "<=" lets the loop see the empty part after a trailing dot: "127.0.0.1." is turned down
    // there, as is an empty host. After the last part, start is one past the size and the loop
    // ends.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string part = host.substr(start, dot - start);
        // The order matters: the length and digit checks come before stoi, which therefore neither
        // throws nor overflows.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255) {
            return false;
        }
        if (parts++ == 0) first = std::stoi(part);
        start = dot + 1;
    }
    return parts == 4 && first == 127;
}

// Callbacks of type DoneCallback default to empty, and calling an empty std::function throws.
void Finish(const GameSnapshotController::DoneCallback& done) {
    if (done) done();
}

}  // namespace

// --- server records ---

namespace Data {

std::optional<BaseResponse> BaseResponse::Parse(const std::string& body) {
    const auto object = JsonObject(body);
    if (!object) return std::nullopt;
    // A record without a status still parses, with "" as its status; nullopt is kept for a body
    // that is no JSON object.
    return BaseResponse{Text(*object, "status")};
}

std::optional<LoginResponse> LoginResponse::Parse(const std::string& body) {
    const auto object = JsonObject(body);
    if (!object) return std::nullopt;
    LoginResponse response;
    response.status = Text(*object, "status");
    // A login answer without an SID gives "" here, which Authenticate then stores, leaving no
    // session.
    response.SID = Text(*object, "SID");
    return response;
}

std::optional<UploadResponse> UploadResponse::Parse(const std::string& body) {
    const auto object = JsonObject(body);
    if (!object) return std::nullopt;
    UploadResponse response;
    response.status = Text(*object, "status");
    return response;
}

std::optional<GetSnapshotsResponse> GetSnapshotsResponse::Parse(const std::string& body) {
    const auto object = JsonObject(body);
    if (!object) return std::nullopt;
    GetSnapshotsResponse response;
    response.status = Text(*object, "status");
    const auto files = object->find("files");
    // A missing or wrongly typed "files" leaves the list empty without failing the whole answer,
    // so the status can still be acted on.
    if (files != object->end() && files->is_array()) {
        for (const nlohmann::json& file : *files) {
            if (!file.is_object()) continue;
            response.files.push_back({Text(file, "creation_date"), Text(file, "name"), Text(file, "url")});
        }
    }
    return response;
}

// The file's url becomes the record's path, which LoadOnline later requests. An entry whose date
// cannot be read is logged and dropped, and the others are kept.
std::vector<GameSnapshot> GetSnapshotsResponse::GetGameSnapshots() const {
    std::vector<GameSnapshot> snapshots;
    for (const File& file : files) {
        std::string error;
        const auto date = CultureInfo::Current().TryParseDateTime(file.creation_date, &error);
        if (!date) {
            WrenLogger::LogWarning("GameSnapshotController: snapshot '" + file.name + "' has an unreadable date '" +
                                   file.creation_date + "'");
            continue;
        }
        snapshots.push_back({SnapshotStorageType::Online, *date, file.name, file.url});
    }
    return snapshots;
}

}  // namespace Data

// --- addresses ---

std::string GameSnapshotController::server_address() {
    std::string address = engine::BuildSettings::Get(SERVER_SETTING, SERVER_DEFAULT);
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

bool GameSnapshotController::IsAllowedServerAddress(const std::string& url) {
    const auto parsed = engine::Url::Parse(url);
    if (!parsed) return false;
    if (parsed->Scheme() == "https") return true;
    if (parsed->Scheme() != "http") return false;
    const std::string& host = parsed->Host();
    return host == "localhost" || host == "[::1]" || IsLoopbackIPv4(host);
}

// --- by storage type ---

void GameSnapshotController::CreateSnapshot(const std::string& name, SnapshotStorageType type, DoneCallback done) {
    // The online case returns with the callback handed over, so it is not run a second time by
    // Finish below. The local case has finished its work by then, and its callback runs before
    // this method returns.
    switch (type) {
        case SnapshotStorageType::Online: return CreateSnapshotOnline(name, std::move(done));
        case SnapshotStorageType::Local: CreateSnapshotLocal(name); break;
    }
    Finish(done);
}

// The record's own storage type picks the path, so an entry from either list can be passed in as
// it is.
void GameSnapshotController::Load(const GameSnapshot& snapshot, DoneCallback done) {
    switch (snapshot.storage_type) {
        case SnapshotStorageType::Online: return LoadOnline(snapshot, std::move(done));
        case SnapshotStorageType::Local: LoadLocal(snapshot); break;
    }
    Finish(done);
}

void GameSnapshotController::RemoveSnapshot(const GameSnapshot& snapshot, DoneCallback done) {
    switch (snapshot.storage_type) {
        case SnapshotStorageType::Online: return RemoveSnapshotOnline(snapshot, std::move(done));
        // The online upload comes this way too, to remove its temporary local snapshot.
        case SnapshotStorageType::Local: RemoveSnapshotLocal(snapshot); break;
    }
    Finish(done);
}

// The answer callback is called without a test for empty, unlike the DoneCallback of the other
// three, so callers must pass one.
void GameSnapshotController::GetSnapshots(SnapshotStorageType type, SnapshotsCallback answer) {
    switch (type) {
        case SnapshotStorageType::Online: return GetOnlineSnapshots(std::move(answer));
        case SnapshotStorageType::Local: return answer(GetLocalSnapshots());
    }
    answer({});
}

// --- login ---

void GameSnapshotController::GetSessionToken(const std::string& login_username, const std::string& login_password,
                                             LoginCallback answer) {
    Request request = HttpRequest::Get(GET_SESSION_TOKEN_URL());
    // The credentials travel as request headers and not in the address; escaping keeps characters
    // a header cannot carry out of them.
    request->SetHeader("login-username", engine::Url::EscapeDataString(login_username));
    request->SetHeader("login-password", engine::Url::EscapeDataString(login_password));
    Send(request, [answer = std::move(answer)](HttpRequest* done) {
        if (!Succeeded(done)) {
            WrenLogger::LogError(ErrorOf(done));
            FailedCommunicatingWithServerEvent.Invoke();
        }
        // The body is read even after a failure, so a record sent with an error status still
        // reaches the caller. With a refused address the answer is nullopt.
        answer(Data::LoginResponse::Parse(BodyOf(done)));
    });
}

void GameSnapshotController::Authenticate(const std::string& login_username, const std::string& login_password,
                                          LoginCallback answer) {
    GetSessionToken(login_username, login_password, [answer = std::move(answer)](std::optional<Data::LoginResponse> login) {
        // Set before the caller is answered, so its callback can start an online operation at
        // once. When no record came back, the token of an earlier login stays.
        if (login) sessionToken = login->SID;
        if (answer) answer(std::move(login));
    });
}

// --- list ---

void GameSnapshotController::GetOnlineSnapshots(SnapshotsCallback answer) {
    // Without a token nothing is sent: listeners are told, and the caller still gets an answer, an
    // empty list.
    if (!HasSessionToken()) {
        NotAuthenticatedActionEvent.Invoke(not_authenticated_message);
        return answer({});
    }
    // The address takes the form <server>/saved_data_manager/get?<token>&bundle_id=<id>.
    Request request = HttpRequest::Get(GET_SNAPSHOTS_URL() + sessionToken + BundleQuery());
    Send(request, [answer = std::move(answer)](HttpRequest* done) {
        if (!Succeeded(done)) {
            WrenLogger::Log(ErrorOf(done));
            FailedCommunicatingWithServerEvent.Invoke();
        }
        // The server may send a JSON answer with an HTTP error status: it is read too.
        const auto response = Data::GetSnapshotsResponse::Parse(BodyOf(done));
        // From here on each branch answers exactly once. An empty list can therefore mean no
        // snapshots, a failure or an ended session; the events tell them apart.
        if (!response) return answer({});
        if (response->status == Data::ResponseCodes::STATUS_FAILED) {
            Raise("Failed retrieving snapshots from server", Message::Type::Error);
            return answer({});
        }
        if (response->status == Data::ResponseCodes::STATUS_SUCCESS) return answer(response->GetGameSnapshots());
        if (response->status == Data::ResponseCodes::STATUS_UNAUTHENTICATED) {
            NotAuthenticatedActionEvent.Invoke(not_authenticated_message);
        }
        answer({});
    });
}

// --- upload ---

void GameSnapshotController::CreateSnapshotOnline(const std::string& name, DoneCallback done) {
    if (!HasSessionToken()) {
        NotAuthenticatedActionEvent.Invoke(not_authenticated_message);
        return Finish(done);
    }
    // The name becomes an archive's file name: the rules of a snapshot folder's name hold.
    if (!SnapshotFolder(name, "CreateSnapshotOnline")) return Finish(done);
    Raise("Creating '" + name + "' snapshot...", Message::Type::Info);

    // One fresh name serves two folders: the archive's, directly in the data folder, and the
    // temporary snapshot's, under game_snapshots. The user's own name appears only on the archive,
    // so a local snapshot of the same name is not replaced.
    const std::string temporary = engine::Guid::NewGuid().ToString();
    const fs::path zipFolder = fs::absolute(engine::Application::DataPath()).lexically_normal() / temporary;
    const fs::path zipFile = zipFolder / (name + ".zip");
    // Taken before the archive's folder is created; that folder lies in the data folder and would
    // otherwise be copied into the snapshot.
    CreateSnapshotLocal(temporary);
    // CreateSnapshotLocal returns nothing, so looking the snapshot up is how a failure shows.
    const std::optional<GameSnapshot> local = GetLocalSnapshot(temporary);
    if (!local) {
        Raise("Couldn't create local temp snapshot", Message::Type::Error);
        return Finish(done);
    }
    // However the upload ends, the archive's folder and the temporary snapshot go.
    auto cleanUp = [zipFolder, snapshot = *local, done] {
        // The values are captured by copy, because the upload's answer can arrive after this
        // method has returned.
        Files::DeleteFolder(zipFolder, zipFolder.parent_path());
        RemoveSnapshot(snapshot);
        Finish(done);
    };
    auto failed = [name, cleanUp](const std::exception& failure) {
        WrenLogger::LogError("Failed creating online snapshot '" + name + "'. Message: " + failure.what());
        Raise("Failed creating snapshot. Check console for details.", Message::Type::Error);
        // Ends in the clean-up, which also runs the caller's callback, so the code that calls this
        // must not do either again.
        cleanUp();
    };
    try {
        std::string error;
        if (!Files::CreateFolder(zipFolder, &error) || !Utils::ZipUtils::Zip(local->path, zipFile, 9, false)) {
            Raise("Failed zipping snapshot", Message::Type::Error);
            return cleanUp();
        }
        auto bytes = Files::ReadBytes(zipFile, &error);
        // Thrown to reach the catch below, so a read failure is logged and cleaned up like the
        // other exceptions.
        if (!bytes) throw std::runtime_error(error);
        Request request = HttpRequest::PostMultipart(CREATE_SNAPSHOT_URL() + sessionToken + BundleQuery(), {}, name,
                                                     name + ".zip", std::move(*bytes), CONTENT_TYPE_ZIP);
        Send(request, [cleanUp, failed](HttpRequest* answer) {
            // The callback may run after the outer try block has been left, where that block's
            // catch no longer covers it, so it needs its own.
            try {
                if (!Succeeded(answer)) {
                    WrenLogger::LogError("Failed communicating with server, error: " + ErrorOf(answer));
                    FailedCommunicatingWithServerEvent.Invoke();
                    return cleanUp();
                }
                const auto response = Data::UploadResponse::Parse(BodyOf(answer));
                // Only the success status counts; an unreadable body and any other status are
                // reported as a failed upload.
                if (!response || response->status != Data::ResponseCodes::STATUS_SUCCESS) {
                    Raise("Failed uploading to server", Message::Type::Error);
                } else {
                    Raise("Successfully uploaded game snapshot to server.", Message::Type::Success);
                }
                cleanUp();
            } catch (const std::exception& failure) {
                failed(failure);
            }
        });
    } catch (const std::exception& failure) {
        failed(failure);
    }
}

// --- delete ---

void GameSnapshotController::RemoveSnapshotOnline(const GameSnapshot& snapshot, DoneCallback done) {
    if (!HasSessionToken()) {
        NotAuthenticatedActionEvent.Invoke(not_authenticated_message);
        return Finish(done);
    }
    Raise("Removing " + snapshot.name + " snapshot...", Message::Type::Info);
    // The name is escaped because it is a query value: an "&" in it would otherwise end the value
    // and start another parameter.
    Request request = HttpRequest::Get(DELETE_SNAPSHOTS_URL() + sessionToken + BundleQuery() +
                                       "&file=" + engine::Url::EscapeDataString(snapshot.name));
    // The record is copied into the callback, since the caller's own may be gone by the time the
    // answer comes.
    Send(request, [snapshot, done](HttpRequest* answer) {
        if (!Succeeded(answer)) {
            WrenLogger::LogError(ErrorOf(answer));
            FailedCommunicatingWithServerEvent.Invoke();
            return Finish(done);
        }
        const auto response = Data::BaseResponse::Parse(BodyOf(answer));
        if (!response) {
            WrenLogger::LogWarning("GameSnapshotController: the delete answer holds no record");
        } else if (response->status == Data::ResponseCodes::STATUS_FAILED) {
            Raise("Failed deleting snapshot", Message::Type::Error);
        } else if (response->status == Data::ResponseCodes::STATUS_SUCCESS) {
            // Raised only when the server has confirmed the deletion, so a listener can drop the
            // entry from its list.
            OnSnapshotDeletedEvent.Invoke(snapshot);
        } else if (response->status == Data::ResponseCodes::STATUS_UNAUTHENTICATED) {
            NotAuthenticatedActionEvent.Invoke(not_authenticated_message);
        } else {
            Raise("Unhandled response from server", Message::Type::Error);
        }
        Finish(done);
    });
}

// --- download ---

void GameSnapshotController::LoadOnline(const GameSnapshot& snapshot, DoneCallback done) {
    if (!HasSessionToken()) {
        NotAuthenticatedActionEvent.Invoke(not_authenticated_message);
        return Finish(done);
    }
    Raise("Loading '" + snapshot.name + "' snapshot...", Message::Type::Info);
    // Uses the address from the server's list as it stands, without adding the token or bundle id.
    // Send still checks it like any other address.
    Request request = HttpRequest::Get(snapshot.path);
    // A snapshot archive is packed smaller than it unpacks: it may take what an unpacked one may.
    request->SetMaxResponseBytes(Utils::ZipUtils::MAX_EXTRACTED_BYTES);
    Send(request, [snapshot, done](HttpRequest* answer) {
        if (!Succeeded(answer)) {
            FailedCommunicatingWithServerEvent.Invoke();
            return Finish(done);
        }
        // The content type is compared as a whole: parameters make it another type.
        const std::string type = answer->ResponseHeader("Content-Type").value_or("");
        // A request that succeeded as HTTP may still carry a status record in place of an archive;
        // its content type tells the two apart.
        if (type == CONTENT_TYPE_JSON) {
            const auto response = Data::BaseResponse::Parse(answer->Text());
            // An unreadable record becomes an empty status.
            const std::string status = response ? response->status : std::string();
            if (status == Data::ResponseCodes::STATUS_UNAUTHENTICATED) {
                NotAuthenticatedActionEvent.Invoke(not_authenticated_message);
            } else if (status == Data::ResponseCodes::STATUS_FAILED) {
                Raise("Server failed to return a snapshot.", Message::Type::Error);
            } else {
                Raise("Unhandled response from server.", Message::Type::Error);
            }
            return Finish(done);
        }
        if (type != CONTENT_TYPE_ZIP) {
            Raise("Unknown content-type for received file.", Message::Type::Error);
            return Finish(done);
        }
        const std::vector<std::uint8_t>& body = answer->Bytes();
        // Turned down before a staging folder is made, so there is nothing to remove on this path.
        if (body.empty()) {
            Raise("Server returned an empty file", Message::Type::Warning);
            return Finish(done);
        }
        // Unpacked aside and checked before the player's data is touched.
        const fs::path staging = NewStagingFolder();
        // The bytes are copied into a string to give Extract a stream; a std::string keeps zero
        // bytes, so binary data comes through whole.
        std::istringstream stream(std::string(body.begin(), body.end()));
        // Stands as the reason when Extract fails without giving one of its own.
        std::string error = "the archive could not be extracted";
        bool ok = Utils::ZipUtils::Extract(stream, staging, &error);
        // CommitStaged removes the staging folder and initialises the store itself, but it is not
        // called after a failed extraction, so both are done here.
        if (!ok) {
            Files::DeleteFolder(staging, snapshots_folder_path());
            SavedData::Init(true);
        }
        // The order of the test keeps a half-extracted archive away from CommitStaged. Its own
        // failures replace the text in error, so the log and the message below give the reason for
        // whichever step failed.
        if (!ok || !CommitStaged(staging, &error)) {
            WrenLogger::LogError("Failed loading online snapshot '" + snapshot.name + "': " + error);
            // The console shows why: a refused archive is otherwise a silent no.
            Raise("Failed to load '" + snapshot.name + "': " + error, Message::Type::Error);
            return Finish(done);
        }
        Raise("Loaded '" + snapshot.name + "' snapshot", Message::Type::Success);
        // Runs after CommitStaged has initialised the store again, so the callback already meets
        // the loaded state.
        Finish(done);
    });
}

}  // namespace Wrenfield::SavedDataManager
