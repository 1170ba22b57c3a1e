/*
 * Picks the values marked on a chart axis: a round step from the span and the largest allowed
 * number of steps, then the multiples of that step that cover the range.
 */
#include "report/chart/ChartAxis.h"

#include <algorithm>
#include <cmath>

namespace {

// Example: span 730 and most 5 give rough 146 and power 100. The factor 1 gives 100, which is
// below 146, so 2 is chosen and the step is 200.
double roundStep(double span, int most) {
    const double rough = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) return factor * power;
    return 10 * power;
}

}  // namespace

std::vector<double> roundAxisValues(double low, double high, int most) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (!std::isfinite(low) || !std::isfinite(high) || high - low <= 0) return {0, 1};
    const double step = roundStep(high - low, std::max(1, most));
    std::vector<double> values;
    // The 1e-9 keeps a bound that is a multiple of step, but comes out a hair off in floating
    // point, from adding an extra step.
    const double first = std::floor(low / step + 1e-9);
    const double last = std::ceil(high / step - 1e-9);
    for (double n = first; n <= last; ++n) values.push_back(n == 0 ? 0.0 : n * step);
    return values;
}
