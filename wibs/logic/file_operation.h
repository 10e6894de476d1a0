// The copy, move and delete of a wib's selection, one file per step: the NEXT
// steps prepare a source and target pair, the DO steps carry it out, and the
// Confirm dialog's answers steer between them. Window-free: what the operation
// shows goes to a view, its questions to a FileAsk.
//
// The operation works on what was selected when it started (names, sizes and
// both directories are copied then), so a rescan, a click or a change of
// directory meanwhile cannot shift it onto other files. A large file is copied
// in pieces over many steps, so that Stop takes effect at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_ask.h"
#include "file_ops.h"
#include "settings.h"
#include "tree_walk.h"
#include "work_step.h"

enum class OpKind { Copy, Move, Delete };

// One selected entry, as the operation took it at its start.
struct OpItem {
    std::string name;
    bool isDir = false;
    uint64_t size = 0;
};

// Where the running operation shows itself: the wib's Confirm dialog and the end of the operation.
class OperationView {
public:
    virtual ~OperationView() = default;
    // The dialog's mode: "Confirm Copy", "Confirm Move" or "Confirm Delete", fields cleared.
    virtual void showMode(OpKind kind) = 0;
    // The overwrite question over the pair shown.
    virtual void showOverwrite() = 0;
    virtual void showSource(const char* path) = 0;
    virtual void showTarget(const char* path) = 0;
    // The progress bar of one file: its number of steps, steps done since the last call, the end.
    virtual void progressStart(uint64_t steps) = 0;
    virtual void progressStep(uint64_t steps) = 0;
    virtual void progressEnd() = 0;
    // The operation has ended; a copy reports its bytes and time.
    virtual void finished(OpKind kind, uint64_t copiedBytes, uint64_t elapsedMs) = 0;
};

// The Confirm dialog's buttons.
enum class ConfirmAnswer { Yes, YesToAll, No, Stop };

class FileOperation {
public:
    FileOperation(WorkFlags& flags, WibsSettings& settings) : flags_(flags), settings_(settings) {}

    // Starts an operation on the items of srcDir ("d:\path\", ending in a backslash), into
    // dstDir (the same form; unused by a delete), and prepares the first pair. False, with
    // the reason told, when it cannot start: another operation runs, nothing is given, a
    // directory is too long, or a directory would go into its own tree.
    bool start(OpKind kind, std::vector<OpItem> items, const char* srcDir, const char* dstDir, FileAsk& ask,
               OperationView& view);

    // One step message (UM_COPY_NEXT ... UM_ASK_OVERWRITE); 1 when a NEXT step ended the
    // operation. Steps and answers that arrive while a question of a step is open wait
    // for none: they are ignored.
    int onStep(unsigned message, FileAsk& ask, OperationView& view);
    // An answer from the Confirm dialog.
    void answer(ConfirmAnswer answer, FileAsk& ask, OperationView& view);

    // Ends a running operation at once and shows nothing (the wib closes): a half-copied
    // file goes, the confirm flags come back.
    void abandon();

    bool running() const { return running_; }
    OpKind kind() const { return kind_; }
    // How long a DO step copies before it lets the message loop in again.
    void setStepBudget(unsigned ms) { budgetMs_ = ms; }
    // The copier of the running operation (a stand-in for a full disk is set there).
    FileCopy& copier() { return copy_; }

private:
    int next(OpKind kind, FileAsk& ask, OperationView& view);
    int prepare(FileAsk& ask, OperationView& view);
    bool setPair(const std::string& source, const char* below, FileAsk& ask, OperationView& view);
    void perform(OpKind kind, FileAsk& ask, OperationView& view);
    void startedCopy(FileAsk& ask, OperationView& view);
    void continueCopy(FileAsk& ask, OperationView& view);
    void copyFailed(FileAsk& ask);
    void deleteOrAgree(FileAsk& ask);
    void askOverwrite(OperationView& view);
    void stop();
    int finish(OperationView* view);
    int& confirmFlag(OpKind kind);
    bool& runningFlag(OpKind kind);

    WorkFlags& flags_;
    WibsSettings& settings_;
    bool running_ = false;
    bool busy_ = false;  // inside a step or an answer
    OpKind kind_ = OpKind::Copy;
    std::vector<OpItem> items_;
    std::string srcDir_, dstDir_;
    size_t opIndex_ = 0;
    std::string srcPath_, dstPath_;
    bool prepared_ = false;       // a pair waits for its DO step
    bool replaceAgreed_ = false;  // the overwrite question of this pair was answered Yes
    bool walkStart_ = true;
    TreeWalk walk_;
    FileCopy copy_;
    unsigned budgetMs_ = 40;
    uint64_t copiedBytes_ = 0;
    std::chrono::steady_clock::time_point started_;
    int savedConfirm_ = 0, savedOverwrite_ = 0, savedOverNew_ = 0;
};

// "Copied %s bytes in %ld ms (%s Kb/sec)"; an elapsed time of 0 counts as 1 ms.
std::string CopyReport(uint64_t bytes, uint64_t elapsedMs);
