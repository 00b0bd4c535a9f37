// Limits on input that comes from files: art, scripts and module files. They are
// the one place these numbers live; docs/art-format.md lists the art limits.
#pragma once
#include <cstddef>

namespace mh {

// Whole files.
constexpr size_t kMaxArtFileBytes = 16u << 20;
constexpr size_t kMaxScriptBytes = 16u << 20;

// Art files (docs/art-format.md): far beyond any real art, well inside what drawing
// can take.
namespace art {
constexpr int kMaxDepth = 64;              // clip levels, through symbols and in-place clips
constexpr int kMaxFrames = 10000;          // frames of a timeline
constexpr double kMaxCoord = 20000;        // positions and shape coordinates, px
constexpr double kMaxScale = 100;
constexpr double kMaxTextBox = 10000;      // text box width and height, px
constexpr double kMaxTextSize = 1000;
constexpr double kMaxLineWidth = 1000;
constexpr double kMaxGlow = 255;           // glow blur and strength
}  // namespace art

}  // namespace mh
