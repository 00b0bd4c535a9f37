#include "mh/loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "mh/file.h"
#include "mh/stage.h"

namespace mh {

namespace {

struct Settings {
    std::mutex m;
    std::string modulesDir = "modules";
    std::string assetsDir = "assets";
    std::set<std::string> allowed;  // the names the host registered
    std::function<void(const std::string&, const std::string&)> failureObserver;
};

Settings& settings() {
    static Settings s;
    return s;
}

bool isPlainName(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!alpha(n[0])) return false;
    for (char c : n)
        if (!alpha(c) && !digit(c) && c != '_') return false;
    return true;
}

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

std::atomic<uint64_t> gLoaderSeq{0};

// Reads exactly n bytes at offset; false on a short read.
bool readAt(int fd, void* buf, size_t n, off_t offset) {
    auto* p = static_cast<char*>(buf);
    while (n > 0) {
        ssize_t got = pread(fd, p, n, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= size_t(got);
        offset += got;
    }
    return true;
}

// What this code was built for, read from its own ELF header (mapped with the
// library that holds this function): a module must match it.
uint16_t hostMachine() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&hostMachine), &info) == 0 || !info.dli_fbase) return EM_NONE;
    return static_cast<const ElfW(Ehdr)*>(info.dli_fbase)->e_machine;
}

std::string machineName(uint16_t m) {
    switch (m) {
        case EM_386: return "i386";
        case EM_X86_64: return "x86-64";
        case EM_ARM: return "arm";
        case EM_AARCH64: return "aarch64";
        case EM_RISCV: return "riscv";
        case EM_PPC64: return "ppc64";
        case EM_S390: return "s390";
        default: return "machine " + std::to_string(m);
    }
}

std::function<void(const std::string&)>& checkedHook() {
    static std::function<void(const std::string&)> h;
    return h;
}

// dlopen maps a library's load segments from the file; a segment reaching past the
// end of a cut file faults (SIGBUS) on first touch, and opening a FIFO blocks for
// good. So the file is checked first: a regular file (opened without blocking),
// an ELF shared object of this machine's kind, whose program headers and load
// segments lie inside the file. "" when it passes, else why not.
std::string checkModuleFile(const std::string& path, int fd, uint64_t size) {
    ElfW(Ehdr) eh{};
    if (size < sizeof eh || !readAt(fd, &eh, sizeof eh, 0)) return path + " is too short for a library";
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return path + " is not a library (no ELF header)";
#if __SIZEOF_POINTER__ == 8
    const int wantClass = ELFCLASS64;
#else
    const int wantClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const int wantData = ELFDATA2LSB;
#else
    const int wantData = ELFDATA2MSB;
#endif
    if (eh.e_ident[EI_CLASS] != wantClass || eh.e_ident[EI_DATA] != wantData || eh.e_type != ET_DYN)
        return path + " is not a shared library for this machine";
    if (const uint16_t host = hostMachine(); eh.e_machine != host)
        return path + " is a library for another machine (" + machineName(eh.e_machine) + ", this one is " +
               machineName(host) + ")";
    if (eh.e_phentsize != sizeof(ElfW(Phdr)) || eh.e_phnum == 0 || eh.e_phnum == PN_XNUM)
        return path + " has no usable program headers";
    const uint64_t phBytes = uint64_t(eh.e_phnum) * sizeof(ElfW(Phdr));
    if (eh.e_phoff > size || phBytes > size - eh.e_phoff) return path + " is cut short (program headers past its end)";
    std::vector<ElfW(Phdr)> ph(eh.e_phnum);
    if (!readAt(fd, ph.data(), phBytes, off_t(eh.e_phoff))) return path + " cannot be read";
    for (const auto& p : ph) {
        if (p.p_type != PT_LOAD) continue;
        if (p.p_offset > size || p.p_filesz > size - p.p_offset)
            return path + " is cut short (a load segment reaches past its end)";
        if (p.p_filesz > p.p_memsz) return path + " has a malformed load segment";
    }
    return "";
}

// A library opened from the descriptor it was checked through.
struct OpenLibrary {
    FileHandle file;
    void* handle = nullptr;
};

