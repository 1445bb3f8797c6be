// The analytics client's main-thread text work: one record as JSON, one parameter
// object, and the body of a full batch of 100 records, as they are built before a post.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/eventservice/PellixEvent.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace {

using namespace Wrenfield::EventService;

// Records made with different i differ only in timeStamp: i = 99 gives 1700000000099, and every
// other field is the same.
std::unique_ptr<PellixEvent> MakeEvent(int i) {
    auto e = std::make_unique<PellixEvent>();
    e->eventName = "ad_impression";
    e->timeStamp = 1700000000000 + i;
    e->installTimeStamp = "1690000000000";
    e->userID = 7212345678901234567;
    e->sessionNumber = 42;
    e->appID = "980";
    e->appVersionCode = 1004000;
    e->country = "US";
    e->platform = 1;
    e->deviceID = "3f2a9c1e-7d4b-4e8a-9b1c-2d3e4f5a6b7c";
    e->majorVersion = 2;
    e->minorVersion = 1;
    e->installSourceName = "spring_campaign";
    e->installSourceMedium = "cpc";
    e->installSourceSource = "google-play";
    e->abTestId = 12;
    e->abTestVariantId = 2;
    const PellixEvent::Dictionary parameters = {{"n", "Brisko"}, {"s", "network"}, {"f", "video"}, {"i", "3"},
                                                {"t", "57"},     {"st", "812"},    {"tt", "93211"}, {"l", "purchase_live"},
                                                {"r", "0.0125"}, {"c", "USD"}};
    // The dictionary is a local that ends with this function, so the returned event must not need
    // the pointer after this call.
    e->SetEventParameters(&parameters);
    return e;
}

void BM_RecordToJson(benchmark::State& state) {
    // Built once before the loop, so filling the fields and setting the parameters stay out of the
    // time.
    auto e = MakeEvent(0);
    for (auto _ : state) benchmark::DoNotOptimize(e->ToJson());
}
BENCHMARK(BM_RecordToJson);

void BM_ParameterObject(benchmark::State& state) {
    const PellixEvent::Dictionary parameters = {{"c", "economy"}, {"a", "earn"}, {"l", "basketball"}, {"v", "25"}};
    for (auto _ : state) {
        // A fresh event each pass starts without the last pass's parameters; its construction and
        // destruction are part of the time.
        PellixEvent e;
        e.SetEventParameters(&parameters);
        benchmark::DoNotOptimize(e.eventParametersJson);
    }
}
BENCHMARK(BM_ParameterObject);

void BM_BatchBody100(benchmark::State& state) {
    // Owns the records that batch only points to, so it must outlive the loop. Growing this vector
    // moves the unique_ptrs, not the records, so the pointers already in batch stay valid.
    std::vector<std::unique_ptr<PellixEvent>> events;
    std::vector<PellixEvent*> batch;
    for (int i = 0; i < 100; ++i) {
        events.push_back(MakeEvent(i));
        batch.push_back(events.back().get());
    }
    for (auto _ : state) benchmark::DoNotOptimize(PellixWrapper::BuildBody(batch));
    // Makes the items rate records per second; the 100 must match the fill loop's count.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BatchBody100);

}  // namespace
