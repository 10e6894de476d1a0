// The directory another program answers for a drop, and the drop's own rules on it:
// whatever the answer, the directory used is a part of it (never a path it did not
// name), a directory dropped on itself is the only one taken out, and the launcher's
// line reads back the directory and the file whole.
#include <string>
#include <vector>

#include "drag_rules.h"
#include "fuzz_support.h"

namespace {

// The words of a command line, as the launcher splits its own (quotes, and backslashes before a quote).
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            size_t n = 0;
            while (i < line.size() && line[i] == '\\') ++n, ++i;
            if (i < line.size() && line[i] == '"') {
                word.append(n / 2, '\\');
                if (n % 2) word += '"';
                else quoted = !quoted;
            } else {
                word.append(n, '\\');
                --i;
            }
            inWord = true;
        } else if (line[i] == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((line[i] == ' ' || line[i] == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += line[i];
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const std::string answer = in.line();
    const std::string name = in.line();

    const std::string dir = ResolveDropDir(answer);
    const size_t dots = answer.find("..");
    if (dots == std::string::npos) {
        FUZZ_CHECK(dir == answer);
    } else {
        // A part of the answer before its "..", with at most the backslash of a root put back.
        const bool root = dir.size() == 3 && dir[1] == ':' && dir[2] == '\\';
        const std::string kept = root ? dir.substr(0, 2) : dir;
        FUZZ_CHECK(kept.size() < dots || (kept.empty() && dots == 0));
        FUZZ_CHECK(answer.compare(0, kept.size(), kept) == 0);
        FUZZ_CHECK(kept.find("..") == std::string::npos);
    }
    const std::string withSlash = WithTrailingBackslash(dir);
    FUZZ_CHECK(!withSlash.empty() && withSlash.back() == '\\');

    std::vector<OpItem> items = {{name, true, 0}, {name, false, 0}, {name + "x", true, 0}};
    const std::vector<std::string> taken = TakeOutSelfDrops(items, withSlash, withSlash + name + "\\");
    FUZZ_CHECK(taken.size() == 1 && taken[0] == name);
    FUZZ_CHECK(items.size() == 2 && !items[0].isDir && items[1].name == name + "x");

    // A name of the directory listing holds no quote, backslash, line end or zero; a
    // directory text no quote, line end or zero, and no backslash at its end.
    auto plain = [](const std::string& text, const char* banned) {
        return !text.empty() && text.find_first_of(banned) == std::string::npos && text.find('\0') == std::string::npos;
    };
    if (plain(name, "\"\\\r\n") && plain(dir, "\"\r\n") && dir.back() != '\\') {
        const std::vector<std::string> words = Words(LauncherArguments(1, 2, dir, name.c_str()));
        FUZZ_CHECK(words.size() == 7);
        FUZZ_CHECK(words[5] == dir + "\\");
        FUZZ_CHECK(words[6] == dir + "\\" + name);
    }
    return 0;
}
