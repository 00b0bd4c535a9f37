/*
 * Keeps the current scope, which Enter swaps and its destructor puts back, and records a scope's
 * first failure.
 */
#include "mh/scope.h"

namespace mh {

namespace {
ScopePtr& currentRef() {
    static ScopePtr cur = Scope::app();
    return cur;
}
}  // namespace

const ScopePtr& Scope::app() {
    static ScopePtr a = std::make_shared<Scope>("app");
    return a;
}

const ScopePtr& Scope::current() { return currentRef(); }

void Scope::fail(const std::string& what) {
    if (failed_) return;
    // Set before the callback runs, so a fail from inside it returns at once.
    failed_ = true;
    failure_ = what.empty() ? "an exception without a message" : what;
    if (auto fn = onFailure_) fn(failure_);
}

Scope::Enter::Enter(ScopePtr s) : saved_(currentRef()) { currentRef() = s ? std::move(s) : app(); }
Scope::Enter::~Enter() { currentRef() = std::move(saved_); }

}  // namespace mh
