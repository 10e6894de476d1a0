// What the tests of a running wib share: starting and opening one, reading its
// info line, finding the cells of its list, and knowing where its keyboard focus is.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace wibtest {

constexpr char kWibsClass[] = "Wibs";

std::string upper(std::string s);
std::string lower(std::string s);

// Starts a wib in the process and waits for its shown icon form; null if none came.
HWND startWib(harness::Process& process, const std::string& args);
// Opens the icon form with a real right click and waits for the listing.
void openWib(HWND wib);
// The wib's info line.
std::string status(HWND wib);

// The window of another process's thread that holds the keyboard focus.
HWND focusOf(HWND window);
// Brings the wib to the front; true once keys reach its main window (in front and focused).
bool keysReach(HWND wib);

// Holds modifier keys down for the life of the object.
class HeldKeys {
public:
    explicit HeldKeys(std::vector<WORD> keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    void send(DWORD flags);
    std::vector<WORD> keys_;
};

// Presses and releases a button (0 left, 1 right, 2 middle) where the pointer is. Without
// a move the modifiers held by synthetic keys stay in the message's key state.
void clickHere(int button);
// Presses or releases a button where the pointer is.
void buttonHere(int button, bool down);

// A folder on the scratch drive, made anew: "Q:\name".
std::string scratchOnDrive(const std::string& name);

// Where the rows of a column-mode list lie, found with the wib's own hit test:
// the drop highlight (104, 105) answers which directory is under a point.
// Needs ".." and two directories as entries 0 to 2.
struct ListRows {
    HWND list = nullptr;
    int top = 0, height = 0;
    bool found() const { return height > 0; }
    // Screen point in the middle of entry `index` of the first column.
    POINT cell(int index) const;
};
ListRows findListRows(HWND wib);

// A plain click on the first entry, Ctrl-clicks on the others.
void selectEntries(const ListRows& rows, const std::vector<int>& entries);
// A drag with the real mouse (0 left, 2 middle button); `over` runs while the pointer
// rests on the target. Ctrl, when asked for, comes down just before the release.
void dragTo(POINT from, POINT to, int button = 0, bool ctrl = false, const std::function<void()>& over = {});
// A click with the real mouse in the middle of a dialog's control.
void pressButton(HWND dlg, int id);

// An open wib beside the host on a fresh folder that starts with "..", d1 and d2
// (entries 0 to 2, which the row finder needs) and holds the files a test makes.
class ListFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts and opens the wib once the folder is filled; false when it did not come.
    bool openOn(const std::string& args = "");
    void file(const std::string& name, size_t size = 1);
    // A file of the folder holding these bytes.
    void put(const std::string& name, const std::string& bytes) const;
    std::string path(const std::string& name) const { return dir_ + "\\" + name; }
    std::string status() const { return wibtest::status(w_); }
    bool waitStatus(const std::string& expected) const;

    harness::Process host_, wib_;
    std::string dir_;
    HWND w_ = nullptr;
    ListRows rows_;
};

}  // namespace wibtest
