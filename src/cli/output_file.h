// A file that a program writes as careful Unix tools write it: a regular file (or a new one, or
// the file that a link leads to) whole or not at all, through an exclusive temporary beside it
// renamed over it at the end; a device, a FIFO or a socket written through as a stream, never
// replaced, its text held meanwhile in a spool of the system's temporary folder; "-" standard
// output. Nothing named is opened for writing before its text is whole.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <tuple>

#include "cli/file_platform.h"

namespace sortlab {

// How a name is shown in a message: escaped, so that the message stays on one line.
using ShowName = std::string (*)(std::string_view name);

struct KeptTemporary;  // where a signal handler finds a temporary's name

// Which file a name reaches, told apart by device and number, never by name: the file itself
// when it is there, else its folder and its last name, so that X and ./X, both still to be made,
// are seen to be one. Unknown when neither is there.
struct FileIdentity {
    file_platform::Identity file;
    file_platform::Identity folder;
    std::string name;
    bool known() const { return file.known || folder.known; }
    bool operator==(const FileIdentity&) const = default;
    // Any order, so that identities can be looked up.
    bool operator<(const FileIdentity& other) const {
        return std::tie(file.known, file.device, file.inode, folder.known, folder.device,
                        folder.inode, name) <
               std::tie(other.file.known, other.file.device, other.file.inode, other.folder.known,
                        other.folder.device, other.folder.inode, other.name);
    }
};

// One file of a run, written in the steps that make all of a run's files one transaction (see
// OutputSet): looked at before any work, given its text, made whole, delivered when it is a
// stream, and put in place when it is a regular file. Each step returns empty, or the one-line
// message of what failed, after which the file takes nothing more and is left as it was (a
// stream that was being delivered keeps what it was given).
class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();  // a file not put in place is discarded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Looks at PATH without opening it: its links followed to the name they end at, and whether
    // the file could be written there (a regular file's folder takes a new file, a stream may be
    // opened for writing), so that a name that cannot be written is told before any work.
    std::string open(const std::string& path, ShowName show);
    bool is_open() const { return open_; }
    const FileIdentity& identity() const { return identity_; }
    bool is_stream() const { return stream_; }

    // Adds TEXT, gathered into blocks that go to the temporary (made at the first block) or to
    // the spool of a stream.
    std::string write(std::string_view text);

    // What has been given written out now, rather than once a block is full.
    std::string flush();

    // Everything given made whole: a regular file's temporary written out, synced and closed,
    // ready to be put in place; a stream's spool written out.
    std::string seal();

    // A stream opened, only now, and given its text from the spool; nothing for a regular file.
    std::string deliver();

    // A regular file's temporary renamed over the file (over the link's target, for a link);
    // nothing for a stream. The folder of the file, to be synced, into FOLDER.
    std::string put_in_place(std::string& folder);

    // The file left as it was: the temporary removed, nothing more written.
    void discard();

  private:
    void put(std::string_view text);  // TEXT to the temporary or the spool at once
    std::string make_room();          // the temporary, or the spool, made at the first block
    std::string failed(std::string message);

    std::string path_;
    std::string shown_;
    std::string target_;  // the name the links of the path end at: the file written
    std::string folder_;  // where its temporary goes
    std::string temporary_;
    std::string buffer_;
    std::string failure_;  // the message of the step that failed, told again on every later one
    FileIdentity identity_;
    ShowName show_ = nullptr;
    KeptTemporary* kept_ = nullptr;  // where remove_temporaries finds the temporary
    int fd_ = -1;                    // the temporary or the spool, while it is written
    bool open_ = false;
    bool stream_ = false;
    bool standard_ = false;  // "-": standard output, never closed here
    bool sealed_ = false;
};

// The signals that ask a run to stop (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT where the system has them)
// are caught while a StopSignals lives, and the actions they had are put back after it. A stop
// sets the flag, at which the work stops at its next look, and removes every temporary not yet
// put in place, at once, so that none is left even if the program is then killed; while an
// OutputSet puts its files in place, the removal waits until they all are. A write past the file
// size limit fails, instead of ending the program.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Set, to 1, once a stop has come.
    static const std::atomic<int>& flag();
};

// Removes every temporary of every OutputFile not yet put in place, at once: for a signal
// handler. Safe to call from one.
void remove_temporaries() noexcept;

// For OutputSet: the renames of a run's files begin, and a stop that comes from now on leaves the
// temporaries to them until end_renames; false, and nothing begins, when a stop has come already.
bool begin_renames() noexcept;
void end_renames() noexcept;

// The status of a companion program at its end: what is pending written to standard output, and
// 141 without a word when its reader has gone, as a filter killed by SIGPIPE ends; otherwise the
// console's own report and status.
int close_standard_output();

}  // namespace sortlab
