// OutputFile's calls on POSIX systems, and in the browser's build, whose C library offers the same
// calls over its own file systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cli/file_platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's C library keeps a umask of its own (0777) that nothing applies; under Node.js
// the files are the host's, created with the host's umask, and a page's files are its own.
EM_JS(int, host_umask, (),
      { return typeof process == 'object' && process.umask ? process.umask() : 18; });
#endif

namespace sortlab::file_platform {
namespace {

// The signals a run stops on, and what each did before catch_stops, put back by restore_stops.
// Kept here because a handler's setting belongs to the process, not to any one object.
constexpr int stops[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction saved_stops[std::size(stops)];
struct sigaction saved_file_size;
bool stops_caught = false;

Identity identity_from(const struct stat& status) {
    return {static_cast<unsigned long long>(status.st_dev),
            static_cast<unsigned long long>(status.st_ino), true};
}

// What the umask leaves of 0666. The umask can only be read by setting it, so it is set back at
// once; this runs before any other thread could create a file.
mode_t new_file_mode() {
#ifdef __EMSCRIPTEN__
    const auto mask = static_cast<mode_t>(host_umask());
#else
    const mode_t mask = umask(022);
    static_cast<void>(umask(mask));
#endif
    return 0666 & ~mask;
}

}  // namespace

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
}

int kind_of(const char* path, Kind& kind) {
    struct stat status {};
    if (lstat(path, &status) != 0) {
        kind = Kind::absent;
        return errno == ENOENT ? 0 : errno;
    }
    kind = S_ISREG(status.st_mode)   ? Kind::regular
           : S_ISDIR(status.st_mode) ? Kind::folder
                                     : Kind::stream;
    if (S_ISLNK(status.st_mode)) {
        // A link to a folder is no more an output than the folder itself.
        struct stat target {};
        if (stat(path, &target) == 0 && S_ISDIR(target.st_mode)) {
            kind = Kind::folder;
        }
    }
    return 0;
}

Identity identity_of(const char* path) {
    struct stat status {};
    return stat(path, &status) == 0 ? identity_from(status) : Identity{};
}

Identity identity_of(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 ? identity_from(status) : Identity{};
}

int open_stream(const char* path, int& fd) {
    // No O_TRUNC: that would empty a device such as a tape; a regular file behind a link is
    // emptied below instead. Without O_NONBLOCK the open of a FIFO waits for its reader.
    // Created only when a link leads nowhere yet: the browser's C library refuses O_CREAT on a
    // link to a file that is there.
    fd = open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = open(path, O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        return errno;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ftruncate(fd, 0) != 0) {
        const int fault = errno;
        static_cast<void>(close(fd));
        fd = -1;
        return fault;
    }
    return 0;
}

int create_temporary(const std::string& folder, const char* replacing, std::string& temporary,
                     int& fd) {
    temporary = folder.empty() ? "" : folder.back() == '/' ? folder : folder + "/";
    temporary += ".sortlab-XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    fd = mkstemp(name.data());
    if (fd < 0) {
        temporary.clear();
        return errno;
    }
    temporary = name.data();
    struct stat status {};
    const mode_t mode = stat(replacing, &status) == 0 ? (status.st_mode & 07777) : new_file_mode();
    if (fchmod(fd, mode) != 0) {
        const int fault = errno;
        static_cast<void>(close(fd));
        fd = -1;
        return fault;
    }
    return 0;
}

long long write_some(int fd, const char* data, std::size_t size) {
    const ssize_t put = write(fd, data, size);
    return put < 0 ? -errno : put;
}

int sync(int fd) {
    // A device or a FIFO has nothing to sync, and says so.
    return fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
}

int close_fd(int fd) {
    return close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int replace(const char* temporary, const char* path) {
    return std::rename(temporary, path) == 0 ? 0 : errno;
}

void remove_now(const char* path) noexcept {
    static_cast<void>(unlink(path));
}

void catch_stops(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int stop : stops) {
        sigaddset(&action.sa_mask, stop);
    }
    action.sa_flags = 0;  // no SA_RESTART: an open that waits for a FIFO's reader ends on a stop
    for (std::size_t k = 0; k < std::size(stops); ++k) {
        sigaction(stops[k], &action, &saved_stops[k]);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saved_file_size);
    stops_caught = true;
}

void restore_stops() {
    if (!stops_caught) {
        return;
    }
    for (std::size_t k = 0; k < std::size(stops); ++k) {
        sigaction(stops[k], &saved_stops[k], nullptr);
    }
    sigaction(SIGXFSZ, &saved_file_size, nullptr);
    stops_caught = false;
}

}  // namespace sortlab::file_platform
