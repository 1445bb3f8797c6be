/*
 * Checks a text effect that moves each word of a label by its own offset and fades the text in.
 * Effect() builds the label and the effect, and Rest() gives the undisturbed vertices to compare
 * with. The tests let a frame pass after Effect(), because the word table is made at the start,
 * and turn the animations on after that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/TextEffect.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class TextEffectTest : public testing_support::EngineTest {
protected:
    Zelvi::TextEffect* Effect(const std::string& text) {
        GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        GameObject* object = engine::ui::CreateUiObject("Title", &canvas->GetTransform());
        engine::ui::RectOf(*object).SetSizeDelta({800, 100});
        label = object->AddComponent<engine::ui::Text>();
        label->SetText(text);
        label->SetFontSize(40);
        auto* effect = object->AddComponent<Zelvi::TextEffect>();
        // The wobble formula in a test below repeats these two numbers, so they must change
        // together.
        effect->moveSpeed = 2.0f;
        effect->amplitude = 3.0f;
        return effect;
    }
    // Where each character's first vertex is without any effect.
    std::vector<engine::Vector3> Rest() {
        // Returned by value, so the positions stay as they were while later frames move the
        // label's own mesh.
        std::vector<engine::Vector3> rest;
        engine::TextInfo info = label->ForceMeshUpdate();
        for (const auto& c : info.characterInfo) rest.push_back(info.vertices[c.vertexIndex]);
        return rest;
    }
    engine::ui::Text* label = nullptr;
};

TEST_F(TextEffectTest, WordsAreSplitAtEveryBlank) {
    Zelvi::TextEffect* effect = Effect("ab  cde f");
    Frame();
    EXPECT_EQ(effect->WordCount(), 4);
    // Two blanks in a row have an empty word of length 0 between them.
    EXPECT_EQ(effect->WordLengths(), (std::vector<int>{2, 0, 3, 1}));
}

TEST_F(TextEffectTest, EmptyWordMovesNothingButAdvancesTheWalk) {
    Zelvi::TextEffect* effect = Effect("ab  cd");
    Frame();
    const std::vector<engine::Vector3> rest = Rest();
    effect->animateMoving = true;
    Frame();
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    const engine::TextInfo& info = label->GetTextInfo();
    auto offset = [&](int character) {
        return info.vertices[info.characterInfo[character].vertexIndex] - rest[character];
    };
    auto wobble = [&](int word) {
        // Example for time 0.5: word 0 has angle 1 and offset (2.73, 1.62), word 2 has angle 5 and
        // offset (-1.63, 0.85).
        const float angle = 2.0f * (time + static_cast<float>(word));
        return engine::Vector3{3.0f * std::sin(2.0f * angle), 3.0f * std::cos(angle), 0.0f};
    };
    ASSERT_EQ(info.characterInfo.size(), 6u);
    for (int c : {0, 1}) EXPECT_LT(engine::Vector3::Distance(offset(c), wobble(0)), 1e-3f) << c;
    for (int c : {2, 3}) EXPECT_LT(offset(c).Magnitude(), 1e-5f) << c;  // the blanks
    // "cd" is word 2, as the empty word between the blanks takes number 1.
    for (int c : {4, 5}) EXPECT_LT(engine::Vector3::Distance(offset(c), wobble(2)), 1e-3f) << c;
}

TEST_F(TextEffectTest, SwitchesOffLeaveTheMeshAndALongerTextStaysInside) {
    Zelvi::TextEffect* effect = Effect("one two");
    Frame();
    const std::vector<engine::Vector3> rest = Rest();
    Frame();
    const engine::TextInfo& info = label->GetTextInfo();
    // Compared exactly, because with the switches off the frame must not write to the vertices.
    for (std::size_t c = 0; c < rest.size(); ++c) EXPECT_EQ(info.vertices[info.characterInfo[c].vertexIndex], rest[c]);

    // The word table is from the start; a shorter text afterwards must not be walked past.
    label->SetText("o");
    effect->animateMoving = true;
    effect->animateColor = true;
    // The table still counts 3 and 3 letters while the label now has one character.
    Frames(2);
    EXPECT_EQ(label->GetTextInfo().characterInfo.size(), 1u);
}

TEST_F(TextEffectTest, FadeInTakesAboutASecondAndRestartsWhenAskedAgain) {
    Zelvi::TextEffect* effect = Effect("Hello");
    Frame();
    effect->AnimateAppearing();
    EXPECT_TRUE(effect->IsAppearing());
    EXPECT_LT(label->GetTextInfo().colors[0].a, 0.1f);  // the left edge starts clear
    Frames(5);
    effect->AnimateAppearing();  // back to t = 0
    // This is 14 frames after the first call but 9 after the second. At 0.1 s a frame, a fade that
    // had not restarted would be over by now.
    Frames(9);
    EXPECT_TRUE(effect->IsAppearing());
    Frames(2);
    EXPECT_FALSE(effect->IsAppearing());
}

}  // namespace
