// The resumable depth-first walk that hands out the files below a directory one
// per call, and the removal of an emptied tree. Each user owns its own walk, so
// no two operations can share or reset one another's place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TreeLevel;

class TreeWalk {
public:
    TreeWalk();
    ~TreeWalk();
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    // `NextTreeFile`: with start set, begins a new walk of root; with start clear and a
    // negative depth, ends the walk; otherwise goes on where the last call stopped. The
    // answer is root, a backslash and the file's path below it, valid until the next
    // call; null when no file is left. Hidden and system files are walked too; a
    // sub-directory is entered where the search meets it.
    const char* NextTreeFile(const char* root, bool start, int depth = 0);
    void reset();
    bool active() const { return !levels_.empty(); }

    // The size of the file last handed out.
    uint64_t size() const { return size_; }
    // Entries left out since the walk began because their path would not fit a path
    // buffer, and the first of them (cut to what fits, for showing only).
    int refused() const { return refused_; }
    const std::string& firstRefused() const { return firstRefused_; }

private:
    bool push(const std::string& path);
    void refuse(const std::string& path);
    const char* scan();

    std::vector<std::unique_ptr<TreeLevel>> levels_;
    std::string result_;
    uint64_t size_ = 0;
    int refused_ = 0;
    std::string firstRefused_;
};

// Removes path and every directory below it, bottom-up. Files are never deleted: a
// directory that still holds one stays, and so do the directories above it.
void RemoveTree(const char* path);
