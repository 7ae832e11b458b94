#pragma once

// The numbers a result cell shows, read back, as the control charts plot and judge them: the same
// values as valueAsShown and numtext::roundHalfEven give through their texts, decided by
// arithmetic wherever it is safely away from a rounding boundary, so that a hundred thousand
// subgroups cost no text until a cell is shown.

namespace tarvo {

// valueAsShown(v): v rounded to the 15 significant digits of its cell text.
double shownValue(double v);

// valueAsShown(numtext::roundHalfEven(v, decimals)): v rounded to `decimals` places, a half to
// the even neighbour only when the stored value lies exactly on it, then as its cell shows it.
double shownRounded(double v, int decimals);

}  // namespace tarvo
