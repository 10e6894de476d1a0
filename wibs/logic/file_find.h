// File find: the files below a directory whose names match a pattern, one file
// per step, on a walk of the find's own (a copy, move or delete running in the
// same wib has its own walk, so neither moves or ends the other's place).
// Window-free: what a step shows goes to a FindView.
#pragma once

#include <cstddef>
#include <string>

#include "tree_walk.h"
#include "work_step.h"

enum class FindOutcome { End, Match, NoMatch };

// One step. At a match: dir is the found file's directory (a drive's root keeps its
// backslash, since "d:" alone would name the drive's current directory), name the
// file's name, path the two joined; all lower-cased.
struct FindStep {
    FindOutcome outcome = FindOutcome::End;
    std::string dir, name, path;
};

class FileFind {
public:
    // Begins a search of root (one trailing backslash dropped) for names the pattern,
    // used as typed, accepts. Any walk before ends; false, with nothing begun, when
    // the pattern is empty.
    bool start(const char* root, const char* pattern);
    // The next file of the walk.
    FindStep step();
    // Ends the walk; the next step answers End.
    void reset();

private:
    std::string root_, pattern_;
    bool walkStart_ = false;
    TreeWalk walk_;
    std::string lowered_;
};

// The root that a typed "Find from:" names, made absolute against the wib's directory
// wibDir ("d:\path\", ending in a backslash): a match moves the wib elsewhere, and a
// relative root would then name other directories halfway through the walk. Empty
// is the wib's directory.
std::string FindRootFrom(const char* typed, const char* wibDir);

// Where a find shows itself: the dialog's buttons and fields, the beeps, and the wib
// that goes to the directory of a match.
class FindView {
public:
    virtual ~FindView() = default;
    virtual void enableButtons(bool find, bool next, bool setDir) = 0;
    virtual void focusSpec() = 0;
    // The "Found:" field; empty clears it.
    virtual void showFound(const char* path) = 0;
    virtual void endBeep() = 0;
    virtual void matchBeep() = 0;
    // Goes to dir and selects only the file name there.
    virtual void showMatch(const char* dir, const char* name) = 0;
};

// UM_FIND_START with the dialog's texts: false when there is nothing to search for
// (the spec field has the focus then); otherwise the first step is due.
bool StartFind(FileFind& find, WorkFlags& flags, const char* root, const char* pattern, FindView& view);
// UM_FIND_NEXT: one file. No match keeps `finding` set, so that the message loop sends
// the next step; a match or the end clears it.
FindOutcome NextFind(FileFind& find, WorkFlags& flags, FindView& view);
