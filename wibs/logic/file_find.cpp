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
    if (cut == std::string::npos || !MatchPattern(pattern_.c_str(), lowered_.c_str() + cut + 1)) return s;
    s.outcome = FindOutcome::Match;
    const bool driveRoot = cut == 2 && lowered_[1] == ':';
    s.dir.assign(lowered_, 0, driveRoot ? cut + 1 : cut);
    s.name.assign(lowered_, cut + 1, std::string::npos);
    s.path = lowered_;
    return s;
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
