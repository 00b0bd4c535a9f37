/*
 * Turns JSON values into checked C++ values, or throws an ArtError that says where the bad value
 * stands. Each reader takes the value and its field path; callers extend the path with `at` as
 * they go down, and `fail` adds the file and the current symbol before handing over to `refuse`.
 * The readers build on one another: the range checks go through `num`, arrays through `within`,
 * and shown text through `str`. Since failing throws, a value that is returned has passed its
 * checks.
 */
#include "art_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "mh/art.h"
#include "mh/file.h"
#include "mh/limits.h"

namespace mh::art {

namespace {

// Built on first use and shared from then on. The lookup is case-sensitive, so "Red" is not found.
const std::map<std::string, uint32_t>& colourNames() {
    static const std::map<std::string, uint32_t> m = {
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xE02020},   {"green", 0x20A030},
        {"blue", 0x2050D0},  {"yellow", 0xF0D020}, {"orange", 0xF08020}, {"purple", 0x8030B0},
        {"brown", 0x7A4A20}, {"grey", 0x808080},  {"gray", 0x808080},  {"pink", 0xF090B0},
        {"cyan", 0x20C0D0},  {"magenta", 0xD020C0}};
    return m;
}

}  // namespace

// An empty prefix stands for the top of the document, where a key is its own path without a
// leading dot.
std::string at(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
}
std::string at(const std::string& prefix, size_t i) { return prefix + "[" + std::to_string(i) + "]"; }

void refuse(const std::string& file, const std::string& symbol, const std::string& field, const std::string& what) {
    std::string m = file + ": ";
    if (!symbol.empty()) m += "symbol " + symbol + ": ";
    if (!field.empty()) m += field + ": ";
    throw ArtError(m + what);
}

// %g keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5" and 1000000 as
// "1e+06". The longest result fits the buffer easily.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void FieldReader::fail(const std::string& field, const std::string& msg) const { refuse(file_, symbol_, field, msg); }

// Refuses unknown keys but does not ask for missing ones; that is left to the caller. It also
// settles that `j` is an object, so callers run it before they look at single keys.
void FieldReader::keys(const json& j, const std::string& field, std::initializer_list<const char*> allowed) const {
    if (!j.is_object()) fail(field, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed)
            if (it.key() == a) ok = true;
        if (!ok) fail(at(field, it.key()), "unknown key");
    }
}

double FieldReader::num(const json& j, const std::string& field) const {
    if (!j.is_number()) fail(field, "expected a number");
    double v = j.get<double>();
    // A NaN would slip through range tests such as the one in within, as both of its comparisons
    // are false for NaN.
    if (!std::isfinite(v)) fail(field, "expected a finite number");
    return v;
}

double FieldReader::within(const json& j, const std::string& field, double lo, double hi) const {
    double v = num(j, field);
    if (v < lo || v > hi) fail(field, "expected a number from " + fmt(lo) + " to " + fmt(hi));
    return v;
}

double FieldReader::unit(const json& j, const std::string& field) const {
    double v = num(j, field);
    if (v < 0 || v > 1) fail(field, "expected a value from 0 to 1");
    return v;
}

int FieldReader::integer(const json& j, const std::string& field) const {
    // Accepts a number written as a float when it has no fraction: 3.0 passes, 3.5 does not.
    if (!j.is_number_integer() && !(j.is_number() && std::floor(j.get<double>()) == j.get<double>()))
        fail(field, "expected a whole number");
    // The range is tested on the double, before the cast, because converting a value that int
    // cannot hold is undefined. 1e12, for instance, must be refused first.
    double v = j.get<double>();
    if (v < -kMaxFrames || v > kMaxFrames)
        fail(field, "number out of range (" + std::to_string(-kMaxFrames) + " to " + std::to_string(kMaxFrames) + ")");
    return int(v);
}

std::string FieldReader::str(const json& j, const std::string& field) const {
    if (!j.is_string()) fail(field, "expected a string");
    return j.get<std::string>();
}

std::string FieldReader::text(const json& j, const std::string& field) const {
    std::string s = str(j, field);
    checkText(s, field);
    return s;
}

// Lines as the layout breaks them: at every mandatory break of Unicode's line
// breaking rules (LF, CR, CR LF, NEL, VT, FF, LINE and PARAGRAPH SEPARATOR).
static size_t lineCount(const std::string& s) {
    // Starts at 1 because breaks are counted, not lines: an empty string is one line and "a\n" is
    // two.
    size_t lines = 1;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (c == '\n' || c == '\v' || c == '\f') ++lines;
        else if (c == '\r') lines += !(i + 1 < s.size() && s[i + 1] == '\n');
        else if (c == 0xC2 && i + 1 < s.size() && (unsigned char)s[i + 1] == 0x85) ++lines;
        else if (c == 0xE2 && i + 2 < s.size() && (unsigned char)s[i + 1] == 0x80 &&
                 ((unsigned char)s[i + 2] == 0xA8 || (unsigned char)s[i + 2] == 0xA9))
            ++lines;
    }
    return lines;
}

void FieldReader::checkText(const std::string& s, const std::string& field) const {
    // The size comes first, so lines are counted in a string of bounded length.
    if (s.size() > kMaxTextBytes) fail(field, "a text is at most " + sizeText(kMaxTextBytes) + " long");
    if (lineCount(s) > size_t(kMaxTextLines)) fail(field, "a text has at most " + std::to_string(kMaxTextLines) + " lines");
}

bool FieldReader::boolean(const json& j, const std::string& field) const {
    if (!j.is_boolean()) fail(field, "expected true or false");
    return j.get<bool>();
}

// With n 0 even an empty array passes, so a caller that needs a minimum must check it. A bad
// element is reported with its index, as in "box[1]".
std::vector<double> FieldReader::nums(const json& j, const std::string& field, size_t n, double limit) const {
    if (!j.is_array() || (n && j.size() != n))
        fail(field, n ? "expected an array of " + std::to_string(n) + " numbers" : "expected an array of numbers");
    std::vector<double> v;
    for (size_t i = 0; i < j.size(); ++i) v.push_back(within(j[i], at(field, i), -limit, limit));
    return v;
}

// Names are tried before hex. Whatever matches neither, a value that is not a string included,
// reaches the one refusal at the end.
uint32_t FieldReader::colour(const json& j, const std::string& field) const {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto named = colourNames().find(s);
        if (named != colourNames().end()) return named->second;
        // Lengths 4 and 7 are "#rgb" and "#rrggbb". Checking every digit first matters because
        // strtoul would stop quietly at a bad one and also accept a sign.
        if (!s.empty() && s[0] == '#' && (s.size() == 4 || s.size() == 7) &&
            std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); })) {
            uint32_t v = uint32_t(std::strtoul(s.c_str() + 1, nullptr, 16));
            // The short form doubles each digit: "#1af" is read as 0x1AF and becomes 0x11AAFF.
            if (s.size() == 4)
                v = ((v & 0xF00) << 12) | ((v & 0xF00) << 8) | ((v & 0xF0) << 8) | ((v & 0xF0) << 4) |
                    ((v & 0xF) << 4) | (v & 0xF);
            return v;
        }
    }
    fail(field, "expected a colour (\"#rrggbb\", \"#rgb\" or a colour name)");
}

}  // namespace mh::art
