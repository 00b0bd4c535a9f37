/*
 * Turns a script text into checked commands and plays them against a stage that runs on virtual
 * time. Parsing settles the word counts, number ranges and shot names first, so the code that runs
 * a command indexes its arguments without checking again. Each command goes to exec, which acts on
 * the stage, or to expect, which compares state; both give up by throwing Failure, which run turns
 * into one message and status 1. Sounds, traces and label changes arrive through callbacks that
 * hold the runner's address, which is why the destructor takes things down in a set order.
 */
#include "scenario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "mh/device.h"
#include "mh/file.h"
#include "mh/limits.h"
#include "mh/loader.h"
#include "mh/module.h"
#include "mh/render.h"
#include "mh/stage.h"
#include "shell/Modules.h"

namespace mh {

namespace {

// Ten virtual seconds, the limit for a settle that names no time of its own.
constexpr int64_t kDefaultSettleMs = 10000;
constexpr int64_t kSettleDelayMs = 1600;  // delays shorter than this keep a scene unsettled

// The one rule for whitespace, used by the trim and the word split alike.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Text of nothing but whitespace lets a run up to b and gives "", which parseScript then skips as
// a blank line.
std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && isSpace(s[a])) ++a;
    while (b > a && isSpace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        // Trailing whitespace leaves start at the end of the text, and this test keeps an empty
        // last word out.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The text after the first `n` words, trimmed; double quotes around it are dropped
// (so a text may be empty or keep outer spaces).
std::string restAfter(const std::string& line, size_t n) {
    // Words are counted with the same isSpace as in words(), so n here and an index there mean the
    // same place in the line.
    size_t i = 0;
    for (size_t k = 0; k < n; ++k) {
        while (i < line.size() && isSpace(line[i])) ++i;
        while (i < line.size() && !isSpace(line[i])) ++i;
    }
    std::string r = trim(line.substr(std::min(i, line.size())));
    // The trim comes first, so spaces inside the quotes survive. One pair is dropped at most, and
    // a lone quote mark stays as text because of the size test.
    if (r.size() >= 2 && r.front() == '"' && r.back() == '"') r = r.substr(1, r.size() - 2);
    return r;
}

// A whole number of plain digits within [min, max].
bool parseNumber(const std::string& s, int64_t min, int64_t max, int64_t& v) {
    // A sign, a point or a space makes the text fail, while leading zeros pass: "007" is 7. On
    // failure v keeps the value it had.
    if (s.empty()) return false;
    int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // Tested after each digit, so n is at most max before the next multiplication and cannot
        // overflow with the limits used here. With max 1000000, "10000001" passes seven digits as
        // 1000000 and is refused at the eighth.
        if (n > max) return false;
    }
    if (n < min) return false;
    v = n;
    return true;
}

// What each command takes: a range of words, and whether a text follows them.
struct Form {
    // Counted after the command's own words. A command with a text uses minWords alone, since
    // whatever follows those words belongs to the text.
    size_t minWords, maxWords;
    bool text;
};
// The keys of the expect commands are two words joined by one space, just as parseScript builds
// op. A new command needs an entry here and a branch in exec or expect.
const std::map<std::string, Form>& forms() {
    static const std::map<std::string, Form> f = {
        {"load", {1, 1, false}},          {"tap", {1, 1, false}},
        {"press", {1, 1, false}},         {"release", {0, 1, false}},
        {"move", {1, 1, false}},          {"drag", {2, 3, false}},
        {"hover", {1, 1, false}},         {"leave", {0, 0, false}},
        {"wait", {1, 1, false}},          {"frames", {1, 1, false}},
        {"settle", {0, 1, false}},        {"shot", {1, 1, false}},
        {"expect label", {1, 2, false}},  {"expect frame", {2, 2, false}},
        {"expect var", {1, 1, true}},     {"expect visible", {1, 1, false}},
        {"expect hidden", {1, 1, false}}, {"expect absent", {1, 1, false}},
        {"expect text", {1, 1, true}},    {"expect sound", {1, 1, false}},
        {"expect trace", {0, 0, true}},
    };
    return f;
}

// The numbers commands take: which word, and its range.
struct NumberForm {
    // An index into Command::args, so it does not count the command's own words: in "expect frame
    // door 5" the 5 is argument 1.
    size_t arg;
    int64_t min, max;
    const char* what;
};
const std::map<std::string, NumberForm>& numberForms() {
    static const std::map<std::string, NumberForm> f = {
        {"wait", {0, 0, kMaxWaitMs, "a time in ms"}},
        {"settle", {0, 0, kMaxWaitMs, "a time in ms"}},
        {"frames", {0, 0, kMaxFrames, "a number of frames"}},
        {"expect frame", {1, 1, kMaxFrameNumber, "a frame number"}},
    };
    return f;
}

// A relative .png name without "..", of printable text only: a NUL or a control
// byte would end or bend the name the file is written under, past the ".png"
// that was checked.
bool plainFileName(const std::string& f) {
    // The length test stands before compare, which would throw for a start position past the end
    // of a short name. Five characters is the least that leaves something before ".png", as in
    // "a.png".
    if (f.empty() || f[0] == '/' || f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) return false;
    if (printable(f) != f) return false;
    // Compared part by part, so "a..b.png" is accepted and "x/../y.png" is refused.
    for (auto& part : std::filesystem::path(f))
        if (part == "..") return false;
    return true;
}

// Writes the stage as a PNG to `path` through a temporary file in the same folder,
// renamed over `path` once it is whole: a write that fails (a full disk, a file
// size limit) leaves the file that was there. "" when written, else why not.
std::string writeShot(Renderer& r, const Stage& st, const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    // For "shots/a.png" this gives "shots/.a.png.XXXXXX". mkstemp needs the six X at the end and
    // overwrites them in place, so name holds the real file name afterwards. Staying in the same
    // folder keeps the rename within one file system.
    tmp.replace_filename("." + path.filename().string() + ".XXXXXX");
    std::string name = tmp.string();
    int fd = mkstemp(name.data());
    if (fd < 0) return std::strerror(errno);
    // mkstemp makes the file for its owner alone; a shot is as readable as any file.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so the zero set above is replaced at once.
    umask(mask);
    // With a mask of 022 the file gets 0666 & ~022 = 0644.
    const bool modeSet = fchmod(fd, 0666 & ~mask) == 0;
    // The descriptor has done its work: writePng is given the name, not the descriptor.
    close(fd);
    // Cleared so that a failure which sets no errno gets the general message below instead of the
    // reason of some earlier call.
    errno = 0;
    if (modeSet && r.writePng(st, name, int(st.stageWidth()), int(st.stageHeight())) &&
        std::rename(name.c_str(), path.c_str()) == 0)
        return "";
    // Kept before unlink, which may set errno itself.
    const int why = errno;
    unlink(name.c_str());
    return why ? std::strerror(why) : "the picture could not be written";
}

std::string numText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

// ---- parsing ----

Script parseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        // The last line may end without a newline.
        if (eol == std::string::npos) eol = text.size();
        std::string line = trim(text.substr(pos, eol - pos));
        pos = eol + 1;
        // Counted before blank lines and # comments are skipped, so messages give the line number
        // an editor shows.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        // Builds the error without throwing it, so each use reads "throw bad(...)" and the
        // compiler sees that the path ends there.
        auto bad = [&](const std::string& why) {
            return ScriptError(printable(file + ":" + std::to_string(lineNo) + ": " + why + ": " + line));
        };
        auto w = words(line);
        Command c;
        c.line = lineNo;
        c.text = line;
        // How many words name the command: one, or two for the expect family. Arguments start at
        // w[head].
        size_t head = 1;
        c.op = w[0];
        if (c.op == "expect") {
            if (w.size() < 2) throw bad("expect what");
            c.op += " " + w[1];
            head = 2;
        }
        auto f = forms().find(c.op);
        if (f == forms().end()) throw bad("unknown command");
        const Form& form = f->second;
        size_t given = w.size() - head;
        if (form.text) {
            if (given < form.minWords) throw bad("missing arguments");
            // For "expect var score 12 points", head is 2 and minWords is 1: args takes "score",
            // and restAfter skips three words and returns "12 points" as args[1]. For "expect
            // trace" minWords is 0, so the text is args[0].
            c.args.assign(w.begin() + head, w.begin() + head + form.minWords);
            std::string rest = restAfter(line, head + form.minWords);
            // Only "expect text" may go on with an empty text, which then asks for an empty field.
            if (rest.empty() && c.op == "expect trace") throw bad("missing text");
            if (rest.empty() && c.op == "expect var") throw bad("missing value");
            c.args.push_back(rest);
        } else {
            if (given < form.minWords || given > form.maxWords) throw bad("wrong number of arguments");
            c.args.assign(w.begin() + head, w.end());
        }
        // The test on args.size() lets a settle without a time through; its number stays -1, and
        // exec puts the default in its place.
        if (auto nf = numberForms().find(c.op); nf != numberForms().end() && nf->second.arg < c.args.size()) {
            const NumberForm& n = nf->second;
            if (!parseNumber(c.args[n.arg], n.min, n.max, c.number))
                throw bad(std::string("expected ") + n.what + " from " + std::to_string(n.min) + " to " +
                          std::to_string(n.max));
        }
        // "drag a -> b" arrives as three arguments. Dropping the arrow leaves the target at
        // args[1], where the two-word form has it too.
        if (c.op == "drag" && c.args.size() == 3) {
            if (c.args[1] != "->") throw bad("expected drag NAME [->] PATH");
            c.args.erase(c.args.begin() + 1);
        }
        if (c.op == "shot" && !plainFileName(c.args[0]))
            throw bad("shot needs a relative .png file name of printable text, without ..");
        script.commands.push_back(std::move(c));
    }
    // A script of comments alone would otherwise run nothing and count as passed.
    if (script.commands.empty()) throw ScriptError(printable(file) + ": the script holds no commands");
    return script;
}

