/*
 * Builds the decorations' templates from one shared JSON document. RegisterDecorationPrefabs ties
 * each template name to a build function, and Register wraps it so that the JSON part of the same
 * name is looked up when the template is built. The build functions add the components, mostly
 * through the helpers Decoration, Animated, Burst and Sprite, then copy tuning values over the
 * class defaults. A key left out of the data generally keeps a default, so a part needs to list
 * only what differs.
 */
#include "game/world/items/decorations/DecorationPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/WorldText.h"
#include "game/framework/animation/AnimatorSkeletonPlayer.h"
#include "game/framework/backgrounds/GradientBackground.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/ItemSpeaker.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/timers/TextTimer.h"
#include "game/framework/ui/UIAnimatedButton.h"
#include "game/framework/view/FloatingDecor.h"
#include "game/world/birthday/BirthdayCandy.h"
#include "game/world/items/decorations/CoinGiftCountdown.h"
#include "game/world/items/decorations/PartyDecorations.h"
#include "game/world/items/decorations/RoomDecorations.h"

using engine::GameObject;
using engine::Vector3;
using PrefabLayout::Number;
using PrefabLayout::Part;

namespace {

constexpr const char* DATA = "data/rooms/Decorations";

const nlohmann::json& Data() {
    const nlohmann::json& data = PrefabLayout::LoadOnce(DATA);
    return data;
}

// PrefabLayout::Look reads a look from under a key of a parent object, so a bare value is wrapped
// in a one-key object first.
engine::PlaceholderLook LookOf(const nlohmann::json& value) { return PrefabLayout::Look({{"look", value}}, "look"); }

// A missing key and an empty name both give null, which stands for no sound, and nothing is
// loaded.
std::shared_ptr<engine::AudioClip> Clip(const nlohmann::json& part, const char* key) {
    const std::string name = part.value(key, std::string());
    return name.empty() ? nullptr : engine::AudioClip::Load(name);
}

// The position is local to the parent, so the sprite follows whatever moves, scales or hides that
// parent.
GameObject* Sprite(const std::string& name, engine::Transform& parent, const nlohmann::json& look, const Vector3& at) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(at);
    go->AddComponent<engine::SpriteRenderer>()->SetLook(LookOf(look));
    return go;
}

// The decoration's own look and a touch area its size (or the given one).
template <typename T>
T* Decoration(GameObject& root, const nlohmann::json& part, engine::Vector2 area = {}) {
    // Read even when the part has no look, because its size is the last fallback for the touch
    // area below. The renderer itself is added only when the data names a look.
    const engine::PlaceholderLook look = LookOf(part.value("look", nlohmann::json::object()));
    if (part.contains("look")) root.AddComponent<engine::SpriteRenderer>()->SetLook(look);
    auto* item = root.AddComponent<T>();
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    // A given area with a positive width wins over the data; otherwise \"touchSize\" counts, then
    // the look's size. The balloons pass 1.6 x 1.6, so a \"touchSize\" in their part has no
    // effect.
    box->SetSize(area.x > 0.0f ? area : PrefabLayout::Vec(part, "touchSize", look.size));
    // The collider takes the touch and the Collideable names the item it is meant for, so both sit
    // on the root beside the item.
    root.AddComponent<Collideable>()->touchable = item;
    return item;
}

// The decoration's skeleton ("skeleton") moved by its animator ("animator", the tap
// decorations' by default): each state it enters plays the skeleton's animation of that name.
engine::Animator* Animated(GameObject& root, const nlohmann::json& part) {
    const std::string path = part.value("skeleton", std::string());
    // Without a skeleton path no animator is made either. The items get null and must check before
    // they set a trigger.
    if (path.empty()) return nullptr;
    GameObject* body = GameObject::Create("Skeleton", &root.GetTransform());
    // The skeleton sits on a child of its own, by default 0.01 nearer than the root's sprite so
    // that it draws in front of it.
    body->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, "skeletonPosition", {0.0f, 0.0f, -0.01f}));
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(path);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load(part.value("animator", std::string("data/animators/decoration_tap"))));
    auto* player = root.AddComponent<AnimatorSkeletonPlayer>();
    player->animator = animator;
    player->skeleton = skeleton;
    return animator;
}

engine::ParticleSystem* Burst(GameObject& root, const nlohmann::json& part) {
    GameObject* go = GameObject::Create("Particles", &root.GetTransform());
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->ParticleLook() = LookOf(part.value("particle", nlohmann::json::object()));
    // Bursts only: it emits when told to.
    system->Main().playOnAwake = false;
    system->Main().startLifetime = 0.8f;
    system->Main().startSpeed = 2.0f;
    system->Main().startSize = 1.0f;
    system->Emission().rateOverTime = 0.0f;
    return system;
}

