/*
 * Runs a copy, move or delete over a list of items in short steps driven by messages. start checks
 * the directories and prepares the first pair of source and target; a NEXT message then moves on
 * to the next pair, and a DO message carries out the current one, over several calls for a long
 * copy. answer applies the user's choice in between. prepared_ marks a pair still to be carried
 * out, replaceAgreed_ the consent to replace its target, and an opIndex_ at the end of items_
 * makes the next prepare finish the operation.
 */
#include "file_operation.h"

#include <cstdio>
#include <cstring>

#include "dir_scan.h"
#include "format.h"
#include "wibs_ids.h"

namespace {

constexpr uint64_t kProgressBlock = 32768;  // one step of the progress bar

// Rounds up, and an empty file still counts as one step: 40000 bytes make 2 steps. ProgressAt
// rounds down until the end, so the same file is at step 1 after 32768 bytes and at 2 only when
// complete.
uint64_t ProgressSteps(uint64_t size) { return size == 0 ? 1 : (size + kProgressBlock - 1) / kProgressBlock; }
uint64_t ProgressAt(uint64_t copied, uint64_t size) {
    return copied >= size ? ProgressSteps(size) : copied / kProgressBlock;
}

const char* VerbOf(OpKind kind) { return kind == OpKind::Copy ? "copy" : kind == OpKind::Move ? "move" : "delete"; }
const char* DoneOf(OpKind kind) { return kind == OpKind::Copy ? "copied" : kind == OpKind::Move ? "moved" : "deleted"; }

std::string Lowered(std::string s) {
    LowerName(s.data());
    return s;
}

// Marks the operation busy for one step or answer.
class Busy {
public:
    // Only the outermost holder clears the flag. A call that arrives while another is under way,
    // such as from inside a question, finds entered() false and must leave the state alone.
    explicit Busy(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~Busy() {
        if (entered_) flag_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

std::string WithoutTrailingBackslash(std::string dir) {
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    return dir;
}

}  // namespace

std::string CopyReport(uint64_t bytes, uint64_t elapsedMs) {
    // Keeps the divisions below from dividing by zero.
    if (elapsedMs == 0) elapsedMs = 1;
    // bytes * 1000 / (ms * 1024), kept in 64 bits: exact up to 18 PB.
    const uint64_t rate = bytes / (elapsedMs * 1024) * 1000 + bytes % (elapsedMs * 1024) * 1000 / (elapsedMs * 1024);
    char count[kThousandsBufSize], speed[kThousandsBufSize];
    FormatThousands(bytes, count, sizeof count);
    FormatThousands(rate, speed, sizeof speed);
    char text[128];
    std::snprintf(text, sizeof text, "Copied %s bytes in %llu ms (%s Kb/sec)", count,
                  static_cast<unsigned long long>(elapsedMs), speed);
    return text;
}

int& FileOperation::confirmFlag(OpKind kind) {
    return kind == OpKind::Copy   ? settings_.confirmCopy
           : kind == OpKind::Move ? settings_.confirmMove
                                  : settings_.confirmDelete;
}

bool& FileOperation::runningFlag(OpKind kind) {
    return kind == OpKind::Copy ? flags_.copying : kind == OpKind::Move ? flags_.moving : flags_.deleting;
}

// Returns true once the operation has been taken on, even if prepare finds nothing to do and
// finishes it at once. All checks come before the first member is changed, so a refused start
// leaves the earlier state as it was.
bool FileOperation::start(OpKind kind, std::vector<OpItem> items, const char* srcDir, const char* dstDir, FileAsk& ask,
                          OperationView& view) {
    const Busy busy(busy_);
    if (!busy.entered() || running_ || flags_.copying || flags_.moving || flags_.deleting) {
        ask.info("Another operation is still running");
        return false;
    }
    if (items.empty() || !srcDir || !dstDir) return false;
    const std::string src(srcDir), dst(kind == OpKind::Delete ? "" : dstDir);
    // Strictly less, because the buffer also holds the terminating zero.
    const bool fits = src.size() < kWibPathMax && dst.size() < kWibPathMax;
    if (!fits || src.empty() || src.back() != '\\' || (kind != OpKind::Delete && (dst.empty() || dst.back() != '\\'))) {
        ask.tell("Error", "The directory does not fit a path buffer: nothing was done.");
        return false;
    }
    // A directory cannot go into its own tree; found before any file is touched.
    if (kind != OpKind::Delete) {
        const std::string into = WithoutTrailingBackslash(dst);
        for (const OpItem& item : items) {
            const std::string tree = src + item.name;
            if (!item.isDir || !IsInsideTree(into.c_str(), tree.c_str())) continue;
            const std::string text = std::string("Cannot ") + VerbOf(kind) + " " + Lowered(tree) + " into " +
                                     Lowered(into) + ":\r\nthe target lies inside it. Nothing was done.";
            ask.tell("Error", text.c_str());
            return false;
        }
    }
    kind_ = kind;
    items_ = std::move(items);
    srcDir_ = src;
    dstDir_ = dst;
    opIndex_ = 0;
    prepared_ = replaceAgreed_ = false;
    walkStart_ = true;
    walk_.reset();
    // Yes to all switches these settings off while the operation runs; finish puts the saved
    // values back, so they must be taken before the first question.
    savedConfirm_ = confirmFlag(kind);
    savedOverwrite_ = settings_.confirmOverwrite;
    savedOverNew_ = settings_.confirmOverNew;
    copiedBytes_ = 0;
    started_ = std::chrono::steady_clock::now();
    running_ = true;
    runningFlag(kind) = true;
    view.showMode(kind);
    prepare(ask, view);
    return true;
}

// Returns 1 only when a NEXT message finds no more pairs and the operation has finished; otherwise
// 0, also when the call comes in during another one.
int FileOperation::onStep(unsigned message, FileAsk& ask, OperationView& view) {
    const Busy busy(busy_);
    if (!busy.entered()) return 0;
    switch (message) {
    case UM_COPY_NEXT: return next(OpKind::Copy, ask, view);
    case UM_MOVE_NEXT: return next(OpKind::Move, ask, view);
    case UM_DELETE_NEXT: return next(OpKind::Delete, ask, view);
    case UM_COPY_DO: perform(OpKind::Copy, ask, view); return 0;
    case UM_MOVE_DO: perform(OpKind::Move, ask, view); return 0;
    case UM_DELETE_DO: deleteOrAgree(ask); return 0;
    case UM_ASK_OVERWRITE: askOverwrite(view); return 0;
    default: return 0;
    }
}

int FileOperation::next(OpKind kind, FileAsk& ask, OperationView& view) {
    // A message for another kind of operation, or one that comes after the end, is ignored.
    if (!running_ || kind != kind_) return 0;
    // A file still being copied is the current pair: no new one, and nothing to wait for.
    if (copy_.state() == CopyState::Running) {
        flags_.awaitingAnswer = false;
        return 0;
    }
    return prepare(ask, view);
}

// Prepares the next pair, going on at once past directories whose walk has ended.
int FileOperation::prepare(FileAsk& ask, OperationView& view) {
    prepared_ = replaceAgreed_ = false;
    for (;;) {
        if (opIndex_ >= items_.size()) return finish(&view);
        const OpItem& item = items_[opIndex_];
        const std::string root = srcDir_ + item.name;
        if (!item.isDir) {
            ++opIndex_;
            if (!setPair(root, item.name.c_str(), ask, view)) continue;
            if (kind_ == OpKind::Copy) copiedBytes_ += item.size;
            return 0;
        }
        // walkStart_ is set only before the directory's first file, so the question comes once per
        // directory. A No leaves it set, and the next directory starts its own walk.
        if (kind_ == OpKind::Delete && walkStart_ && settings_.confirmDelDir) {
            const std::string question = "Deleting the directory [" + item.name +
                                         "] will\r\ndelete ALL files and subdirectories beneath it!\r\n\r\nAre you "
                                         "sure you want to do this?";
            if (!ask.askYesNo("Confirm Directory Deletion", question.c_str(), AskIcon::None)) {
                ++opIndex_;
                continue;
            }
        }
        // A root too long for the buffer never reaches the walk; it counts as ended and is
        // reported below.
        const char* found = root.size() < kWibPathMax ? walk_.NextTreeFile(root.c_str(), walkStart_) : nullptr;
        if (!found) {
            if (walk_.refused() > 0 || root.size() >= kWibPathMax) {
                const std::string text = "Paths too long for a path buffer were left alone below " +
                                         Lowered(root.substr(0, kWibPathMax - 1)) + ", such as:\r\n" +
                                         Lowered(walk_.firstRefused());
                ask.tell("Error", text.c_str());
            }
            walkStart_ = true;
            // A move or delete handles the files one by one and turns to the directory itself only
            // after its walk has ended; a copy leaves the source tree alone.
            if (kind_ != OpKind::Copy) RemoveTree(root.c_str());
            ++opIndex_;
            continue;
        }
        walkStart_ = false;
        const std::string source(found);
        if (!setPair(source, source.c_str() + srcDir_.size(), ask, view)) continue;
        if (kind_ == OpKind::Copy) copiedBytes_ += walk_.size();
        return 0;
    }
}

// The pair of one file, shown in the dialog; false (told) when the target does not fit.
bool FileOperation::setPair(const std::string& source, const char* below, FileAsk& ask, OperationView& view) {
    // For a delete both paths name the file itself; deleteOrAgree later deletes dstPath_.
    const std::string target = kind_ == OpKind::Delete ? source : dstDir_ + below;
    if (source.size() >= kWibPathMax || target.size() >= kWibPathMax) {
        const std::string text =
            std::string("The path is too long for a path buffer, not ") + DoneOf(kind_) + ":\r\n" + Lowered(target);
        ask.tell("Error", text.c_str());
        return false;
    }
    srcPath_ = source;
    dstPath_ = target;
    if (kind_ != OpKind::Delete) view.showSource(Lowered(srcPath_).c_str());
    view.showTarget(Lowered(dstPath_).c_str());
    // When this kind needs no confirmation, the pair does not wait for an answer.
    flags_.awaitingAnswer = confirmFlag(kind_) != 0;
    prepared_ = true;
    return true;
}

// Carries out the prepared pair or goes on with a running copy. When the target exists and a
// question is due, it returns with prepared_ still set; after a Yes, deleteOrAgree sets
// replaceAgreed_ and the next call gets past the question.
void FileOperation::perform(OpKind kind, FileAsk& ask, OperationView& view) {
    if (!running_ || kind != kind_) return;
    if (copy_.state() == CopyState::Running) {
        continueCopy(ask, view);
        return;
    }
    if (!prepared_) return;
    const char* src = srcPath_.c_str();
    const char* dst = dstPath_.c_str();
    // A copy finds an existing target by trying to make a new one: one look-up fewer per file.
    const bool copying = kind == OpKind::Copy;
    // The last argument false forbids replacing, so an existing target makes begin fail with a
    // reason that the code below tells apart from real errors.
    if (copying && copy_.begin(src, dst, ask, false) == CopyState::Running) {
        startedCopy(ask, view);
        return;
    }
    const bool exists = copying
                            ? copy_.failure() == CopyFailure::TargetExists || copy_.failure() == CopyFailure::SameFile
                            : FileExists(dst);
    if (copying && !exists) {
        prepared_ = false;
        copyFailed(ask);
        return;
    }
    if (exists) {
        // Must come before any replacing, since replacing a file with itself could destroy the
        // only copy.
        if (SameFile(src, dst)) {
            prepared_ = false;
            const std::string text =
                Lowered(srcPath_) + " and " + Lowered(dstPath_) + " are the same file: it is left as it is.";
            ask.tell("Error", text.c_str());
            return;
        }
        // confirmOverwrite asks about every existing target, confirmOverNew only when the target
        // is newer than the source.
        const bool confirm = settings_.confirmOverwrite || (settings_.confirmOverNew && TargetIsNewer(src, dst));
        if (!replaceAgreed_ && confirm) {
            askOverwrite(view);
            return;
        }
        if (!MayRemoveFile(dst, ask)) {
            prepared_ = false;
            if (copying) copyFailed(ask);
            return;
        }
    }
    prepared_ = replaceAgreed_ = false;
    if (!copying) {
        MoveFile(src, dst, ask, true);  // a failed rename leaves both where they were
        return;
    }
    // Second attempt, now allowed to replace: the target exists, is a different file, and the user
    // has agreed or no question was due.
    if (copy_.begin(src, dst, ask, true) != CopyState::Running) {
        copyFailed(ask);
        return;
    }
    startedCopy(ask, view);
}

void FileOperation::startedCopy(FileAsk& ask, OperationView& view) {
    prepared_ = replaceAgreed_ = false;
    view.progressStart(ProgressSteps(copy_.size()));
    // The first portion is copied in the same call; later DO messages reach continueCopy through
    // perform.
    continueCopy(ask, view);
}

void FileOperation::continueCopy(FileAsk& ask, OperationView& view) {
    const uint64_t before = ProgressAt(copy_.copied(), copy_.size());
    const CopyState state = copy_.step(budgetMs_, ask);
    // Done counts as the full number of steps, so the bar gets its last, partly filled block too.
    const uint64_t after =
        state == CopyState::Done ? ProgressSteps(copy_.size()) : ProgressAt(copy_.copied(), copy_.size());
    if (after > before) view.progressStep(after - before);
    if (state == CopyState::Running) return;
    view.progressEnd();
    if (state == CopyState::Failed) copyFailed(ask);
}

void FileOperation::copyFailed(FileAsk& ask) {
    const std::string text = "Error copying " + Lowered(srcPath_) + " to " + Lowered(dstPath_) + "\r\n\r\nContinue?";
    // The copy removed what it wrote; No ends the operation at the next step.
    if (!ask.askYesNo("Copy Error!", text.c_str(), AskIcon::Exclamation)) opIndex_ = items_.size();
}

// After a Yes to the overwrite question this step would delete the target before the
// copy or move. Here the pair is only marked: the target is replaced when the new one is whole.
void FileOperation::deleteOrAgree(FileAsk& ask) {
    if (!running_) return;
    if (kind_ != OpKind::Delete) {
        // Consent counts only for a pair that is still waiting after the overwrite question;
        // otherwise the message has no effect on a copy or move.
        if (flags_.overwriteAsked && prepared_) replaceAgreed_ = true;
        return;
    }
    if (!prepared_) return;
    // Cleared before the attempt, so a repeated message cannot delete the same path twice. A
    // failure is only reported and the next pair follows as usual.
    prepared_ = false;
    if (!DeleteFile(dstPath_.c_str(), ask)) {
        const std::string text = "Error deleting " + Lowered(dstPath_) + "!";
        ask.info(text.c_str());
    }
}

void FileOperation::askOverwrite(OperationView& view) {
    flags_.awaitingAnswer = settings_.confirmOverwrite || settings_.confirmOverNew;
    flags_.overwriteAsked = true;
    view.showOverwrite();
}

void FileOperation::answer(ConfirmAnswer answer, FileAsk& ask, OperationView& view) {
    const Busy busy(busy_);
    if (!busy.entered() || !running_) return;
    switch (answer) {
    case ConfirmAnswer::YesToAll:
        // Covers just the question being shown: either both overwrite settings or the confirmation
        // of this kind. It then counts as a Yes for the current pair.
        if (flags_.overwriteAsked)
            settings_.confirmOverwrite = settings_.confirmOverNew = 0;
        else
            confirmFlag(kind_) = 0;
        [[fallthrough]];
    case ConfirmAnswer::Yes: flags_.awaitingAnswer = false; return;
    case ConfirmAnswer::No:
        // Skips the pair, also one that is half copied.
        copy_.cancel();
        if (flags_.overwriteAsked) {
            flags_.overwriteAsked = false;
            view.showMode(kind_);
        }
        // The index or walk has already moved past the skipped pair, so this prepares the one
        // after it, or finishes if there is none.
        prepare(ask, view);
        return;
    case ConfirmAnswer::Stop:
        stop();
        prepare(ask, view);
        return;
    }
}

void FileOperation::stop() {
    copy_.cancel();  // a half-copied file goes; an old target stays as it was
    // Only marks the end: running_ stays set until the next prepare sees the index and calls
    // finish.
    opIndex_ = items_.size();
    flags_.overwriteAsked = false;
}

void FileOperation::abandon() {
    // Ends without a view, so nothing is reported.
    if (running_) finish(nullptr);
}

// The common end for a completed, stopped or abandoned operation. The flags, walk and settings are
// reset before the view hears of it, so finished already sees the restored state. The 1 travels
// back through prepare and next to the caller of onStep.
int FileOperation::finish(OperationView* view) {
    copy_.cancel();
    running_ = false;
    runningFlag(kind_) = false;
    flags_.awaitingAnswer = flags_.overwriteAsked = false;
    walk_.reset();
    walkStart_ = true;
    opIndex_ = 0;
    prepared_ = replaceAgreed_ = false;
    confirmFlag(kind_) = savedConfirm_;
    // A delete never asks about overwriting, so these two settings need no restoring after it.
    if (kind_ != OpKind::Delete) {
        settings_.confirmOverwrite = savedOverwrite_;
        settings_.confirmOverNew = savedOverNew_;
    }
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    if (view)
        view->finished(kind_, copiedBytes_,
                       static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    items_.clear();
    return 1;
}
