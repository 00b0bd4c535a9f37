// The walkthroughs against the art: every place a walkthrough names is written as a
// caption the player can find on a screen, and a place given with its wall or side,
// "Table (east wall)", stands on a screen that names that wall.
//
// A place is a capitalised name inside a sentence ("drag the magnet onto the Table"),
// or any name written with its wall in brackets, wherever it stands. A caption's name
// is a line of one of the game's texts, or the part before " (", " - ", ":" or ",".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mh/art.h"
#include "mh/display.h"
#include "mh/stage.h"

namespace {

struct Game {
    const char* folder;
    const char* main;  // the main clip's symbol
    const char* walkthrough;
};

const Game kGames[] = {
    {"game01", "G1Main", "g1Walkthrough"}, {"game02", "G2Main", "g2Walkthrough"},
    {"game03", "G3Main", "g3Walkthrough"}, {"game04", "G4Main", "g4Walkthrough"},
    {"game05", "G5Main", "g5Walkthrough"}, {"game06", "G6Main", "g6Walkthrough"},
    {"game07", "G7Main", "g7Walkthrough"}, {"game08", "G8Main", "g8Walkthrough"},
    {"game09", "G9Main", "g9Walkthrough"}, {"game10", "G10Main", "g10Walkthrough"},
};

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

void collectTexts(const mh::DisplayObject* o, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<const mh::TextField*>(o)) out.push_back(t->text());
    for (const auto& c : o->children()) collectTexts(c.get(), out);
}

// The names a text gives, in lower case: each line, and each line's head before a
// separator ("North wall  (wall 1 of 5)" names "north wall").
void addNames(const std::string& text, std::set<std::string>& names) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (auto whole = trim(line); !whole.empty()) names.insert(lower(whole));
        for (const char* sep : {" (", " - ", ":", ","})
            if (size_t p = line.find(sep); p != std::string::npos && p > 0)
                if (auto head = trim(line.substr(0, p)); !head.empty()) names.insert(lower(head));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

struct Art {
    std::set<std::string> names;                     // every caption name of the game
    std::vector<std::set<std::string>> frameNames;   // per frame of the main clip
    std::vector<std::string> frameText;              // per frame: all its texts, lower case
    std::string walkthrough;
};

Art readArt(const Game& g) {
    mh::Library lib;
    for (const char* dir : {"common", g.folder}) {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(MH_TEST_ASSETS) / dir))
            if (e.path().extension() == ".json") files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) lib.load(f);
    }
    Art art;
    art.walkthrough = lib.text(g.walkthrough);
    auto main = std::dynamic_pointer_cast<mh::Clip>(lib.build(g.main));
    if (!main) return art;
    for (int f = 1; f <= main->totalFrames(); ++f) {
        main->gotoAndStop(f);
        std::vector<std::string> texts;
        collectTexts(main.get(), texts);
        std::set<std::string> names;
        std::string all;
        for (const auto& t : texts) {
            if (t == art.walkthrough) continue;  // the scroller's own content
            addNames(t, names);
            all += lower(t) + "\n";
        }
        art.names.insert(names.begin(), names.end());
        art.frameNames.push_back(std::move(names));
        art.frameText.push_back(std::move(all));
    }
    return art;
}

// The longest caption name that the text spells from `pos` on, ending at a word's end.
std::string nameAt(const std::string& text, size_t pos, const std::set<std::string>& names) {
    std::string rest = lower(text.substr(pos, 60)), best;
    for (const auto& n : names)
        if (n.size() > best.size() && rest.compare(0, n.size(), n) == 0 &&
            (n.size() == rest.size() || !isWordChar(rest[n.size()])))
            best = n;
    return best;
}

bool containsWords(const std::string& hay, const std::string& needle) {
    for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) {
        bool before = p == 0 || !isWordChar(hay[p - 1]);
        bool after = p + needle.size() >= hay.size() || !isWordChar(hay[p + needle.size()]);
        if (before && after) return true;
    }
    return false;
}

