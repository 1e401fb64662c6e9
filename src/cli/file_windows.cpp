// OutputFile's calls on Windows: the C runtime's descriptors for the writes, the system's own calls
// for what a name is, the exclusive temporary and the rename over a file.
// CMake builds this file for Windows alone; elsewhere, tools that read every source file (the
// native clang-tidy) find it empty.
#ifdef _WIN32

#define _CRT_RAND_S  // NOLINT(bugprone-reserved-identifier): the runtime's switch for rand_s
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "cli/file_platform.h"

namespace sortlab::file_platform {
namespace {

void (*saved_interrupt)(int) = SIG_DFL;
void (*saved_terminate)(int) = SIG_DFL;
bool stops_caught = false;

// The errno value nearest to a Windows error, so that the message reads as on POSIX.
int errno_of(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
            return ENOSPC;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        default:
            return EIO;
    }
}

Identity identity_of_handle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION about{};
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
        GetFileInformationByHandle(handle, &about) == 0) {
        return {};
    }
    return {about.dwVolumeSerialNumber,
            (static_cast<unsigned long long>(about.nFileIndexHigh) << 32) | about.nFileIndexLow,
            true};
}

// The file behind a handle that Wine took over from the host system as a standard handle, which
// answers only the newer call, and without its volume: the host's files are then on the current
// folder's volume.
Identity identity_of_host_handle(HANDLE handle) {
    FILE_ID_INFO about{};
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
        GetFileInformationByHandleEx(handle, FileIdInfo, &about, sizeof about) == 0 ||
        about.VolumeSerialNumber != 0) {
        return {};
    }
    unsigned long long low = 0;
    std::memcpy(&low, about.FileId.Identifier, sizeof low);
    return {identity_of(".").device, low, true};
}

// What is at PATH, a name that is no link: a folder, a disk file, or a device such as NUL or CON,
// which answers to its name without being a disk file.
Kind kind_at(const char* path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Kind::folder;
    }
    const HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool disk = handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    return disk || handle == INVALID_HANDLE_VALUE ? Kind::regular : Kind::stream;
}

// The name a link at PATH ends at, as the system resolves it when the link is opened: 0 or the
// errno. A link to nothing cannot be opened, and so is not followed.
int final_name(const char* path, std::string& target) {
    const HANDLE handle =
        CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return errno_of(GetLastError());
    }
    char name[32768];
    const DWORD length = GetFinalPathNameByHandleA(handle, name, sizeof name, VOLUME_NAME_DOS);
    const DWORD code = GetLastError();
    CloseHandle(handle);
    if (length == 0 || length >= sizeof name) {
        return length == 0 ? errno_of(code) : ENAMETOOLONG;
    }
    target.assign(name, length);
    return 0;
}

// Creates a file of a name nobody can guess in START (a folder's name with its separator, or ""),
// with FLAGS besides exclusive creation; its name into NAME.
int create_exclusive(const std::string& start, int flags, std::string& name, int& fd) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = start + ".sortlab-";
        for (int k = 0; k < 8; ++k) {
            unsigned int number = 0;
            if (rand_s(&number) != 0) {
                name.clear();
                return EIO;
            }
            name += digits[number % (sizeof digits - 1)];
        }
        const int fault = _sopen_s(&fd, name.c_str(), flags | _O_CREAT | _O_EXCL | _O_BINARY,
                                   _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (fault != EEXIST) {
            if (fault != 0) {
                name.clear();
            }
            return fault;
        }
    }
    name.clear();
    return EEXIST;
}

}  // namespace

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\:");
    if (slash == std::string::npos) {
        return "";
    }
    // The root of a drive, "C:\" or "\", keeps its separator; "C:" alone is that drive's folder.
    const bool root = slash == 0 || path[slash] == ':' || path[slash - 1] == ':';
    return path.substr(0, root ? slash + 1 : slash);
}

