// The platform's own calls behind OutputFile: what a name is, descriptors opened, written, synced
// and closed, exclusive temporaries, the rename over a file, and the signals that end a run. One
// file for each platform implements them (POSIX, and the browser's POSIX-like C library; Windows).
// Results are 0 or an errno value, the same on every system.
#pragma once

#include <cstddef>
#include <string>

namespace sortlab::file_platform {

// Which file a name or a descriptor reaches: its device and its number on it.
struct Identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool known = false;
    bool operator==(const Identity&) const = default;
};

enum class Kind {
    absent,   // nothing of that name
    regular,  // a regular file, not a link
    stream,   // a device, a FIFO or a socket, or a link to anything: written through
    folder,   // a folder, which no output can be
};

// The folder that holds PATH, as given ("" for the current folder): where its temporary goes.
std::string folder_of(const std::string& path);

// What PATH is, without following a link; 0 or the errno of the look.
int kind_of(const char* path, Kind& kind);

// The file that PATH reaches, following links; unknown when nothing is there.
Identity identity_of(const char* path);
// The file on the descriptor FD, such as standard output; unknown when FD is not open.
Identity identity_of(int fd);

// Opens PATH, a stream or a link, for writing through it: a device is never truncated; a regular
// file reached through a link starts empty, as a file written anew.
int open_stream(const char* path, int& fd);

// Creates, exclusively and under a name nobody can guess, a temporary in FOLDER ("" for the
// current folder), with the mode of the file it will replace (or, for a new file, what the umask
// leaves of 0666); its path into TEMPORARY.
int create_temporary(const std::string& folder, const char* replacing, std::string& temporary,
                     int& fd);

// One write of at most SIZE bytes of DATA: the bytes written, or the negated errno.
long long write_some(int fd, const char* data, std::size_t size);
int sync(int fd);  // on the device, before the rename
int close_fd(int fd);
int replace(const char* temporary, const char* path);  // TEMPORARY renamed over PATH
// Removes PATH; callable from a signal handler.
void remove_now(const char* path) noexcept;

// The signals that ask a run to stop (Ctrl-C and, where the system has them, SIGTERM, SIGHUP and
// SIGQUIT) go to HANDLER until restore_stops; a system call they interrupt fails with EINTR.
// Also makes a write past the file size limit fail with EFBIG instead of ending the program.
void catch_stops(void (*handler)(int));
void restore_stops();

}  // namespace sortlab::file_platform
