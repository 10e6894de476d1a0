// The encryption's key pattern against the byte rule, the format's fixed bytes, and
// whole files transformed in place in a scratch folder, with failures of the disk.
#include "file_crypt.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "crypt_rule.h"
#include "disk.h"
#include "harness.h"
#include "win_guards.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

// Checks a reversible XOR transformation at two levels: on bytes in memory and on whole files.
// Applied sets a key and transforms a copy of the data as if it began at the given file offset, so
// a test can start anywhere in a large file without creating one. The pattern's results are
// compared with a simple byte-by-byte rule from the test helpers and with fixed bytes. The file
// tests then run CryptFileInPlace in a scratch folder and compare content, attributes and the
// folder's listing, which would show a leftover temporary file.
Bytes Applied(Bytes data, const std::string& key, uint64_t offset) {
    CryptPattern pattern;
    EXPECT_TRUE(pattern.set(key.data(), key.size())) << key;
    pattern.apply(data.data(), data.size(), offset);
    return data;
}

TEST(FileCryptPattern, TheWordLoopEqualsTheByteRuleForEveryKeyLengthAndOffset) {
    // Nineteen characters, the longest key allowed; shorter keys are its first characters.
    const std::string keys = "0123456789abcdefghi";
    // The key restarts every 65534 bytes, so several offsets lie just before such a border: 65533
    // is the last byte of the first block and 5 * 65534 - 3 is three bytes short of the sixth. The
    // last two do not fit in 32 bits.
    const uint64_t offsets[] = {
        0, 1, 3, 7, 4093, 65533, 65535, 131067, 5 * 65534 - 3, (1ull << 32) + 5, (1ull << 33) + 65531};
    // The two largest counts are longer than a block, so they cross at least one border from any
    // offset.
    const size_t counts[] = {0, 1, 7, 9, 3951, 3953, 4097, 65534 + 17, 3 * 65534 + 11};
    for (size_t length = 1; length <= kCryptKeyMax; ++length) {
        const std::string key = keys.substr(0, length);
        for (uint64_t offset : offsets)
            for (size_t count : counts) {
                // The seed comes from key length and count, so a failing combination gets the same
                // data on the next run.
                const Bytes data = wibtest::noise<Bytes>(count, static_cast<uint32_t>(length * 977 + count));
                ASSERT_EQ(Applied(data, key, offset), wibtest::encrypted(data, key, offset))
                    << "key length " << length << " offset " << offset << " count " << count;
            }
    }
}

TEST(FileCryptPattern, TheFormatsFixedBytesAndTheRealignedKey) {
    // The documented mask over a whole key: zeros become key XOR mask.
    const Bytes whole{0x3B, 0xA1, 0x74, 0xFA, 0x01, 0xD7, 0x48, 0xB0, 0x2A, 0xE6,
                      0x9E, 0x5A, 0xC4, 0x60, 0x1D, 0xCD, 0x29, 0x93, 0xE7};
    EXPECT_EQ(Applied(Bytes(19), "abcdefghijklmnopqrs", 0), whole);
    // "secret": the key runs on past its end, and starts again at the block's border.
    const Bytes secret{0x29, 0xA6, 0x74, 0xEC, 0x01, 0xC5, 0x29, 0xA6};
    // 65534 is 6 * 10922 + 2, so a key counted from the start of the file would be at "c" here.
    // Getting the bytes for "s" first proves the restart at the border.
    EXPECT_EQ(Applied(Bytes(8), "secret", 65534), secret);
    EXPECT_EQ(Applied(Bytes(8), "secret", 3 * 65534), secret);
    // 65532 = 6 * 10922: the last two bytes of a block take "se", then the key starts over.
    EXPECT_EQ(Applied(Bytes(4), "secret", 65532), (Bytes{0x29, 0xA6, 0x29, 0xA6}));
}

