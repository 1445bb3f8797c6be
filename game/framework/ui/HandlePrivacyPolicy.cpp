#include "game/framework/ui/HandlePrivacyPolicy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/net/Network.h"

void HandlePrivacyPolicy::ShowPrivacyPolicy() {
    if (showSdkPrivacyPolicy) {
        showSdkPrivacyPolicy();
    } else {
        engine::Log::Warning("HandlePrivacyPolicy: no privacy policy handler is set");
    }
}

void HandlePrivacyPolicy::ShowCertificationPrivacyPolicy() {
    if (engine::Network::Reachability() != engine::NetworkReachability::NotReachable) {
        const std::string& url = certification_privacy_policy_link.empty() ? url_android
                                                                            : certification_privacy_policy_link;
        if (openInAppBrowser) {
            openInAppBrowser(url);
        } else {
            engine::Log::Warning("HandlePrivacyPolicy: no in-app browser is set");
        }
        return;
    }
    engine::GameObject* root = engine::GameObject::Find(SDK_ROOT_NAME);
    engine::Transform* parent = root != nullptr ? root->GetTransform().Parent() : nullptr;
    engine::Prefabs::Instantiate(OFFLINE_POPUP_PREFAB, parent);
}
