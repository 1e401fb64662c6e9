// OutputFile's calls on POSIX systems, and in the browser's build, whose C library offers the same
// calls over its own file systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// The stop signals as a set, for a handler's mask and for holding them back.
sigset_t stop_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int stop : stops) {
        sigaddset(&set, stop);
    }
    return set;
}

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

// What STATUS, of a name that is no link, is as an output.
Kind kind_from(const struct stat& status) {
    return S_ISREG(status.st_mode)   ? Kind::regular
           : S_ISDIR(status.st_mode) ? Kind::folder
                                     : Kind::stream;
}

// The name that the link at PATH holds, read whole into TEXT: 0 or the errno.
int link_text(const std::string& path, std::size_t size_hint, std::string& text) {
    std::vector<char> room(std::max<std::size_t>(size_hint, 255) + 1);
    for (;;) {
        const ssize_t got = readlink(path.c_str(), room.data(), room.size());
        if (got < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(got) < room.size()) {
            text.assign(room.data(), static_cast<std::size_t>(got));
            return got == 0 ? ENOENT : 0;
        }
        room.resize(room.size() * 2);  // cut short: read again with more room
    }
}

constexpr int most_links = 40;  // as the kernel follows them

}  // namespace

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
}

int resolve(const std::string& path, std::string& target, Kind& kind) {
    target = path;
    kind = Kind::absent;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(status.st_mode)) {
            kind = kind_from(status);
            return 0;
        }
        if (links == most_links) {
            return ELOOP;
        }
        std::string next;
        if (const int fault = link_text(target, static_cast<std::size_t>(status.st_size), next);
            fault != 0) {
            return fault;
        }
        // A relative link is read from the folder that holds it.
        std::string folder = folder_of(target);
        if (next.front() == '/' || folder.empty()) {
            target = next;
        } else {
            if (folder.back() != '/') {
                folder += '/';
            }
            target = folder + next;
        }
    }
}

Identity identity_of(const char* path) {
    struct stat status {};
    return stat(path, &status) == 0 ? identity_from(status) : Identity{};
}

Identity identity_of(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 ? identity_from(status) : Identity{};
}

int may_create_in(const std::string& folder) {
    const char* const name = folder.empty() ? "." : folder.c_str();
    struct stat status {};
    if (stat(name, &status) != 0) {
        return errno;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ENOTDIR;
    }
    return access(name, W_OK | X_OK) == 0 ? 0 : errno;
}

int may_write(const char* path) {
    return access(path, W_OK) == 0 ? 0 : errno;
}

int open_stream(const char* path, int& fd) {
    // No O_TRUNC, which would empty a device such as a tape, and no O_CREAT: the stream is there.
    // Without O_NONBLOCK the open of a FIFO waits for its reader.
    fd = open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    return fd < 0 ? errno : 0;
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

int create_spool(std::string& folder, int& fd) {
    const char* const chosen = std::getenv("TMPDIR");
    folder = chosen != nullptr && chosen[0] != '\0' ? chosen : "/tmp";
    std::string name = folder.back() == '/' ? folder : folder + "/";
    name += ".sortlab-XXXXXX";
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    fd = mkstemp(path.data());
    if (fd < 0) {
        return errno;
    }
    // Gone from the folder at once: the descriptor alone keeps it.
    if (unlink(path.data()) != 0) {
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

long long read_some(int fd, char* data, std::size_t size) {
    const ssize_t got = read(fd, data, size);
    return got < 0 ? -errno : got;
}

int seek_start(int fd) {
    return lseek(fd, 0, SEEK_SET) == 0 ? 0 : errno;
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

int sync_folder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that may be written but not read cannot be synced by its owner either.
        return errno == EACCES ? 0 : errno;
    }
    // A file system that keeps no folders on a device says so.
    const int fault = fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    static_cast<void>(close(fd));
    return fault;
}

void remove_now(const char* path) noexcept {
    static_cast<void>(unlink(path));
}

void catch_stops(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = stop_set();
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

void hold_stops() {
    const sigset_t held = stop_set();
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

void release_stops() {
    const sigset_t held = stop_set();
    pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

}  // namespace sortlab::file_platform
