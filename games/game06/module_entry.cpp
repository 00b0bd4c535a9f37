// The module file Game6: builds Game 6's main clip on the host's stage.
#include "game06.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame6(mh::ModuleContext& ctx) { return game06::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame6)
