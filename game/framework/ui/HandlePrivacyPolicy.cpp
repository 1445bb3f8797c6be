/*
 * Each of the two policies opens through a static hook when one is set and through the SDK
 * otherwise. Only the certification path looks at the network first; without a connection neither
 * its hook nor the browser is tried and a popup prefab is created instead.
 */
#include "game/framework/ui/HandlePrivacyPolicy.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/net/Network.h"
#include "sdk/core/PrivacyPolicyController.h"
#include "sdk/core/WrenInAppBrowser.h"

void HandlePrivacyPolicy::ShowPrivacyPolicy() {
    if (showSdkPrivacyPolicy) {
        showSdkPrivacyPolicy();
    } else {
        Wrenfield::PrivacyPolicyController::Show();
    }
}

void HandlePrivacyPolicy::ShowCertificationPrivacyPolicy() {
    if (engine::Network::Reachability() != engine::NetworkReachability::NotReachable) {
        // The Android address is used only when the link field is empty.
        const std::string& url = certification_privacy_policy_link.empty() ? url_android
                                                                            : certification_privacy_policy_link;
        if (openInAppBrowser) {
            openInAppBrowser(url);
            return;
        }
        // Exceptions derived from std::exception end in the log; other types pass on to the
        // caller.
        try {
            Wrenfield::IABrowser::WrenInAppBrowser::instance().OpenURL(url);
        } catch (const std::exception& failure) {
            engine::Log::Error(std::string("HandlePrivacyPolicy: the in-app browser failed: ") + failure.what());
        }
        return;
    }
    // When the root is not found, or has no parent, the prefab is instantiated with a null parent.
    engine::GameObject* root = engine::GameObject::Find(SDK_ROOT_NAME);
    engine::Transform* parent = root != nullptr ? root->GetTransform().Parent() : nullptr;
    engine::Prefabs::Instantiate(OFFLINE_POPUP_PREFAB, parent);
}
