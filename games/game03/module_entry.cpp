// The module file Game3: builds Game 3's main clip on the host's stage.
#include "game03.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame3(mh::ModuleContext& ctx) { return game03::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame3)
