/*
 * Picks one work step by fixed priority: a find, then an unanswered or accepted overwrite, then
 * the plain operations. Handlers run inside each send and may change the flags, so these are read
 * again between sends.
 */
#include "work_step.h"

#include "wibs_ids.h"

int RunWorkStep(WorkFlags& f, const StepContext& c, WorkStepSink& sink) {
    if (c.findDlgExists && f.finding) {
        sink.send(StepTarget::List, UM_FIND_NEXT);
        return 1;
    }
    if (f.overwriteAsked && f.awaitingAnswer) return 2;  // the user has not answered yet
    if (f.overwriteAsked) {
        // Answered Yes: remove the existing target, then redo the prepared item.
        sink.send(StepTarget::List, UM_DELETE_DO);
        if (f.copying) {
            // Set before the sends, so the handlers they run already see whether the next item
            // needs an answer.
            f.awaitingAnswer = c.confirmCopy;
            sink.send(StepTarget::List, UM_COPY_DO);
            sink.send(StepTarget::Dialog, UM_CONFIRM_COPY);
            sink.send(StepTarget::List, UM_COPY_NEXT);
        } else if (f.moving) {
            f.awaitingAnswer = c.confirmMove;
            sink.send(StepTarget::List, UM_MOVE_DO);
            sink.send(StepTarget::Dialog, UM_CONFIRM_MOVE);
            sink.send(StepTarget::List, UM_MOVE_NEXT);
        }
        f.overwriteAsked = false;
        return 3;
    }
    struct Op {
        bool WorkFlags::*flag;
        unsigned doMessage, nextMessage;
        int rule;
    };
    // A copy goes before a delete, a delete before a move.
    static constexpr Op ops[] = {
        {&WorkFlags::copying, UM_COPY_DO, UM_COPY_NEXT, 4},
        {&WorkFlags::deleting, UM_DELETE_DO, UM_DELETE_NEXT, 5},
        {&WorkFlags::moving, UM_MOVE_DO, UM_MOVE_NEXT, 6},
    };
    for (const Op& op : ops) {
        if (!(f.*op.flag) || f.awaitingAnswer) continue;
        sink.send(StepTarget::List, op.doMessage);
        // The do message may have raised overwriteAsked. The next message is then held back, so
        // the prepared item is still there for rule 3 to redo.
        if (!f.overwriteAsked) sink.send(StepTarget::List, op.nextMessage);
        return op.rule;
    }
    return 7;
}
