// Numbers drawn with the digit sheets.
#pragma once

// Tile `digit` of a digit sheet; -1 (nothing drawn) outside 0..9.
inline int DigitTile(const int* sheet, int digit) {
  return digit >= 0 && digit <= 9 ? sheet[digit] : -1;
}

// `value` as `digits` digits with leading zeros, centred on y, the first at x and the others
// `spacing` pixels apart, at `scale`. The first digit is not reduced modulo 10, so a value too
// wide for the row shows no tile there.
void DrawDigitRow(const int* sheet, int value, int digits, int x, int y, int spacing, double scale);
