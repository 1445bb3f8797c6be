/*
 * Tests the generic sound members with an enum of their own, and then the popup manager's lookups.
 * The sound half builds a map from kinds to clip lists, plays through it and looks at the returned
 * source and the list of playing sounds. The popup half registers three closed popups and checks
 * which are open, which one is active and which events fired. The two halves share no state.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/SoundController.h"
#include "tests/support/EngineFixture.h"

namespace {

// Silent gets an entry without clips and Missing gets no entry at all, so the two ways of having
// nothing to play can be told apart.
enum class TestSounds : int { Click = 0, Buy = 1, Silent = 2, Missing = 3 };

}  // namespace

// A specialization has to be declared in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after it. The names end up in log messages, such
// as "Missing sound was not found in dictionary!".
template <>
struct EnumNames<TestSounds> {
    // The size has to match the rows. One too many does not compile, while one too few leaves a
    // zeroed row that pairs Click with an empty name.
    static constexpr std::array<std::pair<TestSounds, std::string_view>, 4> entries{{
        {TestSounds::Click, "Click"}, {TestSounds::Buy, "Buy"}, {TestSounds::Silent, "Silent"},
        {TestSounds::Missing, "Missing"},
    }};
};

namespace {

struct TestSound : SoundBase<TestSounds> {
    TestSounds kind = TestSounds::Click;
    TestSounds Type() const override { return kind; }
};

// Builds an entry with clips named clip0, clip1 and so on, each one second long. A count of zero
// gives an entry with an empty list.
TestSound Entry(TestSounds kind, int clipCount) {
    TestSound entry;
    entry.kind = kind;
    for (int i = 0; i < clipCount; ++i) entry.clips.push_back(engine::AudioClip::Create("clip" + std::to_string(i), 1.0f));
    return entry;
}

// The generic members, reached the way the typed play members reach them.
class TestSoundController : public SoundController {
public:
    using SoundController::InitSoundsMap;
    using SoundController::IsSpatialSoundPlaying;
    using SoundController::PlaySound;
};

class SoundControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sounds = engine::GameObject::Create("Sounds")->AddComponent<TestSoundController>();
        // The entries are complete before the map is built, because the map keeps pointers to
        // their clip lists. Changing the vector afterwards could leave those pointers dangling.
        entries = {Entry(TestSounds::Click, 3), Entry(TestSounds::Buy, 1), Entry(TestSounds::Silent, 0)};
        sounds->InitSoundsMap(map, entries);
    }

    // Spells out the long argument list once. The 2.0f is the x position checked below, and the
    // default index of -1 lies outside every list, so the clip is drawn.
    engine::AudioSource* Play(TestSounds kind, bool spatial, int index = -1) {
        return sounds->PlaySound(map, kind, 1.0f, spatial, 2.0f, 0.0f, 0.0f, 1.0f, 0.0f, false, false, index);
    }

    TestSoundController* sounds = nullptr;
    std::vector<TestSound> entries;
    SoundController::SoundsMap<TestSounds> map;
    engine::LogCapture log{engine::LogCapture::Quiet};
};

TEST_F(SoundControllerTest, IndexPicksAClipAndAnIndexOutOfRangeDrawsOne) {
    const auto& clips = entries[0].clips;
    engine::AudioSource* source = Play(TestSounds::Click, true, 2);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), clips[2]);
    EXPECT_FLOAT_EQ(source->GetTransform().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(source->GetTransform().Position().z, SoundController::SPATIAL_DEPTH);

    std::set<engine::AudioClip*> drawn;
    // Index 5 is past the three clips, so each call draws one. With even draws the chance that a
    // given clip never comes up in 60 tries is (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        engine::AudioSource* random = Play(TestSounds::Click, true, 5);
        ASSERT_NE(random, nullptr);
        drawn.insert(random->Clip().get());
    }
    EXPECT_EQ(drawn.size(), 3u);  // every clip of the kind, and only those
    for (const auto& clip : clips) EXPECT_TRUE(drawn.count(clip.get()));
}

TEST_F(SoundControllerTest, OnlyPooledSourcesCountAsPlayingSpatialSounds) {
    // A sound that is not spatial does play, but it takes no pooled source, so neither the query
    // nor playingSounds knows about it.
    EXPECT_NE(Play(TestSounds::Buy, /*spatial=*/false), nullptr);
    EXPECT_FALSE(sounds->IsSpatialSoundPlaying(map, TestSounds::Buy));
    EXPECT_TRUE(sounds->playingSounds.empty());

    Play(TestSounds::Buy, /*spatial=*/true);
    EXPECT_TRUE(sounds->IsSpatialSoundPlaying(map, TestSounds::Buy));
    EXPECT_FALSE(sounds->IsSpatialSoundPlaying(map, TestSounds::Click));
    EXPECT_FALSE(sounds->IsSpatialSoundPlaying(map, TestSounds::Missing));

    Frames(12);  // the one-second clip has ended and its source went back to the pool
    EXPECT_FALSE(sounds->IsSpatialSoundPlaying(map, TestSounds::Buy));
    EXPECT_TRUE(sounds->playingSounds.empty());
}

