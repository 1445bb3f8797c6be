// AppConfig: the per-app configuration, downloaded from the first and then the second
// configuration server at every start, cached as "app_config.json" (with an XML twin
// "app_config.xml") once it has been applied, and otherwise taken from that cache or
// from the embedded "app_config.android" asset. After every applied document the A/B
// test is assigned, the privacy settings are initialised and OnConfigInitialized runs.
//
//   AppConfig::Init();                             // once, by the SDK root
//   ...each frame: AppConfig::Update();            // download progress and retries
//   if (AppConfig::state() == AppConfig::STATE_LOADED) use(AppConfig::settings);
//   AppConfig::OnConfigInitialized += [] { ... };
//
// Download and retry timing runs on the capped unscaled frame time, so a test with a
// fixed frame time sees the 30 s abandonment and the 30 s retry without waiting.
// Build settings read at Init: "config_url_1", "config_url_2" (base addresses ending in
// "/"), "production_app_id", "app_id" and "account_title_bundle_id".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/AppConfigData.h"
#include "sdk/core/GeneratorConstants.h"

namespace engine {
class HttpRequest;
}

namespace Wrenfield {

class AppConfig {
public:
    static constexpr int version = 1;
    static constexpr const char* PACKAGE_VERSION = "2021-02-25";

    static constexpr const char* BUNDLE_ID_POSTFIX_FREE = ".free";
    static constexpr const char* BUNDLE_ID_POSTFIX_FULL = ".full";

    static constexpr const char* PLATFORM_NAME_ANDROID = "android";
    static constexpr const char* PLATFORM_NAME_IOS = "ios";
    static constexpr const char* PLATFORM_NAME_STEAM = "steam";
    static constexpr const char* PLATFORM_NAME_AMAZON = "amazon";
    static constexpr const char* PLATFORM_NAME_META_VR = "meta_vr";
    static constexpr const char* PLATFORM_NAME_HUAWEI = "huawei";
    static constexpr const char* PLATFORM_NAME_TPAY = "tpay";

    // Defaults of the server base addresses; every real build sets them in its settings.
    static constexpr const char* CONFIG_URL_1 = "https://config-1.wrenfield.invalid/";
    static constexpr const char* CONFIG_URL_2 = "https://config-2.wrenfield.invalid/";
    static constexpr const char* CONFIG_FILE_NAME = "app_config";
    static constexpr const char* CONFIG_FILE_NAME_ANDROID = "app_config.android";
    static constexpr const char* CONFIG_FILE_NAME_AMAZON = "app_config.amazon";
    static constexpr const char* CONFIG_FILE_NAME_IOS = "app_config.ios";
    static constexpr const char* CONFIG_FILE_NAME_HUAWEI = "app_config.huawei";
    static constexpr const char* CONFIG_FILE_NAME_META_VR = "app_config.meta_vr";
    static constexpr const char* CONFIG_FILE_NAME_TPAY = "app_config.tpay";
    static constexpr const char* CONFIG_FILE_NAME_JSON = "app_config.json";
    static constexpr const char* CONFIG_FILE_NAME_XML = "app_config.xml";
    static constexpr double CONFIG_LOAD_TIMEOUT = 30.0;
    static constexpr int MAX_APP_CONFIG_LOAD_FAILS = 10;
    static constexpr double RETRY_TIMEOUT = 30.0;

    // Build-stamped defaults of the ids (build settings "production_app_id", "app_id").
    static constexpr const char* PRODUCTION_APP_ID = GeneratorConstants::PRODUCTION_APP_ID;
    static constexpr const char* APP_ID = GeneratorConstants::APP_ID;

    static constexpr int STATE_LOADING = 0;
    static constexpr int STATE_LOADED = 1;
    static constexpr int STATE_FAILED = 2;
    static constexpr int STATE_DISABLED = 3;

    static constexpr int ACCOUNT_WRENFIELD = 0;
    static constexpr int ACCOUNT_THIMBLE = 1;
    static constexpr int ACCOUNT_COPPERLINE = 2;
    static constexpr int ACCOUNT_LARKSPUR = 3;
    static constexpr const char* BUNDLE_ID_WRENFIELD = "com.wrenfield.app";
    static constexpr const char* BUNDLE_ID_THIMBLE = "com.thimble";
    static constexpr const char* BUNDLE_ID_COPPERLINE = "com.copperline";
    static constexpr const char* BUNDLE_ID_LARKSPUR = "games.larkspur";

    // The applied document's parts.
    static inline AppConfigInfo info;
    static inline std::vector<AppConfigLocation> ads;
    static inline AppConfigSettings settings;
    static inline std::vector<AppConfigAdNetwork> ad_networks;


    // Raised with the new state on every change of state.
    static inline engine::Event<int> OnStateChanged;
    // Raised after every successfully applied document.
    static inline engine::Event<> OnConfigInitialized;

    static int state() { return internalState; }
    // "android" once Init has run.
    static const std::string& platform_name() { return platformName; }
    // The build's id until a document is applied, then the document's.
    static const std::string& production_app_id() { return productionAppId; }
    static const std::string& app_id() { return appId; }
    // The bundle id from its last point on (".free" when it has no point).
    static const std::string& bundle_id_postfix() { return bundleIdPostfix; }
    static int account() { return accountValue; }
    static bool using_embedded_config() { return usingEmbeddedConfig; }
    static bool initializing_app_config_data() { return initializingAppConfigData; }
    // True once a document's parts have been taken (settings hold more than defaults).
    static bool HasSettings() { return hasSettings; }

    static void Init();
    static void Update();
    // Applies a document text; on failure goes on to the next source (FailedToLoad).
    static bool InitData(const std::string& text);

    // The account of a bundle id (table of accounts).
    static int GetCurrentAppAcount(const std::string& bundleId);
    // base + "<bundle id>.<platform>.json?lang=..&cl=..[&production_app_id=..]"
    static std::string GetConfigUrlWithParameters(const std::string& base);
    // The XML twin of the cache: the document's production_app_id under <data><settings>.
    static std::string GenerateAppConfigXML(const std::string& documentProductionAppId);

    // Everything back to the start of a run (tests; the SDK root initialises once per run).
    static void ResetForTests();

private:
    enum class ApplyResult { Applied, Failed, Busy };

    static void LoadConfig();
    static void FailedToLoad();
    static ApplyResult Apply(const std::string& text);
    static bool TryFallback(const std::string& source, const std::string& text);
    static void WriteConfigToFile(const std::string& text);
    static void LogConfigInitData(const std::string& source);
    static void SetState(int state);

    static inline int internalState = STATE_LOADING;
    static inline std::string platformName;
    static inline std::string productionAppId = PRODUCTION_APP_ID;
    static inline std::string appId = APP_ID;
    static inline std::string bundleIdPostfix = BUNDLE_ID_POSTFIX_FREE;
    static inline int accountValue = ACCOUNT_WRENFIELD;
    static inline bool usingEmbeddedConfig = false;
    static inline bool initializingAppConfigData = false;
    static inline bool hasSettings = false;
    static inline std::shared_ptr<engine::HttpRequest> config_loader;
    static inline std::vector<std::string> config_urls;
    static inline std::size_t url_index = 0;
    static inline double load_time = 0.0;
    static inline double retry_timeout = 0.0;
    static inline int app_config_fail_counter = 0;
    static inline double load_config_start_time = 0.0;
};

}  // namespace Wrenfield
