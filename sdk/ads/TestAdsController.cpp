/*
 * Keeps the one live controller and the test screen it puts up: ShowAd builds and labels the
 * screen, and the button handlers reach CloseAd through instance(), which removes the screen and
 * passes the result to close_callback.
 */
#include "sdk/ads/TestAdsController.h"


namespace Wrenfield {


void TestAdsController::Awake() {
    // A duplicate destroys itself without touching current, and OnDestroy resets current only for
    // its owner, so the first controller stays registered.
    if (current && current.Get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    current = this;
}

void TestAdsController::OnDestroy() {
    if (current.Get() == this) current.Reset();
}

void TestAdsController::ShowAd(const std::string& adType, const std::string& location) {
    engine::GameObject* screen = screenTemplate ? screenTemplate() : nullptr;
    if (!screen) screen = engine::GameObject::Create("TestAdScreen");
    auto* references = screen->GetComponent<TestAdsReferences>();
    if (!references) references = screen->AddComponent<TestAdsReferences>();
    references->textAdLocationName = location;
    references->textAdTypeName = adType;
    testAdsReferences = references;
}

void TestAdsController::CloseAd(bool completed) {
    // With no screen up, nothing is destroyed but the callback still runs.
    if (testAdsReferences) engine::Object::Destroy(&testAdsReferences->GetGameObject());
    testAdsReferences.Reset();
    if (close_callback) close_callback(completed);
}

void TestAdsEvents::CloseCompleted() {
    if (auto* controller = TestAdsController::instance()) controller->CloseAd(true);
}

void TestAdsEvents::CloseNotCompleted() {
    if (auto* controller = TestAdsController::instance()) controller->CloseAd(false);
}

}  // namespace Wrenfield
