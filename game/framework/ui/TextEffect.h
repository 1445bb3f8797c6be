// Zelvi::TextEffect: wobbles the words of the UI text on its object along a small
// figure-of-eight and cycles its characters' colours through a gradient, each frame one
// of the switches is on; AnimateAppearing fades the text in over about a second, the
// right-hand characters first. Words are the pieces between blanks, counted when the
// component starts; the character walk never goes past the characters the text reports.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Text;
}

namespace Zelvi {

class TextEffect : public engine::Behaviour {
public:
    bool animateMoving = false;
    bool animateColor = false;
    float moveSpeed = 1.0f;
    float colorSpeed = 1.0f;
    float amplitude = 1.0f;
    engine::Gradient colorCycle;

    void AnimateAppearing();
    engine::Vector3 GetVertexPos(float time) const;
    void CollectWords();

    int WordCount() const { return wordCount; }
    const std::vector<int>& WordLengths() const { return wordLengths; }
    bool IsAppearing() const { return static_cast<bool>(fade_); }

    void Start() override;
    void Update() override;

private:
    engine::Routine FadeIn();
    // Calls visit(first vertex index) for every character of every word, word by word.
    template <typename Visit>
    void WalkWords(int characterCount, Visit visit) const;

    engine::ui::Text* textMesh = nullptr;
    engine::RoutineHandle fade_;
    int wordCount = 0;
    std::vector<int> wordLengths;
    engine::Gradient alphaGrad;
};

}  // namespace Zelvi
