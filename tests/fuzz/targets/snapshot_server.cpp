// The saved-data server's answers: any body reads as a record or as nothing, a listing
// turns into snapshots without throwing, and the address rule never lets plain HTTP
// through to a host that is not a loopback one.
#include "engine/net/Url.h"
#include "sdk/core/snapshots/GameSnapshotController.h"
#include "tests/fuzz/FuzzSupport.h"

using Wrenfield::SavedDataManager::GameSnapshotController;
namespace Data = Wrenfield::SavedDataManager::Data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = fuzzing::QuietSetUp();
    (void)ready;
    const std::string body(fuzzing::Text(data, size));

    (void)Data::BaseResponse::Parse(body);
    (void)Data::UploadResponse::Parse(body);
    if (const auto login = Data::LoginResponse::Parse(body)) FUZZ_CHECK(login->SID.size() <= body.size());
    if (const auto list = Data::GetSnapshotsResponse::Parse(body)) {
        const auto snapshots = list->GetGameSnapshots();
        FUZZ_CHECK(snapshots.size() <= list->files.size());
    }

    if (GameSnapshotController::IsAllowedServerAddress(body)) {
        const auto url = engine::Url::Parse(body);
        FUZZ_CHECK(url.has_value());
        FUZZ_CHECK(url->Scheme() == "https" || url->Host() == "localhost" || url->Host() == "[::1]" ||
                   url->Host().rfind("127.", 0) == 0);
    }
    return 0;
}
