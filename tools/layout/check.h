// The layout check: looks at one settled screen of a game shown inside the shell
// and reports what trips a player up: controls that a press cannot reach, text
// that runs out of its box, is too small or too faint against what lies behind it,
// game text, controls or the visible outline of a close-up, a scene's content or a
// panel under the shell's banner band or home button, items of the inventory bar
// cut in the middle of the bar or showing no name, and codes legible before their clue.
#pragma once
#include <string>
#include <vector>

#include "mh/display.h"
#include "mh/stage.h"

namespace layout {

struct Finding {
    std::string screen;  // where it was seen first
    std::string path;    // object path below the stage ("gameMc/m1/loader/game1/p1/b3")
    std::string rule;    // covered, ink-outside-box, small-text, contrast, under-banner, under-home,
                         // bar-cut, bar-unnamed, code-before-clue
    std::string detail;  // what was measured
};

struct Limits {
    double minGlyphPx = 10;        // font size on the stage
    double contrast = 4.5;         // normal text
    double largeContrast = 3.0;    // from largePx, or largeBoldPx when bold
    double largePx = 24, largeBoldPx = 19;
    mh::Rect banner{240, 0, 320, 50, true};  // top centre of the 800 x 480 stage
    double arrowGap = 6;           // px at most between the bar's window and the arrow at its edge
    double legiblePx = 6;          // a code in smaller print does not read (it needs a lens)
};

// The inventory bar: its strip of items (child 0 is the strip's own art, items
// follow), masked by the strip's window, and the arrows that scroll it.
struct Bar {
    mh::DisplayObject* strip = nullptr;
    mh::DisplayObject* left = nullptr;
    mh::DisplayObject* right = nullptr;
};

struct Screen {
    mh::Stage* stage = nullptr;
    mh::DisplayObject* game = nullptr;  // the module's root clip
    mh::DisplayObject* home = nullptr;  // the shell's home button (may be null)
    Bar bar;                            // the game's inventory bar (may be empty)
    std::string name;                   // reported as the screen
};

// Every finding on the screen as it stands now; nothing is advanced or pressed.
std::vector<Finding> checkScreen(const Screen& s, const Limits& lim = {});

// A code that a lock asks for, as the art writes it (letters and digits; spaces and
// punctuation between them do not count, but a code is not read inside a longer run
// of letters and digits, such as "01:23" for 123), and the screen whose visit is its clue
// ("" when no visit is: something the player does shows it).
struct Code {
    std::string game, code, screen;
    int line = 0;
};
// Lines "GAME CODE SCREEN  # why", SCREEN a page label or "-".
std::vector<Code> loadCodes(const std::string& file, std::string& error);
std::vector<Code> codesOf(const std::vector<Code>& all, const std::string& game);

// Texts that show on the screen (with alpha, unmasked, not hidden behind other art)
// and spell a code, unless `page` is that code's clue screen: "code-before-clue".
// A text mirrored, turned or scaled down to a thumbnail still reads; print below
// Limits::legiblePx does not. Texts inside `exempt` (the walkthrough) are not read.
std::vector<Finding> checkCodes(const Screen& s, const std::vector<Code>& codes, const std::string& page,
                                const mh::DisplayObject* exempt = nullptr, const Limits& lim = {});

// A path naming the object from the stage down; unnamed children read "@Symbol" or "#index".
std::string objectPath(const mh::DisplayObject* o);

// Exceptions: lines "GAME SCREEN PATH RULE  # why", '*' matching any run of characters.
struct Exception {
    std::string game, screen, path, rule;
    int line = 0;
};
std::vector<Exception> loadExceptions(const std::string& file, std::string& error);
bool globMatch(const std::string& pattern, const std::string& text);
bool excused(const std::vector<Exception>& ex, const std::string& game, const Finding& f);

// Relative luminance contrast of two sRGB colours (0xRRGGBB), 1..21.
double contrastRatio(uint32_t a, uint32_t b);

}  // namespace layout
