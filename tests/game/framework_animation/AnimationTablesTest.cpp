/*
 * Checks how the animation tables are read from JSON and then asked for animations by kind or
 * direction. Most of the tests on animal animations read the JSON built by Table(), and Name()
 * turns a result into plain text for comparison, with an empty string for an unset one. Overrides
 * for a kind are looked up first and incomplete walking pairs fall back to the common ones. An
 * entry that does not read is logged and left unset while the rest of the table still loads; a
 * missing asset gives null.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/animation/PuppyAnimationsData.h"
#include "game/framework/animation/SpecialAnimalsParticlesData.h"

using nlohmann::json;

namespace {

// The reference is followed only when the animation is set, so absent entries can be compared too.
std::string Name(const SpineAni& ani) { return ani.IsSet() ? ani.refAni->animationName : ""; }

json Ref(const char* name, int track = 0) { return {{"track", track}, {"refAni", name}}; }

// A null side is left out of the object instead of being written as a JSON null; Table() uses this
// for the alien's missing left walk. Both sides are on track 3.
json Pair(const char* left, const char* right) {
    json pair = json::object();
    if (left) pair["left"] = Ref(left, 3);
    if (right) pair["right"] = Ref(right, 3);
    return pair;
}

// The common walk pairs, and overrides for goth (complete), alien (twice; the first
// without a left walk) and nothing for the other kinds.
json Table() {
    // Kinds are given both as a number and as a name, since the reader accepts either. Each rattle
    // pair has the same name on both sides, so a shake can be recognised from its left side alone.
    return {
        {"happy", Ref("happy", 1)},
        {"laughPacifier", Ref("laugh_pacifier", 1)},
        {"foodTasty02", Ref("tasty_2", 2)},
        {"walkDirectional", Pair("walk_l", "walk_r")},
        {"walkDirectionalArmsUp", Pair("arms_l", "arms_r")},
        {"pacifierHandToMouthDirectionalSitting", Pair("hm_sit_l", "hm_sit_r")},
        {"pacifierHandToBackDirectionalSitting", Pair("hb_sit_l", "hb_sit_r")},
        {"interested", Pair("int_l", "int_r")},
        {"rattleShake01", Pair("r1", "r1")},
        {"rattleShake02", Pair("r2", "r2")},
        {"rattleShake03", Pair("r3", "r3")},
        {"rattleShake04", Pair("r4", "r4")},
        {"specialAnimalsAnimations",
         json::array({
             {{"name", "Goth"},
              {"babyType", 24},
              {"idleAnimationsWithoutPacifier", json::array({Ref("goth_idle"), Ref("goth_pose")})},
              {"idleAnimationsWithPacifier", json::array({Ref("goth_idle_p")})},
              {"walkingAnimationsData", Pair("goth_l", "goth_r")},
              {"walkingArmsUpAnimationsData", Pair("goth_up_l", "goth_up_r")}},
             {{"name", "Alien"},
              {"babyType", "alien"},
              {"walkingAnimationsData", Pair(nullptr, "alien_r")}},
             {{"name", "Alien again"}, {"babyType", 25}, {"walkingAnimationsData", Pair("x", "y")}},
         })},
    };
}

TEST(AnimalAnimationsDataTest, FieldsAndRenamedPropertiesReadTheirOwnEntries) {
    const auto table = AnimalAnimationsData::FromJson(Table());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Name(table->Happy()), "happy");
    EXPECT_EQ(table->Happy().Track(), 1);
    EXPECT_EQ(Name(table->laughPacifier), "laugh_pacifier");
    EXPECT_EQ(Name(table->FoodTasty02()), "tasty_2");
    EXPECT_EQ(Name(table->PacifierHandToMouthDirectionalSitting().Left()), "hm_sit_l");
    EXPECT_EQ(Name(table->PacifierHandToBackDirectionalSitting().Right()), "hb_sit_r");
    // The accessor's name differs from its entry, which is plain interested in the JSON.
    EXPECT_EQ(Name(table->InterestedDirectional().Left()), "int_l");
    EXPECT_FALSE(table->Sad().IsSet());  // absent: unset
}

TEST(AnimalAnimationsDataTest, DirectionPicksLeftOnlyForLeft) {
    const auto table = AnimalAnimationsData::FromJson(Table());
    const auto& walk = table->WalkDirectional();
    EXPECT_EQ(Name(walk.GetDirectionAnimation(Direction::Left)), "walk_l");
    EXPECT_EQ(Name(walk.GetDirectionAnimation(Direction::Right)), "walk_r");
    // A value outside the enum also gets the right side, because the choice tests for Left alone.
    EXPECT_EQ(Name(walk.GetDirectionAnimation(static_cast<Direction>(7))), "walk_r");
}

TEST(AnimalAnimationsDataTest, IdleOverridesByKind) {
    const auto table = AnimalAnimationsData::FromJson(Table());
    // Starts with an unset element to show that the list is replaced and not appended to: the size
    // must be 2, not 3.
    std::vector<SpineAni> idles{SpineAni{}};
    ASSERT_TRUE(table->TryGettingSpecialAnimalIdleAnimations(BabyTypes::goth, false, idles));
    ASSERT_EQ(idles.size(), 2u);
    EXPECT_EQ(Name(idles[1]), "goth_pose");
    // The flag selects the list for idling with a pacifier, and the same vector is overwritten
    // again.
    ASSERT_TRUE(table->TryGettingSpecialAnimalIdleAnimations(BabyTypes::goth, true, idles));
    EXPECT_EQ(Name(idles.at(0)), "goth_idle_p");

    EXPECT_FALSE(table->TryGettingSpecialAnimalIdleAnimations(BabyTypes::fox, false, idles));
    // A kind without overrides empties the list, so goth's animations from the call before do not
    // linger.
    EXPECT_TRUE(idles.empty());
}

TEST(AnimalAnimationsDataTest, WalkingOverridesFallBackToTheCommonPairWhenIncomplete) {
    const auto table = AnimalAnimationsData::FromJson(Table());
    // The two names are the expected left sides. They are null for a kind that is not found, where
    // they are not read.
    struct Case {
        BabyTypes kind;
        bool found;
        const char* walkLeft;
        const char* armsUpLeft;
    };
    // The first alien entry has no left walk and no arms-up pair. The kind still counts as found,
    // but both answers are the common pairs, walk_l and arms_l. The second alien entry has a
    // complete walk, x and y, and is not used to fill the gap.
    const Case cases[] = {
        {BabyTypes::goth, true, "goth_l", "goth_up_l"},
        {BabyTypes::alien, true, "walk_l", "arms_l"},  // the first entry of the kind decides
        {BabyTypes::fox, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Both pointers start at a real object, so a null afterwards shows that the call itself
        // cleared them.
        const AnimalDirectionalAnimationData* walk = &table->Fawn();
        const AnimalDirectionalAnimationData* armsUp = &table->Fawn();
        EXPECT_EQ(table->TryGettingSpecialAnimalDirectionalWalkingAnimationsData(c.kind, walk), c.found);
        EXPECT_EQ(table->TryGettingSpecialAnimalDirectionalWalkingArmsUpAnimationsData(c.kind, armsUp), c.found);
        if (!c.found) {
            EXPECT_EQ(walk, nullptr);
            EXPECT_EQ(armsUp, nullptr);
            // EXPECT does not stop the test, so this skips the dereferences below when the
            // pointers are null.
            continue;
        }
        EXPECT_EQ(Name(walk->Left()), c.walkLeft);
        EXPECT_EQ(Name(armsUp->Left()), c.armsUpLeft);
    }
}

TEST(AnimalAnimationsDataTest, RattleIsOneOfTheFourShakes) {
    const auto table = AnimalAnimationsData::FromJson(Table());
    // A fixed seed makes the draws repeatable. With even odds, the chance that a given shake is
    // missing from 100 draws is 0.75 to the power 100, about 3 in 10 trillion. Comparing whole
    // sets also catches a name that does not belong.
    engine::Random::InitState(3);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(Name(table->GetRandomRattleAnimation().Left()));
    EXPECT_EQ(seen, (std::set<std::string>{"r1", "r2", "r3", "r4"}));
}

TEST(AnimalAnimationsDataTest, BadEntriesAreLoggedAndLeftUnset) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    json bad = Table();
    bad["happy"] = "happy";                         // not an object
    // The track's name is unknown, so the whole entry stays unset even though its animation name
    // is fine.
    bad["sad"] = {{"track", "Sideways"}, {"refAni", "sad"}};
    bad["nod"] = {{"track", "Emotion"}, {"refAni", "nod"}};  // a track by name is fine
    bad["specialAnimalsAnimations"][0]["babyType"] = "griffin";
    const auto table = AnimalAnimationsData::FromJson(bad, "Table");
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->Happy().IsSet());
    EXPECT_FALSE(table->Sad().IsSet());
    EXPECT_EQ(table->Nod().Track(), 1);
    // An unknown kind becomes None, but the entry keeps its place in the list.
    EXPECT_EQ(table->specialAnimalsAnimations[0].BabyType(), BabyTypes::None);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "Table: happy"));
    // A top level that is not an object gives null, unlike a bad entry inside a table.
    EXPECT_EQ(AnimalAnimationsData::FromJson(json::array()), nullptr);
}

TEST(PuppyAnimationsDataTest, ReadsItsAnimationsAndIdles) {
    // The idles are a plain array and keep its order. There is no entry for landing, so Land() is
    // unset.
    const auto puppy = PuppyAnimationsData::FromJson(
        {{"sleepStart", Ref("sleep_start")}, {"pet", Ref("pet", 1)}, {"idles", json::array({Ref("a"), Ref("b")})}});
    ASSERT_NE(puppy, nullptr);
    EXPECT_EQ(Name(puppy->SleepStart()), "sleep_start");
    EXPECT_EQ(puppy->Pet().Track(), 1);
    ASSERT_EQ(puppy->Idles().size(), 2u);
    EXPECT_EQ(Name(puppy->Idles()[1]), "b");
    EXPECT_FALSE(puppy->Land().IsSet());
}

TEST(SpecialAnimalsParticlesDataTest, FirstEntryOfTheKindGivesItsPlayer) {
    // The number 26 and the name dream mean the same kind, so getting DreamDust and not Other
    // shows that the first match wins.
    const auto particles = SpecialAnimalsParticlesData::FromJson({{"specialAnimalsParticles",
                                                                    json::array({
                                                                        {{"babyType", 26}, {"babyParticlesPlayer", "DreamDust"}},
                                                                        {{"babyType", "dream"}, {"babyParticlesPlayer", "Other"}},
                                                                    })}});
    // Filled beforehand to show that the call overwrites it; a miss leaves an empty string, not
    // the last player found.
    std::string player = "stale";
    EXPECT_TRUE(particles->TryGettingSpecialAnimalParticlesPlayer(BabyTypes::dream, player));
    EXPECT_EQ(player, "DreamDust");
    EXPECT_FALSE(particles->TryGettingSpecialAnimalParticlesPlayer(BabyTypes::pearl, player));
    EXPECT_EQ(player, "");
}

}  // namespace

namespace {

TEST(AnimationTablesLoadTest, MissingAssetGivesNothingAndSaysWhere) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    EXPECT_EQ(AnimalAnimationsData::Load("data/NoSuchAnimations"), nullptr);
    EXPECT_EQ(PuppyAnimationsData::Load("data/NoSuchAnimations"), nullptr);
    EXPECT_EQ(SpecialAnimalsParticlesData::Load("data/NoSuchAnimations"), nullptr);
    // The message names the table's type as well as the path, which tells this load from the other
    // two of the same path.
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "PuppyAnimationsData: no asset at 'data/NoSuchAnimations'"));
}

}  // namespace