// Checks the file at `path` and opens the library through the checked descriptor
// ("/proc/self/fd/N"), so a file put in its place after the check is never mapped.
// The descriptor stays open as long as the library stays mapped: the dynamic
// linker knows a library by the name it was opened under, and a number reused for
// another module would hand back the first one.
std::string openModule(const std::string& path, OpenLibrary& out) {
    FileOpen f = openRegularFile(path);
    if (!f.error.empty()) {
        if (f.fault == FileFault::Directory) return path + " is not a regular file (a directory)";
        if (f.fault == FileFault::NotRegular) return path + " is not a regular file";
        return "cannot open " + path + ": " + f.error;
    }
    if (std::string why = checkModuleFile(path, f.file.fd(), f.size); !why.empty()) return why;
    if (auto& hook = checkedHook()) hook(path);
    const std::string byFd = "/proc/self/fd/" + std::to_string(f.file.fd());
    dlerror();
    void* h = dlopen(byFd.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        std::string why = e ? e : "cannot open";
        // The linker names the descriptor; the reader wants the file.
        if (auto at = why.find(byFd); at != std::string::npos) why.replace(at, byFd.size(), path);
        return why;
    }
    out.file = std::move(f.file);
    out.handle = h;
    return "";
}

// Open libraries by path, kept for the life of the process.
std::map<std::string, OpenLibrary>& handles() {
    static std::map<std::string, OpenLibrary> h;
    return h;
}

}  // namespace

struct ModuleLoader::Job {
    std::string path;
    ModuleEntryFn entry = nullptr;
    std::string error;

    // Runs on the worker thread: opens the library (or reuses the open handle)
    // and finds the entry point. Touches nothing of the stage.
    void run() {
        std::lock_guard<std::mutex> lk(cacheMutex());
        auto it = handles().find(path);
        if (it == handles().end()) {
            OpenLibrary lib;
            error = openModule(path, lib);
            if (!error.empty()) return;
            it = handles().emplace(path, std::move(lib)).first;
        }
        dlerror();
        void* sym = dlsym(it->second.handle, kModuleEntry);
        if (!sym) {
            error = "no entry point " + std::string(kModuleEntry) + " in " + path;
            return;
        }
        entry = reinterpret_cast<ModuleEntryFn>(sym);
    }
};

// ---- settings ----

void ModuleLoader::onModuleFailure(std::function<void(const std::string&, const std::string&)> fn) {
    std::lock_guard<std::mutex> lk(settings().m);
    settings().failureObserver = std::move(fn);
}

void ModuleLoader::setCheckedHookForTests(std::function<void(const std::string&)> fn) {
    std::lock_guard<std::mutex> lk(cacheMutex());
    checkedHook() = std::move(fn);
}

void ModuleLoader::setModulesDir(std::string dir) {
    std::lock_guard<std::mutex> lk(settings().m);
    settings().modulesDir = std::move(dir);
}

std::string ModuleLoader::modulesDir() {
    std::lock_guard<std::mutex> lk(settings().m);
    return settings().modulesDir;
}

void ModuleLoader::setAssetsDir(std::string dir) {
    std::lock_guard<std::mutex> lk(settings().m);
    settings().assetsDir = std::move(dir);
}

std::string ModuleLoader::assetsDir() {
    std::lock_guard<std::mutex> lk(settings().m);
    return settings().assetsDir;
}

bool ModuleLoader::allowName(const std::string& name) {
    if (!isPlainName(name)) return false;
    std::lock_guard<std::mutex> lk(settings().m);
    settings().allowed.insert(name);
    return true;
}

bool ModuleLoader::isAllowed(const std::string& name) {
    std::lock_guard<std::mutex> lk(settings().m);
    return settings().allowed.count(name) != 0;
}

std::string ModuleLoader::pathFor(const std::string& name) {
    if (!isAllowed(name)) return "";
    return modulesDir() + "/" + name + ".so";
}

// ---- loading ----

ModuleLoader::ModuleLoader() : hookName_("mh.moduleLoader." + std::to_string(++gLoaderSeq)) {}

