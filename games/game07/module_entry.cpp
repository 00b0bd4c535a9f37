// The module file Game7: builds Game 7's main clip on the host's stage.
#include "game07.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame7(mh::ModuleContext& ctx) { return game07::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame7)
