/*
 * Obtains the configuration document from a chain of sources and publishes its parts to the rest
 * of the SDK. Init builds the two addresses and starts the first download; Update polls it each
 * frame and counts down to a retry after a failure. Every text, whether downloaded, cached or
 * embedded, goes through Apply, which swaps in the new parts and then notifies the others.
 * FailedToLoad chooses the next source, and url_index remembers how far the chain has got.
 */
#include "sdk/core/AppConfig.h"

#include <cmath>
#include <sstream>

#include <pugixml.hpp>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "engine/resources/Resources.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/FileWrapper.h"
#include "sdk/core/PlatformUtils.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;

namespace {

// With start position 0, rfind can only match at the very beginning and does not search the rest
// of the text.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::filesystem::path DataFile(const char* name) { return engine::Application::DataPath() / name; }

}  // namespace

// The build setting is compared first and in full, so one title can belong to another account than
// its prefix says. An id that matches nothing falls to ACCOUNT_WRENFIELD.
int AppConfig::GetCurrentAppAcount(const std::string& bundleId) {
    const std::string titleBundleId = engine::BuildSettings::Get("account_title_bundle_id");
    if (!titleBundleId.empty() && bundleId == titleBundleId) return ACCOUNT_LARKSPUR;
    if (StartsWith(bundleId, BUNDLE_ID_WRENFIELD)) return ACCOUNT_WRENFIELD;
    if (StartsWith(bundleId, BUNDLE_ID_THIMBLE)) return ACCOUNT_THIMBLE;
    if (StartsWith(bundleId, BUNDLE_ID_COPPERLINE)) return ACCOUNT_COPPERLINE;
    if (StartsWith(bundleId, BUNDLE_ID_LARKSPUR)) return ACCOUNT_LARKSPUR;
    return ACCOUNT_WRENFIELD;
}

// Reads platformName and productionAppId, so Init must set both before it builds the addresses.
std::string AppConfig::GetConfigUrlWithParameters(const std::string& base) {
    using engine::Url;
    std::string url = base + SystemUtils::GetBundleID() + "." + platformName + ".json" +
                      "?lang=" + Url::EscapeDataString(SystemUtils::GetSystemLanguageISOCode()) +
                      "&cl=" + Url::EscapeDataString(SystemUtils::GetSystemLanguageBCPCode());
    // An id of "0" counts as none and leaves the parameter out.
    if (productionAppId != "0") url += "&production_app_id=" + Url::EscapeDataString(productionAppId);
    return url;
}

void AppConfig::Init() {
    platformName = PlatformUtils::GetCurrentPlatformName();
    // An applied document's id outlives a new Init; before one, the build decides.
    if (!hasSettings) productionAppId = engine::BuildSettings::Get("production_app_id", PRODUCTION_APP_ID);
    appId = engine::BuildSettings::Get("app_id", APP_ID);
    const std::string bundleId = SystemUtils::GetBundleID();
    accountValue = GetCurrentAppAcount(bundleId);
    const auto point = bundleId.rfind('.');
    if (point != std::string::npos) {
        // The point is kept: an id ending in "app.full" gives ".full".
        bundleIdPostfix = bundleId.substr(point);
        WrenLogger::Log("Bundle ID postfix: " + bundleIdPostfix);
    }
    config_urls = {GetConfigUrlWithParameters(engine::BuildSettings::Get("config_url_1", CONFIG_URL_1)),
                   GetConfigUrlWithParameters(engine::BuildSettings::Get("config_url_2", CONFIG_URL_2))};
    url_index = 0;
    LoadConfig();
    // Set once per Init and not per download, so the reported load time includes failed servers
    // and retry waits.
    load_config_start_time = engine::Time::RealtimeSinceStartup();
}

void AppConfig::LoadConfig() {
    SetState(STATE_LOADING);
    // Each address gets the full timeout for itself.
    load_time = 0.0;
    app_config_fail_counter = 0;
    const std::string& url = config_urls[url_index];
    WrenLogger::Log("Loading config: " + url);
    if (config_loader) config_loader->Abort();  // a new Init while a download runs
    config_loader = engine::HttpRequest::Get(url);
    config_loader->Send();
}

