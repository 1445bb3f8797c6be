/*
 * Exercises sequences, which place tweens, gaps and callbacks on one timeline and play them
 * together. Each test builds a sequence, moves time on with Step and compares the object's
 * transform with values worked out for that moment. Tweens and sequences advance through Step, so
 * the order of building, stepping and checking matters. Further tests cover loops, killing,
 * completing, refused additions and nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace engine;

class SequenceTest : public tween_testing::TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        go = GameObject::Create("Hopper");
    }

    Transform& T() { return go->GetTransform(); }

    GameObject* go = nullptr;
};

TEST_F(SequenceTest, PiecesLandWhereAppendJoinInsertAndIntervalsPutThem) {
    std::vector<std::string> log;
    TweenSequence seq = Tweens::Sequence();
    // The final PrependInterval moves everything placed before it by 0.5 s, so the times noted
    // here include that shift. Append starts at the current end, Join starts along with the last
    // appended piece, and Insert takes a time of its own.
    seq.Append(Tweens::LocalMoveX(T(), 1.0f, 1.0f))                      // 0.5 .. 1.5 after the prepend
        .Join(Tweens::ScaleY(T(), 3.0f, 1.0f))                      // 0.5 .. 1.5
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("middle"); })           // 2.0
        .Append(Tweens::LocalMoveX(T(), 0.0f, 1.0f))                     // 2.0 .. 3.0, starts from 1
        .Insert(0.0f, Tweens::LocalMoveZ(T(), 2.0f, 0.5f))               // 0.5 .. 1.0 after the prepend
        .PrependInterval(0.5f)
        .OnComplete([&] { log.push_back("done"); });
    // 0.5 prepended, 1 for the joined pair, a gap of 0.5 and 1 for the second move make 3.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);

    Step(0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.0f);
    Step(0.5f);  // 1.0
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.5f);
    // The scale starts at 1, so half way to 3 it is 2.
    EXPECT_FLOAT_EQ(T().LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().z, 2.0f);
    Step(0.5f);  // 1.5
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 1.0f);
    EXPECT_TRUE(log.empty());
    Step(0.5f);  // 2.0
    EXPECT_EQ(log, std::vector<std::string>{"middle"});
    Step(0.5f);  // 2.5
    // The second move takes its start value when it begins, not when it is built. Built with x at
    // 0, it would otherwise stay at 0 instead of passing 0.5.
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndRunCallbacksEachTime) {
    int calls = 0;
    int nestedCompletes = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.AppendCallback([&] { ++calls; })
        .Append(Tweens::LocalMoveX(T(), 2.0f, 1.0f).OnComplete([&] { ++nestedCompletes; }))
        .SetLoops(2);
    Step(0.5f);
    EXPECT_EQ(calls, 1);
    // This single step crosses the end of the first loop. It must finish the nested move, run its
    // completion, start over and run the callback at time 0 again, before leaving x half way to 2.
    Step(1.0f);  // 1.5: second loop, half way again
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 1.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(nestedCompletes, 1);
    Step(1.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 2.0f);
    EXPECT_EQ(nestedCompletes, 2);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PingPongSequencesPlayTheirPiecesBackwards) {
    TweenSequence seq = Tweens::Sequence();
    // Two yoyo loops are one pass forward and one back, 2 s each.
    seq.Append(Tweens::LocalMoveX(T(), 1.0f, 1.0f)).Append(Tweens::LocalMoveY(T(), 1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Step(0.5f, 4);  // forward leg done
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 1.0f);
    Step(0.5f);  // back through the second piece first
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 1.0f);
    // Three more steps reach 4 s: y finishes its way back first, then x takes the last second.
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 0.0f);
}

TEST_F(SequenceTest, KillingATargetEndsItsNestedTweensAndTheSequenceGoesOn) {
    GameObject* other = GameObject::Create("Other");
    int done = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Tweens::LocalMoveX(T(), 1.0f, 1.0f)).Join(Tweens::LocalMoveX(other->GetTransform(), 1.0f, 1.0f))
        .OnComplete([&] { ++done; });
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(*go));
    // One nested tween belongs to this object, so the count is 1, and the other object's tween is
    // not touched.
    EXPECT_EQ(Tweens::Kill(*go), 1);
    EXPECT_FALSE(Tweens::IsTweening(*go));
    Step(0.5f);
    // The killed tween stays where it was at half time. The sequence still runs to its end and
    // reports completion.
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(other->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, CompletingASequenceCompletesEveryPieceAndCallback) {
    int calls = 0;
    // Sets the position back first, so the second run cannot pass on values left by the first.
    auto build = [&] {
        T().SetLocalPosition({0, 0, 0});
        TweenSequence seq = Tweens::Sequence();
        seq.Append(Tweens::LocalMoveX(T(), 3.0f, 1.0f)).AppendCallback([&] { ++calls; }).Append(Tweens::LocalMoveY(T(), 2.0f, 1.0f));
        return seq;
    };
    TweenSequence seq = build();
    Step(0.25f);
    // Passing true completes the sequence before ending it: at 0.25 s the callback and the y move
    // have not begun, yet both must take effect.
    seq.Kill(true);
    EXPECT_EQ(T().LocalPosition(), (Vector3{3, 2, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Bound to the object, the sequence is found first and takes its nested tweens along.
    build().SetTarget(go);
    Step(0.25f);
    // The count is 1 because the nested tweens go with their sequence and are not counted
    // separately.
    EXPECT_EQ(Tweens::Kill(*go, true), 1);
    EXPECT_EQ(T().LocalPosition(), (Vector3{3, 2, 0}));
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, WrongAdditionsAreRefusedAndLogged) {
    LogCapture capture(LogCapture::Quiet);
    Tween move = Tweens::LocalMoveX(T(), 1.0f, 1.0f);
    TweenSequence first = Tweens::Sequence();
    first.Append(move);
    TweenSequence second = Tweens::Sequence();
    second.Append(move);  // already nested
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "already in a sequence"));
    // Starts the first sequence; from here on it refuses new pieces.
    Step(0.25f);
    Tween late = Tweens::LocalMoveY(T(), 1.0f, 1.0f);
    first.Append(late);  // started
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "already started"));
    EXPECT_TRUE(late.IsActive());  // left alone, playing by itself
    // Killed before the next step, so y is still 0 at the end.
    late.Kill();
    move.Pause();  // nested: the sequence plays it
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "inside a sequence"));
    // Takes the total to 1.25 s, past the move's end. x reaching 1 shows that the Pause call only
    // logged a warning and did not hold the move.
    Step(1.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 0.0f);
}

TEST_F(SequenceTest, NestedSequencesAndDelaysKeepTheirPlace) {
    TweenSequence inner = Tweens::Sequence();
    inner.Append(Tweens::LocalMoveX(T(), 1.0f, 0.5f)).Append(Tweens::LocalMoveX(T(), 0.0f, 0.5f));
    TweenSequence outer = Tweens::Sequence();
    outer.Append(Tweens::LocalMoveY(T(), 1.0f, 1.0f).SetDelay(0.5f)).Append(inner);
    // The delay counts as part of the piece: 0.5 + 1 for the y move, then 1 for the inner
    // sequence.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 0.0f);
    // At 1.5 s the y move ends and the inner sequence begins. Its two half-second moves then take
    // x to 1 at 2 s and back to 0 at 2.5 s.
    Step(1.0f);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.0f);
    EXPECT_FALSE(outer.IsActive());
}

}  // namespace