// A name that is already registered keeps its first builder, so registering twice does no harm.
// The lambda keeps the bare name pointer, which therefore has to outlive the registration; string
// literals do.
void Register(const char* name, void (*build)(GameObject&, const nlohmann::json&)) {
    if (engine::Prefabs::Has(name)) return;
    engine::Prefabs::Register(name, [name, build](GameObject& root) { build(root, Part(Data(), name)); });
}

void BuildLightSwitch(GameObject& root, const nlohmann::json& part) {
    auto* item = Decoration<LightSwitchInteractiveItem>(root, part);
    item->animator = Animated(root, part);
    // The field's present value is passed as the fallback, so the default lives in the class alone
    // and the data only overrides it. The other builders use the same pattern.
    item->timeToAllowClickAgain = Number(part, "timeToAllowClickAgain", item->timeToAllowClickAgain);
    item->animTime = Number(part, "animTime", item->animTime);
    for (const auto& pair : part.value("gradients", nlohmann::json::array())) {
        // An entry must be a pair of HTML colours, top then bottom. One of another shape, or with
        // a colour that fails to parse, is skipped and the rest are still read; an element that
        // isn't a string throws in get.
        if (!pair.is_array() || pair.size() != 2) continue;
        const auto top = engine::Color::FromHtml(pair[0].get<std::string>());
        const auto bottom = engine::Color::FromHtml(pair[1].get<std::string>());
        if (top && bottom) item->gradients.emplace_back(*top, *bottom);
    }
}

void BuildBalloons(GameObject& root, const nlohmann::json& part) {
    auto* item = Decoration<BaloonPopInteractiveItem>(root, part, {1.6f, 1.6f});
    item->timeToUnpop = Number(part, "timeToUnpop", item->timeToUnpop);
    item->particleAmount = part.value("particleAmount", item->particleAmount);
    for (const auto& balloon : part.value("balloons", nlohmann::json::array())) {
        GameObject* go = Sprite("Balloon", root.GetTransform(), balloon.value("look", nlohmann::json::object()),
                                PrefabLayout::Vec3(balloon, "position"));
        // The string is a child of its balloon, not of the root, so it goes wherever the balloon
        // goes; it hangs 0.75 below and slightly behind.
        Sprite("String", go->GetTransform(), part.value("string", nlohmann::json::object()), {0.0f, -0.75f, 0.01f});
        item->baloons.push_back({go, false, 0.0f});
    }
    // One particle system at the root is the list's only entry, however many balloons there are.
    item->particles.emplace_back(Burst(root, part));
}

void BuildMusicalPath(GameObject& root, const nlohmann::json& part) {
    auto* item = Decoration<MusicalPathInteractiveItem>(root, part, {3.2f, 0.6f});
    item->fadeOutTime = Number(part, "fadeOutTime", item->fadeOutTime);
    item->particleAmount = part.value("particleAmount", item->particleAmount);
    for (const auto& tile : part.value("tiles", nlohmann::json::array())) {
        GameObject* go = Sprite("Tile", root.GetTransform(), tile.value("look", nlohmann::json::object()), PrefabLayout::Vec3(tile, "position"));
        auto* sprite = go->GetComponent<engine::SpriteRenderer>();
        // The lit tile starts fully transparent, so at first only its dim copy can be seen.
        sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        // A dim copy beneath shows where the tile is while it is dark.
        GameObject* base = Sprite("TileBase", root.GetTransform(), tile.value("look", nlohmann::json::object()),
                                  PrefabLayout::Vec3(tile, "position") + Vector3{0.0f, 0.0f, 0.01f});
        base->GetComponent<engine::SpriteRenderer>()->SetColor({0.8f, 0.8f, 0.8f, 0.5f});
        // Tiles are stored in the order of the data, each with its own clip; a tile without one
        // holds null.
        item->pathTiles.push_back({Clip(tile, "clip"), sprite, 0.0f});
    }
    item->particles = Burst(root, part);
}

void BuildWorm(GameObject& root, const nlohmann::json& part) {
    auto* item = Decoration<WormInteractiveItem>(root, part);
    item->animator = Animated(root, part);
    item->timeToAllowClickAgain = Number(part, "timeToAllowClickAgain", item->timeToAllowClickAgain);
}

void BuildGarland(GameObject& root, const nlohmann::json& part) {
    auto* item = Decoration<CeilingDecorationInteractiveItem>(root, part);
    item->animator = Animated(root, part);
    item->timeToAllowClickAgain = Number(part, "timeToAllowClickAgain", item->timeToAllowClickAgain);
}

