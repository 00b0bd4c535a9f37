// The module file Game1: builds Game 1's main clip on the host's stage.
#include "game01.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame1(mh::ModuleContext& ctx) { return game01::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame1)
