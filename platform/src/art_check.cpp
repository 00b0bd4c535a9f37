// The checks over the whole library: references, nesting depth and cycles.
#include "art_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "art_fields.h"
#include "mh/limits.h"

namespace mh::art {

namespace {

class LibraryCheck {
public:
    LibraryCheck(const Registry& reg, const FileArt& art, std::string file)
        : reg_(reg), art_(art), file_(std::move(file)) {}

    void checkRefs() {
        for (auto& [name, def] : art_.symbols) {
            symbol_ = name;
            for (auto& [r, level] : def->refs)
                if (!lookup(r)) fail(refField(name, r), "unknown symbol \"" + r + "\"");
        }
        // A symbol that contains itself would be built without end, and one nested too
        // deep would exhaust the stack of whatever walks the display list. Both are
        // found by one walk with a stack of its own, over the library as it will be:
        // a redefined symbol changes the depth of the symbols that use it.
        struct Visit {
            std::string name;
            const SymbolDef* def;
            std::map<std::string, int>::const_iterator next;
            int depth;  // so far: levels of the symbol and of what it holds
        };
        std::map<std::string, int> depth;  // finished symbols
        std::set<std::string> onPath;
        std::vector<Visit> path;
        auto tooDeep = [&](const std::string& name, const std::string& field, int levels) {
            symbol_ = name;
            fail(field, "clips nested more than " + std::to_string(kMaxDepth) + " deep (" +
                            (levels > kMaxDepth + 1 ? "at least " : "") + std::to_string(levels) + " levels)");
        };
        auto walk = [&](const std::string& start) {
            if (depth.count(start)) return;
            const SymbolDef* d = lookup(start);
            path.push_back({start, d, d->refs.begin(), d->ownDepth});
            onPath.insert(start);
            while (!path.empty()) {
                Visit& v = path.back();
                if (v.next == v.def->refs.end()) {
                    int h = v.depth;
                    if (h > kMaxDepth) tooDeep(v.name, "children", h);
                    depth[v.name] = h;
                    onPath.erase(v.name);
                    path.pop_back();
                    if (!path.empty()) {
                        Visit& up = path.back();
                        up.depth = std::max(up.depth, up.next->second + h);
                        ++up.next;
                    }
                    continue;
                }
                const std::string& r = v.next->first;
                auto done = depth.find(r);
                const SymbolDef* rd = lookup(r);
                if (done != depth.end() || !rd) {
                    if (done != depth.end()) v.depth = std::max(v.depth, v.next->second + done->second);
                    ++v.next;
                    continue;
                }
                if (onPath.count(r)) {
                    std::string loop;
                    auto from = std::find_if(path.begin(), path.end(), [&](const Visit& x) { return x.name == r; });
                    for (auto it = from; it != path.end(); ++it) loop += it->name + " -> ";
                    symbol_ = v.name;
                    fail(refField(v.name, r), "symbols contain each other: " + loop + r);
                }
                // Every level down the path is at least one clip level.
                if (path.size() > size_t(kMaxDepth)) tooDeep(path.front().name, refField(path.front().name, path[1].name), int(path.size()) + 1);
                path.push_back({r, rd, rd->refs.begin(), rd->ownDepth});
                onPath.insert(r);
            }
        };
        for (auto& [name, def] : art_.symbols) walk(name);
        for (auto& [name, def] : reg_.symbols) walk(name);
        symbol_.clear();
    }

private:
    const SymbolDef* lookup(const std::string& name) const {
        auto s = art_.symbols.find(name);
        if (s != art_.symbols.end()) return s->second.get();
        auto r = reg_.symbols.find(name);
        return r == reg_.symbols.end() ? nullptr : r->second.get();
    }
    [[noreturn]] void fail(const std::string& field, const std::string& msg) const { refuse(file_, symbol_, field, msg); }
    std::string refField(const std::string& sym, const std::string& ref) const { return art_.fieldOfUse(sym, ref); }

    const Registry& reg_;
    const FileArt& art_;
    std::string file_;
    std::string symbol_;
};

}  // namespace

void checkLibrary(const Registry& reg, const FileArt& art, const std::string& file) {
    LibraryCheck(reg, art, file).checkRefs();
}

}  // namespace mh::art
