// The module file Game10: builds Game 10's main clip on the host's stage.
#include "game10.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame10(mh::ModuleContext& ctx) { return game10::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame10)
