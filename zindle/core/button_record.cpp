/*
 * Moves a button's data between its two forms and holds the text rules they share. FillRecord
 * turns a PendingButton into a window's record, and DescribeRecord goes the other way, adding the
 * position that the record itself lacks. The path helpers supply a caption or a directory when
 * none was given.
 */
#include "button_record.h"

void ButtonRecord::Store(std::string& field, std::string_view text) noexcept {
    try {
        field.assign(text);
    } catch (...) {
        // A failed assign leaves the old text in place, so it is cleared: the field must not keep
        // a value that belongs to something else.
        field.clear();
    }
}

void PendingButton::ResetForCommandLine(bool smalldefault) {
    const int16_t keepX = x, keepY = y;
    *this = PendingButton{};
    x = keepX;
    y = keepY;
    small = smalldefault;
}

void FillRecord(ButtonRecord& record, const PendingButton& pending) {
    record.setLaunch(pending.launch);
    record.setFile(pending.file);
    record.setOpts(pending.opts);
    record.setDir(pending.dir);
    record.setIconfile(pending.iconfile);
    record.setCaption(pending.caption.empty() ? CaptionFromProgram(pending.launch) : pending.caption);
    record.small = pending.small;
    record.iconindex = pending.iconindex;
    record.minimize = pending.minimize;
    record.hot = pending.hot;
    record.loadexe = pending.loadexe;
}

PendingButton DescribeRecord(const ButtonRecord& record, int x, int y) {
    // Positions are kept in 16 bits, so x and y must fit that range.
    PendingButton p;
    p.x = static_cast<int16_t>(x);
    p.y = static_cast<int16_t>(y);
    p.small = record.small;
    p.minimize = record.minimize;
    p.hot = record.hot;
    p.iconindex = record.iconindex;
    p.loadexe = record.loadexe;
    p.launch = record.launch();
    p.file = record.file();
    p.opts = record.opts();
    p.dir = record.dir();
    p.iconfile = record.iconfile();
    p.caption = record.caption();
    return p;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// ParseCommandLine and ChangeOfProgram lower-case the name first, since "A.EXE" would not match.
bool ContainsExe(std::string_view name) { return name.find(".exe") != std::string_view::npos; }

std::string CaptionFromProgram(std::string_view program) {
    const size_t slash = program.rfind('\\');
    std::string_view name = slash == std::string_view::npos ? program : program.substr(slash + 1);
    // The directory is gone by now, so its periods cannot cut the name: "c:\my.apps\notepad.exe"
    // gives "notepad".
    name = name.substr(0, name.find('.'));
    return std::string(name.substr(0, kMaxCaption));
}

std::string DirectoryOf(std::string_view path) {
    const size_t slash = path.rfind('\\');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "\\";  // the root of the current drive
    std::string dir(path.substr(0, slash));
    // A bare "c:" would mean the current directory of that drive, not its root.
    if (dir.size() == 2 && dir[1] == ':') dir += '\\';
    return dir;
}
