/*
 * Keeps named values beside the start value each was declared with, so that a reset can bring them
 * all back. The serial rises with each declaration, reset and real change of value.
 */
#include "mh/var.h"

namespace mh {

namespace {
// Lives as long as the program, so get can return a reference to it for an unknown name.
const Value kAbsent{};
}

void VarRecord::declare(const std::string& name, Value start) {
    starts_[name] = start;
    values_[name] = std::move(start);
    ++serial_;
}

const Value& VarRecord::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? kAbsent : it->second;
}

// An undeclared name is neither true nor false: isTrue and isFalse both deny it.
bool VarRecord::isTrue(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && truthy(it->second);
}

bool VarRecord::isFalse(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && !truthy(it->second);
}

bool VarRecord::set(const std::string& name, Value v) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    // Writing an equal value succeeds but leaves the serial alone.
    if (it->second != v) {
        it->second = std::move(v);
        ++serial_;
    }
    return true;
}

void VarRecord::resetVar() {
    values_ = starts_;
    ++serial_;
}

std::vector<std::string> VarRecord::names() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [k, _] : values_) out.push_back(k);
    return out;
}

}  // namespace mh
