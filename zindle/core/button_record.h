// What a launcher button is made of: its record, the description the next
// button is made from, and the small text rules both share. No <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest text a path-like field takes: a Win32 path buffer less its
// terminator. A longer value is refused, never cut, so that it cannot name
// another file.
inline constexpr size_t kMaxFieldText = 259;
// The longest caption. A longer caption is cut: it names nothing.
inline constexpr size_t kMaxCaption = 15;
// The most buttons one launcher keeps.
inline constexpr int kMaxButtons = 1000;

// One button. The strings change only through their setters; an empty
// string stands for "none" everywhere.
class ButtonRecord {
public:
    const std::string& launch() const { return launch_; }
    const std::string& file() const { return file_; }
    const std::string& opts() const { return opts_; }
    const std::string& dir() const { return dir_; }
    const std::string& iconfile() const { return iconfile_; }
    const std::string& caption() const { return caption_; }

    // A copy that cannot be made leaves the field empty.
    void setLaunch(std::string_view text) noexcept { Store(launch_, text); }
    void setFile(std::string_view text) noexcept { Store(file_, text); }
    void setOpts(std::string_view text) noexcept { Store(opts_, text); }
    void setDir(std::string_view text) noexcept { Store(dir_, text); }
    void setIconfile(std::string_view text) noexcept { Store(iconfile_, text); }
    // Cut to kMaxCaption characters.
    void setCaption(std::string_view text) noexcept { Store(caption_, text.substr(0, kMaxCaption)); }

    int16_t iconindex = 0;
    bool small = false;
    bool minimize = false;
    bool hot = false;
    bool loadexe = false;

private:
    static void Store(std::string& field, std::string_view text) noexcept;
    std::string launch_, file_, opts_, dir_, iconfile_, caption_;
};

// The description the next button is made from: by the restore of a stored
// line or by the command line.
struct PendingButton {
    int16_t x = 0, y = 0;
    bool small = false, minimize = false, hot = false, loadexe = false;
    int16_t iconindex = 0;
    std::string launch, file, opts, dir, iconfile, caption;

    // Everything empty or 0: the start of every stored line.
    void ResetForStored() { *this = PendingButton{}; }
    // For a command-line button: x and y stay where the last button was made.
    void ResetForCommandLine(bool smalldefault);
};

// The record of a new button: everything from the description, the caption
// derived from the program when the description has none.
void FillRecord(ButtonRecord& record, const PendingButton& pending);
// The description of an existing button at (x, y), as it is stored.
PendingButton DescribeRecord(const ButtonRecord& record, int x, int y);

// A-Z to a-z only; other bytes stay as they are.
std::string LowerAscii(std::string_view text);
// Whether a name contains ".exe" (in the case given).
bool ContainsExe(std::string_view name);
// The last component of a path (after the last backslash), cut at its first
// period, and cut to a caption's length.
std::string CaptionFromProgram(std::string_view program);
// The directory part of a path: up to, not including, its last backslash,
// with a backslash put back when only a drive letter and colon are left
// ("c:\readme.txt" gives "c:\"). Empty when there is no backslash.
std::string DirectoryOf(std::string_view path);