// ---- host settings ----

void configureModules(const std::string& modulesDir, const std::string& assetsDir) {
    // These are static settings of ModuleLoader, not of one loader, so they hold for the window
    // and the runner alike and are made before either starts.
    ModuleLoader::setModulesDir(modulesDir);
    ModuleLoader::setAssetsDir(assetsDir);
    // The menu's game modules, and the test fixture modules built next to them.
    shell::allowGameModules();
    for (const char* n : {"Fixture", "Fixture1", "Fixture3", "Fixture6", "Demo", "DemoThrows", "DemoNoEntry", "DemoLate"})
        ModuleLoader::allowName(n);
}

// ---- running ----

ScenarioRunner::ScenarioRunner(RunOptions opt, AppStarter app)
    : opt_(std::move(opt)), app_(std::move(app)), stage_(std::make_unique<Stage>()) {
    // Filled in once here, so note and run can dereference both streams without a test.
    if (!opt_.out) opt_.out = &std::cout;
    if (!opt_.err) opt_.err = &std::cerr;
    Stage& st = *stage_;
    st.setAfterEventHook([this] { watchLabel(); });
    st.sound().onPlay([this](const std::string& name) {
        // The plain name is kept for "expect sound", while note stores the stamped and escaped
        // line for the log.
        soundsSince_.push_back(name);
        note(std::to_string(stage_->now()) + " sound " + name);
    });
    st.onTrace([this](int64_t t, const std::string& line) {
        tracesSince_.push_back(line);
        note(std::to_string(t) + " trace " + line);
    });
    // Links go through the device's filter, as in the app; the allowed ones are
    // recorded here and refusals reach the trace from the device.
    device().attach(&st);
    // A module whose code throws stops; the run ends with it after this command.
    ModuleLoader::onModuleFailure([this](const std::string& name, const std::string& what) {
        // Only recorded here, since this runs inside the loader's call; run throws it once the
        // command is over. The first failure is kept and later ones are dropped.
        if (moduleFailure_.empty()) moduleFailure_ = "module " + name + " stopped: " + what;
    });
    device().setLinkRecorder([this](const std::string& url) {
        note(std::to_string(stage_->now()) + " link " + url);
    });
}