TEST(FileCryptPattern, KeysOfNoCharacterOrMoreThanNineteenAreRefused) {
    // A refused key leaves the pattern without one, and applying such a pattern changes nothing.
    CryptPattern pattern;
    EXPECT_FALSE(pattern.set("", 0));
    EXPECT_FALSE(pattern.set(nullptr, 3));
    EXPECT_FALSE(pattern.set("abcdefghijklmnopqrst", 20));
    EXPECT_EQ(pattern.keyLength(), 0u);
    Bytes data{1, 2, 3};
    pattern.apply(data.data(), data.size(), 0);  // no key, nothing done
    EXPECT_EQ(data, (Bytes{1, 2, 3}));

    // CryptKeyLength cuts at 19 where set refuses 20, and it takes null as an empty key.
    const struct {
        const char* key;
        size_t length;
    } lengths[] = {{nullptr, 0}, {"", 0}, {"a", 1}, {"abcdefghijklmnopqrs", 19}, {"abcdefghijklmnopqrstuvw", 19}};
    for (const auto& c : lengths) EXPECT_EQ(CryptKeyLength(c.key), c.length) << (c.key ? c.key : "null");
}

// --- Files ---------------------------------------------------------------------

class FileCrypt : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests do not see each other's files in their
    // listings.
    void SetUp() override {
        dir_ = harness::scratchDir(std::string("wibscrypt_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // Attributes are reset first because Windows does not delete a read-only file.
        for (const std::string& name : wibtest::namesIn(dir_))
            SetFileAttributesA((dir_ + "\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        harness::removeTree(dir_);
    }
    std::string make(const std::string& name, const Bytes& bytes) {
        const std::string p = dir_ + "\\" + name;
        // Built from iterators and not from a C string, so zero bytes in the data are kept.
        EXPECT_TRUE(harness::writeFile(p, std::string(bytes.begin(), bytes.end()))) << p;
        return p;
    }
    static Bytes read(const std::string& path) {
        const std::string s = wibtest::readBytes(path);
        return Bytes(s.begin(), s.end());
    }
    Names names() const { return wibtest::namesIn(dir_); }

    std::string dir_;
};

TEST_F(FileCrypt, EncryptedFilesKeepTheirSizeAndComeBackByteForByte) {
    // Sizes around the key's block: none, part of one, exactly 65534, one byte more, and several
    // blocks. The largest is 1118544 bytes.
    const struct {
        size_t size;
        DWORD attributes;
    } cases[] = {
        {0, 0},
        {1000, 0},
        {65534, 0},
        {65535, FILE_ATTRIBUTE_HIDDEN},
        {3 * 65534 + 100, 0},
        {16 * 65534 + 70000, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},  // more than one read
    };
    for (const auto& c : cases) {
        const Bytes plain = wibtest::noise<Bytes>(c.size, static_cast<uint32_t>(c.size));
        const std::string p = make("f.dat", plain);
        SetFileAttributesA(p.c_str(), c.attributes ? c.attributes : FILE_ATTRIBUTE_NORMAL);
        // Reads the attributes back from the disk, so the later comparison is with what the file
        // system really stored.
        const DWORD before = GetFileAttributesA(p.c_str());

        ASSERT_EQ(CryptFileInPlace(p.c_str(), "key one"), CryptOutcome::Done) << c.size;
        EXPECT_EQ(read(p), wibtest::encrypted(plain, "key one", 0)) << c.size;
        EXPECT_EQ(GetFileAttributesA(p.c_str()), before) << c.size;
        EXPECT_EQ(names(), Names{"f.dat"}) << c.size;

        // The second run with the same key undoes the first, since XOR with the same bytes twice
        // gives the original.
        ASSERT_EQ(CryptFileInPlace(p.c_str(), "key one"), CryptOutcome::Done) << c.size;
        EXPECT_EQ(read(p), plain) << c.size;
        EXPECT_EQ(names(), Names{"f.dat"}) << c.size;
        // The next size uses the same file name, so this file is removed, with its attributes
        // cleared beforehand.
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(p.c_str());
    }
}

TEST_F(FileCrypt, ATwentiethKeyCharacterIsNeverLookedAt) {
    // 70000 bytes reach past the first block, so the cut key is also checked after its restart.
    const Bytes plain = wibtest::noise<Bytes>(70000, 7);
    const std::string a = make("a.dat", plain), b = make("b.dat", plain);
    ASSERT_EQ(CryptFileInPlace(a.c_str(), "abcdefghijklmnopqrsX"), CryptOutcome::Done);
    ASSERT_EQ(CryptFileInPlace(b.c_str(), "abcdefghijklmnopqrsY"), CryptOutcome::Done);
    EXPECT_EQ(read(a), read(b));
    EXPECT_EQ(read(a), wibtest::encrypted(plain, "abcdefghijklmnopqrs", 0));
}

TEST_F(FileCrypt, AFailureAtAnyStepLeavesTheFileAsItWasAndNothingBesideIt) {
    const Bytes plain = wibtest::noise<Bytes>(200000, 3);
    const std::string p = make("keep.dat", plain);
    const std::string missing = dir_ + "\\none.dat";
    const std::string readOnly = make("ro.dat", plain);
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    CreateDirectoryA((dir_ + "\\sub").c_str(), nullptr);
    // The full listing expected after each case, including the directory; an extra name would be a
    // temporary file left behind.
    const Names all{"keep.dat", "ro.dat", "sub"};

    // The first three rows inject a failure through faults: the replace step, or a limit on
    // written bytes, where 100000 is half of the file's 200000. The others fail through their
    // path, key or attributes alone.
    const struct {
        const char* name;
        std::string path;
        const char* key;
        CryptFaults faults;
        CryptOutcome outcome;
    } cases[] = {
        {"the replace step fails", p, "k", {.replace = true}, CryptOutcome::Replace},
        {"the disk fills at the start", p, "k", {.writeLimit = 0}, CryptOutcome::Write},
        {"the disk fills half way", p, "k", {.writeLimit = 100000}, CryptOutcome::Write},
        {"no key", p, "", {}, CryptOutcome::BadKey},
        {"no such file", missing, "k", {}, CryptOutcome::Source},
        {"a directory", dir_ + "\\sub", "k", {}, CryptOutcome::Source},
        {"a read-only file", readOnly, "k", {}, CryptOutcome::ReadOnly},
        {"no full path", "keep.dat", "k", {}, CryptOutcome::Temp},
    };
    const std::string cwd = harness::scratchDir("wibscrypt_cwd");
    for (const auto& c : cases) {
        // "keep.dat" alone names the file through the current directory.
        SetCurrentDirectoryA(dir_.c_str());
        // The bare name does reach an existing file here, so the Temp outcome comes from the
        // missing folder in the path and not from a missing file.
        EXPECT_EQ(CryptFileInPlace(c.path.c_str(), c.key, c.faults), c.outcome) << c.name;
        SetCurrentDirectoryA(cwd.c_str());
        // Both files are compared after each case, whichever one the case was about.
        EXPECT_EQ(read(p), plain) << c.name;
        EXPECT_EQ(read(readOnly), plain) << c.name;
        EXPECT_EQ(names(), all) << c.name;
    }
    // A missing source must not be created by the attempt.
    EXPECT_FALSE(harness::fileExists(missing));
    harness::removeTree(cwd);
}

TEST_F(FileCrypt, AFileOpenElsewhereIsLeftAlone) {
    const Bytes plain = wibtest::noise<Bytes>(5000, 11);
    const std::string p = make("busy.dat", plain);
    {
        // The other handle shares reading only, so opening the file for more than that fails and
        // the outcome is Source. The guard closes it at the end of the block, before the content
        // is compared.
        HandleGuard other(CreateFileA(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(other.valid());
        EXPECT_EQ(CryptFileInPlace(p.c_str(), "k"), CryptOutcome::Source);
    }
    EXPECT_EQ(read(p), plain);
    EXPECT_EQ(names(), Names{"busy.dat"});
}

}  // namespace
