#pragma once
#include <QtGlobal>

// Money out (the negative amounts), money in (the rest) and their net. The net is added up
// amount by amount in the order the rows come, exactly as the report's sums add them, so a
// group's net is the very number its subtotal prints.
struct ChartSums {
    double out = 0;
    double in = 0;
    double net = 0;
    qint64 count = 0;

    void add(double amount) {
        net += amount;
        (amount < 0 ? out : in) += amount;
        ++count;
    }
    void add(const ChartSums &other) {
        net += other.net;
        out += other.out;
        in += other.in;
        count += other.count;
    }
};
