/*
 * Feeds skeleton JSON to the reader and checks what comes back: data with its gaps filled by
 * defaults, or no data and an error that says where the fault lies. Those tests pass text straight
 * to SkeletonJson::ReadText and need no engine. The asset test goes through resource paths
 * instead, so it runs on the engine fixture, where it also checks that a loaded asset is shared
 * until the engine is reset and that a failed load is logged once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

TEST(SkeletonJsonTest, MalformedDataNamesTheFault) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Fragments are matched as substrings, so a row pins only the part of the message that
    // matters. Order within the JSON counts: in the third row bone 'a' names 'b' as its parent
    // before 'b' is listed, and that is refused. Key numbers start at 0, so times 1 then 0.5 are
    // reported at key 1.
    const Case cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"bones": []})", "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bone 'a': no bone named 'b'"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone 'a': is listed twice"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "bone 'a': 'x' must be a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "slot 's': no bone named 'z'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "mauve-ish"}]})",
         "'mauve-ish' is not a colour"},
        {R"({"bones": [{"name": "a"}], "skins": {"k": {"s": {}}}})", "skin 'k' slot 's': no slot named 's'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"k": {"s": {"x": {"shape": "star"}}}}})", "attachment 'x': unknown shape 'star'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"k": {"s": {"x": {"page": "elsewhere"}}}}})", "no page named 'elsewhere'"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"spin": []}}}}})",
         "unknown bone timeline 'spin'"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "animation 'm' bone 'a' rotate key 1: key times must not decrease"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"curve": "wobbly"}]}}}}})",
         "unknown curve 'wobbly'"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"events": [{"name": "boo"}]}}})", "no event named 'boo'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonJson::ReadText(c.json, "bad", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "error was: " << error;
        // rfind from position 0 can match only at the very start, so 0 means the message opens
        // with the name passed to ReadText.
        EXPECT_EQ(error.rfind("skeleton 'bad'", 0), 0u) << error;
    }
    std::string error;
    EXPECT_EQ(SkeletonJson::ReadText("{ not json", "bad", &error), nullptr);
    EXPECT_EQ(error, "skeleton 'bad': not valid JSON");
}

TEST(SkeletonJsonTest, DefaultsAndEventValues) {
    std::string error;
    auto data = SkeletonJson::ReadText(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
      "skins": {"default": {"s": {"a": {}}}},
      "events": {"hit": {"int": 3, "float": 0.5, "string": "pow"}},
      "animations": {"m": {"duration": 2, "events": [{"time": 1, "name": "hit", "int": 9}]}}
    })", "defaults", &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->Name(), "defaults");
    ASSERT_EQ(data->Pages().size(), 1u);  // one page named after the skeleton
    EXPECT_EQ(data->Pages()[0]->Name(), "defaults");
    // Slot 0 is "s", the only slot listed.
    const auto attachment = data->DefaultSkin()->GetAttachment(0, "a");
    EXPECT_EQ(attachment->Type(), AttachmentType::Region);
    EXPECT_EQ(attachment->Look(), AttachmentLook{});
    EXPECT_EQ(attachment->Page(), data->Pages()[0].get());
    // The key at time 1 gives only an int, so 9 replaces the event's 3 while the float and string
    // come from the event's definition.
    const SkeletonEvent& hit = data->FindAnimation("m")->Events().at(0);
    EXPECT_EQ(hit.intValue, 9);  // the key's own value
    EXPECT_FLOAT_EQ(hit.floatValue, 0.5f);
    EXPECT_EQ(hit.stringValue, "pow");
    // The stated duration holds although the last key is at 1.
    EXPECT_FLOAT_EQ(data->FindAnimation("m")->Duration(), 2.0f);
}

// GoogleTest wants one fixture class per suite, so the engine-backed test cannot share the
// SkeletonJsonTest name used with plain TEST.
class SkeletonAssetTest : public testing_support::EngineTest {};

TEST_F(SkeletonAssetTest, LoadsByResourcePathOnceAndReportsMissingFiles) {
    auto asset = SkeletonDataAsset::Load("skeletons/test_critter");
    EXPECT_EQ(SkeletonDataAsset::Load("skeletons/test_critter"), asset);
    auto data = asset->GetSkeletonData();
    ASSERT_TRUE(data) << asset->Error();
    EXPECT_EQ(data->Bones().size(), 8u);
    EXPECT_TRUE(data->FindSkin("base"));
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->Duration(), 1.0f);

    LogCapture capture(LogCapture::Quiet);
    auto missing = SkeletonDataAsset::Load("skeletons/nothing_here");
    // The quiet request comes first to show that it neither logs nor uses up the single error the
    // next loud request must log.
    EXPECT_EQ(missing->GetSkeletonData(/*quiet=*/true), nullptr);
    EXPECT_EQ(capture.Count(LogType::Error), 0u);
    EXPECT_EQ(missing->GetSkeletonData(), nullptr);
    EXPECT_EQ(missing->GetSkeletonData(), nullptr);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);  // logged once
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "skeletons/nothing_here"));

    Reset(FRAME);  // a new engine lifetime reads afresh
    EXPECT_NE(SkeletonDataAsset::Load("skeletons/test_critter"), asset);
}

}  // namespace
