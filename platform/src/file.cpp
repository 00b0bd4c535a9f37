/*
 * Opens a file read-only, checks its kind through the open descriptor, and can read it whole up to
 * a byte limit. readRegularFile builds on openRegularFile; both report failure as a non-empty
 * error text. A FileHandle owns the descriptor, so early returns close it.
 */
#include "mh/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mh {

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& o) noexcept {
    // Without this test a self-move would close the descriptor and lose it.
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

FileOpen openRegularFile(const std::string& path, bool allowDevices) {
    FileOpen out;
    // O_NONBLOCK keeps a FIFO with no writer from blocking the open; the kind check below then
    // refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.fault = errno == ENOENT ? FileFault::Missing : FileFault::Other;
        out.error = errno == ENOENT ? "no such file" : std::strerror(errno);
        return out;
    }
    FileHandle h(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.fault = FileFault::Other;
        out.error = std::strerror(errno);
        return out;
    }
    if (S_ISDIR(st.st_mode)) {
        out.fault = FileFault::Directory;
        out.error = "it is a directory";
        return out;
    }
    if (!S_ISREG(st.st_mode) && !(allowDevices && S_ISCHR(st.st_mode))) {
        out.fault = FileFault::NotRegular;
        out.error = "it is not a regular file";
        return out;
    }
    // A character device counts as 0 bytes, so only the running total in readRegularFile limits
    // it.
    out.size = S_ISREG(st.st_mode) ? (unsigned long long)st.st_size : 0;
    out.file = std::move(h);
    return out;
}

std::string sizeText(size_t bytes) {
    // Only exact multiples get a unit: 2048 gives 2 KB, 1536 stays 1536 bytes.
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, bool allowDevices) {
    FileRead out;
    FileOpen f = openRegularFile(path, allowDevices);
    if (!f.error.empty()) {
        out.error = f.error;
        return out;
    }
    auto tooLarge = [&] { out.error = "it is larger than " + sizeText(maxBytes); };
    // A regular file too large to take is refused before any of it is read.
    if (f.size > maxBytes) {
        tooLarge();
        return out;
    }
    std::string bytes;
    bytes.reserve(size_t(f.size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(f.file.fd(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = std::strerror(errno);
            return out;
        }
        if (n == 0) break;
        // Also catches a file that grew after fstat. With a limit of 100000, a first chunk of
        // 65536 fits; a second makes 131072 and fails the read.
        if (bytes.size() + size_t(n) > maxBytes) {
            tooLarge();
            return out;
        }
        bytes.append(buf, size_t(n));
    }
    out.bytes = std::move(bytes);
    return out;
}

}  // namespace mh
