// The key pattern and the XOR, without the platform.
#include "file_crypt.h"

#include <cstring>

// Fixed for good: files encrypted by one build are decrypted by every other.
const uint8_t kCryptMask[kCryptKeyCap] = {0x5A, 0xC3, 0x17, 0x9E, 0x64, 0xB1, 0x2F, 0xD8, 0x43, 0x8C,
                                          0xF5, 0x36, 0xA9, 0x0E, 0x72, 0xBD, 0x58, 0xE1, 0x94, 0x2B};

size_t CryptKeyLength(const char* key) {
    size_t n = 0;
    while (key && n < kCryptKeyMax && key[n]) ++n;
    return n;
}

bool CryptPattern::set(const char* key, size_t length) {
    length_ = span_ = 0;
    if (!key || length == 0 || length > kCryptKeyMax) return false;
    // The smallest span that is a multiple of 8 and of the length, times as many as fit.
    size_t unit = length;
    while (unit % 8) unit += length;
    span_ = unit * (kSpanMax / unit);
    for (size_t i = 0; i < span_ + length; ++i)
        bytes_[i] = static_cast<uint8_t>(static_cast<uint8_t>(key[i % length]) ^ kCryptMask[i % length]);
    length_ = length;
    return true;
}

namespace {

// Eight bytes at a time over count (a multiple of 8) bytes; memcpy keeps unaligned words legal.
void XorWords(uint8_t* data, const uint8_t* pattern, size_t count) {
    for (size_t i = 0; i < count; i += 8) {
        uint64_t d, p;
        std::memcpy(&d, data + i, 8);
        std::memcpy(&p, pattern + i, 8);
        d ^= p;
        std::memcpy(data + i, &d, 8);
    }
}

}  // namespace

// pattern[j] is whitened key byte (position + j) mod L for j below span + L - phase, at least a span.
void CryptPattern::applyInBlock(uint8_t* data, size_t count, size_t position) const {
    const uint8_t* pattern = bytes_ + position % length_;
    // A span holds whole keys, so every span of the data starts at the same key byte.
    for (; count >= span_; data += span_, count -= span_) XorWords(data, pattern, span_);
    const size_t words = count & ~static_cast<size_t>(7);
    XorWords(data, pattern, words);
    for (size_t i = words; i < count; ++i) data[i] ^= pattern[i];
}

void CryptPattern::apply(uint8_t* data, size_t count, uint64_t offset) const {
    if (!length_) return;
    size_t position = static_cast<size_t>(offset % kCryptBlock);
    while (count) {
        const size_t n = count < kCryptBlock - position ? count : kCryptBlock - position;
        applyInBlock(data, n, position);
        data += n;
        count -= n;
        position = 0;
    }
}
