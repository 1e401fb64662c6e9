// The platform's own calls behind OutputFile: what a name is and where its links lead, the
// descriptors opened, written, read, synced and closed, exclusive temporaries and spools, the
// rename over a file, and the signals that end a run. One file for each platform implements them
// (POSIX, and the browser's POSIX-like C library; Windows). Results are 0 or an errno value, the
// same on every system.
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
    regular,  // a regular file
    stream,   // a device, a FIFO or a socket: written through
    folder,   // a folder, which no output can be
};

// The folder that holds PATH, as given ("" for the current folder): where its temporary goes.
std::string folder_of(const std::string& path);

// Follows the links of PATH, one after another, to the name they end at, into TARGET (PATH itself
// when it is no link), and what is there into KIND; nothing is opened. 0 or the errno of the look
// (ELOOP after 40 links).
int resolve(const std::string& path, std::string& target, Kind& kind);

// The file that PATH reaches, following links; unknown when nothing is there.
Identity identity_of(const char* path);
// The file on the descriptor FD, such as standard output; unknown when FD is not open.
Identity identity_of(int fd);

// Whether a file can be made in FOLDER ("" for the current folder), told without making one: 0 or
// the errno (ENOTDIR when it is no folder).
int may_create_in(const std::string& folder);
// Whether the stream PATH may be opened for writing, told without opening it: 0 or the errno.
int may_write(const char* path);

// Opens PATH, a device, a FIFO or a socket, for writing through it, never truncated; the open of a
// FIFO waits for its reader, and a stop signal ends the wait with EINTR.
int open_stream(const char* path, int& fd);

// Creates, exclusively and under a name nobody can guess, a temporary in FOLDER ("" for the
// current folder), with the mode of the file it will replace (or, for a new file, what the umask
// leaves of 0666); its path into TEMPORARY.
int create_temporary(const std::string& folder, const char* replacing, std::string& temporary,
                     int& fd);

// Creates a spool: an exclusive temporary of the system's temporary folder, open for writing and
// reading back, that is gone from the folder already (or as soon as it is closed), so that nothing
// is left of it whatever ends the program. Its folder into FOLDER, for a message.
int create_spool(std::string& folder, int& fd);

// One write of at most SIZE bytes of DATA: the bytes written, or the negated errno.
long long write_some(int fd, const char* data, std::size_t size);
// One read of at most SIZE bytes into DATA: the bytes read, 0 at the end, or the negated errno.
long long read_some(int fd, char* data, std::size_t size);
int seek_start(int fd);  // back to the start, for reading what was written
int sync(int fd);        // on the device, before the rename
int close_fd(int fd);
int replace(const char* temporary, const char* path);  // TEMPORARY renamed over PATH
// The names of FOLDER ("" for the current folder) on the device, after a rename in it.
int sync_folder(const std::string& folder);
// Removes PATH; callable from a signal handler.
void remove_now(const char* path) noexcept;

// The signals that ask a run to stop (Ctrl-C and, where the system has them, SIGTERM, SIGHUP and
// SIGQUIT) go to HANDLER until restore_stops; a system call they interrupt fails with EINTR.
// Also makes a write past the file size limit fail with EFBIG instead of ending the program.
void catch_stops(void (*handler)(int));
void restore_stops();
// The stop signals held back from this thread, and let through again (those that came meanwhile
// are then handled): for the moment between making a temporary and keeping its name where the
// handler finds it.
void hold_stops();
void release_stops();

}  // namespace sortlab::file_platform
