// What every fuzz target shares: a failed check ends the run as a crash, so
// that libFuzzer keeps the input as a reproducer; and the input read as text.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) {                                                                   \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

// The input as lines and words. A target that needs numbers reads them as
// decimal words, so that the saved corpus stays readable.
class FuzzText {
public:
    FuzzText(const uint8_t* data, size_t size) : text_(reinterpret_cast<const char*>(data), size) {}

    bool done() const { return at_ >= text_.size(); }
    const std::string& all() const { return text_; }

    // The next line without its line end; the rest of the input for the last one.
    std::string line() {
        const size_t end = text_.find('\n', at_);
        std::string out = text_.substr(at_, end == std::string::npos ? std::string::npos : end - at_);
        at_ = end == std::string::npos ? text_.size() : end + 1;
        if (!out.empty() && out.back() == '\r') out.pop_back();
        return out;
    }

    // The next blank-separated word as a number, held to [lo, hi]; 0 (held) when
    // the input has no more words or the word is not a number.
    long long number(long long lo = INT_MIN, long long hi = INT_MAX) {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
        const size_t start = at_;
        while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
        const std::string word = text_.substr(start, at_ - start);
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(word.c_str(), &end, 10);
        if (end == word.c_str()) v = 0;
        return v < lo ? lo : v > hi ? hi : v;
    }
    int integer(int lo = INT_MIN, int hi = INT_MAX) { return static_cast<int>(number(lo, hi)); }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    std::string text_;
    size_t at_ = 0;
};
