/*
 * Drives a thought bubble's icon, kind and scale. The Show methods pass a picture to Display,
 * which restarts the timer and marks the bubble as showing; Update then eases the scale towards
 * its target frame by frame, so the bubble grows and shrinks smoothly. The bubble's kind decides
 * in Update whether it pulses or times out. BuildMindBubble puts the object tree together and
 * fills the pictures from the main room's layout.
 */
#include "game/world/creatures/MindBubble.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/backgrounds/SpritePictures.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/rooms/MainRoom.h"

namespace {

MindBubbleType TypeFor(MindBubbleState state, MindBubbleType current) {
    switch (state) {
        case MindBubbleState::BabyEat: return MindBubbleType::Feed;
        case MindBubbleState::AdultEat: return MindBubbleType::AdultFeed;
        case MindBubbleState::Growup: return MindBubbleType::GrowUp;
        case MindBubbleState::Love:
        case MindBubbleState::Heart:
        case MindBubbleState::Happy: return MindBubbleType::Communicate;
        default: return current;  // poop, hungry and admiring keep the type shown before
    }
}

// An index outside the list gives nullptr, so a list shorter than the enum is allowed. Display
// then leaves the icon as it was but still shows the bubble.
const engine::PlaceholderLook* At(const std::vector<engine::PlaceholderLook>& pictures, int index) {
    return index >= 0 && index < static_cast<int>(pictures.size()) ? &pictures[index] : nullptr;
}

}  // namespace

// Matches scale_, which starts at 0, so the first bubble grows from nothing.
void MindBubble::Awake() { GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f}); }

void MindBubble::Start() {
    // A bubble shown before Start ran is left showing.
    if (!IsShowing()) Hide();
}

void MindBubble::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    // Both receivers get the tap when both are set; neither replaces the other.
    if (Touchable* baby = animalBaby.Get()) baby->OnTouch(touch);
    if (Touchable* parent = parenTouchable.Get()) parent->OnTouch(touch);
}

void MindBubble::Display(const engine::PlaceholderLook* picture, float size, float customTime) {
    displayTimer = 0.0f;
    // A time of 0 means the default displayTime. The value matters only for the kinds that Update
    // times out.
    customTime_ = customTime != 0.0f ? customTime : displayTime;
    if (engine::SpriteRenderer* icon = iconPlaceholder.Get(); icon != nullptr && picture != nullptr) {
        icon->GetGameObject().SetActive(true);
        SpritePictures::Show(*icon, *picture);
        if (!ignoreSpriteSize) {
            const float fit = size != 0.0f ? size : CONST_MAX_SIZE;
            // The floor of 1e-3 keeps the divisions below from dividing by zero for a picture
            // without size.
            const float width = std::max(picture->size.x * PIXELS_PER_UNIT, 1e-3f);
            const float height = std::max(picture->size.y * PIXELS_PER_UNIT, 1e-3f);
            // The smaller factor makes the whole picture fit a square. A look of 2 by 1 units
            // counts as 200 by 100 pixels; with a fit of 100 the factors are 1.0 by height and 0.5
            // by width, so 0.5 is used.
            const float factor = std::min(fit / height, fit / width);
            icon->GetTransform().SetLocalScale({factor, factor, 0.0f});
        }
    }
    displayState = MindBubbleDisplayState::Show;
}

void MindBubble::Show(MindBubbleState state, float customTime) {
    state_ = state;
    SetBubbleType(state);
    Display(At(icons, static_cast<int>(state)), 0.0f, customTime);
}

void MindBubble::ShowRandomEmoji(float customTime) {
    bubleType = MindBubbleType::Communicate;
    const int count = static_cast<int>(communicateIcons.size());
    Display(count > 0 ? &communicateIcons[engine::Random::Range(0, count)] : nullptr, 0.0f, customTime);
}

