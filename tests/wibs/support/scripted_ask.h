// The file routines' questions answered from a script, with a log of what was asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "file_ask.h"

namespace wibtest {

class ScriptedAsk : public FileAsk {
public:
    // Answers for the questions to come, in order; a question beyond them is answered No
    // and counted in unscripted.
    std::deque<bool> answers;
    // "? caption: text" for questions, "! caption: text" for messages, "i text" for info lines.
    std::vector<std::string> log;
    int unscripted = 0;

    bool askYesNo(const char* caption, const char* text, AskIcon) override {
        log.push_back(std::string("? ") + caption + ": " + text);
        if (answers.empty()) {
            ++unscripted;
            return false;
        }
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void tell(const char* caption, const char* text) override {
        log.push_back(std::string("! ") + caption + ": " + text);
    }
    void info(const char* text) override { log.push_back(std::string("i ") + text); }

    // The questions and messages alone, without the info lines.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line[0] != 'i') out.push_back(line);
        return out;
    }
};

}  // namespace wibtest
