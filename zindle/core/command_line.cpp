/*
 * Turns the launcher's arguments into a PendingButton in two stages. ParseCommandLine reads the
 * options and the program and sets file and options aside in an ArgsTail; once the program has
 * been found, FinishCommandLine applies that tail and fills in the defaults.
 */
#include "command_line.h"

#include <cstdint>
#include <cstring>

#include "stored_line.h"

namespace {

constexpr char kOptions[] = "X:Y:x:y:d:sbmi:I:c:";

// The option string's answer for a letter: 0 unknown, 1 a flag, 2 takes a value.
int OptionKind(char letter) {
    // Both must be caught here, since strchr would find the colon in the option string and the
    // zero at its end.
    if (letter == ':' || letter == '\0') return 0;
    const char* at = strchr(kOptions, letter);
    if (!at) return 0;
    return at[1] == ':' ? 2 : 1;
}

}  // namespace

int ScaleToScreen(int n, int extent) {
    if (n < 0) n = 0;
    if (n > 8192) n = 8192;
    // The product is taken in 64 bits before dividing, so it cannot overflow: 4096 on a width of
    // 1024 gives 512.
    return static_cast<int>(static_cast<int64_t>(n) * extent / 8192);
}

ArgsResult ParseCommandLine(const std::vector<std::string>& args, ScreenSize screen, bool smalldefault,
                            PendingButton& pending, ArgsTail* tail) {
    pending.ResetForCommandLine(smalldefault);
    size_t i = 1;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.empty() || arg[0] != '-') break;
        const char letter = arg.size() > 1 ? arg[1] : '\0';
        const int kind = OptionKind(letter);
        // Only the option itself is skipped, so in "-q foo" the next argument, "foo", is taken as
        // the program.
        if (kind == 0) continue;  // "-" alone or an unknown letter
        if (kind == 1) {
            if (letter == 's') pending.small = true;
            if (letter == 'b') pending.small = false;
            if (letter == 'm') pending.minimize = true;
            continue;
        }
        std::string value;
        // "-x100" and "-x 100" both work. A separate value is taken even if it starts with '-', so
        // "-x -10" gives "-10".
        if (arg.size() > 2) {
            value = arg.substr(2);
        } else {
            if (i + 1 >= args.size()) return ArgsResult::MissingValue;
            value = args[++i];
        }
        switch (letter) {
        case 'X': pending.x = static_cast<int16_t>(ScaleToScreen(ReadNumber(value), screen.width)); break;
        case 'Y': pending.y = static_cast<int16_t>(ScaleToScreen(ReadNumber(value), screen.height)); break;
        case 'x': pending.x = ReadNumber(value); break;
        case 'y': pending.y = ReadNumber(value); break;
        case 'i': pending.iconindex = ReadNumber(value); break;
        case 'd':
            if (value.size() > kMaxFieldText) return ArgsResult::TooLong;
            pending.dir = value;
            break;
        case 'I':
            if (value.size() > kMaxFieldText) return ArgsResult::TooLong;
            if (!value.empty()) pending.iconfile = value;
            break;
        case 'c':
            if (!value.empty()) pending.caption = value.substr(0, kMaxCaption);
            break;
        }
    }
    if (i >= args.size()) return ArgsResult::NoProgram;

    const std::string& program = args[i++];
    if (program.size() > kMaxFieldText) return ArgsResult::TooLong;
    ArgsTail t;
    if (i < args.size()) t.file = args[i++];
    for (bool first = true; i < args.size(); ++i, first = false) {
        // Testing `first` rather than an empty string keeps the blank after an empty first option.
        // Arguments "a.txt", "-r", "-v" give the file "a.txt" and the options "-r -v".
        if (!first) t.opts += ' ';
        t.opts += args[i];
    }
    if (t.file.size() > kMaxFieldText || t.opts.size() > kMaxFieldText) return ArgsResult::TooLong;

    pending.launch = LowerAscii(program);
    // Must follow the lower-casing, as ContainsExe matches lower case only.
    pending.hot = ContainsExe(pending.launch);
    if (tail) *tail = std::move(t);
    return ArgsResult::Ok;
}

void FinishCommandLine(PendingButton& pending, const ArgsTail& tail, const std::string& foundProgram,
                       const std::string& currentDir) {
    if (pending.iconfile.empty()) pending.iconfile = foundProgram;
    pending.file = tail.file;
    pending.opts = tail.opts;
    // A -d value wins. Otherwise "c:\bin\edit.exe" gives "c:\bin", and a bare "edit.exe" has no
    // directory and takes currentDir.
    if (pending.dir.empty()) {
        pending.dir = DirectoryOf(pending.launch);
        if (pending.dir.empty()) pending.dir = currentDir;
    }
}