void MindBubble::ShowCustomIcon(const engine::PlaceholderLook& picture, float customSize, float customTime) {
    bubleType = MindBubbleType::Communicate;
    Display(&picture, customSize, customTime);
}

void MindBubble::ShowAnimalIcon(int index, float customTime) { Display(At(bibbleIcons, index), 40.0f, customTime); }

void MindBubble::SetBubbleType(MindBubbleState state) { bubleType = TypeFor(state, bubleType); }

void MindBubble::Hide() {
    displayState = MindBubbleDisplayState::Hide;
    displayTimer = 0.0f;
}

void MindBubble::Update() {
    float target = 0.0f;
    if (IsShowing()) {
        target = maxScale;
        if (bubleType == MindBubbleType::GrowUp) {
            // With a maxScale of 1 and a pulsateScale of 0.12 the target swings between 0.88 and
            // 1.12.
            target += pulsateScale * std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * pulsateFrequency);
        }
    }
    // The touch area goes off as soon as the bubble is hidden, even while it is still shrinking on
    // screen.
    if (engine::BoxCollider2D* area = boxCollider2D.Get()) area->SetEnabled(IsShowing());
    // velocity_ carries the damping speed from one frame to the next, so a change of target midway
    // bends the motion instead of restarting it.
    scale_ = engine::Mathf::SmoothDamp(scale_, target, velocity_, smoothTime, engine::Mathf::Infinity,
                                       engine::Time::DeltaTime());
    // A settled bubble keeps its scale: setting the same one again would only mark its
    // subtree moved.
    engine::Transform& self = GetTransform();
    const engine::Vector3 scale{scale_, scale_, scale_};
    const engine::Vector3 current = self.LocalScale();
    if (std::memcmp(&scale, &current, sizeof scale) != 0) self.SetLocalScale(scale);
    // Feed and GrowUp bubbles are not timed: they stay until Hide is called.
    if (IsShowing() && (bubleType == MindBubbleType::AdultFeed || bubleType == MindBubbleType::Communicate)) {
        displayTimer += engine::Time::DeltaTime();
        if (displayTimer >= customTime_) Hide();
    }
}

namespace {

std::vector<engine::PlaceholderLook> Looks(const nlohmann::json& part, const char* key) {
    std::vector<engine::PlaceholderLook> looks;
    auto it = part.find(key);
    if (it == part.end() || !it->is_array()) return looks;
    // Each list entry is a bare look, while PrefabLayout::Look reads one by key, so the entry is
    // wrapped in a small object first.
    for (const auto& entry : *it) looks.push_back(PrefabLayout::Look(nlohmann::json{{"look", entry}}, "look"));
    return looks;
}

}  // namespace

MindBubble* BuildMindBubble(engine::Transform& owner) {
    const nlohmann::json& bubblePart = PrefabLayout::Part(MainRoomLayout(), "bubble");
    engine::GameObject* bubbleObject = engine::GameObject::Create("MindBubble", &owner);
    bubbleObject->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(bubblePart, "back"));
    auto* bubble = bubbleObject->AddComponent<MindBubble>();
    auto* area = bubbleObject->AddComponent<engine::BoxCollider2D>();
    area->SetSize({0.9f, 0.75f});
    bubbleObject->AddComponent<Collideable>()->touchable = bubble;
    engine::GameObject* icon = engine::GameObject::Create("Icon", &bubbleObject->GetTransform());
    icon->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    bubble->iconPlaceholder = icon->AddComponent<engine::SpriteRenderer>();
    bubble->boxCollider2D = area;
    bubble->icons = Looks(bubblePart, "icons");
    bubble->communicateIcons = Looks(bubblePart, "emoji");
    bubble->maxScale = 1.0f;
    bubble->pulsateScale = 0.12f;
    // Pictures keep their own size on these bubbles: Display skips the fitting, so the sizes
    // passed to it have no effect here. bibbleIcons is not filled by this function.
    bubble->ignoreSpriteSize = true;
    return bubble;
}
