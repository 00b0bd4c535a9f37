/*
 * Parses JSON into a document while refusing what a plain parse lets pass: a key given twice in
 * one object, and a NUL byte. parseStrictJson looks for the NUL first, then has the library send
 * its parse events to DomBuilder, which assembles the tree and can stop the parse by returning
 * false. The outcome goes into a JsonDoc, with either the root or an error in it.
 */
#include "art_json.h"

#include <algorithm>

namespace mh::art {

namespace {

using json = nlohmann::json;

// Builds the document from the parser's events, stopping at a key given twice in
// one object and keeping where an error stood.
struct DomBuilder {
    json root;
    // The pointers stay valid because a container gains no new entry while one inside it is still
    // open, so an array does not move its elements under them.
    std::vector<json*> open;        // the containers being filled, innermost last
    // One shorter than `open` while a container is open, since the root is nobody's entry.
    std::vector<std::string> path;  // the key or index of each open container's entry
    std::string pending;            // the key whose value comes next
    std::vector<std::string> duplicate;
    std::string error;
    size_t errorAt = 0;

    bool put(json v) {
        if (open.empty()) {
            root = std::move(v);
            return true;
        }
        json& top = *open.back();
        if (top.is_array()) top.push_back(std::move(v));
        else top[pending] = std::move(v);
        return true;
    }
    // The container is attached to its parent while still empty and then filled in place, so
    // `slot` must point at the stored value and not at `v`.
    bool begin(json v) {
        json* slot;
        if (open.empty()) {
            root = std::move(v);
            slot = &root;
        } else if (open.back()->is_array()) {
            // Taken before the push, so the size is the index the new entry will get: "[0]" for
            // the first.
            path.push_back("[" + std::to_string(open.back()->size()) + "]");
            open.back()->push_back(std::move(v));
            slot = &open.back()->back();
        } else {
            path.push_back(pending);
            slot = &((*open.back())[pending] = std::move(v));
        }
        open.push_back(slot);
        return true;
    }
    bool end() {
        open.pop_back();
        // With the root and its "children" array open, `open` holds 2 and `path` 1. Closing the
        // array makes both 1, so "children" is dropped; closing the root finds `path` empty.
        if (!path.empty() && open.size() == path.size()) path.pop_back();
        return true;
    }

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const std::string&) { return put(v); }
    bool string(std::string& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(size_t) { return begin(json::object()); }
    bool end_object() { return end(); }
    bool start_array(size_t) { return begin(json::array()); }
    bool end_array() { return end(); }
    bool key(std::string& k) {
        // Earlier values are already stored, so a repeated key shows up here before its value is
        // read. Returning false ends the parse.
        if (open.back()->contains(k)) {
            duplicate = path;
            duplicate.push_back(k);
            return false;
        }
        pending = std::move(k);
        return true;
    }
    bool parse_error(size_t at, const std::string&, const json::exception& e) {
        errorAt = at;
        error = e.what();
        return false;
    }
};

// Counts the newlines before the byte, so lines start at 1. The clamp keeps the range inside the
// text when an error is reported past its end.
std::string lineOf(const std::string& text, size_t byte) {
    size_t line = 1 + std::count(text.begin(), text.begin() + std::min(byte, text.size()), '\n');
    return "line " + std::to_string(line) + ": ";
}

}  // namespace

JsonDoc parseStrictJson(const std::string& text) {
    JsonDoc doc;
    // The JSON reader would take a NUL for the end of the text and ignore the rest.
    size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        doc.error = lineOf(text, nul) + "a NUL byte (an art file is text)";
        return doc;
    }
    DomBuilder b;
    bool ok = false;
    try {
        // The last two arguments refuse anything after the document and let comments pass.
        ok = json::sax_parse(text, &b, json::input_format_t::json, true, true);
    } catch (const json::exception& e) {
        doc.error = e.what();
        return doc;
    }
    // Tested before `ok`, because a duplicate also makes the parse return false but leaves no
    // parser message or position.
    if (!b.duplicate.empty()) {
        doc.duplicate = std::move(b.duplicate);
        doc.error = "key \"" + doc.duplicate.back() + "\" given twice";
    } else if (!ok) {
        doc.error = lineOf(text, b.errorAt) + b.error;
    } else {
        doc.root = std::move(b.root);
    }
    return doc;
}

}  // namespace mh::art
