// Small dynamic value used for state records and ad-hoc values carried on clips.
#pragma once
#include <string>
#include <variant>

namespace mh {

// monostate means "absent": a test for true and a test for false both fail for it.
using Value = std::variant<std::monostate, bool, double, std::string>;

inline bool isAbsent(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Truthiness as the games' code reads it: false, 0, NaN and "" are false.
inline bool truthy(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto d = std::get_if<double>(&v)) return *d != 0.0 && *d == *d;
    if (auto s = std::get_if<std::string>(&v)) return !s->empty();
    return false;
}

inline double toNumber(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) {
        try { return std::stod(*s); } catch (...) { return 0.0; }
    }
    return 0.0;
}

std::string toText(const Value& v);  // "true", "3", "abc", "" for absent

}  // namespace mh
