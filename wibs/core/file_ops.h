// The single-file routines of a wib: delete with its questions for protected
// files, copy in pieces with the source's stamp and attributes, move by
// renaming, and the tests for existence, newer stamps, one file under two
// names and a directory inside another's tree. An existing target is never
// removed before its replacement is whole. Critical-error boxes are off
// around every file-system call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_ask.h"
#include "file_routines.h"

// <windows.h> gives these names to its A and W calls as macros. The wib calls the
// A functions by their full names, so the plain names are its own routines: the
// macros go here, and the A spellings below forward to the routines for a file that
// includes <windows.h> after this header (where the macros come back).
#undef DeleteFile
#undef CopyFile
#undef MoveFile

// --- Texts and rules without the platform --------------------------------------

// The "Hey!" question for a file with these attributes about to go ("" when it has
// none of read-only, hidden and system). path is shown lower-cased.
std::string ProtectedFileQuestion(const char* path, uint8_t attrib);

// True when stamp `later` is later than `earlier`: year, month, day, hours,
// minutes and two-second units compared in this order.
bool StampIsLater(DosStamp later, DosStamp earlier);

// True when dir names the directory tree itself or a directory below it, by the text
// alone (letter case ignored, a trailing backslash allowed).
bool PathIsInsideTree(const char* dir, const char* tree);

// The directories a path lies in, nearest first: "q:\a\b\c" gives "q:\a\b", "q:\a", "q:\".
std::vector<std::string> ParentPaths(const char* path);

// --- Questions ----------------------------------------------------------------

// For a file that is about to be deleted or replaced: true when it is neither read-only,
// hidden nor system, or the user answered Yes to the "Hey!" question; false for No and
// for a file whose attributes cannot be read.
bool MayRemoveFile(const char* path, FileAsk& ask);

// --- The routines ----------------------------------------------------------------

// True when the file is gone. A directory is refused with an "Internal Error" box.
bool DeleteFile(const char* path, FileAsk& ask);

// True when the path names something that exists.
bool FileExists(const char* path);

// True when the target's stamp is later than the source's, or either cannot be read.
bool TargetIsNewer(const char* source, const char* target);

// True when both names reach one file or directory: the same path in another letter
// case, the same folder under another drive letter, a second link.
bool SameFile(const char* a, const char* b);

// True when dir is the directory tree or lies below it, also when reached by another name.
bool IsInsideTree(const char* dir, const char* tree);

// Moves by renaming, within one drive. An existing target is asked about with "File %s
// exists, overwrite?" unless replaceAgreed, then with the "Hey!" question when it is
// protected, and is replaced only by the rename itself. Missing directories of the target
// are made. Never moves a file onto itself. True when moved.
bool MoveFile(const char* source, const char* target, FileAsk& ask, bool replaceAgreed = false);

// --- Copying -------------------------------------------------------------------

enum class CopyState { Idle, Running, Done, Failed };
enum class CopyFailure { None, SameFile, TargetExists, Source, Target, Read, Write, Replace };

// One file copied in pieces, so that a caller can spread a large file over many
// short steps. The bytes go straight into a target that does not exist yet, and
// otherwise into a hidden temporary file beside it that takes the target's place
// only when whole. A failed or cancelled copy removes what it wrote and leaves an
// old target exactly as it was. The copy gets the source's stamp and attributes.
class FileCopy {
public:
    FileCopy() = default;
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;

    // Opens both ends and shows "Copying %s to %s"; Running or Failed. Without replace,
    // an existing target fails the copy (TargetExists) before anything is written.
    CopyState begin(const char* source, const char* target, FileAsk& ask, bool replace = true);
    // Copies for about budgetMs (0: to the end); Running until Done or Failed.
    // A read error is told in an "Error!" box with the platform's text.
    CopyState step(unsigned budgetMs, FileAsk& ask);
    // Stops a running copy and removes what it wrote.
    void cancel();

    CopyState state() const { return state_; }
    CopyFailure failure() const { return failure_; }
    uint64_t size() const { return size_; }
    uint64_t copied() const { return copied_; }
    const std::string& source() const { return source_; }
    const std::string& target() const { return target_; }

    // Stands in for a full disk: a write that would take the copy past this many bytes fails.
    void failWritesBeyond(uint64_t bytes) { writeLimit_ = bytes; }

private:
    CopyState fail(CopyFailure why);
    bool finish();
    void closeHandles();

    CopyState state_ = CopyState::Idle;
    CopyFailure failure_ = CopyFailure::None;
    void* sourceFile_ = nullptr;  // HANDLE
    void* destFile_ = nullptr;    // HANDLE
    std::string source_, target_;
    std::string temp_;       // empty when the bytes go straight into the target
    bool ownsFile_ = false;  // the file being written is this copy's, removed when it fails
    uint32_t attributes_ = 0;
    uint64_t stamp_ = 0;  // the source's last-write time, FILETIME ticks
    uint64_t size_ = 0, copied_ = 0;
    uint64_t writeLimit_ = UINT64_MAX;
    std::vector<char> buffer_;  // kept for the next file
};

// The whole copy in one call; true when copied.
bool CopyFile(const char* source, const char* target, FileAsk& ask);

// The routines under the names <windows.h>'s macros turn them into; they overload the
// platform's own A calls, whose arguments differ.
inline bool DeleteFileA(const char* path, FileAsk& ask) { return DeleteFile(path, ask); }
inline bool MoveFileA(const char* source, const char* target, FileAsk& ask, bool replaceAgreed = false) {
    return MoveFile(source, target, ask, replaceAgreed);
}
inline bool CopyFileA(const char* source, const char* target, FileAsk& ask) { return CopyFile(source, target, ask); }