void BuildClownBox(GameObject& root, const nlohmann::json& part) {
    auto* item = Decoration<ClownBoxInteractiveItem>(root, part);
    item->timeToClose = Number(part, "timeToClose", item->timeToClose);
    GameObject* lid = Sprite("Jack", root.GetTransform(), part.value("lid", nlohmann::json::object()), {0.0f, 0.65f, -0.01f});
    // Hidden from the start, since the box begins closed; the item shows it when the opening ends
    // and hides it as the closing begins.
    lid->SetActive(false);
    item->lid = lid;
    const nlohmann::json& moves = Part(part, "moves");
    for (auto* move : {&item->idleClosed, &item->idleOpen, &item->open, &item->close, &item->tap}) {
        // Each move's own name is its key in \"moves\". The seconds decide when the item goes on
        // to its next step, whatever the animation's real length, so the two should be kept equal
        // in the data.
        move->seconds = Number(moves, move->name.c_str(), move->seconds);
    }
    item->openSound = Clip(part, "openSound");
    item->closeSound = Clip(part, "closeSound");
    item->tapSound = Clip(part, "tapSound");
}

void BuildCannon(GameObject& root, const nlohmann::json& part) {
    auto* item = Decoration<CanonInteractiveItem>(root, part);
    item->animator = Animated(root, part);
    item->timeToAllowClickAgain = Number(part, "timeToAllowClickAgain", item->timeToAllowClickAgain);
    // When true, Spawn works out the depth of both ends of the slide from their heights instead of
    // using the z it is given.
    item->adjustZToWorldPos = part.value("adjustZToWorldPos", false);
    item->shootSound = Clip(part, "shootSound");
    item->particles = Burst(root, part);
}

void BuildPinata(GameObject& root, const nlohmann::json& part) {
    // Registered while the piñata is being built, ahead of any tap, because the candy drop looks
    // its template up by name and gives up when it isn't there.
    BirthdayCandy::RegisterPrefab();
    auto* item = Decoration<PinataInteractiveItem>(root, part);
    item->animator = Animated(root, part);
    item->candySpawnDelay = Number(part, "candySpawnDelay", item->candySpawnDelay);
    item->candySpawnInterval = Number(part, "candySpawnInterval", item->candySpawnInterval);
    item->candyAmount = Number(part, "candyAmount", item->candyAmount);
    item->spawnZ = Number(part, "spawnZ", item->spawnZ);
    item->strength = Number(part, "strength", item->strength);
    item->breakSound = Clip(part, "breakSound");
    // The looks are a pool from which each candy draws one at random; with an empty pool the
    // candies keep the look of their template.
    for (const auto& candy : part.value("candies", nlohmann::json::array())) item->candySprites.push_back(LookOf(candy));
}

// The speaker plays the next note of its tune on every press, with a puff of notes.
void BuildSpeaker(GameObject& root, const nlohmann::json& part) {
    auto* speaker = Decoration<ItemSpeaker>(root, part);
    speaker->slot = &root.GetTransform();  // it stands where the room put it
    speaker->btn = root.AddComponent<UIAnimatedButton>();
    // These fallbacks are written here, not taken from the button, so the speaker's press feel
    // doesn't follow the button class's own defaults.
    speaker->btn->amplitude = Number(part, "pressAmplitude", 0.15f);
    speaker->btn->animationSpeed = Number(part, "pressSpeed", 6.0f);
    speaker->btn->selectedCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<std::shared_ptr<engine::AudioClip>> tune;
    for (const auto& note : part.value("tune", nlohmann::json::array())) {
        // Entries that aren't strings are dropped and so don't count as steps of the tune.
        if (note.is_string()) tune.push_back(engine::AudioClip::Load(note.get<std::string>()));
    }
    // Held as a Ref because the click handler below may run after the particle system is gone.
    engine::Ref<engine::ParticleSystem> notes(Burst(root, part));
    const int amount = part.value("particleAmount", 6);
    // The counter is shared through a pointer, so copies of the handler advance the same tune, and
    // a lambda that isn't mutable can still change it.
    auto next = std::make_shared<std::size_t>(0);
    speaker->onClick += [tune, notes, amount, next] {
        if (!tune.empty()) {
            // The remainder wraps the tune: with three notes, presses play 0, 1, 2, then 0 again.
            // The counter moves on even when the clip is null or there is no sound controller, so
            // a silent step still takes its turn.
            const auto& clip = tune[*next % tune.size()];
            *next += 1;
            if (SoundController* sounds = SoundController::Instance(); sounds != nullptr && clip != nullptr) {
                sounds->PlayAudioClip(clip);
            }
            engine::Log::Info("speaker plays " + (clip != nullptr ? clip->Name() : std::string("nothing")));
        }
        // Outside the tune check, so a speaker with no notes still gives its puff.
        if (engine::ParticleSystem* system = notes.Get()) system->Emit(amount);
    };
}

