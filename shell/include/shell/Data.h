// The shell's state record: one per run of the app, held by the main object.
#pragma once
#include <cstdint>

namespace shell {

struct Data {
    // Seconds counted by the shell ticker; it adds 1 each second and nothing sets
    // it back while the app runs.
    int32_t timeCount = 0;
};

}  // namespace shell
