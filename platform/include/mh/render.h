// Cairo renderer: draws the stage (or any object) into an image of any size with
// exact-fit scaling (x and y scaled apart), pango for text, and writes PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace mh {

class DisplayObject;
class Stage;

// Draws the stage's display list onto `cr`, scaled to width x height.
void renderStage(const Stage& stage, cairo_t* cr, int width, int height);
// Renders to a 32-bit ARGB buffer (premultiplied, cairo's layout), stride = width*4.
void renderToBuffer(const Stage& stage, uint32_t* pixels, int width, int height);
// Writes a PNG of the stage at width x height; false on failure.
bool writePng(const Stage& stage, const std::string& path, int width, int height);

}  // namespace mh
