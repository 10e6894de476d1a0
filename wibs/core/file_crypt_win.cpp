// The platform half of the encryption: the file, its temporary twin and the swap.
#include <windows.h>

#include <memory>
#include <new>
#include <string>

#include "file_crypt.h"
#include "win_guards.h"

namespace {

// Sixteen key blocks per read and write: the calls stay few, and every read but the
// last is whole blocks, while the pattern realigns by the file offset in any case.
constexpr size_t kWorkBytes = kCryptBlock * 16;
constexpr DWORD kKeptBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Memory wiped with a wipe the compiler keeps, when its owner ends.
class WipeOnExit {
public:
    WipeOnExit(void* p, size_t n) : p_(p), n_(n) {}
    ~WipeOnExit() {
        if (p_) SecureZeroMemory(p_, n_);
    }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    void* p_;
    size_t n_;
};

// The temporary file, deleted unless it has taken the file's place.
class TempFile {
public:
    TempFile() = default;
    ~TempFile() {
        close();
        if (!path.empty()) DeleteFileA(path.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool open() {
        handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    }
    // False when the last bytes may not have reached the disk.
    bool close() {
        if (handle == INVALID_HANDLE_VALUE) return true;
        const bool ok = CloseHandle(handle) != FALSE;
        handle = INVALID_HANDLE_VALUE;
        return ok;
    }
    void placed() { path.clear(); }

    std::string path;
    HANDLE handle = INVALID_HANDLE_VALUE;
};

// The file's directory with its backslash, "" for a path that is not a full one.
std::string DirectoryOf(const char* path) {
    const std::string p(path);
    const size_t slash = p.find_last_of('\\');
    if (p.size() < 3 || p[1] != ':' || slash == std::string::npos) return "";
    return p.substr(0, slash + 1);
}

bool Write(HANDLE file, const uint8_t* data, DWORD count) {
    DWORD put = 0;
    return WriteFile(file, data, count, &put, nullptr) && put == count;
}

}  // namespace

CryptOutcome CryptFileInPlace(const char* path, const char* key, const CryptFaults& faults) {
    CryptPattern pattern;
    WipeOnExit wipePattern(&pattern, sizeof pattern);
    if (!pattern.set(key, CryptKeyLength(key))) return CryptOutcome::BadKey;
    if (!path || !path[0]) return CryptOutcome::Source;

    // The buffer holds the file's bytes and, over zeros, the key itself: wiped too.
    std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[kWorkBytes]);
    if (!work) return CryptOutcome::NoMemory;
    WipeOnExit wipeWork(work.get(), kWorkBytes);

    ErrorModeGuard quiet;
    HandleGuard source(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    FILE_BASIC_INFO basic;
    if (!source.valid() || !GetFileInformationByHandleEx(source.get(), FileBasicInfo, &basic, sizeof basic) ||
        (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return CryptOutcome::Source;
    if (basic.FileAttributes & FILE_ATTRIBUTE_READONLY) return CryptOutcome::ReadOnly;

    // Beside the file: the same volume, so the swap is a rename.
    const std::string dir = DirectoryOf(path);
    char tempName[MAX_PATH];
    TempFile temp;
    if (dir.empty() || dir.size() > MAX_PATH - 14 || !GetTempFileNameA(dir.c_str(), "enc", 0, tempName))
        return CryptOutcome::Temp;
    temp.path = tempName;
    if (!temp.open()) return CryptOutcome::Temp;

    for (uint64_t offset = 0;;) {
        DWORD got = 0;
        if (!ReadFile(source.get(), work.get(), static_cast<DWORD>(kWorkBytes), &got, nullptr))
            return CryptOutcome::Read;
        if (got == 0) break;
        pattern.apply(work.get(), got, offset);
        if (offset + got > faults.writeLimit || !Write(temp.handle, work.get(), got)) return CryptOutcome::Write;
        offset += got;
    }
    // The whole new file on the disk before it takes the old one's place.
    if (!FlushFileBuffers(temp.handle) || !temp.close()) return CryptOutcome::Write;
    source.reset();
    // The new file keeps the hidden, system and archive bits through the swap.
    const DWORD attributes = basic.FileAttributes & kKeptBits;
    SetFileAttributesA(tempName, attributes ? attributes : FILE_ATTRIBUTE_NORMAL);

    if (faults.replace || !MoveFileExA(tempName, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return CryptOutcome::Replace;
    temp.placed();
    return CryptOutcome::Done;
}