TEST_F(SoundControllerTest, MissingKindsEmptyEntriesAndDuplicatesAreRefused) {
    EXPECT_EQ(Play(TestSounds::Missing, false), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Missing sound was not found in dictionary!"));
    EXPECT_EQ(Play(TestSounds::Silent, true), nullptr);  // no clip to play
    EXPECT_TRUE(sounds->playingSounds.empty());

    SoundController::SoundsMap<TestSounds> second;
    // Has to outlive the map, which points into these entries.
    const std::vector<TestSound> doubled = {Entry(TestSounds::Buy, 1), Entry(TestSounds::Buy, 2),
                                            Entry(TestSounds::Click, 1)};
    sounds->InitSoundsMap(second, doubled);
    // Click comes after the repeated Buy, so it is never added and the map holds Buy alone.
    EXPECT_EQ(second.size(), 1u);  // building stopped at the second Buy
    EXPECT_EQ(second.at(TestSounds::Buy), &doubled[0].clips);
    // One error for the missing kind and one for the duplicate. The entry without clips was
    // refused without an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST_F(SoundControllerTest, FadedOutEffectsRefuseNewSoundsUnlessTheyIgnoreIt) {
    engine::AudioSource* before = Play(TestSounds::Buy, true);
    sounds->FadeOutSFX();
    // No frame has run since FadeOutSFX, so the refusal starts with the call and not with the end
    // of the fade.
    EXPECT_EQ(Play(TestSounds::Click, true), nullptr);
    EXPECT_EQ(Play(TestSounds::Click, false), nullptr);
    EXPECT_NE(sounds->PlaySound(map, TestSounds::Click, 1.0f, false, 0, 0, 0, 1, 0, false, true), nullptr);
    Frames(6);
    EXPECT_FALSE(before->IsPlaying());
    sounds->FadeInSFX();
    EXPECT_NE(Play(TestSounds::Click, true), nullptr);
}

// --- popups -------------------------------------------------------------------------

class ShopPopup : public PopupController {};
// The popup classes add nothing but a distinct type, which the typed lookup checks in addition to
// the key.
class GamesPopup : public PopupController {};

class PopupLookupsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shop = Make<ShopPopup>("Shop", Popups::Shop);
        games = Make<GamesPopup>("Games", Popups::Games);
        coins = Make<PopupController>("Coins", Popups::WatchAdGetCoins);
        manager = engine::GameObject::Create("Popups")->AddComponent<PopupsManager>();
        // The list is filled before Init runs, and each row's key matches the popupType that Make
        // gave the popup.
        manager->popups = {{"shop", Popups::Shop, shop}, {"games", Popups::Games, games},
                           {"coins", Popups::WatchAdGetCoins, coins}};
        manager->Init();
        manager->OnShow += [this] { ++shows; };
    }

    // Creates a popup of the wanted class and leaves it inactive, so every test starts with all
    // popups closed and Open() reports only what the test itself opened.
    template <typename T>
    T* Make(const char* name, Popups type) {
        auto* popup = engine::GameObject::Create(name)->AddComponent<T>();
        popup->popupType = type;
        popup->GetGameObject().SetActive(false);
        return popup;
    }

    static bool Open(PopupController* popup) { return popup->GetGameObject().ActiveSelf(); }

    ShopPopup* shop = nullptr;
    GamesPopup* games = nullptr;
    PopupController* coins = nullptr;
    PopupsManager* manager = nullptr;
    int shows = 0;
};

