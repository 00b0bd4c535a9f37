/*
 * Keeps text layouts and rendered images between drawing passes, so that unchanged objects need
 * not be built again. The pass counter advanced by RenderCaches::sweep is the clock for it all:
 * entries carry the pass they were last used in, and age is measured against that. Nothing here
 * writes `used`, so the drawing code has to stamp it from generation(). Layouts leave only by age
 * or the death of their object, while images also give way to the byte budget.
 */
#include "render_cache.h"

#include <algorithm>
#include <cmath>

#include "mh/display.h"

namespace mh::detail {

// A new object can reuse a freed address, but the old weak pointer has expired by then, so lock()
// gives null and the match fails.
bool same(const std::weak_ptr<const DisplayObject>& w, const DisplayObject& o) {
    auto p = w.lock();
    return p && p.get() == &o;
}

// ---- images ----

ImageCache::~ImageCache() {
    for (auto& [k, e] : map_)
        if (e.surf) cairo_surface_destroy(e.surf);
}

void ImageCache::clear(ImageEntry& e) {
    if (e.surf) cairo_surface_destroy(e.surf);
    e.surf = nullptr;
    // Zeroing e.bytes after the subtraction makes a second clear of the same entry harmless to the
    // total.
    bytes_ -= e.bytes;
    e.bytes = 0;
}

// Takes over the caller's reference to `surf`, which must not be the surface `e` already holds, as
// that one is released first. Clearing first also keeps the old image out of the budget sum. With
// a budget of 100, 90 held and 30 needed, freeing an oldest image of 20 is enough: 70 + 30 is not
// over 100.
void ImageCache::store(ImageEntry& e, cairo_surface_t* surf) {
    clear(e);
    size_t need = size_t(cairo_image_surface_get_stride(surf)) * size_t(cairo_image_surface_get_height(surf));
    // Over the budget: free the images drawn longest ago. Entries stay in the map
    // (callers up the stack may hold them); the sweep erases them later.
    while (bytes_ + need > budget_) {
        ImageEntry* oldest = nullptr;
        for (auto& [k, o] : map_)
            if (o.surf && (!oldest || o.used < oldest->used)) oldest = &o;
        // No image is left to free, so one larger than the whole budget is still stored.
        if (!oldest) break;
        clear(*oldest);
    }
    e.surf = surf;
    e.bytes = need;
    bytes_ += need;
    ++made_;
}

void ImageCache::erase(std::unordered_map<uint64_t, ImageEntry>::iterator it) {
    clear(it->second);
    map_.erase(it);
}

void ImageCache::sweep(uint64_t before) {
    for (auto it = map_.begin(); it != map_.end();) {
        // Taken before the erase, which invalidates `it` but no other iterator.
        auto next = std::next(it);
        if (it->second.who.expired() || it->second.used < before || !it->second.surf) erase(it);
        it = next;
    }
}

// ---- all caches ----

RenderCaches::RenderCaches(size_t glowBudgetBytes) : glows(glowBudgetBytes) {
    pango_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted metrics: a layout is the same at every scale, so it is made once.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_, fo);
    cairo_font_options_destroy(fo);
}

RenderCaches::~RenderCaches() {
    for (auto& [k, e] : layouts_) g_object_unref(e.layout);
    g_object_unref(pango_);
}

void RenderCaches::sweep() {
    ++generation_;
    if (generation_ % 64) return;
    constexpr uint64_t kStale = 256;  // passes without drawing after which an entry goes
    // At pass 320 this is 64: an entry last used in pass 63 goes, one from 64 stays. Up to pass
    // 256 it is 0, so nothing goes by age.
    uint64_t before = generation_ > kStale ? generation_ - kStale : 0;
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        if (it->second.who.expired() || it->second.used < before) {
            g_object_unref(it->second.layout);
            it = layouts_.erase(it);
        } else {
            ++it;
        }
    }
    glows.sweep(before);
    leaves.sweep(before);
}

LayoutEntry& RenderCaches::layoutOf(const TextField& t) {
    // What the layout depends on: a change of colour or place keeps it.
    Hash sig;
    sig.bytes(t.text().data(), t.text().size());
    // Hashing the length too keeps neighbouring strings apart: "ab" then "c" differs from "a" then
    // "bc".
    sig.u(t.text().size());
    sig.bytes(t.font().data(), t.font().size());
    sig.u(t.font().size());
    sig.u(t.bold());
    sig.d(t.size());
    sig.u(uint64_t(t.align()));
    sig.u(t.wrap());
    if (t.wrap()) sig.d(t.boxWidth());
    LayoutEntry& e = layouts_[&t];
    if (e.layout && e.sig == sig.h && same(e.who, t)) return e;
    if (!e.layout) e.layout = pango_layout_new(pango_);
    e.who = t.weak_from_this();
    e.sig = sig.h;
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, t.font().c_str());
    pango_font_description_set_weight(fd, t.bold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Sizes in pango units are ints: far sizes and widths are cut to what they hold.
    constexpr double kMaxPx = 1e6;
    // max comes first because it turns a NaN size into 1, which clamp alone would let through.
    pango_font_description_set_absolute_size(fd, std::clamp(std::max(1.0, t.size()), 1.0, kMaxPx) * PANGO_SCALE);
    pango_layout_set_font_description(e.layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(e.layout, t.text().c_str(), -1);
    pango_layout_set_alignment(e.layout, t.align() == TextField::Align::Center ? PANGO_ALIGN_CENTER
                                         : t.align() == TextField::Align::Right ? PANGO_ALIGN_RIGHT
                                                                                 : PANGO_ALIGN_LEFT);
    if (t.wrap()) {
        // The gutter comes off both sides: a box of 100 wraps at 96 pixels.
        pango_layout_set_width(e.layout, int(std::clamp(std::max(1.0, t.boxWidth() - 2 * kTextGutter), 1.0, kMaxPx) * PANGO_SCALE));
        pango_layout_set_wrap(e.layout, PANGO_WRAP_WORD_CHAR);
    } else {
        // A reused layout may still have the width from when the field wrapped; -1 removes it.
        pango_layout_set_width(e.layout, -1);
    }
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(e.layout, &ink, &logical);
    e.width = logical.width;
    return e;
}

}  // namespace mh::detail