// What a walkthrough gets wrong against its art, one line a problem.
std::vector<std::string> problems(const Art& art) {
    std::vector<std::string> out;
    const std::string& w = art.walkthrough;
    bool sentenceStart = true;
    for (size_t i = 0; i < w.size();) {
        char c = w[i];
        if (!isWordChar(c)) {
            if (c == '.' || c == '!' || c == '?' || c == '\n') sentenceStart = true;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < w.size() && (isWordChar(w[end]) || w[end] == '\'' || w[end] == '-')) ++end;
        const std::string word = w.substr(i, end - i);
        const bool numbering = sentenceStart && std::all_of(word.begin(), word.end(), ::isdigit) &&
                               end < w.size() && w[end] == '.';
        const bool capitalised = word.size() > 1 && std::isupper(static_cast<unsigned char>(word[0])) &&
                                 std::islower(static_cast<unsigned char>(word[1]));
        if (capitalised) {
            std::string name = nameAt(w, i, art.names);
            size_t after = i + std::max(name.size(), word.size());
            // A name is given with its wall when " (" follows and the bracket names a
            // place of the game ("(north wall)"); other brackets explain ("(red circle)").
            std::string where;
            if (w.compare(after, 2, " (") == 0)
                if (size_t close = w.find(')', after); close != std::string::npos) {
                    std::string inside = lower(w.substr(after + 2, close - after - 2));
                    if (art.names.count(inside)) where = inside;
                }
            if (name.empty() && (!sentenceStart || !where.empty()))
                out.push_back("\"" + word + "\" (at \"" + w.substr(i, 40) + "\") is no caption of the game");
            if (!name.empty() && !where.empty()) {
                bool together = false;
                for (size_t f = 0; f < art.frameNames.size() && !together; ++f)
                    together = art.frameNames[f].count(name) && containsWords(art.frameText[f], where);
                if (!together) out.push_back("\"" + name + "\" stands on no screen that names \"" + where + "\"");
            }
            i = after;
        } else {
            i = end;
        }
        if (!numbering) sentenceStart = false;
    }
    return out;
}

class WalkthroughPlaces : public ::testing::TestWithParam<Game> {
protected:
    mh::Stage stage_;
};

TEST_P(WalkthroughPlaces, NameCaptionsOnTheirScreens) {
    Art art = readArt(GetParam());
    ASSERT_FALSE(art.walkthrough.empty());
    ASSERT_FALSE(art.frameNames.empty());
    auto found = problems(art);
    std::string all;
    for (const auto& p : found) all += "\n  " + p;
    EXPECT_TRUE(found.empty()) << GetParam().folder << all;
}

INSTANTIATE_TEST_SUITE_P(AllGames, WalkthroughPlaces, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.folder); });

// The rules themselves on a small made-up room: a wrong wall, a name the art does
// not carry, and the forms that are no places.
TEST(WalkthroughPlacesRules, FindsWrongWallsAndUnknownNames) {
    Art art;
    art.frameNames = {{"north wall", "lamp", "shelf"}, {"east wall", "table"}};
    art.frameText = {"north wall (1 of 2)\nlamp\nshelf\n", "east wall (2 of 2)\ntable\n"};
    for (const auto& f : art.frameNames) art.names.insert(f.begin(), f.end());
    struct Row {
        const char* text;
        size_t problems;
    };
    const Row rows[] = {
        {"Take the key on the Table (east wall).", 0},
        {"Take the key on the Table (north wall).", 1},  // the table is on the east wall
        {"Lamp (north wall): press it.", 0},             // a sentence may start with a place
        {"Stool (north wall): press it.", 1},            // ... but it must be one
        {"Take it from the Stool.", 1},                  // no caption says "Stool"
        {"Press the lamp, then Take it.", 1},            // a capital inside a sentence is a name
        {"Take shape 1 (red circle) to the Shelf.", 0},  // brackets that name no wall explain
        {"1. Shelf: take the key. Then go.", 0},
    };
    for (const auto& r : rows) {
        art.walkthrough = r.text;
        EXPECT_EQ(problems(art).size(), r.problems) << r.text;
    }
}

}  // namespace
