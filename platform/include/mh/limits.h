// Limits on input that comes from files: art, scripts and module files. They are
// the one place these numbers live; docs/art-format.md lists the art limits.
#pragma once
#include <cstddef>

namespace mh {

// Whole files.
constexpr size_t kMaxArtFileBytes = 16u << 20;
constexpr size_t kMaxScriptBytes = 16u << 20;

}  // namespace mh
