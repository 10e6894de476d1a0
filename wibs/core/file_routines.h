// Small file routines of a wib: entry paths, creating directories, touching stamps,
// and making the wib's directory current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A DOS packed date and time, as DirEntry keeps them.
struct DosStamp {
    uint16_t date = 0;
    uint16_t time = 0;
};

// (year - 1980) << 9 | month << 5 | day; hours << 11 | minutes << 5 | seconds / 2.
uint16_t PackDosDate(int year, int month, int day);
uint16_t PackDosTime(int hour, int minute, int second);

// The current local date and time, packed.
DosStamp DosStampNow();

// "%s:%s" of drive and directory, a backslash unless the directory is the root, then
// name (which may be empty for the directory text alone). False (out empty) when it does not fit.
bool JoinEntryPath(const char* drive, const char* dir, const char* name, char* out, size_t cap);

// The directories on the way to a target "X:\a\b\file": "X:\a", then "X:\a\b".
// Nothing for a target that does not begin with a drive, colon and backslash.
std::vector<std::string> TargetDirectories(const char* target);
// Creates them in order; failures (mostly: it exists already) are ignored.
void CreateTargetDirectories(const char* target);

// A name that stays inside its directory: not empty, not "." or "..", and free of
// \ / : * ? " < > | and control characters.
bool IsPlainName(const char* name);

// What became of a new name typed by the user: done, refused (not a plain name, or a
// path that does not fit) or failed on the platform.
enum class NameOpStatus { Done, BadName, TooLong, Failed };
struct NameOpResult {
    NameOpStatus status = NameOpStatus::Failed;
    unsigned long error = 0;  // platform error number when it failed
};

// Creates name in drive:dir, with critical-error boxes off.
NameOpResult CreateNewDirectory(const char* drive, const char* dir, const char* name);
// Renames oldName in drive:dir to newName in the same directory, with critical-error
// boxes off. A new name with a path in it is refused, so a file never moves elsewhere.
NameOpResult RenameEntry(const char* drive, const char* dir, const char* oldName, const char* newName);

// Gives the file the stamp as its last-write time (local time); true when the file
// could be opened and stamped. Read-only files are stamped too.
bool TouchFile(const char* path, DosStamp stamp);

// Looks for a help file where programs are searched for, before the help program is
// started: it waits a long time on a missing one. True with its full path in out.
bool FindHelpFile(const char* name, char* out, size_t cap);
// The wib's help file, opened by its Help command and its dialogs' Help buttons.
inline constexpr char kHelpFile[] = "wibshep.hlp";

// Makes drive:path the current directory (which also selects the drive); true on success.
bool SetWibDirectory(const char* drive, const char* path);