void BuildFloatingCloud(GameObject& root, const nlohmann::json& part) {
    // The cloud is scenery: it gets no collider and no Collideable here, only a sprite and the
    // component that floats it.
    root.AddComponent<engine::SpriteRenderer>()->SetLook(LookOf(part.value("look", nlohmann::json::object())));
    auto* floater = root.AddComponent<ObjectFloatAround>();
    floater->radiusToFloatAround = Number(part, "radiusToFloatAround", 0.3f);
    floater->scaleMultiplier = Number(part, "scaleMultiplier", 0.05f);
    floater->speedMultiplier = Number(part, "speedMultiplier", 0.5f);
    floater->angleMultiplier = Number(part, "angleMultiplier", 0.05f);
    const nlohmann::json drift = part.value("positionMoveMultiplier", nlohmann::json::array({0.0, 0.0}));
    // Only a two-element array, x then y, is taken; any other shape leaves the floater's own
    // default in place.
    if (drift.is_array() && drift.size() == 2) floater->positionMoveMultiplier = {drift[0].get<float>(), drift[1].get<float>()};
}

engine::WorldText* SignText(GameObject& root, const char* name, const nlohmann::json& text, const Vector3& at) {
    GameObject* go = GameObject::Create(name, &root.GetTransform());
    go->GetTransform().SetLocalPosition(at);
    auto* words = go->AddComponent<engine::WorldText>();
    words->SetFontSize(Number(text, "fontSize", 0.24f));
    words->SetSize({Number(text, "width", 1.8f), Number(text, "height", 0.4f)});
    words->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    // A colour that can't be parsed is passed over, and the text keeps the colour it was created
    // with.
    if (auto color = engine::Color::FromHtml(text.value("color", std::string("#000000")))) words->SetColor(*color);
    words->SetSortingOrder(text.value("sortingOrder", 1));
    return words;
}

void BuildCoinGiftCountdown(GameObject& root, const nlohmann::json& part) {
    root.AddComponent<engine::SpriteRenderer>()->SetLook(LookOf(part.value("look", nlohmann::json::object())));
    // The sign's Start reads the picture, the looks and the timer, so all of them have to be
    // filled in before it runs.
    auto* sign = root.AddComponent<CoinGiftCountdown>();
    const nlohmann::json& pictures = Part(part, "picture");
    const nlohmann::json& digits = Part(part, "digits");
    GameObject* picture = GameObject::Create("CoinGiftPicture", &root.GetTransform());
    picture->GetTransform().SetLocalPosition(PrefabLayout::Vec3(pictures, "position"));
    sign->picture = picture->AddComponent<engine::SpriteRenderer>();
    sign->picture->SetSortingOrder(pictures.value("sortingOrder", 1));
    sign->waitingLook = LookOf(pictures.value("waiting", nlohmann::json::object()));
    sign->countingLook = LookOf(pictures.value("counting", nlohmann::json::object()));
    sign->readyLook = LookOf(pictures.value("ready", nlohmann::json::object()));
    engine::WorldText* time = SignText(root, "CoinGiftTime", digits, PrefabLayout::Vec3(digits, "position"));
    // The timer lives on the text's object and writes its digits into that text; the sign only
    // holds a pointer to start it.
    auto* timer = time->GetGameObject().AddComponent<TextTimer>();
    timer->saveKeyPrefix = part.value("saveKeyPrefix", std::string("CoinGiftSign"));
    timer->singleMinuteFormat = digits.value("singleMinuteFormat", true);
    timer->textSymbolSize = Number(digits, "symbolSize", timer->textSymbolSize);
    timer->textWorldSpace = time;
    sign->timer = timer;
}

}  // namespace

void RegisterDecorationPrefabs() {
    // Each name is both the template's name and the key of its part in the data, so a rename has
    // to be made in both places, and wherever the template is asked for.
    Register("LightSwitchDecoration", BuildLightSwitch);
    Register("BalloonsDecoration", BuildBalloons);
    Register("MusicalPathDecoration", BuildMusicalPath);
    Register("WormDecoration", BuildWorm);
    Register("CeilingGarlandDecoration", BuildGarland);
    Register("ClownBoxDecoration", BuildClownBox);
    Register("CannonDecoration", BuildCannon);
    Register("PinataDecoration", BuildPinata);
    Register("SpeakerDecoration", BuildSpeaker);
    Register("FloatingCloudDecoration", BuildFloatingCloud);
    Register("CoinGiftCountdownSign", BuildCoinGiftCountdown);
}
