// The module file Game2: builds Game 2's main clip on the host's stage.
#include "game02.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame2(mh::ModuleContext& ctx) { return game02::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame2)
