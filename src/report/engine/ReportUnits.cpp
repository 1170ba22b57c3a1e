/*
 * Converts report lengths between inches, millimetres and thousandths of a millimetre. Thousandths
 * of a millimetre are the stored whole-number unit; conversions into it round to the nearest whole
 * value and hold results at the int range's ends.
 */
#include "report/engine/ReportUnits.h"

#include <cmath>
#include <limits>

namespace {

// Inches per millimetre. Example: 1 inch gives 1 / 0.03937 * 1000, about 25400.05, which rounds to
// 25400.
constexpr float MillimetresToInches = 0.03937f;

// Lengths beyond the int range come only from bad input; they are held at the range's ends.
int roundToInt(double value) {
    // NaN gives 0, since it has no place in the int range.
    if (std::isnan(value)) return 0;
    const double rounded = std::round(value);
    if (rounded >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(rounded);
}

}  // namespace

int inchesToThousandthsMM(double inches) { return roundToInt(inches / double(MillimetresToInches) * 1000.0); }

double thousandthsMMToInches(int value) { return value / 1000.0 * double(MillimetresToInches); }

int toThousandthsMM(double value, TppUnits units) {
    switch (units) {
    case TppUnits::utInches: return inchesToThousandthsMM(value);
    case TppUnits::utMillimeters: return roundToInt(value * 1000.0);
    case TppUnits::utMMThousandths: return roundToInt(value);
    }
    // A units value outside the three cases is taken as thousandths already.
    return roundToInt(value);
}

double fromThousandthsMM(int value, TppUnits units) {
    switch (units) {
    case TppUnits::utInches: return thousandthsMMToInches(value);
    case TppUnits::utMillimeters: return value / 1000.0;
    case TppUnits::utMMThousandths: return value;
    }
    return value;
}
