/*
 * Holds the rules for launching that need no window: error texts, the parameter string, the
 * splitting of dropped names, and what a newly typed program means. SplitHotDrops hands a single
 * name to SplitHotDrop and builds a quoted list for several.
 */
#include "launch_rules.h"

#include "button_record.h"

namespace {
std::string Text(std::string_view v) { return std::string(v); }
}  // namespace

std::string LookupErrorText(int code, std::string_view name, std::string_view dir) {
    switch (code) {
    case 0: return "The system is out of memory or resources";
    case 2: return "The file " + Text(name) + " was not found";
    case 3: return "The path " + Text(dir) + " was not found";
    case 11: return "The .EXE file " + Text(name) + " is invalid";
    default: return "Error zindling " + Text(name) + " (" + std::to_string(code) + ")";
    }
}

std::string LaunchErrorText(int code, std::string_view launch) {
    switch (code) {
    case 26: return "Sharing violation!";
    case 27: return "Error in assocaition for " + Text(launch);
    case 31: return "No association for " + Text(launch);
    default: return "Error! code = " + std::to_string(code);
    }
}

std::string QuotedName(std::string_view name) {
    if (name.find_first_of(" \t") == std::string_view::npos) return Text(name);
    // This also leaves a list from SplitHotDrops as it is, since that begins and ends with a
    // quote.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return Text(name);  // quoted already
    std::string quoted(1, '"');
    quoted.append(name);
    quoted += '"';
    return quoted;
}

std::string LaunchParameters(std::string_view opts, std::string_view file) {
    // The blank is added even when a part is empty, so options "-r" without a file give "-r ".
    return Text(opts) + " " + QuotedName(file);
}

namespace {
std::string WithPeriod(std::string_view name) {
    std::string n(name);
    if (n.find('.') == std::string::npos) n += '.';
    return n;
}
}  // namespace

HotDrop SplitHotDrop(std::string_view dropped) {
    // "c:\docs\readme" becomes "c:\docs\readme." and splits into "c:\docs" and "readme.".
    const std::string name = WithPeriod(dropped);
    const size_t slash = name.rfind('\\');
    if (slash == std::string::npos) return {std::string(), name};
    return {DirectoryOf(name), name.substr(slash + 1)};
}

HotDrop SplitHotDrops(const std::vector<std::string>& names) {
    if (names.size() == 1) return SplitHotDrop(names[0]);
    HotDrop drop;
    if (names.empty()) return drop;
    // Only the first name sets the directory; the names keep their paths, so files from other
    // directories can still be found.
    drop.dir = DirectoryOf(names[0]);
    for (const std::string& n : names) {
        if (!drop.file.empty()) drop.file += ' ';
        drop.file += '"';
        drop.file += WithPeriod(n);
        drop.file += '"';
    }
    return drop;
}

ProgramChange ChangeOfProgram(std::string_view typed, std::string_view current, bool hot) {
    const std::string lowered = LowerAscii(typed);
    // `current` must already be lower-cased, as ParseCommandLine leaves it, or an unchanged name
    // would count as a change.
    if (lowered == current) return ProgramChange::None;
    if (hot && ContainsExe(lowered)) return ProgramChange::TakeAsIs;
    return ProgramChange::LookUp;
}

std::string CaptionFromTyped(std::string_view typed) {
    // Only the text before the first blank counts, so a leading blank gives "none".
    const std::string_view word = typed.substr(0, typed.find(' '));
    if (word.empty()) return "none";
    return std::string(word.substr(0, kMaxCaption));
}

int WrapIconIndex(int index, int count) {
    // With 4 icons, index 4 wraps to 0 and -1 to 3; with no icons the answer is 0.
    if (count <= 0 || index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
}
