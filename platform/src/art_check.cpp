// The checks over the whole library: references, nesting depth and cycles.
//
// The library keeps every symbol's depth and who uses each name, so a file costs
// the symbols it defines and those that (through others) use them, not the whole
// library: a symbol that uses nothing the file changes keeps its depth, and every
// loop a file could close runs through one of its own symbols.
#include "art_check.h"

#include <algorithm>
#include <deque>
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

    std::map<std::string, int> run() {
        for (auto& [name, def] : art_.symbols) {
            symbol_ = name;
            for (auto& [r, level] : def->refs)
                if (!lookup(r)) fail(art_.fieldOfUse(name, r), "unknown symbol \"" + r + "\"");
        }
        findAffected();
        for (auto& [name, def] : art_.symbols) walk(name);
        for (auto& name : affected_) walk(name);
        return std::move(depth_);
    }

private:
    // The file's symbols and every symbol of the library that uses one of them,
    // directly or through others.
    void findAffected() {
        std::deque<std::string> todo;
        for (auto& [name, def] : art_.symbols) todo.push_back(name);
        while (!todo.empty()) {
            auto users = reg_.usedBy.find(todo.front());
            todo.pop_front();
            if (users == reg_.usedBy.end()) continue;
            for (auto& u : users->second)
                if (affected_.insert(u).second) todo.push_back(u);
        }
    }

    // A symbol that contains itself would be built without end, and one nested too
    // deep would exhaust the stack of whatever walks the display list. Both are
    // found by one walk with a stack of its own, over the library as it will be.
    struct Visit {
        std::string name;
        const SymbolDef* def;
        std::map<std::string, int>::const_iterator next;
        int depth;  // so far: levels of the symbol and of what it holds
    };

    // The depth of `r` when it is known: walked already, or untouched by the file.
    const int* knownDepth(const std::string& r) const {
        auto done = depth_.find(r);
        if (done != depth_.end()) return &done->second;
        if (art_.symbols.count(r) || affected_.count(r)) return nullptr;
        auto kept = reg_.depth.find(r);
        return kept == reg_.depth.end() ? nullptr : &kept->second;
    }

    [[noreturn]] void tooDeep(const std::string& name, const std::string& field, int levels) {
        symbol_ = name;
        fail(field, "clips nested more than " + std::to_string(kMaxDepth) + " deep (" +
                        (levels > kMaxDepth + 1 ? "at least " : "") + std::to_string(levels) + " levels)");
    }

    void walk(const std::string& start) {
        if (depth_.count(start)) return;
        const SymbolDef* d = lookup(start);
        path_.push_back({start, d, d->refs.begin(), d->ownDepth});
        onPath_.insert(start);
        while (!path_.empty()) {
            Visit& v = path_.back();
            if (v.next == v.def->refs.end()) {
                int h = v.depth;
                if (h > kMaxDepth) tooDeep(v.name, "children", h);
                depth_[v.name] = h;
                onPath_.erase(v.name);
                path_.pop_back();
                if (!path_.empty()) {
                    Visit& up = path_.back();
                    up.depth = std::max(up.depth, up.next->second + h);
                    ++up.next;
                }
                continue;
            }
            const std::string& r = v.next->first;
            const SymbolDef* rd = lookup(r);
            const int* known = knownDepth(r);
            if (known || !rd) {
                if (known) v.depth = std::max(v.depth, v.next->second + *known);
                ++v.next;
                continue;
            }
            if (onPath_.count(r)) {
                std::string loop;
                auto from = std::find_if(path_.begin(), path_.end(), [&](const Visit& x) { return x.name == r; });
                for (auto it = from; it != path_.end(); ++it) loop += it->name + " -> ";
                symbol_ = v.name;
                fail(art_.fieldOfUse(v.name, r), "symbols contain each other: " + loop + r);
            }
            // Every level down the path is at least one clip level.
            if (path_.size() > size_t(kMaxDepth))
                tooDeep(path_.front().name, art_.fieldOfUse(path_.front().name, path_[1].name), int(path_.size()) + 1);
            path_.push_back({r, rd, rd->refs.begin(), rd->ownDepth});
            onPath_.insert(r);
        }
    }

    const SymbolDef* lookup(const std::string& name) const {
        auto s = art_.symbols.find(name);
        if (s != art_.symbols.end()) return s->second.get();
        auto r = reg_.symbols.find(name);
        return r == reg_.symbols.end() ? nullptr : r->second.get();
    }
    [[noreturn]] void fail(const std::string& field, const std::string& msg) const { refuse(file_, symbol_, field, msg); }

    const Registry& reg_;
    const FileArt& art_;
    std::string file_;
    std::string symbol_;
    std::set<std::string> affected_;    // library symbols whose depth the file may change
    std::map<std::string, int> depth_;  // walked symbols
    std::set<std::string> onPath_;
    std::vector<Visit> path_;
};

}  // namespace

std::map<std::string, int> checkLibrary(const Registry& reg, const FileArt& art, const std::string& file) {
    return LibraryCheck(reg, art, file).run();
}

void addToLibrary(Registry& reg, FileArt art, const std::map<std::string, int>& depths) {
    for (auto& [k, v] : art.texts) reg.texts[k] = std::move(v);
    for (auto& [name, def] : art.symbols) {
        auto old = reg.symbols.find(name);
        if (old != reg.symbols.end())
            for (auto& [r, level] : old->second->refs) reg.usedBy[r].erase(name);
        for (auto& [r, level] : def->refs) reg.usedBy[r].insert(name);
        reg.symbols[name] = std::move(def);
    }
    for (auto& [name, d] : depths) reg.depth[name] = d;
}

}  // namespace mh::art
