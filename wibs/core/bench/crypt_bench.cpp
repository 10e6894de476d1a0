// Encryption speed against a plain copy, in one run, taken in turns, median of five:
// the wib's encryption of a large file in place against the same file copied as it
// is to a temporary file beside it (the same buffer size, the flush to the disk) and
// put in its place by the same rename. Goal: at least 0.9 of the copy's speed.
// Also the XOR alone in memory, the word loop against a byte-at-a-time loop.
// The encrypted file's last bytes are checked against the byte rule, and the file is
// encrypted an even number of times, so it ends as it began, which is checked too:
// a run with a file over 4 GiB checks the 64-bit offsets and sizes.
//
// Run under Wine from the repository root after building the suite:
//   bash wibs/core/bench/run_fileops_bench.sh
// The exe itself: wibs_crypt_bench.exe X:\folder [MiB of the file, default 256].
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_files.h"
#include "file_crypt.h"
#include "win_guards.h"

namespace {

constexpr char kKey[] = "a bench key 19 long";
constexpr size_t kBuffer = kCryptBlock * 16;  // what the encryption reads and writes at a time

// The copy with the encryption's steps, less the XOR.
bool CopyInPlace(const std::string& path) {
    const std::string dir = path.substr(0, path.find_last_of('\\') + 1);
    char temp[MAX_PATH];
    if (!GetTempFileNameA(dir.c_str(), "cpy", 0, temp)) return false;
    bool ok = false;
    {
        HandleGuard from(
            CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        HandleGuard to(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        std::unique_ptr<char[]> buffer(new char[kBuffer]);
        ok = from.valid() && to.valid();
        for (DWORD got = 0; ok;) {
            ok = ReadFile(from.get(), buffer.get(), static_cast<DWORD>(kBuffer), &got, nullptr) != FALSE;
            if (!ok || got == 0) break;
            DWORD put = 0;
            ok = WriteFile(to.get(), buffer.get(), got, &put, nullptr) && put == got;
        }
        ok = ok && FlushFileBuffers(to.get());
    }
    ok = ok && MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileA(temp);
    return ok;
}

// The last 64 KiB of the encrypted file against the byte rule at their 64-bit offsets
// (past 4 GiB for a file that large).
bool TailFollowsTheByteRule(const std::string& path, uint64_t bytes) {
    const uint64_t from = bytes > 65536 ? bytes - 65536 : 0;
    HandleGuard f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(from);
    std::vector<uint8_t> tail(static_cast<size_t>(bytes - from));
    DWORD got = 0;
    if (!f.valid() || !SetFilePointerEx(f.get(), at, nullptr, FILE_BEGIN) ||
        !ReadFile(f.get(), tail.data(), static_cast<DWORD>(tail.size()), &got, nullptr) || got != tail.size())
        return false;
    const size_t length = CryptKeyLength(kKey);
    for (size_t i = 0; i < tail.size(); ++i) {
        const uint64_t p = from + i;
        const size_t k = static_cast<size_t>(p % kCryptBlock) % length;
        const auto plain = static_cast<uint8_t>((p % (1u << 20)) * 7);  // the big file's pattern
        if (tail[i] != static_cast<uint8_t>(plain ^ static_cast<uint8_t>(kKey[k]) ^ kCryptMask[k])) return false;
    }
    return true;
}

// MB/s of the XOR alone over a buffer: the pattern's word loop, then the byte rule.
void XorInMemory() {
    std::vector<uint8_t> data(64u << 20, 0x5A);
    CryptPattern pattern;
    pattern.set(kKey, CryptKeyLength(kKey));
    std::vector<double> words, bytes;
    for (int round = 0; round < 5; ++round) {
        auto start = BenchClock::now();
        pattern.apply(data.data(), data.size(), 0);
        words.push_back(MillisSince(start));
        start = BenchClock::now();
        const size_t length = CryptKeyLength(kKey);
        for (size_t i = 0; i < data.size(); ++i) {
            const size_t k = (i % kCryptBlock) % length;
            data[i] ^= static_cast<uint8_t>(kKey[k]) ^ kCryptMask[k];
        }
        bytes.push_back(MillisSince(start));
    }
    const double mb = static_cast<double>(data.size()) / 1e6;
    std::printf("XOR in memory, 64 MiB (medians): word loop %.0f MB/s, byte loop %.0f MB/s\n", mb / Median(words) * 1e3,
                mb / Median(bytes) * 1e3);
    // Both loops ran five times each: ten XORs, the buffer is as it was.
    if (data[12345] != 0x5A) std::printf("the loops disagree\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).size() < 3 || argv[1][1] != ':') {
        std::printf("usage: wibs_crypt_bench X:\\folder [MiB]\n");
        return 1;
    }
    const std::string base = argv[1];
    const uint64_t mib = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 256;
    const uint64_t bytes = mib << 20;
    const int kRounds = 5;
    CreateDirectoryA(base.c_str(), nullptr);
    const std::string file = base + "\\crypt.bin";
    if (!MakeBigFile(file, bytes)) {
        std::printf("could not make %s (error %lu)\n", file.c_str(), GetLastError());
        return 1;
    }

    std::vector<double> copy, crypt;
    auto copyRound = [&] {
        const auto start = BenchClock::now();
        if (!CopyInPlace(file)) return false;
        copy.push_back(MillisSince(start));
        return true;
    };
    auto cryptRound = [&] {
        const auto start = BenchClock::now();
        if (CryptFileInPlace(file.c_str(), kKey) != CryptOutcome::Done) return false;
        crypt.push_back(MillisSince(start));
        return true;
    };
    for (int round = 0; round < kRounds; ++round) {
        // Each side goes first in every other round.
        const bool ok = round % 2 == 0 ? copyRound() && cryptRound() : cryptRound() && copyRound();
        if (!ok) {
            std::printf("round %d failed (error %lu)\n", round + 1, GetLastError());
            return 1;
        }
        std::printf("round %d: copy and replace %.0f ms, encrypt %.0f ms\n", round + 1, copy.back(), crypt.back());
    }
    if (!TailFollowsTheByteRule(file, bytes)) {
        std::printf("the encrypted file's last bytes do not follow the byte rule\n");
        return 1;
    }
    // An odd number of rounds left it encrypted: once more, and it must be the file it was.
    if (CryptFileInPlace(file.c_str(), kKey) != CryptOutcome::Done || !HoldsBigFilePattern(file, bytes)) {
        std::printf("the file did not come back byte for byte\n");
        return 1;
    }
    std::printf(
        "%llu MiB file (medians): copy and replace %.0f ms, encrypt %.0f ms; speed ratio %.2f (goal >= 0.90);"
        " decrypted back byte for byte\n",
        static_cast<unsigned long long>(mib), Median(copy), Median(crypt), Median(copy) / Median(crypt));
    XorInMemory();
    return 0;
}
