// The symbol library: reads a module's art files (JSON, comments allowed; schema in
// docs/art-format.md) into clip factories, and lets C++ classes be registered for
// symbols by name (like a linkage name).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mh/display.h"

namespace mh {

// A rejected art file: the message names the file, the symbol and the field.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Library {
public:
    using ClassFactory = std::function<std::shared_ptr<Clip>()>;

    // Reads an art file; symbols of later files may use symbols of earlier ones
    // (a module loads the common file first). Throws ArtError.
    void load(const std::string& path);
    void loadText(const std::string& text, const std::string& fileName);
    // Reads every art file ("*.json") of a folder, in name order, and returns how
    // many it read: none for a missing folder. Throws ArtError for a folder that
    // cannot be listed or holds more art files than the limit (mh/limits.h).
    size_t loadFolder(const std::string& dir);

    // Gives a symbol behaviour: create() makes the class's object and then gives it
    // the symbol's timeline. Register before create() is called for the symbol.
    void registerClass(const std::string& symbol, ClassFactory f);
    template <class T> void registerClass(const std::string& symbol) {
        registerClass(symbol, [] { return std::make_shared<T>(); });
    }

    bool has(const std::string& symbol) const;
    // A new instance of the symbol, built at frame 1 with its frame-1 code run.
    // Throws ArtError for an unknown symbol.
    DisplayObject::Ptr create(const std::string& symbol) const;
    template <class T> std::shared_ptr<T> createAs(const std::string& symbol) const {
        return std::dynamic_pointer_cast<T>(create(symbol));
    }
    // Builds the instance without starting it (the parent's timeline starts it).
    DisplayObject::Ptr build(const std::string& symbol) const;

    std::vector<std::string> symbols() const;
    // Text of a "texts" entry of an art file (e.g. a walkthrough's hint), "" if none.
    std::string text(const std::string& key) const;

    struct Impl;
    Library();
    ~Library();
    Library(Library&&) noexcept;
    Library& operator=(Library&&) noexcept;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace mh
