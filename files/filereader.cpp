#include "filereader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pinarki {

namespace {

TFileReadKind FromErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return TFileReadKind::Missing;
        case EACCES:
        case EPERM:
            return TFileReadKind::NoRight;
        case ELOOP:
        case EISDIR:
        case ENXIO:
        case ENODEV:
            return TFileReadKind::NotAFile;
        default:
            return TFileReadKind::Failed;
    }
}

TFileText Refused(TFileReadKind kind, int error = 0) {
    TFileText result;
    result.Kind = kind;
    result.Errno = error;
    return result;
}

// Closes the descriptor however the read ends.
class TDescriptor {
  public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

TFileReadKind LookAt(const std::string& path) {
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) return FromErrno(errno);
    return S_ISREG(info.st_mode) ? TFileReadKind::Read : TFileReadKind::NotAFile;
}

bool Occupied(const std::string& path) {
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0;
}

TFileText ReadFileText(const std::string& path, std::size_t limit) {
    // Looked at first, so that a device is not even opened (opening some has effects).
    const TFileReadKind kind = LookAt(path);
    if (kind != TFileReadKind::Read) return Refused(kind, errno);
    // O_NONBLOCK: should a pipe have taken the file's place since, the open returns at once.
    const TDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        return Refused(FromErrno(error), error);
    }
    struct stat info = {};
    if (::fstat(fd.Get(), &info) != 0) return Refused(TFileReadKind::Failed, errno);
    if (!S_ISREG(info.st_mode)) return Refused(TFileReadKind::NotAFile);

    TFileText result;
    // One byte past the limit tells a file that is too large; the size says how much to expect.
    const std::size_t most = limit + 1;
    const std::size_t expected =
        info.st_size > 0 ? std::min(most, std::size_t(info.st_size)) : std::size_t{0};
    result.Text.resize(std::max<std::size_t>(expected, 4096));
    std::size_t got = 0;
    while (got < most) {
        if (got == result.Text.size()) result.Text.resize(std::min(most, got * 2));
        const ssize_t n = ::read(fd.Get(), result.Text.data() + got, result.Text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            return Refused(FromErrno(error) == TFileReadKind::NoRight ? TFileReadKind::NoRight
                                                                      : TFileReadKind::Failed,
                           error);
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    result.Text.resize(got);
    result.Kind = got > limit ? TFileReadKind::TooLarge : TFileReadKind::Read;
    return result;
}

}  // namespace pinarki
