// The renderer's caches, kept between frames by the Renderer that owns them: text
// layouts, glow images and leaf images, per object (and scale). An image is about
// one object at one content version: any change made through a setter bumps the
// version, so the image is made anew. A layout is made anew only when what it is
// made from changes (text, font, size, alignment, wrap width). Images are held
// within a byte budget.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace mh {

class DisplayObject;
class TextField;

namespace detail {

constexpr double kTextGutter = 2;  // text sits this far inside its box

// FNV-1a over the bytes of what makes a key.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void d(double v) { bytes(&v, sizeof v); }
    void u(uint64_t v) { bytes(&v, sizeof v); }
};

// Is this cache entry still about this very object (not a new one at the same address)?
bool same(const std::weak_ptr<const DisplayObject>& w, const DisplayObject& o);

struct LayoutEntry {
    std::weak_ptr<const DisplayObject> who;
    uint64_t sig = 0;  // what the layout was made from
    PangoLayout* layout = nullptr;
    double width = 0;  // logical width in pixels
    uint64_t used = 0;
};

// An image made for an object, drawn with its origin at (whole x + dx, whole y + dy)
// of the object's place on the target.
struct ImageEntry {
    std::weak_ptr<const DisplayObject> who;
    uint64_t sig = 0;  // what the image shows
    cairo_surface_t* surf = nullptr;
    int64_t dx = 0, dy = 0;
    size_t bytes = 0;
    uint64_t used = 0;
};

// Images by key, within a budget of bytes: storing one that goes over it drops the
// entries drawn longest ago first.
class ImageCache {
public:
    explicit ImageCache(size_t budget) : budget_(budget) {}
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    ImageEntry& at(uint64_t key) { return map_[key]; }
    // Frees the entry's image (it stays in the map, empty).
    void clear(ImageEntry& e);
    // Gives `e` the new image `surf`, made room for within the budget.
    void store(ImageEntry& e, cairo_surface_t* surf);
    // Drops the entries of objects that are gone or were not drawn since `before`.
    void sweep(uint64_t before);
    size_t bytes() const { return bytes_; }
    size_t size() const { return map_.size(); }
    size_t made() const { return made_; }  // images stored so far

private:
    void erase(std::unordered_map<uint64_t, ImageEntry>::iterator it);
    size_t budget_, bytes_ = 0, made_ = 0;
    std::unordered_map<uint64_t, ImageEntry> map_;
};

// Bytes of leaf images a renderer keeps at most.
constexpr size_t kLeafCacheBytes = 256u << 20;

class RenderCaches {
public:
    explicit RenderCaches(size_t glowBudgetBytes);
    ~RenderCaches();
    RenderCaches(const RenderCaches&) = delete;
    RenderCaches& operator=(const RenderCaches&) = delete;

    // The text's layout, made again only when the field changed.
    LayoutEntry& layoutOf(const TextField& t);
    // Starts a drawing pass: now and then drops what is stale.
    void sweep();
    uint64_t generation() const { return generation_; }

    ImageCache glows;                    // by object and scale
    ImageCache leaves{kLeafCacheBytes};  // by object and scale

private:
    PangoContext* pango_ = nullptr;
    std::unordered_map<const DisplayObject*, LayoutEntry> layouts_;
    uint64_t generation_ = 0;
};

}  // namespace detail
}  // namespace mh
