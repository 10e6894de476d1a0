// The launcher's command line, from its own start or forwarded by a second
// start as one WM_COPYDATA block: the forwarded block unpacks to what was
// packed, a button made from any arguments keeps its texts within their
// limits, and one with plain texts is stored as a line that restores it.
#include <string>
#include <vector>

#include "command_line.h"
#include "forward_args.h"
#include "fuzz_support.h"
#include "stored_line.h"

namespace {

void CheckLimits(const PendingButton& b) {
    for (const std::string* text : {&b.launch, &b.file, &b.opts, &b.dir, &b.iconfile})
        FUZZ_CHECK(text->size() <= kMaxFieldText);
    FUZZ_CHECK(b.caption.size() <= kMaxCaption);
}

// What a stored text keeps as it is: no blank at either end, no BEL or line end.
bool Plain(const std::string& text) {
    if (!text.empty() && (isspace(static_cast<unsigned char>(text.front())) ||
                          isspace(static_cast<unsigned char>(text.back()))))
        return false;
    return text.find_first_of("\x07\r\n") == std::string::npos && text.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const ScreenSize screen{in.integer(0, 1 << 16), in.integer(0, 1 << 16)};
    const bool smalldefault = in.integer() != 0;
    in.line();
    std::vector<std::string> args{"zindle.exe"};
    // One argument a line; an argument ends at its first NUL.
    while (!in.done()) {
        const std::string arg = in.line();
        args.push_back(arg.substr(0, arg.find('\0')));
    }

    // Forwarded by a second start: each argument in UTF-16 units, each ended by a zero.
    std::vector<std::wstring> wide;
    for (const std::string& a : args) {
        std::wstring w;
        for (unsigned char c : a) w += static_cast<wchar_t>(c);
        wide.push_back(w);
    }
    const std::wstring block = PackArguments(wide);
    std::vector<std::wstring> unpacked;
    FUZZ_CHECK(UnpackArguments(block.data(), block.size(), &unpacked) == (block.size() <= kForwardMaxUnits));
    if (block.size() <= kForwardMaxUnits) FUZZ_CHECK(unpacked == wide);
    // The raw input as such a block, from a peer that may not end it.
    std::wstring units;
    for (size_t i = 0; i + 1 < size; i += 2) units += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    std::vector<std::wstring> any;
    if (UnpackArguments(units.data(), units.size(), &any)) FUZZ_CHECK(PackArguments(any) == units);

    PendingButton pending;
    ArgsTail tail;
    if (ParseCommandLine(args, screen, smalldefault, pending, &tail) != ArgsResult::Ok) return 0;
    CheckLimits(pending);
    FUZZ_CHECK(tail.file.size() <= kMaxFieldText && tail.opts.size() <= kMaxFieldText);
    FUZZ_CHECK(pending.launch.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos);
    FinishCommandLine(pending, tail, pending.launch, "c:\\");
    CheckLimits(pending);

    const PendingButton stored = ParseStoredLine(FormatStoredLine(pending));
    FUZZ_CHECK(stored.x == pending.x && stored.y == pending.y && stored.small == pending.small &&
               stored.minimize == pending.minimize && stored.hot == pending.hot &&
               stored.iconindex == pending.iconindex);
    const std::string PendingButton::*texts[] = {&PendingButton::launch, &PendingButton::file, &PendingButton::opts,
                                                 &PendingButton::dir,    &PendingButton::iconfile,
                                                 &PendingButton::caption};
    for (auto text : texts)
        if (Plain(pending.*text)) FUZZ_CHECK(stored.*text == pending.*text);
    return 0;
}
