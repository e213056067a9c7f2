// Integer helpers with the Windows results the program's arithmetic depends on.
#pragma once

namespace plat {

// number * numerator / denominator with a 64-bit product, rounded to the nearest integer (halves
// away from zero); -1 when the denominator is 0 or the result does not fit in 32 bits.
int MulDiv(int number, int numerator, int denominator);

} // namespace plat
