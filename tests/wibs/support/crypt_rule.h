// The encryption's byte rule written out plainly, for checking what the wib wrote,
// and bytes that look like nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_crypt.h"

namespace wibtest {

// n bytes from a small linear congruential generator.
template <typename Bytes = std::string>
Bytes noise(size_t n, uint32_t seed) {
    Bytes b(n, 0);
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<typename Bytes::value_type>(seed >> 16);
    }
    return b;
}

// The bytes at file offset `offset` and on, after one transformation with the key (1 to
// 19 characters): byte i of a block XORed with key byte (i mod L) XOR mask byte (i mod L),
// i counted from 0 again at every 65534 bytes of the file.
template <typename Bytes>
Bytes encrypted(Bytes data, const std::string& key, uint64_t offset = 0) {
    for (size_t i = 0; i < data.size(); ++i) {
        const size_t k = static_cast<size_t>((offset + i) % 65534) % key.size();
        data[i] = static_cast<typename Bytes::value_type>(static_cast<uint8_t>(data[i]) ^ static_cast<uint8_t>(key[k]) ^
                                                          kCryptMask[k]);
    }
    return data;
}

}  // namespace wibtest
