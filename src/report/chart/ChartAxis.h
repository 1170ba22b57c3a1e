#pragma once
#include <vector>

// The round values marked on a chart's axis: a step of 1, 2 or 5 times a power of ten, chosen
// so that no more than `most` steps cover low..high, and the multiples of it from the first at
// or below low to the first at or above high. Zero is always among them, so low is at most 0
// and high at least 0; an empty range gives 0 and one step of 1 above it.
std::vector<double> roundAxisValues(double low, double high, int most = 5);
