// The work-step rules of the message loop, against a sink that records the
// messages and plays the list's part where a test needs it.
#include "work_step.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "wibs_ids.h"

namespace {

using Sent = std::vector<std::pair<StepTarget, unsigned>>;
constexpr StepTarget L = StepTarget::List;
constexpr StepTarget D = StepTarget::Dialog;

// Keeps a reference to the flags, so it must be built on the same WorkFlags object that
// RunWorkStep gets; otherwise onSend would change flags the step never looks at.
class RecordingSink : public WorkStepSink {
public:
    explicit RecordingSink(WorkFlags& flags) : flags_(flags) {}
    std::function<void(WorkFlags&, unsigned)> onSend;
    Sent sent;
    void send(StepTarget target, unsigned message) override {
        // Recorded before the hook runs, so the message that makes the hook change a flag is
        // itself in `sent`.
        sent.emplace_back(target, message);
        if (onSend) onSend(flags_, message);
    }

private:
    WorkFlags& flags_;
};

// Takes pointers to members, so a case names just the flags it sets and the others keep their
// defaults.
WorkFlags flags(std::initializer_list<bool WorkFlags::*> set) {
    WorkFlags f;
    for (auto member : set) f.*member = true;
    return f;
}

// Several flags are set at once to show the order of the rules. With find and copy both pending,
// rule 1 wins while the find dialog exists; without the dialog the find flag is passed over and
// rule 4 copies.
TEST(WorkStep, FirstRuleThatAppliesWins) {
    struct Case {
        const char* name;
        WorkFlags f;
        bool findDlg;
        int rule;
        Sent sent;
    } cases[] = {
        {"find runs", flags({&WorkFlags::finding, &WorkFlags::copying}), true, 1, {{L, UM_FIND_NEXT}}},
        {"find flag without its dialog",
         flags({&WorkFlags::finding, &WorkFlags::copying}),
         false,
         4,
         {{L, UM_COPY_DO}, {L, UM_COPY_NEXT}}},
        {"overwrite question open",
         flags({&WorkFlags::overwriteAsked, &WorkFlags::awaitingAnswer, &WorkFlags::copying}),
         false,
         2,
         {}},
        {"copy waits for its confirmation", flags({&WorkFlags::copying, &WorkFlags::awaitingAnswer}), false, 7, {}},
        {"copy before delete",
         flags({&WorkFlags::copying, &WorkFlags::deleting, &WorkFlags::moving}),
         false,
         4,
         {{L, UM_COPY_DO}, {L, UM_COPY_NEXT}}},
        {"delete before move",
         flags({&WorkFlags::deleting, &WorkFlags::moving}),
         false,
         5,
         {{L, UM_DELETE_DO}, {L, UM_DELETE_NEXT}}},
        {"move", flags({&WorkFlags::moving}), false, 6, {{L, UM_MOVE_DO}, {L, UM_MOVE_NEXT}}},
        {"nothing", WorkFlags{}, false, 7, {}},
    };
    // Not const: the sink takes a changeable reference to the flags of the case.
    for (Case& c : cases) {
        RecordingSink sink(c.f);
        EXPECT_EQ(RunWorkStep(c.f, StepContext{c.findDlg, true, true}, sink), c.rule) << c.name;
        EXPECT_EQ(sink.sent, c.sent) << c.name;
    }
}

// The delete goes first to clear the way, then the item is done again. The confirm message reaches
// the dialog in both cases; the setting decides whether awaitingAnswer is set, and so whether the
// loop then waits.
TEST(WorkStep, AnsweredOverwriteReplacesTheTargetAndRedoesTheItem) {
    struct Case {
        bool WorkFlags::*op;
        bool confirm;
        Sent sent;
    } cases[] = {
        {&WorkFlags::copying, true, {{L, UM_DELETE_DO}, {L, UM_COPY_DO}, {D, UM_CONFIRM_COPY}, {L, UM_COPY_NEXT}}},
        {&WorkFlags::moving, false, {{L, UM_DELETE_DO}, {L, UM_MOVE_DO}, {D, UM_CONFIRM_MOVE}, {L, UM_MOVE_NEXT}}},
    };
    for (Case& c : cases) {
        WorkFlags f = flags({c.op, &WorkFlags::overwriteAsked});
        RecordingSink sink(f);
        EXPECT_EQ(RunWorkStep(f, StepContext{false, c.confirm, c.confirm}, sink), 3);
        EXPECT_EQ(sink.sent, c.sent);
        EXPECT_FALSE(f.overwriteAsked);
        EXPECT_EQ(f.awaitingAnswer, c.confirm);
    }
}

// The hook plays a list that finds the target already there during UM_COPY_DO. If UM_COPY_NEXT
// followed anyway, the loop would move past an item still waiting for its answer. The second run
// meets the same flags and stops at rule 2.
TEST(WorkStep, ADoThatAsksAboutOverwritingSkipsTheNext) {
    WorkFlags f = flags({&WorkFlags::copying});
    RecordingSink sink(f);
    sink.onSend = [](WorkFlags& fl, unsigned message) {
        if (message == UM_COPY_DO) fl.overwriteAsked = fl.awaitingAnswer = true;
    };
    EXPECT_EQ(RunWorkStep(f, StepContext{}, sink), 4);
    EXPECT_EQ(sink.sent, (Sent{{L, UM_COPY_DO}}));
    // The loop now waits for the answer and sends nothing.
    sink.sent.clear();
    EXPECT_EQ(RunWorkStep(f, StepContext{}, sink), 2);
    EXPECT_TRUE(sink.sent.empty());
}

// overwriteAsked is set together with awaitingAnswer when the question opens; it is the latter
// that keeps pending() true.
TEST(WorkStep, OverwriteAskedAloneDoesNotKeepTheLoopPolling) {
    EXPECT_FALSE(flags({&WorkFlags::overwriteAsked}).pending());
    EXPECT_TRUE(flags({&WorkFlags::awaitingAnswer}).pending());
    EXPECT_TRUE(flags({&WorkFlags::finding}).pending());
}

}  // namespace
