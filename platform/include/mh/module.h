// Game modules: each is its own shared library with one exported entry point that
// builds the module's root clip. The host gives it the stage, its scope and where
// its assets live.
#pragma once
#include <memory>
#include <string>

#include "mh/display.h"
#include "mh/scope.h"
#include "mh/var.h"

namespace mh {

class Stage;

struct ModuleContext {
    Stage* stage = nullptr;
    ScopePtr scope;          // everything the module starts belongs to it
    std::string assetsDir;   // the app's assets folder (holds common/, sounds/, a folder per game)
    std::string name;        // the name it was loaded by, as the host registered it
};

// Signature of the entry point every module exports under kModuleEntry.
// It is called with ctx.scope current and fills *root with the module's root.
using ModuleEntryFn = void (*)(ModuleContext* ctx, std::shared_ptr<DisplayObject>* root);
constexpr const char* kModuleEntry = "morvelhaven_module_create";

// A module's root clip implements this to let the host (the scenario runner's
// `expect var`) read the module's state record.
struct VarHolder {
    virtual ~VarHolder() = default;
    virtual VarRecord& vars() = 0;
};

}  // namespace mh

#define MH_MODULE_ENTRY(fn)                                                                  \
    extern "C" __attribute__((visibility("default"))) void morvelhaven_module_create(     \
        mh::ModuleContext* ctx, std::shared_ptr<mh::DisplayObject>* root) {               \
        *root = fn(*ctx);                                                                 \
    }
