// Reading files that come from outside: art, module files, scripts, exception lists.
//
// Every file is opened without blocking, so a FIFO in its place cannot hang the
// caller, and is used only when it is what the caller expects. The checked
// descriptor stays open for as long as the caller needs it, so the file that was
// checked is the file that is used.
#pragma once
#include <cstddef>
#include <string>

namespace mh {

// An open file descriptor, closed when the handle goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    FileHandle& operator=(FileHandle&& o) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// What kept a file from being opened, for callers that word it themselves.
enum class FileFault { None, Missing, Directory, NotRegular, Other };

struct FileOpen {
    FileHandle file;    // open when error is empty
    std::string error;  // why not, without the path ("no such file", "it is not a regular file")
    FileFault fault = FileFault::None;
    unsigned long long size = 0;
};

// Opens `path` read-only without blocking and checks that it is a regular file
// (or a character device, such as /dev/stdin, when allowDevices).
FileOpen openRegularFile(const std::string& path, bool allowDevices = false);

struct FileRead {
    std::string bytes;  // the whole file when error is empty
    std::string error;  // why not, without the path
    bool ok() const { return error.empty(); }
};

// Reads the whole of `path` as openRegularFile opens it, refusing it once it holds
// more than maxBytes ("it is larger than 16 MB"): a device that never ends stops there.
FileRead readRegularFile(const std::string& path, size_t maxBytes, bool allowDevices = false);

// "16 MB", "64 KB", "100 bytes": a size limit as messages name it.
std::string sizeText(size_t bytes);

}  // namespace mh
