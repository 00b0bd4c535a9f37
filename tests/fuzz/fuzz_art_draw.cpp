// libFuzzer target: an accepted art file's symbols are built, played a few frames,
// sent to their last frame and drawn at a small size.
#include <algorithm>
#include <set>

#include "fuzz_art.h"
#include "mh/render.h"
#include "mh/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::set<std::string> common = [] {
        mh::Library base;
        for (auto& [name, text] : mhfuzz::baseFiles()) base.loadText(text, name);
        auto s = base.symbols();
        return std::set<std::string>(s.begin(), s.end());
    }();
    mh::Library* lib = mhfuzz::loadInput(data, size);
    if (!lib) return 0;
    mh::Stage stage;
    int built = 0;
    for (auto& name : lib->symbols()) {
        if (common.count(name) && built > 0) continue;  // the input's own symbols first
        if (++built > 8) break;
        auto obj = lib->create(name);
        stage.addChild(obj);
        stage.advanceFrames(2);
        if (auto c = std::dynamic_pointer_cast<mh::Clip>(obj)) c->gotoAndStop(c->totalFrames());
    }
    std::vector<uint32_t> px(80 * 48);
    mh::renderToBuffer(stage, px.data(), 80, 48);
    return 0;
}