// The failure handler captures this runner, so it is removed before unload can lead to another
// call. The loader and the app's root are let go while the stage still exists.
ScenarioRunner::~ScenarioRunner() {
    ModuleLoader::onModuleFailure(nullptr);
    if (loader_) loader_->unload();
    loader_.reset();
    appRoot_.reset();
    // The device is shared, and another stage may have been attached since; then its recorder and
    // attachment are left alone. The comparison has to come before stage_ is reset.
    bool attached = device().stage() == stage_.get();
    if (attached) device().setLinkRecorder(nullptr);
    stage_.reset();
    if (attached) device().attach(nullptr);
}

void ScenarioRunner::note(const std::string& raw) {
    // Outside text (a link, a module's trace) may hold any bytes: shown escaped.
    std::string line = printable(raw);
    // The log is filled whether or not printing is on.
    log_.push_back(line);
    if (opt_.printTrace) *opt_.out << line << "\n";
}

// The pointer is borrowed from the loader and may go stale with the next load, so callers fetch it
// afresh.
DisplayObject* ScenarioRunner::moduleRoot() const {
    if (loader_) return loader_->content();
    if (!appRoot_) return nullptr;
    // In the app: the module the shell shows now, found by its loader.
    std::vector<DisplayObject*> todo{appRoot_.get()};
    // A depth-first walk with its own stack. Children are pushed in reverse so that the first
    // child is visited first, and the first loader that has content wins; an empty one does not
    // stop the search.
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        if (auto l = dynamic_cast<ModuleLoader*>(o); l && l->content()) return l->content();
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) todo.push_back(it->get());
    }
    return nullptr;
}