ModuleLoader::~ModuleLoader() { unload(); }

void ModuleLoader::dispose() {
    unload();
    DisplayObject::dispose();
}

bool ModuleLoader::load(const std::string& name) {
    unload();
    std::string path = pathFor(name);
    if (path.empty() || disposed()) return false;
    name_ = name;
    state_ = State::Loading;
    job_ = std::make_shared<Job>();
    job_->path = std::move(path);
    worker_ = std::thread([job = job_] { job->run(); });
    armFrameHook();
    return true;
}

void ModuleLoader::armFrameHook() {
    Stage* st = Stage::instance();
    if (!st) return;
    // The hook belongs to the host, not to the module being loaded.
    Scope::Enter in(Scope::app());
    st->on(Ev::EnterFrame, hookName_, [this](Event&) { finishLoad(); });
}

void ModuleLoader::disarmFrameHook() {
    if (Stage* st = Stage::instance()) st->off(Ev::EnterFrame, hookName_);
}

void ModuleLoader::stopWorker() {
    if (worker_.joinable()) worker_.join();
}

void ModuleLoader::finishLoad() {
    disarmFrameHook();
    if (state_ != State::Loading) return;
    stopWorker();
    auto job = std::move(job_);
    Stage* st = Stage::instance();
    if (!job->entry || !st) {
        state_ = State::Failed;
        failure_ = job->error;
        if (st) st->trace("module " + name_ + " failed to load: " + job->error);
        return;
    }
    scope_ = std::make_shared<Scope>(name_);
    ctx_ = std::make_unique<ModuleContext>();
    ctx_->stage = st;
    ctx_->scope = scope_;
    ctx_->assetsDir = assetsDir();
    ctx_->name = name_;
    DisplayObject::Ptr root;
    std::string error;
    try {
        Scope::Enter in(scope_);
        job->entry(ctx_.get(), &root);
        if (!root) error = "entry point gave no root";
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    // Code of the module that threw inside the entry call (a frame script, a class
    // built for a frame) was caught by its scope, which now runs nothing more.
    if (error.empty() && scope_->failed()) error = scope_->failure();
    if (!error.empty()) {
        if (root) root->dispose();
        st->teardown(scope_);
        scope_.reset();
        ctx_.reset();
        state_ = State::Failed;
        failure_ = error;
        st->trace("module " + name_ + " failed to start: " + error);
        return;
    }
    root_ = std::move(root);
    state_ = State::Shown;
    scope_->onFailure([this](const std::string& what) { moduleFailed(what); });
    addChild(root_);
}

void ModuleLoader::moduleFailed(const std::string& what) {
    failure_ = what;
    Stage* st = Stage::instance();
    if (st) st->trace("module " + name_ + " stopped: " + what);
    std::function<void(const std::string&, const std::string&)> observer;
    {
        std::lock_guard<std::mutex> lk(settings().m);
        observer = settings().failureObserver;
    }
    if (observer) observer(name_, what);
    // The code that threw may still be on the call stack (a handler mid-dispatch,
    // a clip mid-frame): the module goes on the next frame, from the host's hook.
    if (!st) return;
    Scope::Enter in(Scope::app());
    st->on(Ev::EnterFrame, hookName_, [this](Event&) { stopFailed(); });
}

void ModuleLoader::stopFailed() {
    std::string name = std::move(name_), why = std::move(failure_);
    unload();
    name_ = std::move(name);
    failure_ = std::move(why);
    state_ = State::Failed;
}

void ModuleLoader::unload() {
    disarmFrameHook();
    // An abandoned load: the worker only opens the library; wait for it and
    // drop its result, so nothing of the module runs.
    stopWorker();
    job_.reset();
    if (scope_) {
        scope_->onFailure(nullptr);
        if (Stage* st = Stage::instance()) st->teardown(scope_);
        // Off the display list teardown cannot reach the root; dispose it here.
        if (root_) root_->dispose();
    }
    root_.reset();
    ctx_.reset();
    scope_.reset();
    name_.clear();
    failure_.clear();
    state_ = State::Empty;
}

}  // namespace mh
