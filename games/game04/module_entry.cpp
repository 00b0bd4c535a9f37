// The module file Game4: builds Game 4's main clip on the host's stage.
#include "game04.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame4(mh::ModuleContext& ctx) { return game04::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame4)
