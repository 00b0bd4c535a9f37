// libFuzzer target: the scenario-script parser (syntax check only, nothing runs).
// A refusal must name the file first; anything else thrown is a fault. A script
// that is accepted holds every number within its command's range. The language's
// words are in script.dict.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "fuzz.scn";
    try {
        mh::Script s = mh::parseScript(std::string(reinterpret_cast<const char*>(data), size), file);
        for (const mh::Command& c : s.commands) {
            const bool counted = c.op == "wait" || c.op == "frames" || c.op == "expect frame" ||
                                 (c.op == "settle" && !c.args.empty());
            if (!counted) continue;
            const int64_t min = c.op == "expect frame" ? 1 : 0;
            const int64_t max = c.op == "frames" ? mh::kMaxFrames : c.op == "expect frame" ? mh::kMaxFrameNumber : mh::kMaxWaitMs;
            if (c.number < min || c.number > max) {
                std::fprintf(stderr, "line %d: %s: number %lld out of its range\n", c.line, c.op.c_str(),
                             static_cast<long long>(c.number));
                std::abort();
            }
        }
    } catch (const mh::ScriptError& e) {
        std::string msg = e.what();
        if (msg.rfind(file, 0) != 0) {
            std::fprintf(stderr, "refusal does not start with the file name: %s\n", msg.c_str());
            std::abort();
        }
    }
    return 0;
}
