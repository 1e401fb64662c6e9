// A file that a program writes as careful Unix tools write it: a regular file (or a new one)
// whole or not at all, through an exclusive temporary beside it renamed over it at the end; a
// device, a FIFO, a socket or a link written through as a stream, never replaced; "-" standard
// output. Outputs that would be one file are found before anything is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sortlab {

// How a name is shown in a message: escaped, so that the message stays on one line.
using ShowName = std::string (*)(std::string_view name);

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();  // a file not finished is discarded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens PATH for writing, before any work, so that a file that cannot be written is told at
    // once: empty, or the one-line message of what failed. A FIFO waits here for its reader.
    std::string open(const std::string& path, ShowName show);
    bool is_open() const { return fd_ >= 0; }

    // Adds TEXT: empty, or the message of the write that failed, after which the file takes
    // nothing more and is left as it was (a stream keeps what it has been given).
    std::string write(std::string_view text);

    // What has been given written out now, rather than once a block is full: empty, or the
    // message of the write that failed.
    std::string flush();

    // Everything given written out and, for a regular file, synced and renamed over the file:
    // empty, or the message of what failed, the file then left as it was.
    std::string finish();

    // The file left as it was: the temporary removed, nothing more written.
    void discard();

  private:
    void put(std::string_view text);  // TEXT to the file at once; a failure kept in failure_

    std::string path_;
    std::string shown_;
    std::string temporary_;  // empty for a stream
    std::string buffer_;
    std::string failure_;  // the message of the write that failed, told again on every later one
    ShowName show_ = nullptr;
    int fd_ = -1;
    int slot_ = -1;  // where the temporary's path is kept for remove_temporaries
    bool failed_ = false;
    bool standard_ = false;  // "-": standard output, never closed here
};

// Removes every temporary of every OutputFile not yet finished, at once: for a signal handler, so
// that a run ended by a signal leaves none behind. Safe to call from one.
void remove_temporaries() noexcept;

// An output that a command line names: its option, such as "--svg", and its path ("-" for
// standard output).
struct NamedOutput {
    std::string_view option;
    std::string path;
};

// The one-line message for two of OUTPUTS that are one file under any spelling (X and ./X, a
// link and its target, two hard links), or for one that is the file standard output writes, when
// STANDARD_OUTPUT_TAKEN; empty when every output is a file of its own. Files are told apart by
// their device and number, never by their names.
std::string same_file(const std::vector<NamedOutput>& outputs, bool standard_output_taken,
                      ShowName show);

// The signals that ask a run to stop (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT where the system has them)
// go to HANDLER while a StopSignals lives, and the actions they had are put back after it. A
// write past the file size limit fails, instead of ending the program.
class StopSignals {
  public:
    explicit StopSignals(void (*handler)(int));
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The status of a companion program at its end: what is pending written to standard output, and
// 141 without a word when its reader has gone, as a filter killed by SIGPIPE ends; otherwise the
// console's own report and status.
int close_standard_output();

}  // namespace sortlab
