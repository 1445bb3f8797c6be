/*
 * Covers two lookups over data filled in by hand: the animal that results from a pair, and the
 * music path for a world type. Both settle doubled entries the same way, in favour of the one
 * listed first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/data/MatchingSchemeData.h"
#include "game/framework/sound/AudioLoadData.h"

namespace {

// The second and third rows hold the same pair in opposite order, which makes them rivals for one
// match. Strawberry is in all three rows, so sharing one animal can't be enough.
MatchingSchemeData Scheme() {
    MatchingSchemeData scheme;
    scheme.combinations = {
        {"Cupid", BabyTypes::cupid, BabyTypes::strawberry, BabyTypes::princess},
        {"Fairy", BabyTypes::fairy, BabyTypes::strawberry, BabyTypes::pirate},
        {"Later fairy", BabyTypes::unicorn, BabyTypes::pirate, BabyTypes::strawberry},
    };
    return scheme;
}

TEST(MatchingSchemeDataTest, TryMatchIgnoresOrderGivesNoneWithoutACommonPairAndTakesTheEarlierMatch) {
    const MatchingSchemeData scheme = Scheme();
    struct Case {
        BabyTypes a, b, result;
    };
    // Princess and pirate are each paired with strawberry but never with each other, hence None.
    for (const Case& c : {Case{BabyTypes::strawberry, BabyTypes::princess, BabyTypes::cupid},
                          Case{BabyTypes::princess, BabyTypes::pirate, BabyTypes::None},
                          Case{BabyTypes::pirate, BabyTypes::strawberry, BabyTypes::fairy},  // the earlier one
                          Case{BabyTypes::fox, BabyTypes::fox, BabyTypes::None}}) {
        EXPECT_EQ(scheme.TryMatch(c.a, c.b), c.result) << EnumName(c.a) << " + " << EnumName(c.b);
        EXPECT_EQ(scheme.TryMatch(c.b, c.a), c.result) << EnumName(c.b) << " + " << EnumName(c.a);
    }
    AnimalCombination found;
    // This lookup goes by the resulting animal, not by the pair; fox results from no row, so it
    // fails.
    ASSERT_TRUE(scheme.TryGetAnimalCombination(BabyTypes::fairy, found));
    EXPECT_EQ(found.name, "Fairy");
    EXPECT_FALSE(scheme.TryGetAnimalCombination(BabyTypes::fox, found));
}

// The maps are built once and kept; a key listed twice keeps its first path, with a warning
// (the asset is edited by hand, and a slip must not lose the room's music).
TEST(AudioLoadDataMapsTest, AMapIsBuiltOnceAndADoubledKeyKeepsTheFirstEntry) {
    engine::LogCapture log{engine::LogCapture::Quiet};
    AudioLoadData data;
    // The first and third entries share the Room key with different paths, "Room" and "Beach", so
    // three entries make a map of two.
    data.roomAudio = {{{"Room", Track::Main, "Room"}, WorldTypeMusic::Room},
                      {{"Garden", Track::Main, "Garden"}, WorldTypeMusic::Garden},
                      {{"Room again", Track::Main, "Beach"}, WorldTypeMusic::Room}};
    const auto& first = data.RoomAudioData();
    const auto& second = data.RoomAudioData();
    // The same address means the second call did not build the map again; a rebuild would also
    // have warned a second time and broken the count below.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(first.at(WorldTypeMusic::Room), "Room");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "roomAudio lists Room twice"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace
