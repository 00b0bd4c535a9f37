/*
 * Renders a Value as text according to the type it holds; other kinds give an empty string.
 */
#include "mh/value.h"

#include <cmath>
#include <cstdio>

namespace mh {

std::string toText(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto d = std::get_if<double>(&v)) {
        // The bound keeps the cast in range: 3.0 gives "3", while 1234567.5 falls through to %g
        // and gives "1.23457e+06".
        if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15) {
            return std::to_string(static_cast<long long>(*d));
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", *d);
        return buf;
    }
    if (auto s = std::get_if<std::string>(&v)) return *s;
    return "";
}

}  // namespace mh
