// PellixEvent: one analytics event on its way to the service. Records are pooled by
// the client (PellixWrapper): taken, filled, sent and given back, so every field is set
// again before a record is used.
//
//   PellixEvent& e = ...;                       // from the client's pool
//   e.eventName = "app_open";
//   e.SetEventParameters(&params);              // parameters become JSON at once
//   e.AddResultAction([](SendResult r) { ... });
//   std::string record = e.ToJson();            // {"ev":"app_open","t":"...",...}
//
// ToJson writes the members in the service's fixed order, every number as quoted text,
// texts JSON-escaped, optional members left out when absent.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/InstallRefererData.h"
#include "sdk/eventservice/SendResult.h"
#include "sdk/eventservice/StaticJsonBuilder.h"

namespace Wrenfield::EventService {

class PellixEvent {
public:
    using ResultAction = std::function<void(SendResult)>;
    using Dictionary = StaticJsonBuilder::Dictionary;

    std::int64_t timeStamp = 0;
    std::optional<std::string> installTimeStamp;
    float realtimeSinceStartup = 0.0f;
    std::int64_t userID = 0;
    std::int32_t sessionNumber = 0;
    std::optional<std::string> appID;
    std::int32_t appVersionCode = 0;
    std::optional<std::string> country;
    std::int32_t platform = 0;
    std::int32_t majorVersion = 0;
    std::int32_t minorVersion = 0;
    std::optional<std::string> installSourceName;
    std::optional<std::string> installSourceMedium;
    std::optional<std::string> installSourceSource;
    std::optional<std::string> deviceID;
    std::optional<std::string> eventName;
    std::optional<std::int32_t> abTestId;
    std::optional<std::int32_t> abTestVariantId;
    DeviceType deviceType = DeviceType::phone;
    std::optional<std::string> eventParametersJson;
    std::int32_t eventParametersCount = 0;
    EventType eventType = EventType::defaultEvent;
    bool mandatoryEvent = false;
    std::vector<ResultAction> SendResultAction;
    bool isTrimmed = false;

    // The one builder that writes every record and parameter object.
    static StaticJsonBuilder& Json();

    // A non-empty list becomes the parameter JSON and its count; otherwise none and 0.
    void SetEventParameters(const Dictionary* parameters);
    void SetInstallSourceData(const InstallRefererData* source);

    void AddResultAction(ResultAction action) { SendResultAction.push_back(std::move(action)); }
    // Success is reported as SuccessTrimmed for a trimmed event; then every callback runs.
    void InvokeResultAction(SendResult result);
    void RemoveEvents() { SendResultAction.clear(); }

    // Clears the record for reuse.
    void Dispose();
    std::string ToJson() const;
};

}  // namespace Wrenfield::EventService