int resolve(const std::string& path, std::string& target, Kind& kind) {
    target = path;
    kind = Kind::absent;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? 0 : errno_of(code);
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        if (const int fault = final_name(path.c_str(), target); fault != 0) {
            return fault;
        }
        attributes = GetFileAttributesA(target.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return errno_of(GetLastError());
        }
    }
    kind = kind_at(target.c_str(), attributes);
    return 0;
}

Identity identity_of(const char* path) {
    const HANDLE handle =
        CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const Identity identity = identity_of_handle(handle);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    return identity;
}

Identity identity_of(int fd) {
    const HANDLE handle =
        fd == 1 ? GetStdHandle(STD_OUTPUT_HANDLE) : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    const Identity identity = identity_of_handle(handle);
    return identity.known || GetFileType(handle) != FILE_TYPE_DISK
               ? identity
               : identity_of_host_handle(handle);
}

int may_create_in(const std::string& folder) {
    const DWORD attributes = GetFileAttributesA(folder.empty() ? "." : folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return errno_of(GetLastError());
    }
    // Whether the folder takes a file shows only when one is made, at the end.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

int may_write(const char* /*path*/) {
    return 0;  // a device's answer comes when it is opened
}

int open_stream(const char* path, int& fd) {
    return _sopen_s(&fd, path, _O_WRONLY | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE);
}

int create_temporary(const std::string& folder, const char* /*replacing*/, std::string& temporary,
                     int& fd) {
    const std::string start =
        folder.empty()                                                          ? ""
        : folder.back() == '/' || folder.back() == '\\' || folder.back() == ':' ? folder
                                                                                : folder + "\\";
    return create_exclusive(start, _O_WRONLY, temporary, fd);
}

int create_spool(std::string& folder, int& fd) {
    char room[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof room, room);
    if (length == 0 || length > MAX_PATH) {
        return length == 0 ? errno_of(GetLastError()) : ENAMETOOLONG;
    }
    folder.assign(room, length);  // with its separator
    // Deleted by the system when it is closed, as when the program ends in any way.
    std::string name;
    return create_exclusive(folder, _O_RDWR | _O_TEMPORARY | _O_SHORT_LIVED, name, fd);
}

long long write_some(int fd, const char* data, std::size_t size) {
    // At most 1 GiB a call, so that the size is an unsigned int.
    const unsigned int piece = size > (1U << 30) ? (1U << 30) : static_cast<unsigned int>(size);
    const int put = _write(fd, data, piece);
    return put < 0 ? -errno : put;
}

long long read_some(int fd, char* data, std::size_t size) {
    const unsigned int piece = size > (1U << 30) ? (1U << 30) : static_cast<unsigned int>(size);
    const int got = _read(fd, data, piece);
    return got < 0 ? -errno : got;
}

int seek_start(int fd) {
    return _lseeki64(fd, 0, SEEK_SET) == 0 ? 0 : errno;
}

int sync(int fd) {
    // A device or a pipe has nothing to flush, and says so.
    return _commit(fd) == 0 || errno == EBADF || errno == EINVAL ? 0 : errno;
}

int close_fd(int fd) {
    return _close(fd) == 0 ? 0 : errno;
}

int replace(const char* temporary, const char* path) {
    return MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
               ? 0
               : errno_of(GetLastError());
}

int sync_folder(const std::string& /*folder*/) {
    return 0;  // the rename is written through to the disk by MoveFileEx itself
}

void remove_now(const char* path) noexcept {
    DeleteFileA(path);
}

void catch_stops(void (*handler)(int)) {
    saved_interrupt = std::signal(SIGINT, handler);
    saved_terminate = std::signal(SIGTERM, handler);
    stops_caught = true;
}

void restore_stops() {
    if (!stops_caught) {
        return;
    }
    static_cast<void>(std::signal(SIGINT, saved_interrupt == SIG_ERR ? SIG_DFL : saved_interrupt));
    static_cast<void>(std::signal(SIGTERM, saved_terminate == SIG_ERR ? SIG_DFL : saved_terminate));
    stops_caught = false;
}

// The handler runs on a thread of its own, which never stops this one between two steps.
void hold_stops() {}
void release_stops() {}

}  // namespace sortlab::file_platform

#endif  // _WIN32
