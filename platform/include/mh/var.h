// A game's state record: declared members with start values, read and written by
// names composed at run time.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "mh/value.h"

namespace mh {

class VarRecord {
public:
    // Declares a member and its start value (declaring again replaces the start value).
    void declare(const std::string& name, Value start);
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // Absent members read as monostate.
    const Value& get(const std::string& name) const;
    // Declared and truthy / declared and falsy. Both are false for an absent member.
    bool isTrue(const std::string& name) const;
    bool isFalse(const std::string& name) const;
    double num(const std::string& name) const { return toNumber(get(name)); }
    std::string text(const std::string& name) const { return toText(get(name)); }
    // Writes a declared member; an undeclared name is refused (returns false) so a
    // misspelt flag can never appear out of nowhere.
    bool set(const std::string& name, Value v);
    // Puts every member back to its start value.
    void resetVar();
    std::vector<std::string> names() const;
    // Grows whenever a member's value may have changed (a set() that writes the value a
    // member already has leaves it as it is), so a reader can tell at no cost that
    // nothing changed since its last look.
    uint64_t serial() const { return serial_; }

private:
    std::map<std::string, Value> values_;
    std::map<std::string, Value> starts_;
    uint64_t serial_ = 0;
};

}  // namespace mh
