// The platform half of the file routines.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "dir_scan.h"
#include "file_ops.h"
#include "win_guards.h"

namespace {

constexpr DWORD kProtectedBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD kKeptBits = kProtectedBits | FILE_ATTRIBUTE_ARCHIVE;
// One read and one write per block. Large blocks keep the calls few; the buffer is kept per copier.
constexpr size_t kCopyBlock = 1 << 20;
// The probes only read attributes, so they leave other holders free to read, write and delete
// meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE AsHandle(void* h) { return static_cast<HANDLE>(h); }

// A null path becomes "", so begin() and MoveFile end in a failed call on an empty name instead of
// reading through null.
std::string Lowered(const char* path) {
    std::string s(path ? path : "");
    LowerName(s.data());
    return s;
}

// Volume serial number plus the two halves of the file index: two names reach one file only when
// all three agree. The zero defaults mean nothing until IdentityOf has returned true.
struct FileIdentity {
    DWORD volume = 0, high = 0, low = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Which file or directory a name reaches; false when it cannot be opened.
bool IdentityOf(const char* path, FileIdentity* out) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileA open a directory; without it
    // IsInsideTree could not identify folders.
    HandleGuard h(CreateFileA(path, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!h.valid() || !GetFileInformationByHandle(h.get(), &info)) return false;
    *out = FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
}

// Turns the UTC write time into local time and then into packed DOS fields. Any failing step gives
// false, including a year the DOS format cannot hold (before 1980), and TargetIsNewer then answers
// true.
bool LastWriteStamp(const char* path, DosStamp* out) {
    HandleGuard h(CreateFileA(path, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME written, local;
    return h.valid() && GetFileTime(h.get(), nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
           FileTimeToDosDateTime(&local, &out->date, &out->time);
}

// Takes the protecting bits off a file that is about to be replaced, and puts them
// back when the replacement fails.
class Unprotect {
public:
    // There is no destructor that restores: the caller calls restore() on failure, and after
    // success the old file is gone. Only the pointer is kept, so the path must outlive this
    // object.
    explicit Unprotect(const char* path) : path_(path), old_(GetFileAttributesA(path)) {
        // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would
        // look protected.
        if (old_ != INVALID_FILE_ATTRIBUTES && (old_ & kProtectedBits))
            changed_ = SetFileAttributesA(path, old_ & ~kProtectedBits) != FALSE;
    }
    void restore() {
        if (changed_) SetFileAttributesA(path_, old_);
        changed_ = false;
    }

private:
    const char* path_;
    DWORD old_;
    bool changed_ = false;
};

// Moves a file, making the target's directories when they are missing.
bool RenameMakingDirectories(const char* from, const char* to, DWORD flags) {
    if (MoveFileExA(from, to, flags)) return true;
    // Just a missing directory is worth a second try; any other error would come back the same.
    // The second rename alone decides the result, so the outcome of making the directories is not
    // looked at.
    if (GetLastError() != ERROR_PATH_NOT_FOUND) return false;
    CreateTargetDirectories(to);
    return MoveFileExA(from, to, flags) != FALSE;
}

void ShowPair(FileAsk& ask, const char* verb, const std::string& from, const std::string& to) {
    std::string line = std::string(verb) + " " + from + " to " + to;
    ask.info(line.c_str());
}

}  // namespace

bool MayRemoveFile(const char* path, FileAsk& ask) {
    ErrorModeGuard quiet;
    const DWORD attrib = GetFileAttributesA(path);
    if (attrib == INVALID_FILE_ATTRIBUTES) return false;
    // The three protecting bits are 1, 2 and 4, so the cast to a byte loses nothing. An empty
    // question means none of them is set, and the user is not asked.
    const std::string question = ProtectedFileQuestion(path, static_cast<uint8_t>(attrib & kProtectedBits));
    return question.empty() || ask.askYesNo("Hey!", question.c_str(), AskIcon::Question);
}

bool DeleteFile(const char* path, FileAsk& ask) {
    ErrorModeGuard quiet;
    const DWORD attrib = GetFileAttributesA(path);
    if (attrib == INVALID_FILE_ATTRIBUTES) return false;
    if (attrib & FILE_ATTRIBUTE_DIRECTORY) {
        ask.tell("Internal Error", "Can't use BOOL DeleteFile(LPSTR src) to delete a directory!");
        return false;
    }
    // With one argument this is the platform's call; the overload in file_ops.h takes a FileAsk as
    // well.
    if (!(attrib & kProtectedBits)) return DeleteFileA(path) != FALSE;
    if (!MayRemoveFile(path, ask)) return false;
    // The platform refuses to delete a read-only file, so the bits come off first, but not before
    // the user has agreed.
    Unprotect open(path);
    if (DeleteFileA(path)) return true;
    open.restore();  // a file that stays keeps its protection
    return false;
}

bool FileExists(const char* path) {
    ErrorModeGuard quiet;
    return path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool TargetIsNewer(const char* source, const char* target) {
    ErrorModeGuard quiet;
    DosStamp s, t;
    if (!LastWriteStamp(source, &s) || !LastWriteStamp(target, &t)) return true;
    return StampIsLater(t, s);
}

bool SameFile(const char* a, const char* b) {
    if (!a || !b) return false;
    // Equal text settles it without opening anything, so this is true even for a name that does
    // not exist.
    if (_stricmp(a, b) == 0) return true;
    ErrorModeGuard quiet;
    FileIdentity x, y;
    return IdentityOf(a, &x) && IdentityOf(b, &y) && x == y;
}

// The text test comes first because it needs no disk. After it, dir and each of its parents are
// compared with tree by identity. With r: standing for q:\a, "r:\b" is inside "q:\a": the texts
// differ, but the parent "r:\" is the same directory. A dir that does not exist yet can still be
// found inside through its parents.
bool IsInsideTree(const char* dir, const char* tree) {
    if (PathIsInsideTree(dir, tree)) return true;
    ErrorModeGuard quiet;
    FileIdentity top, here;
    if (!IdentityOf(tree, &top)) return false;
    if (IdentityOf(dir, &here) && here == top) return true;
    for (const std::string& parent : ParentPaths(dir))
        if (IdentityOf(parent.c_str(), &here) && here == top) return true;
    return false;
}

bool MoveFile(const char* source, const char* target, FileAsk& ask, bool replaceAgreed) {
    const std::string from = Lowered(source), to = Lowered(target);
    ErrorModeGuard quiet;
    if (SameFile(from.c_str(), to.c_str())) return false;
    const bool exists = FileExists(to.c_str());
    if (exists) {
        const std::string question = "File " + to + " exists, overwrite?";
        if (!replaceAgreed && !ask.askYesNo("Hey!", question.c_str(), AskIcon::None)) return false;
        // replaceAgreed covers the overwrite question alone; a protected target is asked about in
        // any case.
        if (!MayRemoveFile(to.c_str(), ask)) return false;
    }
    ShowPair(ask, "Moving", from, to);
    // The rename replaces the old target in one go: it is never gone before the new one is there.
    Unprotect open(to.c_str());
    // The replace flag is passed only for a target that was seen and agreed to. One that appears
    // after the check makes the rename fail instead of being overwritten.
    if (RenameMakingDirectories(from.c_str(), to.c_str(), exists ? MOVEFILE_REPLACE_EXISTING : 0)) return true;
    open.restore();
    return false;
}

// --- FileCopy ------------------------------------------------------------------

FileCopy::~FileCopy() { cancel(); }

void FileCopy::closeHandles() {
    if (sourceFile_) CloseHandle(AsHandle(sourceFile_));
    if (destFile_) CloseHandle(AsHandle(destFile_));
    sourceFile_ = destFile_ = nullptr;
}

CopyState FileCopy::fail(CopyFailure why) {
    // The written file was opened without sharing, so it cannot be deleted until its handle is
    // closed.
    closeHandles();
    // What this copy wrote goes; an old target was never touched.
    if (ownsFile_) DeleteFileA(temp_.empty() ? target_.c_str() : temp_.c_str());
    ownsFile_ = false;
    temp_.clear();
    failure_ = why;
    return state_ = CopyState::Failed;
}

void FileCopy::cancel() {
    // A finished or failed copy keeps its state, and the destructor and begin() can call this at
    // any time.
    if (state_ != CopyState::Running) return;
    ErrorModeGuard quiet;
    fail(CopyFailure::None);
    state_ = CopyState::Idle;
}

CopyState FileCopy::begin(const char* source, const char* target, FileAsk& ask, bool replace) {
    cancel();
    state_ = CopyState::Running;
    failure_ = CopyFailure::None;
    source_ = Lowered(source);
    target_ = Lowered(target);
    temp_.clear();
    size_ = copied_ = 0;
    ErrorModeGuard quiet;
    // Catches the same text only. Other names for one file are found below, once the target turns
    // out to exist.
    if (_stricmp(source_.c_str(), target_.c_str()) == 0) return fail(CopyFailure::SameFile);

    // Others may read and write the source meanwhile, but not delete or rename it, as delete
    // sharing is left out.
    HANDLE src = CreateFileA(source_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (src == INVALID_HANDLE_VALUE) return fail(CopyFailure::Source);
    sourceFile_ = src;
    // The basic information and the size are two quick calls; the whole record would also read the volume.
    FILE_BASIC_INFO basic;
    LARGE_INTEGER size;
    if (!GetFileInformationByHandleEx(src, FileBasicInfo, &basic, sizeof basic) || !GetFileSizeEx(src, &size) ||
        (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return fail(CopyFailure::Source);
    attributes_ = basic.FileAttributes & kKeptBits;
    stamp_ = static_cast<uint64_t>(basic.LastWriteTime.QuadPart);
    size_ = static_cast<uint64_t>(size.QuadPart);

    // A new target takes the bytes itself: if the copy fails, nothing of the user's is lost.
    auto create = [](const char* path, DWORD attributes) {
        // CREATE_NEW tests and creates in one step: an existing file gives ERROR_FILE_EXISTS and
        // is never truncated.
        return CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes | FILE_FLAG_SEQUENTIAL_SCAN,
                           nullptr);
    };
    HANDLE dst = create(target_.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (dst == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PATH_NOT_FOUND) {
        CreateTargetDirectories(target_.c_str());
        dst = create(target_.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    if (dst == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
        FileIdentity own, there;
        // Tested before replace, so that a second link to the source is reported as SameFile and
        // not as TargetExists.
        if (IdentityOf(source_.c_str(), &own) && IdentityOf(target_.c_str(), &there) && there == own)
            return fail(CopyFailure::SameFile);
        if (!replace) return fail(CopyFailure::TargetExists);
        // An old target stays until its replacement is whole: the bytes go beside it first.
        const size_t slash = target_.find_last_of('\\');
        // The temporary file shares the target's directory, so finish() can rename it within one
        // volume. Without a backslash both lie in the current directory.
        const std::string dir = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
        const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
        for (int i = 0; i < 64 && dst == INVALID_HANDLE_VALUE; ++i) {
            char name[32];
            // The mask keeps four hex digits, and the odd step gives a different name on each of
            // the 64 tries. From f000 the next is f000 + 1eef = 10eef, cut to "~wib0eef.tmp".
            std::snprintf(name, sizeof name, "~wib%04lx.tmp", static_cast<unsigned long>((seed + i * 7919) & 0xFFFF));
            temp_ = dir + name;
            if (temp_.size() >= MAX_PATH) break;
            dst = create(temp_.c_str(), FILE_ATTRIBUTE_HIDDEN);
            // A taken name leads to the next one; any other error would hit every name alike.
            if (dst == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
        }
        if (dst == INVALID_HANDLE_VALUE) temp_.clear();
    }
    if (dst == INVALID_HANDLE_VALUE) return fail(CopyFailure::Target);
    destFile_ = dst;
    // Set only once CREATE_NEW has succeeded, so fail() never deletes a file that was there
    // before.
    ownsFile_ = true;
    ShowPair(ask, "Copying", source_, target_);
    return state_;
}

// Each call copies at least one block, however small the budget, and the next call goes on from
// the positions kept in the two handles.
CopyState FileCopy::step(unsigned budgetMs, FileAsk& ask) {
    if (state_ != CopyState::Running) return state_;
    if (buffer_.empty()) buffer_.resize(kCopyBlock);
    ErrorModeGuard quiet;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(AsHandle(sourceFile_), buffer_.data(), static_cast<DWORD>(buffer_.size()), &got, nullptr)) {
            char text[200];
            // The error text is taken before fail(), whose closing and deleting may change the
            // last error. The box comes last, when the partial file is already gone.
            PlatformErrorText(GetLastError(), text, sizeof text);
            fail(CopyFailure::Read);
            ask.tell("Error!", text);
            return state_;
        }
        // Reached for an empty file or an exact multiple of the block: 2 MiB takes two full reads
        // and a third that gets nothing. With 2.5 MiB the short third read ends the loop below.
        if (got == 0) break;
        DWORD put = 0;
        const bool allowed = copied_ + got <= writeLimit_;
        if (!allowed || !WriteFile(AsHandle(destFile_), buffer_.data(), got, &put, nullptr) || put != got)
            return fail(CopyFailure::Write);
        copied_ += got;
        if (got < buffer_.size()) break;  // the end of the file
        if (budgetMs && std::chrono::steady_clock::now() >= until) return state_;
    }
    if (!finish()) return fail(CopyFailure::Replace);
    return state_ = CopyState::Done;
}

bool FileCopy::finish() {
    const FILETIME written{static_cast<DWORD>(stamp_), static_cast<DWORD>(stamp_ >> 32)};
    // Set after the last write, which would otherwise change the stamp again, and while the handle
    // is still open.
    SetFileTime(AsHandle(destFile_), nullptr, nullptr, &written);
    CloseHandle(AsHandle(sourceFile_));
    sourceFile_ = nullptr;
    HANDLE dest = AsHandle(destFile_);
    // Cleared before the close, so that fail() does not close the same handle twice.
    destFile_ = nullptr;
    if (!CloseHandle(dest)) return false;  // the last bytes may not have reached the disk
    if (!temp_.empty()) {
        Unprotect old(target_.c_str());
        if (!MoveFileExA(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            // temp_ and ownsFile_ are still set here, so the fail() that follows in step() deletes
            // the temporary file and the old target stays.
            old.restore();
            return false;
        }
        temp_.clear();
        ownsFile_ = false;
        // The temporary file was created hidden, so the attributes are set even when the source
        // has none; otherwise the target would stay hidden.
        SetFileAttributesA(target_.c_str(), attributes_ ? attributes_ : FILE_ATTRIBUTE_NORMAL);
        return true;
    }
    ownsFile_ = false;
    // A direct target was created as a normal file, so only protecting bits call for a change.
    // They come last, after the writing is over.
    if (attributes_ & kProtectedBits) SetFileAttributesA(target_.c_str(), attributes_);
    return true;
}

// Replaces an existing target without a question, since begin() defaults to replace. A budget of 0
// makes the single step run to the end.
bool CopyFile(const char* source, const char* target, FileAsk& ask) {
    FileCopy copy;
    if (copy.begin(source, target, ask) != CopyState::Running) return false;
    return copy.step(0, ask) == CopyState::Done;
}
