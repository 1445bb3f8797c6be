/*
 * Fills one event record, reports its result to callbacks and writes it as JSON. Records share a
 * single static builder: SetEventParameters uses it to turn the parameters into stored text at
 * once, and ToJson later uses it again and embeds that text. The two must therefore not overlap,
 * for example on different threads.
 */
#include "sdk/eventservice/PellixEvent.h"

namespace Wrenfield::EventService {

StaticJsonBuilder& PellixEvent::Json() {
    static StaticJsonBuilder builder;
    return builder;
}

void PellixEvent::SetEventParameters(const Dictionary* parameters) {
    // Null and empty both clear the fields, so parameters from an earlier use of a pooled record
    // cannot be sent again.
    if (parameters == nullptr || parameters->empty()) {
        eventParametersJson.reset();
        eventParametersCount = 0;
        return;
    }
    eventParametersJson = Json().CreateFromDictionary(*parameters);
    eventParametersCount = static_cast<std::int32_t>(parameters->size());
}

void PellixEvent::SetInstallSourceData(const InstallRefererData* source) {
    if (source == nullptr) {
        installSourceName.reset();
        installSourceMedium.reset();
        installSourceSource.reset();
        return;
    }
    installSourceName = source->name;
    installSourceMedium = source->medium;
    installSourceSource = source->source;
}

void PellixEvent::InvokeResultAction(SendResult result) {
    // Only Success is changed; a trimmed event that failed keeps its own result.
    if (result == SendResult::Success && isTrimmed) result = SendResult::SuccessTrimmed;
    // A callback may release or refill this record; run a copy.
    const std::vector<ResultAction> actions = SendResultAction;
    for (const ResultAction& action : actions) {
        // Calling an empty std::function would throw and keep the later callbacks from running.
        if (action) action(result);
    }
}

// Assigning a fresh record gives each field its header default, also fields added later. The
// callbacks go too, so results must be reported before this.
void PellixEvent::Dispose() {
    *this = PellixEvent{};
}

std::string PellixEvent::ToJson() const {
    StaticJsonBuilder& json = Json();
    // The builder is shared, so whatever an earlier record or parameter object left in it has to
    // go first.
    json.Reset();
    json.AddObjectStart();
    json.AddKeyValuePair("ev", eventName);
    json.AddKeyValuePair("t", timeStamp);
    json.AddKeyValuePair("it", installTimeStamp);
    json.AddKeyValuePair("uid", userID);
    json.AddKeyValuePair("sn", sessionNumber);
    json.AddKeyValuePair("aid", appID);
    json.AddKeyValuePair("av", appVersionCode);
    json.AddKeyValuePair("c", country);
    json.AddKeyValuePair("p", platform);
    json.AddKeyValuePair("did", deviceID);
    json.AddKeyValuePair("pxmaj", majorVersion);
    json.AddKeyValuePair("pxmin", minorVersion);
    json.AddKeyValuePair("istn", installSourceName);
    json.AddKeyValuePair("istm", installSourceMedium);
    json.AddKeyValuePair("ists", installSourceSource);
    json.AddKeyValuePair("abid", abTestId);
    json.AddKeyValuePair("abv", abTestVariantId);
    json.AddKeyValuePair("dt", DeviceTypeName(deviceType));
    // The parameters are JSON already and go in as they are; as an ordinary text value they would
    // be quoted and escaped a second time.
    json.AddJsonString("ep", eventParametersJson);
    json.AddObjectEnd();
    return json.GetJsonString();
}

}  // namespace Wrenfield::EventService