void ScenarioRunner::watchLabel() {
    auto clip = dynamic_cast<Clip*>(moduleRoot());
    if (!clip) {
        // Forgetting the clip makes the next one log its label even if the text is the same as
        // before.
        watched_.reset();
        return;
    }
    std::string label = clip->currentLabel();
    // Both the clip and the label must match for silence. The weak pointer does not keep the clip
    // alive and gives null once it is gone, so a new clip at the same address still counts as new.
    if (watched_.lock().get() == clip && label == watchedLabel_) return;
    watched_ = clip->weak_from_this();
    watchedLabel_ = label;
    note(std::to_string(stage_->now()) + " label " + label);
}

// With the app started, paths begin at the shell's main object even while a game module is shown;
// otherwise they begin at the module's root.
DisplayObject* ScenarioRunner::base() const {
    if (appRoot_) return appRoot_.get();
    return moduleRoot();
}

DisplayObject* ScenarioRunner::lookup(const std::string& path) const {
    DisplayObject* o = nullptr;
    // A leading slash starts the path at the stage: "/module/door" looks up "module/door" from
    // there, and works even with nothing loaded as a base.
    if (!path.empty() && path[0] == '/') o = findPath(stage_.get(), path.substr(1));
    else if (DisplayObject* b = base()) o = findPath(b, path);
    // An object already disposed counts as absent, even where the tree still leads to it.
    return o && !o->disposed() ? o : nullptr;
}

DisplayObject* ScenarioRunner::resolve(const std::string& path) const {
    DisplayObject* o = lookup(path);
    if (!o) throw Failure{"no object at " + path};
    return o;
}

