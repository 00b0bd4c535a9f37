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
constexpr double kMaxRotation = 36000;     // degrees: a hundred turns either way
// Counts and lengths: what is read, built and laid out stays cheap (the layout of
// one text costs more than linear time in its length).
constexpr int kMaxChildren = 2000;         // children of one symbol
constexpr int kMaxFaces = 1000;            // faces of one symbol
constexpr int kMaxLabels = 1000;           // labels of one symbol
constexpr size_t kMaxTextBytes = 16u << 10;  // one text, UTF-8
constexpr int kMaxTextLines = 500;         // lines of one text
constexpr size_t kMaxFontBytes = 256;      // a font description ("DejaVu Sans, Serif")
constexpr int kMaxFilesPerFolder = 256;    // art files in one folder
}  // namespace art

}  // namespace mh
