// The symbol library: JSON art files (docs/art-format.md) -> timelines and clip
// factories. A file is parsed and checked as a whole before any of it is added, so a
// refused file leaves the library as it was.
#include "mh/art.h"
#include "mh/file.h"
#include "mh/limits.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "art_parse.h"

namespace mh {

namespace art {

// An unknown name gives nullptr here; Library::build turns that into an ArtError.
DisplayObject::Ptr Registry::build(const std::string& symbol) const {
    auto it = symbols.find(symbol);
    if (it == symbols.end()) return nullptr;
    return buildDef(*it->second);
}

// The factory is looked up under the symbol's class first and, when that is not registered, under
// the symbol's own name. `cls` follows the match: class "Door" unregistered but symbol "door1"
// registered gives a clip with class name "door1". With neither registered it is a plain Clip that
// still carries "Door".
DisplayObject::Ptr Registry::buildDef(const SymbolDef& def) const {
    std::shared_ptr<Clip> clip;
    std::string cls = def.cls;
    auto f = classes.end();
    if (!def.cls.empty()) f = classes.find(def.cls);
    if (f == classes.end() && !def.name.empty()) {
        f = classes.find(def.name);
        if (f != classes.end()) cls = def.name;
    }
    // An empty factory is not called, and one that returns null falls back to a plain Clip.
    if (f != classes.end() && f->second) clip = f->second();
    if (!clip) clip = std::make_shared<Clip>();
    clip->setSymbolName(def.name);
    if (!cls.empty()) clip->setClassName(cls);
    clip->setTimeline(def.timeline);
    // Runs last, once the names and the timeline are in place.
    clip->setup();
    return clip;
}

}  // namespace art

struct Library::Impl {
    std::shared_ptr<art::Registry> reg = std::make_shared<art::Registry>();
};

Library::Library() : impl_(std::make_unique<Impl>()) {}
Library::~Library() = default;
// A move leaves the source without an Impl, which is why the methods test impl_: loading and
// registering make a new one, while lookups answer as an empty library would.
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;

void Library::load(const std::string& path) {
    FileRead f = readRegularFile(path, kMaxArtFileBytes);
    if (!f.ok()) throw ArtError(path + ": cannot read the file: " + f.error);
    loadText(f.bytes, path);
}

// A path that is not a folder counts as no files, not as an error. Each file is added on its own,
// so when one is refused those loaded before it stay.
size_t Library::loadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return 0;
    std::vector<std::string> files;
    fs::directory_iterator it(dir, ec), end;
    // A failed step also ends the loop, so `ec` is tested afterwards to tell an error from the end
    // of the folder.
    for (; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        if (files.size() >= size_t(art::kMaxFilesPerFolder))
            throw ArtError(dir + ": more than " + std::to_string(art::kMaxFilesPerFolder) + " art files in one folder");
        files.push_back(it->path().string());
    }
    if (ec) throw ArtError(dir + ": cannot list the folder: " + ec.message());
    // Folder order is unspecified, but load order matters: a symbol used from another file must
    // already be in the library, so "a.json" can serve "b.json" but not the reverse.
    std::sort(files.begin(), files.end());
    for (auto& f : files) load(f);
    return files.size();
}

void Library::loadText(const std::string& text, const std::string& fileName) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    art::parseFile(impl_->reg, text, fileName);
}

// Factories are looked up at build time, so a class may be registered after the file that uses it
// is loaded. A second registration under the same name replaces the first.
void Library::registerClass(const std::string& symbol, ClassFactory f) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->reg->classes[symbol] = std::move(f);
}

bool Library::has(const std::string& symbol) const {
    return impl_ && impl_->reg->symbols.count(symbol) != 0;
}

DisplayObject::Ptr Library::build(const std::string& symbol) const {
    auto obj = impl_ ? impl_->reg->build(symbol) : nullptr;
    if (!obj) throw ArtError("unknown symbol " + symbol);
    return obj;
}

// Unlike build, this also starts the clip.
DisplayObject::Ptr Library::create(const std::string& symbol) const {
    auto obj = build(symbol);
    if (auto c = std::dynamic_pointer_cast<Clip>(obj)) c->start();
    return obj;
}

std::vector<std::string> Library::symbols() const {
    std::vector<std::string> out;
    if (!impl_) return out;
    for (auto& [name, def] : impl_->reg->symbols) out.push_back(name);
    return out;
}

std::string Library::text(const std::string& key) const {
    if (!impl_) return "";
    auto it = impl_->reg->texts.find(key);
    return it == impl_->reg->texts.end() ? "" : it->second;
}

}  // namespace mh