// The centre of the object's visible box, where a person would put a finger: it
// must lie on the stage and inside every mask that clips the object (an item
// scrolled out of the bar's window cannot be reached).
std::string ScenarioRunner::aimFailure(const DisplayObject& o, Point& at) const {
    Rect r = o.bounds(nullptr, true);
    if (!r.valid) return "shows nothing to aim at";
    at = r.centre();
    // The left and top edges belong to the stage and the right and bottom ones do not: on a stage
    // 800 wide, x = 800 is outside. Written as a negated "inside" test, it also refuses a centre
    // that is not a number.
    if (!(at.x >= 0 && at.y >= 0 && at.x < stage_->stageWidth() && at.y < stage_->stageHeight()))
        return "has its centre outside the stage";
    // The walk starts at the object itself, so its own mask counts as well as those of its
    // ancestors.
    for (const DisplayObject* a = &o; a; a = a->parent())
        if (a->mask() && !a->mask()->hitTestPoint(at)) return "has its centre outside its mask";
    return "";
}

Point ScenarioRunner::aim(const std::string& path) const {
    Point p;
    // resolve throws its own Failure for a path that leads nowhere, so the reference taken here is
    // to a live object.
    if (std::string why = aimFailure(*resolve(path), p); !why.empty()) throw Failure{path + " " + why};
    return p;
}

bool ScenarioRunner::aimable(const DisplayObject* o) const {
    if (!o || !o->onStage()) return false;
    for (const DisplayObject* a = o; a; a = a->parent())
        if (!a->visible()) return false;
    Point p;
    return aimFailure(*o, p).empty();
}

bool ScenarioRunner::settled() const {
    DisplayObject* input = moduleRoot();
    // With no module shown the app's root is asked instead. With neither, only tweens and delays
    // decide.
    if (!input) input = base();
    if (input && !input->mouseChildren()) return false;
    if (stage_->runningTweens() > 0) return false;
    int64_t d = stage_->nextDelayIn();
    // A negative value means that no delay is pending. A delay due in exactly 1600 ms leaves the
    // scene settled, one due in 1599 does not.
    return d < 0 || d >= kSettleDelayMs;
}

void ScenarioRunner::settle(int64_t maxMs) {
    // The limit is an absolute virtual time, and a frame due after it is not run. Reaching the
    // limit is no failure: the script goes on with the scene as it is, and an expect has to judge
    // it.
    int64_t end = stage_->now() + maxMs;
    while (!settled() && stage_->nextFrameTime() <= end) stage_->advanceFrames(1);
}

void ScenarioRunner::load(const std::string& name) {
    // Once the app runs, neither a second app nor a single module can be loaded by the script.
    if (appRoot_) throw Failure{"the app is already started"};
    if (name == "app") {
        if (!app_) throw Failure{"this build has no app to start"};
        // A module loaded earlier has to go, because moduleRoot asks loader_ first and would not
        // look inside the app.
        if (loader_) {
            loader_->unload();
            loader_->removeFromParent();
            loader_.reset();
        }
        try {
            appRoot_ = app_(*stage_);
        } catch (const std::exception& e) {
            // Turned into a Failure so that run reports it with the script line; run catches no
            // other type.
            throw Failure{std::string("the app did not start: ") + e.what()};
        }
        if (!appRoot_) throw Failure{"the app did not start"};
        watchLabel();
        return;
    }
    // Made at the first load and used again by later ones, so "/module" stays a valid start.
    if (!loader_) {
        loader_ = std::make_shared<ModuleLoader>();
        loader_->setName("module");  // so "/module/..." reaches the module from the stage
        stage_->addChild(loader_);
    }
    if (!loader_->load(name)) throw Failure{name + " is not a module name"};
    // The load is joined on the next frame.
    while (loader_->state() == ModuleLoader::State::Loading) stage_->advanceFrames(1);
    if (loader_->state() != ModuleLoader::State::Shown) throw Failure{"module " + name + " failed to load"};
    watchLabel();
}