void AppConfig::Update() {
    const double d = TimeUtils::capped_unscaled_delta_time();
    switch (internalState) {
        case STATE_FAILED:
            retry_timeout -= d;
            // FailedToLoad has put url_index back to 0, so a retry begins with the first server
            // again.
            if (retry_timeout <= 0.0) LoadConfig();
            return;
        case STATE_LOADING:
            break;
        default:
            return;
    }
    if (!config_loader) return;  // Init has not run
    load_time += d;
    if (config_loader->IsDone()) {
        // Taken out of config_loader first: FailedToLoad may store the next server's request there
        // before this call returns, and a finished request must not be handled again next frame.
        auto finished = std::move(config_loader);
        const std::string url = finished->Url();
        if (finished->Result() != engine::HttpResult::Success) {
            WrenLogger::LogWarning("AppConfig: " + url + " answered " +
                                   engine::HttpResultName(finished->Result()) + ": " + finished->Error());
            FailedToLoad();
            return;
        }
        const std::string text = finished->Text();
        if (InitData(text)) {
            // Cached only now: an answer that does not apply never replaces a good cache.
            WriteConfigToFile(text);
            // The address the document came from, after any redirect (perhaps to another host).
            const std::string source = finished->FinalUrl();
            WrenLogger::Log("Config loaded from: " + source + (source != url ? " (redirected from " + url + ")" : ""));
            LogConfigInitData(url);
        }
        return;
    }
    // Checked only after IsDone, so an answer that arrives in the very frame of the timeout is
    // still used. Without a network there is no wait for the 30 s.
    if (load_time >= CONFIG_LOAD_TIMEOUT ||
        engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
        // Abandoned: a late answer must not be applied, and the connection is freed.
        WrenLogger::LogWarning("AppConfig: " + config_loader->Url() +
                               (load_time >= CONFIG_LOAD_TIMEOUT ? " gave no answer within 30 s" : ": no network"));
        auto abandoned = std::move(config_loader);
        abandoned->Abort();
        FailedToLoad();
    }
}

// The document is parsed completely before any part is replaced, so a text that fails leaves the
// previous configuration in force. The flag turns away a nested call, for example from an event
// handler, with Busy.
AppConfig::ApplyResult AppConfig::Apply(const std::string& text) {
    if (initializingAppConfigData) return ApplyResult::Busy;
    initializingAppConfigData = true;
    // Catches an HTML page delivered as a successful answer; blanks before the brace are refused
    // too.
    if (text.empty() || text.front() != '{') {
        WrenLogger::LogError("AppConfig: Failed to initialize AppConfig with error: the text is not a document");
        initializingAppConfigData = false;
        return ApplyResult::Failed;
    }
    std::string error;
    auto document = AppConfigData::Parse(text, error);
    if (!document) {
        WrenLogger::LogError("AppConfig: Failed to initialize AppConfig with error: " + error);
        initializingAppConfigData = false;
        return ApplyResult::Failed;
    }
    info = std::move(document->info);
    ads = std::move(document->ads);
    settings = std::move(document->settings);
    ad_networks = std::move(document->ad_networks);
    hasSettings = true;
    // Addresses already in config_urls keep the id they were built with; only the next Init puts
    // this one into them.
    productionAppId = info.production_app_id;
    TimeUtils::SetUnscaledDeltaTimeCap(settings.unscaled_delta_time_cap);

    // The parts must be in place before this point, since the A/B test is drawn from the applied
    // configuration. Handlers of OnConfigInitialized run before the state becomes STATE_LOADED.
    ABTesting::AssignTest();
    PrivacySettings::Init();
    OnConfigInitialized();

    WrenLogger::Log("Config loaded: " + info.bundle_id);
    WrenLogger::Log(std::string("App config rewarded_ads_enabled: ") + (settings.rewarded_ads_enabled ? "True" : "False"));
    WrenLogger::Log(std::string("App config interstitial_ads_enabled: ") +
                    (settings.interstitial_ads_enabled ? "True" : "False"));
    SetState(STATE_LOADED);
    initializingAppConfigData = false;
    return ApplyResult::Applied;
}

// False means only that this text was not applied. By then FailedToLoad may already have started
// another download or applied a fallback.
bool AppConfig::InitData(const std::string& text) {
    switch (Apply(text)) {
        case ApplyResult::Applied:
            return true;
        // Not a failure of the source: the outer Apply is still at work, so the chain must not
        // move on.
        case ApplyResult::Busy:
            return false;
        case ApplyResult::Failed:
            FailedToLoad();
            return false;
    }
    return false;
}

