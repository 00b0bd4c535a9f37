// Cairo renderer: draws the stage (or any object) into an image of any size with
// exact-fit scaling (x and y scaled apart), pango for text, and writes PNG.
//
// What is drawn depends only on the display list as it is now (what is in motion
// included), never on what was drawn before; so redrawing the damaged parts of an
// image that held the previous picture gives, pixel for pixel, the picture a full
// redraw gives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mh/geom.h"

typedef struct _cairo cairo_t;

namespace mh {

class DisplayObject;
class Stage;
class TextField;
struct Damage;
namespace detail { class RenderCaches; }

// A box of whole device pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Draws stages. It keeps what it made for drawing (text layouts, glow and leaf
// images) between calls, keyed on the objects' content versions, so whoever draws a
// stage again and again (the window, the scenario runner) owns one. The pixels do
// not depend on what it keeps: a fresh renderer draws the same picture.
class Renderer {
public:
    // Bytes of glow images kept at most (the images drawn longest ago go first).
    static constexpr size_t kGlowBudgetBytes = 64u << 20;
    Renderer();
    explicit Renderer(size_t glowBudgetBytes);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage's display list onto `cr`, scaled to width x height.
    void draw(const Stage& stage, cairo_t* cr, int width, int height);
    // Redraws only `rects` of an image that holds the stage's previous picture.
    void drawRects(const Stage& stage, cairo_t* cr, int width, int height, const std::vector<PixelRect>& rects);
    // The same into a 32-bit ARGB buffer (premultiplied, cairo's layout), stride = width*4.
    void toBuffer(const Stage& stage, uint32_t* pixels, int width, int height);
    void rectsToBuffer(const Stage& stage, uint32_t* pixels, int width, int height,
                       const std::vector<PixelRect>& rects);
    // Writes a PNG of the stage at width x height; false on failure.
    bool writePng(const Stage& stage, const std::string& path, int width, int height);
    // The ink of a text field's text in the field's own space, laid out and placed as
    // it is drawn (invalid when nothing shows).
    Rect textInk(const TextField& t);
    // Bytes of glow images kept now.
    size_t glowBytes() const;
    // Leaf and glow images made so far: what drawing costs beyond pasting images.
    size_t imagesMade() const;

private:
    void drawWhole(const Stage& stage, cairo_t* cr, int width, int height);
    std::unique_ptr<detail::RenderCaches> caches_;
};

// One-off forms, each with a renderer of its own (nothing is kept between calls).
void renderStage(const Stage& stage, cairo_t* cr, int width, int height);
void renderToBuffer(const Stage& stage, uint32_t* pixels, int width, int height);
void renderStageRects(const Stage& stage, cairo_t* cr, int width, int height, const std::vector<PixelRect>& rects);
void renderRectsToBuffer(const Stage& stage, uint32_t* pixels, int width, int height,
                         const std::vector<PixelRect>& rects);
bool writePng(const Stage& stage, const std::string& path, int width, int height);
Rect textInk(const TextField& t);

// The device pixels of a width x height image of the stage that the damage touches,
// grown to take in anti-aliased edges and cut to the image; the whole image when
// the damage is full. Empty when nothing changed.
std::vector<PixelRect> damagePixels(const Stage& stage, const Damage& damage, int width, int height);

}  // namespace mh
