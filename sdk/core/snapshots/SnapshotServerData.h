// The answers of the saved-data server, read from the JSON body whose keys are the
// field names. Parse gives nothing for an empty body or one that is not a JSON object.
//
//   if (auto login = LoginResponse::Parse(request.Text())) token = login->SID;
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/snapshots/GameSnapshot.h"

namespace Wrenfield::SavedDataManager::Data {

struct ResponseCodes {
    static constexpr const char* STATUS_SUCCESS = "success";
    static constexpr const char* STATUS_FAILED = "failed";
    static constexpr const char* STATUS_UNAUTHENTICATED = "unauthenticated";
};

struct BaseResponse {
    std::string status;
    static std::optional<BaseResponse> Parse(const std::string& body);
};

struct LoginResponse : BaseResponse {
    std::string SID;
    static std::optional<LoginResponse> Parse(const std::string& body);
};

struct UploadResponse : BaseResponse {
    static std::optional<UploadResponse> Parse(const std::string& body);
};

struct GetSnapshotsResponse : BaseResponse {
    struct File {
        std::string creation_date;
        std::string name;
        std::string url;
    };
    std::vector<File> files;

    static std::optional<GetSnapshotsResponse> Parse(const std::string& body);
    // One online snapshot per file, in the server's order; a file whose date does not
    // read in the current culture is left out (warned).
    std::vector<GameSnapshot> GetGameSnapshots() const;
};

}  // namespace Wrenfield::SavedDataManager::Data
