// The tree walk on the platform's directory search.
#include <windows.h>

#include <cstring>

#include "tree_walk.h"
#include "win_guards.h"

namespace {

bool IsDotName(const char* name) { return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')); }

// A linked directory is not walked into: it may lead back up the tree, or out of it.
bool IsWalkedDirectory(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool Fits(const std::string& path) { return path.size() < MAX_PATH; }

}  // namespace

// One directory being searched: its path and where its search stands.
struct TreeLevel {
    std::string path;
    HANDLE search = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA found{};
    bool more = false;  // found holds an entry not looked at yet

    ~TreeLevel() {
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
    }
    void advance() { more = FindNextFileA(search, &found) != FALSE; }
};

TreeWalk::TreeWalk() = default;
TreeWalk::~TreeWalk() = default;

void TreeWalk::reset() { levels_.clear(); }

void TreeWalk::refuse(const std::string& path) {
    if (refused_++ == 0) firstRefused_ = path.substr(0, MAX_PATH - 1);
}

bool TreeWalk::push(const std::string& path) {
    const std::string pattern = path + "\\*.*";
    if (!Fits(pattern)) return false;
    auto level = std::make_unique<TreeLevel>();
    level->path = path;
    level->search = FindFirstFileA(pattern.c_str(), &level->found);
    level->more = level->search != INVALID_HANDLE_VALUE;
    levels_.push_back(std::move(level));
    return true;
}

const char* TreeWalk::NextTreeFile(const char* root, bool start, int depth) {
    ErrorModeGuard quiet;
    if (start) {
        reset();
        refused_ = 0;
        firstRefused_.clear();
        if (!root) return nullptr;
        if (!push(root)) {
            refuse(root);
            return nullptr;
        }
    } else if (depth < 0) {
        reset();
        return nullptr;
    }
    return scan();
}

// Each level's search moves on before its entry is handed out or entered, so the
// next call simply goes on with the deepest level that has entries left.
const char* TreeWalk::scan() {
    while (!levels_.empty()) {
        TreeLevel& level = *levels_.back();
        if (!level.more) {
            levels_.pop_back();
            continue;
        }
        const WIN32_FIND_DATAA found = level.found;
        const std::string path = level.path;
        level.advance();
        if (IsDotName(found.cFileName)) continue;
        std::string child = path + "\\" + found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!IsWalkedDirectory(found.dwFileAttributes)) continue;
            if (!push(child)) refuse(child);
            continue;
        }
        if (!Fits(child)) {
            refuse(child);
            continue;
        }
        result_ = std::move(child);
        size_ = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        return result_.c_str();
    }
    return nullptr;
}

void RemoveTree(const char* path) {
    if (!path) return;
    ErrorModeGuard quiet;
    const std::string dir(path);
    const std::string pattern = dir + "\\*.*";
    if (!Fits(pattern)) return;
    WIN32_FIND_DATAA found;
    {
        FindGuard search(FindFirstFileA(pattern.c_str(), &found));
        if (search.valid()) {
            do {
                if (IsDotName(found.cFileName) || !IsWalkedDirectory(found.dwFileAttributes)) continue;
                const std::string child = dir + "\\" + found.cFileName;
                if (Fits(child)) RemoveTree(child.c_str());
            } while (FindNextFileA(search.get(), &found));
        }
    }
    RemoveDirectoryA(path);
}
