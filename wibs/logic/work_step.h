// The operation flags of the message loop and the rules that pick one work
// step while the queue is empty. Window-free: the steps go to a sink.
#pragma once

struct WorkFlags {
    bool copying = false;
    bool moving = false;
    bool deleting = false;
    bool overwriteAsked = false;
    bool awaitingAnswer = false;
    bool finding = false;

    // overwriteAsked alone does not keep the loop polling.
    bool pending() const { return copying || moving || deleting || awaitingAnswer || finding; }
};

enum class StepTarget { List, Dialog };

// Where a step's messages go; send() runs synchronously and may change the flags.
class WorkStepSink {
public:
    virtual ~WorkStepSink() = default;
    virtual void send(StepTarget target, unsigned message) = 0;
};

struct StepContext {
    bool findDlgExists = false;
    bool confirmCopy = true;
    bool confirmMove = true;
};

// Performs the first rule that applies and returns its number (1..7).
int RunWorkStep(WorkFlags& flags, const StepContext& context, WorkStepSink& sink);