void AppConfig::FailedToLoad() {
    if (app_config_fail_counter >= MAX_APP_CONFIG_LOAD_FAILS) {
        SetState(STATE_FAILED);
        return;
    }
    ++app_config_fail_counter;
    WrenLogger::Log("Config failed to load");

    ++url_index;
    // After the first server fails, url_index is 1 and the second is tried; after the second it is
    // 2, and the local copies follow.
    if (url_index < config_urls.size()) {
        LoadConfig();
        return;
    }

    // Each fallback is tried once; one that does not apply passes on to the next.
    std::string error;
    const auto cachePath = DataFile(CONFIG_FILE_NAME_JSON);
    if (engine::Files::FileExists(cachePath)) {
        if (auto cached = engine::Files::ReadText(cachePath, &error)) {
            // A cached text that can be read but does not apply falls through to the embedded
            // document.
            if (TryFallback("cached", *cached)) return;
        } else {
            WrenLogger::LogError("AppConfig: cannot read the cached configuration: " + error);
        }
    }
    if (auto embedded = engine::Resources::LoadText(CONFIG_FILE_NAME_ANDROID)) {
        if (TryFallback("embedded", *embedded)) return;
    }

    SetState(STATE_FAILED);
    url_index = 0;
    retry_timeout = RETRY_TIMEOUT;
}

// Calls Apply directly, because InitData would enter FailedToLoad again from within itself. The
// source text serves both as the label for the logs and as the switch for the embedded case.
bool AppConfig::TryFallback(const std::string& source, const std::string& text) {
    const bool embedded = source == "embedded";
    // The events of Apply see the embedded document's own country; "XX" comes after them.
    if (Apply(text) != ApplyResult::Applied) return false;
    WrenLogger::Log("Config loaded from: " + source);
    if (embedded) info.country = "XX";
    LogConfigInitData(source);
    if (embedded) usingEmbeddedConfig = true;
    return true;
}

// Must follow a successful Apply, which sets the productionAppId that goes into the XML file.
void AppConfig::WriteConfigToFile(const std::string& text) {
    FileWrapper::WriteFileAsync(DataFile(CONFIG_FILE_NAME_JSON).string(), text, nullptr);
    FileWrapper::WriteFileAsync(DataFile(CONFIG_FILE_NAME_XML).string(), GenerateAppConfigXML(productionAppId),
                                nullptr);
}

std::string AppConfig::GenerateAppConfigXML(const std::string& documentProductionAppId) {
    pugi::xml_document xml;
    auto declaration = xml.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    xml.append_child("data").append_child("settings").append_child("production_app_id").text().set(
        documentProductionAppId.c_str());
    std::ostringstream out;
    // format_raw writes no indentation or line breaks. format_no_declaration suppresses only
    // pugixml's default declaration; the one appended above is still written.
    xml.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

void AppConfig::LogConfigInitData(const std::string& source) {
    const double elapsed = engine::Time::RealtimeSinceStartup() - load_config_start_time;
    // Whole milliseconds, cut and not rounded: 1.2345 s is reported as 1234.
    PellixListener::TrackConfigLoaded(source, static_cast<int>(std::trunc(elapsed * 1000.0)));
}

void AppConfig::SetState(int state) {
    // Moving on to the second server while already loading therefore raises no event. The new
    // state is stored before the event, so handlers that call state() see it.
    if (internalState == state) return;
    internalState = state;
    OnStateChanged(state);
}

void AppConfig::ResetForTests() {
    if (config_loader) config_loader->Abort();
    config_loader.reset();
    info = {};
    ads.clear();
    settings = {};
    ad_networks.clear();
    platformName.clear();
    productionAppId = PRODUCTION_APP_ID;
    appId = APP_ID;
    bundleIdPostfix = BUNDLE_ID_POSTFIX_FREE;
    // Assigned directly and not through SetState, so a reset raises no event. Handlers already
    // added to the two events stay.
    internalState = STATE_LOADING;
    accountValue = ACCOUNT_WRENFIELD;
    usingEmbeddedConfig = false;
    initializingAppConfigData = false;
    hasSettings = false;
    TimeUtils::SetUnscaledDeltaTimeCap(std::nullopt);
    config_urls.clear();
    url_index = 0;
    load_time = 0.0;
    retry_timeout = 0.0;
    app_config_fail_counter = 0;
    load_config_start_time = 0.0;
}

}  // namespace Wrenfield
