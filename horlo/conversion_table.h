// The handy conversion table between the decimal units and the ordinary
// ones, and where its cells sit in the picture. No window code here.
#pragma once

inline constexpr int kConversionUnits = 6;
inline constexpr int kPictureWidth = 408;
inline constexpr int kPictureHeight = 120;

// Unit names, in row and column order: mour, mim, mec, hour, minute, second.
const char* ConversionUnit(int index);
// How many of unit `column` one of unit `row` makes, as printed.
const char* ConversionCell(int row, int column);
// Seconds in one unit (the table's mec is 0.864 s, a thousandth of a mour).
double UnitSeconds(int index);

// Grid of the picture: column c spans [ColumnEdge(c), ColumnEdge(c + 1)),
// row r spans [RowEdge(r), RowEdge(r + 1)); column and row 0 hold the names.
int ColumnEdge(int column);
int RowEdge(int row);
