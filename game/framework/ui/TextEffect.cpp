/*
 * Animates text by rewriting the vertices and colours of its mesh. Start counts the letters of
 * each word, and both the per-frame wobble and the fade-in coroutine use WalkWords to map those
 * counts to character indices. The counts are a snapshot, so CollectWords has to run again after
 * the text changes.
 */
#include "game/framework/ui/TextEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Zelvi {

namespace {

// Characters (code points) in a piece of UTF-8 text: the text's mesh has one entry each.
int CharacterCount(const std::string& text, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from; i < to; ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // counts once.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

void TextEffect::Start() {
    textMesh = GetGameObject().GetComponent<engine::ui::Text>();
    // Only the alpha keys are replaced, running from clear at 0 to opaque at 1; the colour keys
    // stay.
    alphaGrad.SetKeys(alphaGrad.ColorKeys(), {{0.0f, 0.0f}, {1.0f, 1.0f}});
    CollectWords();
}

void TextEffect::CollectWords() {
    wordLengths.clear();
    wordCount = 0;
    if (!textMesh) return;
    const std::string& text = textMesh->GetText();
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        // Two blanks in a row give a word of length 0, which keeps later indices in step: "a  b"
        // yields 1, 0, 1. Empty text yields one word of length 0.
        wordLengths.push_back(CharacterCount(text, start, end));
        ++wordCount;
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
}

// The sideways swing runs at twice the rate of the vertical one, which draws the figure-of-eight.
engine::Vector3 TextEffect::GetVertexPos(float time) const {
    return {amplitude * std::sin(2.0f * moveSpeed * time), amplitude * std::cos(moveSpeed * time), 0.0f};
}

// Visits receive the word number and the character index. With lengths 2 and 3 ("Hi you") the
// indices are 0, 1, then 3, 4, 5, as the blank is stepped over.
template <typename Visit>
void TextEffect::WalkWords(int characterCount, Visit visit) const {
    int index = 0;
    for (int w = 0; w < wordCount && index < characterCount; ++w) {
        const int length = wordLengths[static_cast<std::size_t>(w)];
        for (int c = index; c < index + length && c < characterCount; ++c) visit(w, c);
        index += length + 1;  // the blank after the word
    }
}

void TextEffect::Update() {
    if (!textMesh || !(animateMoving || animateColor)) return;
    engine::TextInfo& info = textMesh->ForceMeshUpdate();
    const int characters = static_cast<int>(info.characterInfo.size());
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    WalkWords(characters, [&](int word, int character) {
        // The word number shifts the angle, so words move out of step while the letters of one
        // word share an offset and keep their shape.
        const float angle = moveSpeed * (time + static_cast<float>(word));
        const float dx = amplitude * std::sin(2.0f * angle);
        const float dy = amplitude * std::cos(angle);
        const int first = info.characterInfo[static_cast<std::size_t>(character)].vertexIndex;
        for (int v = first; v < first + 4 && v < static_cast<int>(info.vertices.size()); ++v) {
            engine::Vector3& vertex = info.vertices[static_cast<std::size_t>(v)];
            if (animateColor) {
                // The colour is worked out before the vertex moves, so the wobble does not disturb
                // it. Taking off the floor wraps the phase: 2.4 becomes 0.4, and -0.2 becomes 0.8.
                float phase = time + vertex.x * 0.001f * colorSpeed;
                phase = std::clamp(phase - std::floor(phase), 0.0f, 1.0f);
                info.colors[static_cast<std::size_t>(v)] = colorCycle.Evaluate(phase);
            }
            if (animateMoving) {
                vertex.x += dx;
                vertex.y += dy;
            }
        }
    });
}

void TextEffect::AnimateAppearing() {
    // A fade still running is stopped first, so two coroutines never write the colours together.
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
    fade_ = StartCoroutine(FadeIn());
}

engine::Routine TextEffect::FadeIn() {
    float t = 0.0f;
    while (true) {
        if (textMesh) {
            engine::TextInfo& info = textMesh->ForceMeshUpdate();
            WalkWords(static_cast<int>(info.characterInfo.size()), [&](int, int character) {
                const int first = info.characterInfo[static_cast<std::size_t>(character)].vertexIndex;
                for (int v = first; v < first + 4 && v < static_cast<int>(info.vertices.size()); ++v) {
                    const float x = info.vertices[static_cast<std::size_t>(v)].x;
                    // A larger x is further along the gradient: a vertex at x = 200 is opaque at t
                    // = 0.8, one at x = 0 only at t = 1.
                    info.colors[static_cast<std::size_t>(v)] = alphaGrad.Evaluate(std::clamp(t + x * 0.001f, 0.0f, 1.0f));
                }
            });
        }
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
        if (t >= 1.0f) break;
    }
    // Clearing the handle makes IsAppearing report false again.
    fade_ = {};
}

}  // namespace Zelvi
