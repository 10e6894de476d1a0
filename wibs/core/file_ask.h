// How the file routines put their questions and errors to the user. The wib
// answers with message boxes and its info bar; the tests answer from a script.
#pragma once

enum class AskIcon { None, Question, Exclamation };

class FileAsk {
public:
    virtual ~FileAsk() = default;
    // A question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(const char* caption, const char* text, AskIcon icon) = 0;
    // A message with an OK button.
    virtual void tell(const char* caption, const char* text) = 0;
    // One line in the info bar.
    virtual void info(const char* text) = 0;
};
