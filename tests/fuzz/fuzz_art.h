// Shared by the art fuzz targets: each input is loaded as one art file over the
// common art, as a module loads its own files. A refusal must name the file first
// and leave the library exactly as it was.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mh/art.h"

namespace mhfuzz {

constexpr const char* kFile = "fuzz.json";

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The common art, read once: the library every input is loaded over.
inline const std::vector<std::pair<std::string, std::string>>& baseFiles() {
    static const auto files = [] {
        std::vector<std::pair<std::string, std::string>> out;
        std::vector<std::filesystem::path> paths;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(MH_FUZZ_ASSETS "/common", ec))
            if (e.path().extension() == ".json") paths.push_back(e.path());
        std::sort(paths.begin(), paths.end());
        for (auto& p : paths) out.emplace_back(p.filename().string(), readFile(p));
        return out;
    }();
    return files;
}

// The keys of the common art's texts.
inline const std::vector<std::string>& baseTextKeys() {
    static const auto keys = [] {
        std::vector<std::string> out;
        for (auto& [name, text] : baseFiles()) {
            auto j = nlohmann::json::parse(text, nullptr, true, true);
            if (j.contains("texts"))
                for (auto it = j["texts"].begin(); it != j["texts"].end(); ++it) out.push_back(it.key());
        }
        return out;
    }();
    return keys;
}

// What a refused file must not change: every symbol's name and frame count, and
// every text the common art defines.
inline std::string fingerprint(const mh::Library& lib) {
    std::string f;
    for (auto& s : lib.symbols()) {
        auto c = std::dynamic_pointer_cast<mh::Clip>(lib.build(s));
        f += s + ":" + std::to_string(c ? c->totalFrames() : -1) + ";";
    }
    for (auto& k : baseTextKeys()) f += k + "=" + lib.text(k) + ";";
    return f;
}

[[noreturn]] inline void fault(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// The library inputs are loaded into: the common art, and its fingerprint. A
// refused input must leave it as it was, so it is reused until an input is
// accepted; then it is built afresh.
struct Base {
    std::unique_ptr<mh::Library> lib;
    std::string print;
    void rebuild() {
        lib = std::make_unique<mh::Library>();
        for (auto& [name, text] : baseFiles()) lib->loadText(text, name);
        print = fingerprint(*lib);
    }
};

inline Base& base() {
    static Base b;
    if (!b.lib) b.rebuild();
    return b;
}

// Loads the input over the common art. Returns the library when the input was
// accepted (rebuilt on the next call), nullptr when it was refused; aborts when a
// refusal breaks its contract.
inline mh::Library* loadInput(const uint8_t* data, size_t size) {
    Base& b = base();
    if (!b.lib) b.rebuild();
    try {
        b.lib->loadText(std::string(reinterpret_cast<const char*>(data), size), kFile);
    } catch (const mh::ArtError& e) {
        std::string msg = e.what();
        if (msg.rfind(std::string(kFile) + ": ", 0) != 0) fault("refusal does not start with the file name: " + msg);
        if (fingerprint(*b.lib) != b.print) fault("a refused file changed the library: " + msg);
        return nullptr;
    }
    static std::unique_ptr<mh::Library> accepted;
    accepted = std::move(b.lib);
    return accepted.get();
}

}  // namespace mhfuzz