int ScenarioRunner::run(const Script& script) {
    for (const Command& c : script.commands) {
        try {
            // True only when op begins with "expect ". Expects leave the recorded sounds and
            // traces alone, so several in a row can check the same command.
            if (c.op.rfind("expect ", 0) == 0) {
                expect(c);
            } else {
                soundsSince_.clear();
                tracesSince_.clear();
                exec(c);
            }
            // Thrown after the command has finished. A Failure from the command itself gets here
            // first and is the one reported.
            if (!moduleFailure_.empty()) throw Failure{moduleFailure_};
            watchLabel();
        } catch (const Failure& f) {
            *opt_.err << printable(script.file + ":" + std::to_string(c.line) + ": " + c.text + ": " + f.what) << "\n";
            return 1;
        }
    }
    return 0;
}

void ScenarioRunner::exec(const Command& c) {
    Stage& st = *stage_;
    const auto& a = c.args;
    if (c.op == "load") {
        load(a[0]);
    } else if (c.op == "tap") {
        Point p = aim(a[0]);
        st.pointerMove(p);
        st.pointerDown(p);
        st.pointerUp(p);
    } else if (c.op == "press") {
        Point p = aim(a[0]);
        st.pointerMove(p);
        st.pointerDown(p);
    } else if (c.op == "release") {
        // Without an argument the button comes up where the pointer already is, with no move
        // before it.
        Point p = a.empty() ? st.pointer() : aim(a[0]);
        if (!a.empty()) st.pointerMove(p);
        st.pointerUp(p);
    } else if (c.op == "move" || c.op == "hover") {
        st.pointerMove(aim(a[0]));
        // A move sends only the pointer event; a hover also lets one frame run.
        if (c.op == "hover") st.advanceFrames(1);
    } else if (c.op == "drag") {
        Point from = aim(a[0]);
        st.pointerMove(from);
        st.pointerDown(from);
        Point to = aim(a[1]);  // aimed after the press: picking up may move things
        st.pointerMove(to);
        st.pointerUp(to);
    } else if (c.op == "leave") {
        st.pointerLeave();
    } else if (c.op == "wait") {
        st.advance(c.number);
    } else if (c.op == "frames") {
        // The cast loses nothing: the parser allows at most 24 * 60 * 60 * 30 = 2592000 frames.
        st.advanceFrames(int(c.number));
    } else if (c.op == "settle") {
        settle(a.empty() ? kDefaultSettleMs : c.number);
    } else if (c.op == "shot") {
        // The / operator would drop shotsDir if the name were absolute, which plainFileName has
        // ruled out at parsing.
        std::filesystem::path p = opt_.shotsDir.empty() ? std::filesystem::path(a[0])
                                                        : std::filesystem::path(opt_.shotsDir) / a[0];
        std::error_code ec;
        // The error code is not looked at: if the folder is missing, writeShot cannot create its
        // temporary file and reports the reason.
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        if (std::string why = writeShot(renderer_, st, p); !why.empty()) throw Failure{"cannot write " + p.string() + ": " + why};
    }
}

