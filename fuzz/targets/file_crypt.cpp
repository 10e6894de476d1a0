// The encryption's key pattern over any key, file offset and bytes: it gives the
// byte rule exactly, a key it cannot take changes nothing, and twice is nothing.
#include <cstring>
#include <string>
#include <vector>

#include "file_crypt.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzText in(data, size);
    const std::string key = in.line();
    const auto offset = static_cast<uint64_t>(in.number(0, LLONG_MAX));
    const std::string rest = in.line();
    const std::vector<uint8_t> plain(rest.begin(), rest.end());

    CryptPattern pattern;
    const bool taken = pattern.set(key.data(), key.size());
    FUZZ_CHECK(taken == (!key.empty() && key.size() <= kCryptKeyMax));
    std::vector<uint8_t> bytes = plain;
    pattern.apply(bytes.data(), bytes.size(), offset);
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint8_t expected = plain[i];
        if (taken) {
            const size_t k = static_cast<size_t>((offset + i) % kCryptBlock) % key.size();
            expected ^= static_cast<uint8_t>(key[k]) ^ kCryptMask[k];
        }
        FUZZ_CHECK(bytes[i] == expected);
    }
    pattern.apply(bytes.data(), bytes.size(), offset);
    FUZZ_CHECK(bytes == plain);
    return 0;
}
