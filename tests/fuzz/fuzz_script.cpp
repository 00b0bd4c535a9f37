// libFuzzer target: the scenario-script parser (syntax check only, nothing runs).
// A refusal must name the file first; anything else thrown is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "fuzz.scn";
    try {
        mh::parseScript(std::string(reinterpret_cast<const char*>(data), size), file);
    } catch (const mh::ScriptError& e) {
        std::string msg = e.what();
        if (msg.rfind(file, 0) != 0) {
            std::fprintf(stderr, "refusal does not start with the file name: %s\n", msg.c_str());
            std::abort();
        }
    }
    return 0;
}
