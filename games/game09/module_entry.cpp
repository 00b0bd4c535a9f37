// The module file Game9: builds Game 9's main clip on the host's stage.
#include "game09.h"
#include "mh/module.h"

namespace {

mh::DisplayObject::Ptr createGame9(mh::ModuleContext& ctx) { return game09::build(ctx.assetsDir); }

}  // namespace

MH_MODULE_ENTRY(createGame9)
