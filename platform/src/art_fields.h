// Internal to the art library: typed reading of a document's fields, each refusal
// naming the file, the symbol and the field ("FILE: symbol S: children[2].x: ...").
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mh::art {

using json = nlohmann::json;

// "children" + "x" -> "children.x"; "children" + 2 -> "children[2]".
std::string at(const std::string& prefix, const std::string& key);
std::string at(const std::string& prefix, size_t i);

// The refusal "FILE: symbol S: FIELD: what", leaving out an empty symbol or field.
[[noreturn]] void refuse(const std::string& file, const std::string& symbol, const std::string& field,
                         const std::string& what);

// "%g" of a limit, as messages name it.
std::string fmt(double v);

// Reads the fields of one file; `symbol_` names the symbol being read (or "").
class FieldReader {
public:
    explicit FieldReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& field, const std::string& msg) const;

    // An object whose keys are all among `allowed`.
    void keys(const json& j, const std::string& field, std::initializer_list<const char*> allowed) const;
    double num(const json& j, const std::string& field) const;  // finite
    // A number inside [lo, hi]: what the renderer and the text library can take.
    double within(const json& j, const std::string& field, double lo, double hi) const;
    double unit(const json& j, const std::string& field) const;  // 0 to 1
    int integer(const json& j, const std::string& field) const;  // whole, within the frame range
    std::string str(const json& j, const std::string& field) const;
    // A string shown as text: within the length and line limits.
    std::string text(const json& j, const std::string& field) const;
    void checkText(const std::string& s, const std::string& field) const;
    bool boolean(const json& j, const std::string& field) const;
    // An array of n numbers (any count when n is 0), each within -limit..limit.
    std::vector<double> nums(const json& j, const std::string& field, size_t n, double limit) const;
    uint32_t colour(const json& j, const std::string& field) const;

protected:
    std::string file_;
    std::string symbol_;
};

}  // namespace mh::art
