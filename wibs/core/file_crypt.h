// Encrypting a file in place with a typed key. Every byte is XORed with the
// whitened key (key byte i XOR mask byte i), the key starting again at every
// 65534-byte block of the file, so the result has the plain file's size and the
// same operation with the same key turns it back. docs/file_crypt.md has the
// format and the mask table; every build must keep both, or it cannot read
// another build's files.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kCryptKeyCap = 20;                // key buffer: up to 19 characters and the zero
constexpr size_t kCryptKeyMax = kCryptKeyCap - 1;  // longest key
constexpr size_t kCryptBlock = 65534;              // the key is realigned at every multiple of this

extern const uint8_t kCryptMask[kCryptKeyCap];

// The whitened key repeated over a span that is a multiple of both its length and
// of 8, and one key length more, so that a run starting at any key position finds
// a whole span ahead of it: the XOR then goes eight bytes at a time. Plain bytes,
// so that the owner can wipe the whole object.
class CryptPattern {
public:
    // Whitens key[0..length) into the pattern; false (and nothing kept) unless
    // the length is 1 to 19.
    bool set(const char* key, size_t length);
    size_t keyLength() const { return length_; }

    // XORs the count bytes at data, which lie at byte `offset` of the file.
    void apply(uint8_t* data, size_t count, uint64_t offset) const;

private:
    static constexpr size_t kSpanMax = 4096;
    void applyInBlock(uint8_t* data, size_t count, size_t position) const;

    size_t length_ = 0;
    size_t span_ = 0;  // multiple of length_ and of 8, at most kSpanMax
    uint8_t bytes_[kSpanMax + kCryptKeyMax] = {};
};

// The key's length as the transformation takes it: the characters before the
// zero, at most 19 (a 20th is never looked at).
size_t CryptKeyLength(const char* key);

// --- The file ------------------------------------------------------------------

enum class CryptOutcome {
    Done,
    BadKey,    // empty, or no key at all
    NoMemory,  // the work buffer could not be had
    Source,    // the file could not be opened for itself alone, or is a directory
    ReadOnly,  // a read-only file is left as it is
    Temp,      // no temporary file beside it
    Read,
    Write,    // a write failed or wrote less, or the temporary file could not be closed
    Replace,  // the temporary file could not take the file's place
};

// Stand-ins for failures of the disk, for the tests.
struct CryptFaults {
    uint64_t writeLimit = UINT64_MAX;  // a write that would go past this many bytes fails
    bool replace = false;              // the replace step fails
};

// Transforms the file at the full path in place with the key (its first 1 to 19
// characters). The bytes go to a temporary file "enc*.tmp" in the file's own
// directory, which takes the file's place in one step once it is whole and on the
// disk. On any failure the file is as it was and no temporary file is left.
// Copies of the key and of the data are wiped before it returns.
CryptOutcome CryptFileInPlace(const char* path, const char* key, const CryptFaults& faults = {});
