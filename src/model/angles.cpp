// sinCosDegrees: the angle reduced to the nearest quarter turn and a rest of at most 45° either
// way, whose sine and cosine come from their Taylor series. Only IEEE additions, multiplications
// and fmod are used, which give the same bits on every system.
#include "model/angles.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

void sinCosDegrees(double degrees, double& sine, double& cosine) {
    if (!std::isfinite(degrees)) {
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double turn = std::fmod(degrees, 360.0);  // exact
    const double quarters = std::floor(turn / 90.0 + 0.5);
    const double x = (turn - quarters * 90.0) * (kPi / 180.0);
    const double x2 = x * x;
    // Up to x^17 and x^18: for |x| <= pi/4 the first term left out is below 1e-20, far under half
    // a unit in the last place of the results.
    double s = 1.0 / 355687428096000.0;  // 1/17!
    s = s * x2 - 1.0 / 1307674368000.0;
    s = s * x2 + 1.0 / 6227020800.0;
    s = s * x2 - 1.0 / 39916800.0;
    s = s * x2 + 1.0 / 362880.0;
    s = s * x2 - 1.0 / 5040.0;
    s = s * x2 + 1.0 / 120.0;
    s = s * x2 - 1.0 / 6.0;
    s = x + x * x2 * s;
    double c = 1.0 / 6402373705728000.0;  // 1/18!
    c = c * x2 - 1.0 / 20922789888000.0;
    c = c * x2 + 1.0 / 87178291200.0;
    c = c * x2 - 1.0 / 479001600.0;
    c = c * x2 + 1.0 / 3628800.0;
    c = c * x2 - 1.0 / 40320.0;
    c = c * x2 + 1.0 / 720.0;
    c = c * x2 - 1.0 / 24.0;
    c = c * x2 + 0.5;
    c = 1.0 - x2 * c;
    switch (((long(quarters) % 4) + 4) % 4) {
        case 0: sine = s; cosine = c; break;
        case 1: sine = c; cosine = -s; break;
        case 2: sine = -s; cosine = -c; break;
        default: sine = -c; cosine = s; break;
    }
}
