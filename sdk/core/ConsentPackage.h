// ConsentPackage: the hook through which an optional consent package offers its
// consent and settings popups. Without a registered implementation every call is a
// no-op (CanShowSettingsPopup is false).
//
//   ConsentPackage::SetConsentPackageImplementation(std::make_shared<MyConsent>());
//   auto id = ConsentPackage::AddCanShowSettingsValueChanged([](bool can) { ... });
//   if (ConsentPackage::CanShowSettingsPopup()) ConsentPackage::ShowSettingsPopup();
#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace Wrenfield {

class IConsentPackageImplementation {
public:
    virtual ~IConsentPackageImplementation() = default;
    virtual bool CanShowSettingsPopup() const = 0;
    virtual engine::Event<bool>& OnCanShowSettingsValueChanged() = 0;
    virtual void ShowConsentPopup() = 0;
    virtual void ShowSettingsPopup() = 0;
};

class ConsentPackage {
public:
    static inline std::shared_ptr<IConsentPackageImplementation> impl;

    static void SetConsentPackageImplementation(std::shared_ptr<IConsentPackageImplementation> implementation) {
        impl = std::move(implementation);
    }

    static bool CanShowSettingsPopup() { return impl && impl->CanShowSettingsPopup(); }

    // The handler goes to the implementation's event; 0 (nothing added) without one.
    static engine::SubscriptionId AddCanShowSettingsValueChanged(engine::Event<bool>::Handler handler) {
        return impl ? impl->OnCanShowSettingsValueChanged().Subscribe(std::move(handler)) : 0;
    }
    static void RemoveCanShowSettingsValueChanged(engine::SubscriptionId id) {
        if (impl) impl->OnCanShowSettingsValueChanged().Unsubscribe(id);
    }

    static void ShowConsentPopup() {
        if (impl) impl->ShowConsentPopup();
    }
    static void ShowSettingsPopup() {
        if (impl) impl->ShowSettingsPopup();
    }
};

}  // namespace Wrenfield
