/*
 * Searches a directory tree one file at a time. start only stores the root and pattern; each step
 * then takes one file from the walk and tests its name. StartFind and NextFind link these steps to
 * the dialog and to the finding flag, which stays set only while another step is wanted at once.
 */
#include "file_find.h"

#include <cstring>

#include "dir_scan.h"
#include "match.h"

bool FileFind::start(const char* root, const char* pattern) {
    reset();
    if (!pattern || !pattern[0]) return false;
    root_ = root ? root : "";
    if (!root_.empty() && root_.back() == '\\') root_.pop_back();
    pattern_ = pattern;
    walkStart_ = true;
    return true;
}

void FileFind::reset() {
    walk_.reset();
    walkStart_ = false;
}

FindStep FileFind::step() {
    FindStep s;
    const char* p = walk_.NextTreeFile(root_.c_str(), walkStart_);
    walkStart_ = false;
    if (!p) return s;
    // The one buffer is reused, so a step costs no allocation.
    lowered_.assign(p);
    LowerName(lowered_.data());
    const size_t cut = lowered_.rfind('\\');
    s.outcome = FindOutcome::NoMatch;
    // Only the bare name after the last backslash is tested, so a directory name cannot match.
    if (cut == std::string::npos || !MatchPattern(pattern_.c_str(), lowered_.c_str() + cut + 1)) return s;
    s.outcome = FindOutcome::Match;
    // In d:\a.txt the cut is at 2, so dir keeps that backslash and becomes d:\.
    const bool driveRoot = cut == 2 && lowered_[1] == ':';
    s.dir.assign(lowered_, 0, driveRoot ? cut + 1 : cut);
    s.name.assign(lowered_, cut + 1, std::string::npos);
    s.path = lowered_;
    return s;
}

// With the wib in c:\work\, \tmp gives c:\tmp, sub and c:sub both give c:\work\sub, and d:sub
// gives d:\sub. Full drive paths and those starting with two backslashes come back unchanged.
std::string FindRootFrom(const char* typed, const char* wibDir) {
    const std::string t = typed ? typed : "";
    const std::string here = wibDir ? wibDir : "";
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const bool drive = t.size() >= 2 && isLetter(t[0]) && t[1] == ':';
    if ((drive && t.size() > 2 && t[2] == '\\') || t.rfind("\\\\", 0) == 0) return t;
    if (!t.empty() && t[0] == '\\') return here.substr(0, 2) + t;
    if (drive) {
        // "d:name": below the wib's directory on its own drive, below the root on another.
        if (!here.empty() && (t[0] | 0x20) == (here[0] | 0x20)) return here + t.substr(2);
        return t.substr(0, 2) + "\\" + t.substr(2);
    }
    return here + t;
}

bool StartFind(FileFind& find, WorkFlags& flags, const char* root, const char* pattern, FindView& view) {
    if (!find.start(root, pattern)) {
        flags.finding = false;
        view.enableButtons(true, false, true);
        view.focusSpec();
        return false;
    }
    return true;
}

FindOutcome NextFind(FileFind& find, WorkFlags& flags, FindView& view) {
    const FindStep s = find.step();
    switch (s.outcome) {
    case FindOutcome::End:
        flags.finding = false;
        view.endBeep();
        view.enableButtons(true, false, true);
        break;
    case FindOutcome::Match:
        view.matchBeep();
        view.showMatch(s.dir.c_str(), s.name.c_str());
        view.showFound(s.path.c_str());
        // The walk keeps its place, so Next can go on from this match; after End there is nothing
        // to go on with and that button stays off.
        flags.finding = false;
        view.enableButtons(true, true, true);
        break;
    case FindOutcome::NoMatch:
        view.showFound("");
        flags.finding = true;
        view.enableButtons(false, false, false);
        break;
    }
    return s.outcome;
}
