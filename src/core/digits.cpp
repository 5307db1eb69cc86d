/*
 * Draws an integer as a fixed-width row of digit tiles, taking the digits from the highest place
 * down.
 */
#include "core/digits.h"

#include "platform/kit.h"

void DrawDigitRow(const int* sheet, int value, int digits, int x, int y, int spacing,
                  double scale) {
  int divisor = 1;
  // The divisor starts at 10^(digits-1): with 3 digits and value 42 it is 100, so the row shows 0,
  // 4, 2.
  for (int k = 1; k < digits; ++k) divisor *= 10;
  for (int k = 0; k < digits; ++k, divisor /= 10) {
    const int digit = k == 0 ? value / divisor : (value / divisor) % 10;
    GfxDrawImageRotated(x + spacing * k, y, scale, 0.0, DigitTile(sheet, digit), 1, 0);
  }
}
