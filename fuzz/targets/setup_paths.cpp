// Setup's names and the head of the compressed library it expands: the
// program's directory and a joined path are the whole text or refused, never
// cut, and a head is taken only with its magic, within the bytes there are.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "setup_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    // Both as C strings, as the platform hands them over.
    const std::string program = in.line().c_str(), name = in.line().c_str();
    const size_t cap = static_cast<size_t>(in.integer(0, 300));
    auto out = std::make_unique<char[]>(cap ? cap : 1);

    if (SetupDirectory(program.c_str(), out.get(), cap)) {
        const std::string dir = out.get();
        FUZZ_CHECK(dir.size() < cap && !dir.empty() && dir.back() == '\\');
        FUZZ_CHECK(program.compare(0, dir.size(), dir) == 0 && program.find('\\', dir.size()) == std::string::npos);
    } else if (cap) {
        FUZZ_CHECK(out[0] == '\0');
    }
    const std::string& dir = program;
    if (JoinPath(dir.c_str(), name.c_str(), out.get(), cap)) {
        const std::string want = dir + (dir.empty() || dir.back() == '\\' ? "" : "\\") + name;
        FUZZ_CHECK(want == out.get() && want.size() < cap);
    } else if (cap) {
        FUZZ_CHECK(out[0] == '\0');
    }

    // The rest of the input as the start of a compressed file, in an allocation of its own size.
    const std::string& all = in.all();
    const size_t at = all.find('\n', all.find('\n') + 1);
    const size_t rest = at == std::string::npos ? 0 : all.size() - at - 1;
    auto bytes = std::make_unique<unsigned char[]>(rest ? rest : 1);
    if (rest) memcpy(bytes.get(), all.data() + at + 1, rest);
    const CompressedHead head = ReadCompressedHead(bytes.get(), rest);
    if (head.valid) {
        FUZZ_CHECK(rest >= kCompressedHeadSize && memcmp(bytes.get(), "SZDD\x88\xF0\x27\x33", 8) == 0);
        uint32_t length;
        memcpy(&length, bytes.get() + 10, 4);
        FUZZ_CHECK(head.expandedLength == length);
    }
    return 0;
}
