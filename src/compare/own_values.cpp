// The values files of sortlab-compare: read, each a fixed input of its own at its own length, and
// never one of the run's outputs.
#include "compare/own_values.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "cli/file_platform.h"
#include "cli/messages.h"
#include "cli/values.h"
#include "compare/results.h"
#include "console/console.h"

namespace sortlab::compare {
namespace {

constexpr std::size_t fewest_values = 2;

// A values file as a message names it: quoted, or standard input.
std::string quoted(const std::string& path) {
    if (path == "-") {
        return "standard input";
    }
    std::string text(1, '\'');  // piece by piece: g++ 12 warns wrongly of "'" + a string
    text += cli::shown(path);
    text += '\'';
    return text;
}

// Reads the file of OWN into it; the fault, or empty.
std::string read_one(OwnArray& own) {
    // FILE stays null for "-", which marks standard input below: only a stream opened here is
    // closed here.
    std::FILE* file = nullptr;
    BYTESOURCE from = STANDARDINPUT();
    if (own.path != "-") {
        file = std::fopen(own.path.c_str(), "rb");
        if (file == nullptr) {
            return std::string("--values ") + quoted(own.path) +
                   ": cannot open: " + std::strerror(errno);
        }
        from = file_source(file);
    }
    // The reader fills a span of fixed size, so the array first gets room for MOST values and is
    // cut to COUNT afterwards; its size is then the length of the input.
    own.values.assign(static_cast<std::size_t>(MOST), 0);
    std::size_t count = 0;
    const std::string why =
        read_values(from, std::span<SMALLINT>(own.values), fewest_values, count);
    own.values.resize(count);
    if (file != nullptr) {
        // Closed before WHY is looked at, so a file whose content is refused does not stay open.
        std::fclose(file);
    }
    return why.empty() ? "" : std::string("--values ") + quoted(own.path) + ": " + why;
}

}  // namespace

std::string read_own(Options& asked) {
    // Descriptor 1 is standard output, identified once for the whole loop.
    const file_platform::Identity standard = file_platform::identity_of(1);
    for (std::size_t k = 0; k < asked.own.size(); ++k) {
        const std::string& path = asked.own[k].path;
        // Each path is compared with the earlier ones only, as text: for k = 2, with 0 and 1. A
        // second "-" is refused too, since standard input can be read through only once.
        for (std::size_t before = 0; before < k; ++before) {
            if (asked.own[before].path == path) {
                return std::string("--values ") + quoted(path) + " is given twice";
            }
        }
        if (path != "-" && standard.known && file_platform::identity_of(path.c_str()) == standard) {
            return std::string("--values ") + quoted(path) +
                   " is the file standard output writes: a values file is only read";
        }
    }
    // A second loop, so that no file is opened until every path has passed the checks above. The
    // first fault ends it, leaving the later arrays unread.
    for (OwnArray& own : asked.own) {
        if (std::string why = read_one(own); !why.empty()) {
            return why;
        }
    }
    return "";
}

std::string own_among_outputs(const Options& asked, const std::vector<NamedOutput>& outputs) {
    for (const OwnArray& own : asked.own) {
        if (own.path == "-") {
            continue;
        }
        const file_platform::Identity read = file_platform::identity_of(own.path.c_str());
        const auto same =
            std::find_if(outputs.begin(), outputs.end(), [&read](const NamedOutput& output) {
                // The order matters: an output to "-" is passed over before its file pointer is
                // followed. A values file without a known identity matches no output.
                return read.known && output.path != "-" && output.file->identity().file == read;
            });
        if (same != outputs.end()) {
            return std::string("--values ") + quoted(own.path) + " and " +
                   std::string(same->option) + " '" + cli::shown(same->path) +
                   "' are the same file: a values file is only read";
        }
    }
    return "";
}

std::string Results::file_cell(std::size_t input) const {
    // Not even a comma here: write_csv heads the column "file" under the same condition, so rows
    // and heading keep equal numbers of cells.
    if (!has_files()) {
        return "";
    }
    // An input without a name still gets its comma, and so an empty cell.
    const std::string name = input < files.size() ? files[input] : "";
    if (name.find_first_of(",\"") == std::string::npos) {
        return "," + name;
    }
    std::string cell = ",\"";
    for (const char ch : name) {
        cell += ch;
        // A quote inside a quoted cell is doubled: the name a"b gives ,"a""b" and the name a,b
        // gives ,"a,b".
        if (ch == '"') {
            cell += '"';
        }
    }
    return cell + "\"";
}

}  // namespace sortlab::compare
