// Texts a wib builds from its directory and entries: paths, the parent
// directory, trimmed names and the detail columns. Window-free.
#pragma once

#include <cstddef>
#include <cstdint>

// a-z to A-Z in place; other bytes are left alone (LowerName of the listing goes the other way).
void UpperAscii(char* text);

// "%s:%s" of drive and directory; false (out empty) when it does not fit.
bool FormatDirText(const char* drive, const char* dir, char* out, size_t cap);
// Cuts a "d:\..." path at its last backslash, keeping it when it follows the colon.
// False when the path holds no backslash.
bool CutToParent(char* path);
// The path a double-click on directory `name` enters; ".." is the parent.
bool ChildDirPath(const char* drive, const char* dir, const char* name, char* out, size_t cap);

// Drops leading and trailing blanks (space, tab, line feed, carriage return, form feed, vertical tab).
void TrimBlanks(char* text);
// Cuts the text at its first blank.
void CutAtBlank(char* text);

// Detail columns of a list cell.
void FormatSizeColumn(uint64_t size, bool isDir, char* out, size_t cap);
void FormatDateColumn(uint16_t dosDate, char* out, size_t cap);
void FormatTimeColumn(uint16_t dosTime, char* out, size_t cap);
void FormatAttribColumn(uint8_t attrib, char* out, size_t cap);

// The file information popup: "dd-mm-yyyy" of a packed date, "hh:mm:ss" of a packed
// time (seconds are kept in steps of two) and "<size> bytes" with every digit.
// False (out empty) when cap is too small.
constexpr size_t kStampTextMax = 11;      // "dd-mm-yyyy" and "hh:mm:ss", NUL included
constexpr size_t kSizeBytesTextMax = 27;  // 20 digits, " bytes" and the NUL
bool FormatEntryDate(uint16_t dosDate, char* out, size_t cap);
bool FormatEntryTime(uint16_t dosTime, char* out, size_t cap);
bool FormatEntrySize(uint64_t size, char* out, size_t cap);
