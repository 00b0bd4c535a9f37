// libFuzzer target: the art parser and checker alone (no clip is built).
#include "fuzz_art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mhfuzz::loadInput(data, size);
    return 0;
}
