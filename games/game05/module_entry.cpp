// The module file Game5: builds Game 5's main clip on the host's stage.
#include "game05.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame5(mh::ModuleContext& ctx) { return game05::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame5)
