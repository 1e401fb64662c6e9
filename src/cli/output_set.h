// The files of one run as one transaction: every one told apart from the others and from standard
// output before any work, each written to a temporary of its own, and none put in place until all
// are whole; a failure or a stop leaves every named file as it was.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "cli/output_file.h"

namespace sortlab {

class OutputSet {
  public:
    // The output that OPTION (such as "--svg") names at PATH: the file the run writes it through,
    // which lives as long as the set. Nothing is looked at yet.
    OutputFile& add(std::string_view option, const std::string& path);

    // Before any work: every output looked at, and refused when two are one file under any
    // spelling (X and ./X, a link and its target, two hard links), or one is the file that
    // standard output writes, when STANDARD_OUTPUT_TAKEN. Empty, or the one-line message, with
    // STATUS 2 for two outputs that are one file and 1 for one that cannot be written.
    std::string open(bool standard_output_taken, ShowName show, int& status);

    // Once every text is given: every file made whole (a regular file's temporary synced, a
    // stream's spool written out); then each stream written through, only now; then, unless a
    // stop has come, each regular file's temporary renamed over it, one after another, and their
    // folders synced. Empty, or the message of what failed; after a failure or a stop every file
    // not yet in place is discarded, and nothing is renamed once a stream has failed. A stop that
    // comes while the files are renamed waits until they all are.
    std::string finish();

    // Every file left as it was.
    void discard();

  private:
    struct Named {
        Named(std::string_view named_by, std::string named)
            : option(named_by), path(std::move(named)) {}
        std::string_view option;
        std::string path;
        OutputFile file;
    };
    std::string rename_all();
    std::deque<Named> outputs_;  // a deque: a file once added never moves
    ShowName show_ = nullptr;
};

}  // namespace sortlab
