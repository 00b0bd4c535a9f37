// The module file Game8: builds Game 8's main clip on the host's stage.
#include "game08.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame8(mh::ModuleContext& ctx) { return game08::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame8)
