#include "install_library.h"

#include <windows.h>
#include <lzexpand.h>

#include "setup_paths.h"
#include "win_guards.h"

namespace {

// A handle of the expansion library, closed on every way out.
class LzFile {
public:
    LzFile(char* path, WORD mode) : handle_(LZOpenFileA(path, &info_, mode)) {}
    ~LzFile() {
        if (handle_ >= 0) LZClose(handle_);
    }
    LzFile(const LzFile&) = delete;
    LzFile& operator=(const LzFile&) = delete;
    bool valid() const { return handle_ >= 0; }
    INT get() const { return handle_; }
    void close() {
        if (handle_ >= 0) LZClose(handle_);
        handle_ = -1;
    }

private:
    OFSTRUCT info_{};
    INT handle_;
};

// A file made for the expansion, deleted unless it was moved into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const char* dir) { made_ = GetTempFileNameA(dir, "c3d", 0, path_) != 0; }
    ~TemporaryFile() {
        if (made_) DeleteFileA(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool made() const { return made_; }
    char* path() { return path_; }
    bool moveTo(const char* target) {
        if (!made_ || !MoveFileExA(path_, target, MOVEFILE_REPLACE_EXISTING)) return false;
        made_ = false;
        return true;
    }

private:
    char path_[MAX_PATH] = "";
    bool made_ = false;
};

bool Exists(char* path) {
    OFSTRUCT info{};
    // The open-for-existence call closes what it opened.
    return LZOpenFileA(path, &info, OF_EXIST) >= 0;
}

// The head of the compressed copy. Anything else (a plain file, a cut head)
// the expansion library would copy as it is, and that is no library.
CompressedHead ReadHead(const char* path) {
    HandleGuard file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    unsigned char bytes[kCompressedHeadSize];
    DWORD got = 0;
    if (!file.valid() || !ReadFile(file.get(), bytes, sizeof bytes, &got, nullptr)) return {};
    return ReadCompressedHead(bytes, got);
}

}  // namespace

bool InstallLibrary(const char* setupDir) {
    ErrorModeGuard quiet;
    char systemDir[MAX_PATH];
    const UINT n = GetSystemDirectoryA(systemDir, sizeof systemDir);
    if (n == 0 || n >= sizeof systemDir) return false;
    char target[MAX_PATH], source[MAX_PATH];
    if (!JoinPath(systemDir, kLibraryName, target, sizeof target)) return false;
    if (Exists(target)) return true;

    if (!JoinPath(setupDir, kCompressedName, source, sizeof source)) return false;
    const CompressedHead head = ReadHead(source);
    if (!head.valid) return false;
    LzFile from(source, OF_READ);
    if (!from.valid()) return false;

    TemporaryFile expanded(systemDir);
    if (!expanded.made()) return false;
    LzFile to(expanded.path(), OF_CREATE);
    if (!to.valid()) return false;
    const LONG copied = LZCopy(from.get(), to.get());
    to.close();
    if (copied < 0 || static_cast<uint32_t>(copied) != head.expandedLength) return false;
    return expanded.moveTo(target);
}