TEST_F(PopupLookupsTest, TypedLookupNeedsTheKindAndTheClass) {
    ShopPopup* found = nullptr;
    EXPECT_TRUE(manager->TryGetPopupOfType(Popups::Shop, found));
    EXPECT_EQ(found, shop);
    // Starts out non-null so that the check below proves a failed lookup clears the result instead
    // of leaving it alone.
    GamesPopup* wrong = games;
    EXPECT_FALSE(manager->TryGetPopupOfType(Popups::Shop, wrong));
    EXPECT_EQ(wrong, nullptr);
    EXPECT_FALSE(manager->TryGetPopupOfType(Popups::Win, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(PopupLookupsTest, TypedShowHidesEveryOtherPopupAndIgnoresCanShowPopup) {
    manager->CanShowPopup = false;
    // The untyped call obeys CanShowPopup and gives nothing; the typed call below shows the same
    // popup with the flag still off.
    EXPECT_EQ(manager->ShowPopup(Popups::Games), nullptr);

    GamesPopup* shown = nullptr;
    // Opened behind the manager's back, so hiding it cannot depend on it being the active popup.
    coins->GetGameObject().SetActive(true);
    EXPECT_TRUE(manager->TryShowPopup(Popups::Games, shown));
    EXPECT_EQ(shown, games);
    EXPECT_TRUE(Open(games));
    EXPECT_FALSE(Open(coins));
    EXPECT_EQ(manager->activePopup, games);
    EXPECT_EQ(shows, 1);
}

TEST_F(PopupLookupsTest, TypedShowOfTheWrongClassShowsNothingAndHidesAll) {
    int hides = 0;
    manager->OnHide += [&] { ++hides; };
    shop->GetGameObject().SetActive(true);
    games->GetGameObject().SetActive(true);
    GamesPopup* shown = games;
    // The Shop key exists but its popup is no GamesPopup. The others are hidden before that
    // failure counts, so a false result can still change the screen.
    EXPECT_FALSE(manager->TryShowPopup(Popups::Shop, shown));
    EXPECT_EQ(shown, nullptr);
    EXPECT_FALSE(Open(shop));
    EXPECT_FALSE(Open(games));
    EXPECT_EQ(manager->activePopup, nullptr);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(hides, 0);  // deactivated directly: no close handling ran
}

TEST_F(PopupLookupsTest, ShowPopupMatchesTheKeyAndForceClosesTheOthers) {
    EXPECT_EQ(manager->ShowPopup(Popups::Shop), shop);
    int hides = 0;
    manager->OnHide += [&] { ++hides; };
    EXPECT_EQ(manager->ShowPopup(Popups::Games), games);
    EXPECT_FALSE(Open(shop));
    // Here the shop went through its close handling, which raises OnHide. The typed show above
    // hides popups without it.
    EXPECT_EQ(hides, 1);
    manager->CanShowPopup = false;
    // Shown although CanShowPopup is off, while Games was refused in that state in an earlier
    // test.
    EXPECT_EQ(manager->ShowPopup(Popups::WatchAdGetCoins), coins);
    EXPECT_FALSE(Open(games));
    EXPECT_TRUE(manager->IsBlocking());
}

}  // namespace
