/*
 * Holds the fixed texts and pixel arithmetic behind the conversion picture; a unit index out of
 * range yields an empty string or zero instead of reading past the arrays.
 */
#include "conversion_table.h"

namespace {

const char* const kUnits[kConversionUnits] = {"mour", "mim", "mec", "hour", "minute", "second"};
const double kSeconds[kConversionUnits] = {864.0, 8.64, 0.864, 3600.0, 60.0, 1.0};

// Each text is the row unit's seconds over the column unit's, rounded: hour to mour is 3600 / 864
// = 4.16667. Nothing computes them from kSeconds, so change both together.
const char* const kCells[kConversionUnits][kConversionUnits] = {
    {"1", "100", "1000", "0.24", "14.4", "864"},
    {"0.01", "1", "10", "0.0024", "0.144", "8.64"},
    {"0.001", "0.1", "1", "0.00024", "0.0144", "0.864"},
    {"4.16667", "416.667", "4166.67", "1", "60", "3600"},
    {"0.06944", "6.94444", "69.4444", "0.01667", "1", "60"},
    {"0.00116", "0.11574", "1.15741", "0.00028", "0.01667", "1"},
};

// The last grid lines fall on the picture's last pixel column and row.
constexpr int kNumberColumnWidth = 58;
constexpr int kNameColumnWidth = kPictureWidth - 1 - kConversionUnits * kNumberColumnWidth;
// 119 / 7 gives 17 with no remainder; a picture height that leaves one fails the assertion below.
constexpr int kRowHeight = (kPictureHeight - 1) / (kConversionUnits + 1);
static_assert(kNameColumnWidth > 40 && (kConversionUnits + 1) * kRowHeight == kPictureHeight - 1);

bool ValidUnit(int i) { return i >= 0 && i < kConversionUnits; }

}  // namespace

const char* ConversionUnit(int index) { return ValidUnit(index) ? kUnits[index] : ""; }

const char* ConversionCell(int row, int column) {
    return ValidUnit(row) && ValidUnit(column) ? kCells[row][column] : "";
}

double UnitSeconds(int index) { return ValidUnit(index) ? kSeconds[index] : 0.0; }

// Column 1 starts at 407 - 6 * 58 = 59, and column 7 gives the closing line at 407.
int ColumnEdge(int column) {
    if (column <= 0) return 0;
    return kNameColumnWidth + (column - 1) * kNumberColumnWidth;
}

int RowEdge(int row) { return row <= 0 ? 0 : row * kRowHeight; }