void ScenarioRunner::expect(const Command& c) {
    const auto& a = c.args;
    if (c.op == "expect label") {
        // Two arguments are a path and a label; a single one is the label wanted of the shown
        // module's root. The cast below gives null for a null pointer too, so one test covers both
        // cases.
        DisplayObject* o = a.size() == 2 ? resolve(a[0]) : moduleRoot();
        auto clip = dynamic_cast<Clip*>(o);
        if (!clip) throw Failure{a.size() == 2 ? a[0] + " is not a clip" : "no module is shown"};
        const std::string& want = a.back();
        if (clip->currentLabel() != want) throw Failure{"label is \"" + clip->currentLabel() + "\""};
    } else if (c.op == "expect frame") {
        auto clip = dynamic_cast<Clip*>(resolve(a[0]));
        if (!clip) throw Failure{a[0] + " is not a clip"};
        if (clip->currentFrame() != c.number)
            throw Failure{"frame is " + std::to_string(clip->currentFrame())};
    } else if (c.op == "expect var") {
        auto holder = dynamic_cast<VarHolder*>(moduleRoot());
        if (!holder) throw Failure{"the shown module has no state record"};
        const Value& v = holder->vars().get(a[0]);
        const std::string& want = a[1];
        bool ok;
        std::string is;
        if (isAbsent(v)) {
            // The word "absent" asks for a variable that is not set.
            ok = want == "absent";
            is = "absent";
        } else if (auto d = std::get_if<double>(&v)) {
            char* end = nullptr;
            double w = std::strtod(want.c_str(), &end);
            // The whole text must be a number: "3px" stops at the p and fails. The tolerance lets
            // a stored 0.1 + 0.2 match "0.3", from which it differs by about 5.6e-17.
            ok = end && *end == 0 && !want.empty() && std::fabs(w - *d) < 1e-9;
            is = numText(*d);
        } else {
            is = toText(v);
            ok = is == want;
        }
        if (!ok) throw Failure{a[0] + " is " + is};
    } else if (c.op == "expect visible" || c.op == "expect hidden") {
        DisplayObject* o = resolve(a[0]);
        // Shown means on the stage with the object and its ancestors all visible. "expect hidden"
        // still needs the object to exist, since resolve fails otherwise.
        bool shown = o->onStage();
        for (DisplayObject* p = o; p && shown; p = p->parent()) shown = p->visible();
        if (shown != (c.op == "expect visible")) throw Failure{shown ? "it is visible" : "it is hidden"};
    } else if (c.op == "expect absent") {
        // Uses lookup, not resolve, because here a path that finds nothing is the passing case.
        if (lookup(a[0])) throw Failure{"it is there"};
    } else if (c.op == "expect text") {
        auto tf = dynamic_cast<TextField*>(resolve(a[0]));
        if (!tf) throw Failure{a[0] + " is not a text field"};
        if (tf->text() != a[1]) throw Failure{"text is \"" + tf->text() + "\""};
    } else if (c.op == "expect sound") {
        bool found = false;
        for (auto& s : soundsSince_) found = found || s == a[0];
        if (!found) throw Failure{"not played since the last command"};
    } else if (c.op == "expect trace") {
        bool found = false;
        // The whole trace line must be equal to the text, not just contain it. It is the raw line
        // that is compared, not the escaped one in the log.
        for (auto& s : tracesSince_) found = found || s == a[0];
        if (!found) throw Failure{"not traced since the last command"};
    }
}

int runScenarioFile(const std::string& path, const RunOptions& opt, AppStarter app) {
    // Repeats the constructor's default, because reading and parsing can fail before there is a
    // runner.
    std::ostream& err = opt.err ? *opt.err : std::cerr;
    auto unreadable = [&](const std::string& why) {
        err << printable(path) << ": cannot read the script: " << why << "\n";
        return 2;
    };
    // A FIFO cannot hang the runner; a device that never ends (/dev/zero) stops
    // at the size limit.
    FileRead f = readRegularFile(path, kMaxScriptBytes, /*allowDevices=*/true);
    if (!f.ok()) return unreadable(f.error);
    const std::string& bytes = f.bytes;
    Script script;
    try {
        script = parseScript(bytes, path);
    } catch (const ScriptError& e) {
        err << e.what() << "\n";
        return 2;
    }
    // Built only after the script has parsed, so a malformed script starts no stage and runs none
    // of its commands.
    ScenarioRunner runner(opt, std::move(app));
    return runner.run(script);
}

}  // namespace mh
