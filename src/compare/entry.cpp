// sortlab-compare as a whole: the command line read, the files opened before any sorting, the
// run, the files finished and the figures shown, with the stop signals caught throughout.
#include "compare/entry.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/messages.h"
#include "cli/output_file.h"
#include "compare/exact_text.h"
#include "compare/figures_plot.h"
#include "compare/options.h"
#include "compare/report.h"
#include "compare/results.h"
#include "compare/run.h"

namespace sortlab::compare {
namespace {

// Set by Ctrl-C (or SIGTERM, SIGHUP, SIGQUIT): the workers stop at their next array, and nothing
// is written. The one program-wide variable of sortlab-compare, because a signal handler can
// reach no other: an atomic that the handler may set, the only state the threads share.
std::atomic<int> stopped{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The temporaries go at once, so that none is left even if the program is then killed.
extern "C" void on_stop(int /*signal*/) {
    remove_temporaries();
    stopped.store(1);
}

// The files of the run.
struct Files {
    OutputFile per_array;
    OutputFile plot;
    OutputFile distribution;
};

// The files of the run, opened before any sorting, and refused at once when two of them, or one
// and standard output, are one file: the status to end with, or -1 to go on.
int open_files(const Options& asked, Files& files) {
    const std::pair<const char*, const std::string*> named[] = {
        {"--per-array", &asked.per_array},
        {"--svg", &asked.svg},
        {"--distribution", &asked.distribution},
    };
    std::vector<NamedOutput> outputs;
    for (const auto& [option, path] : named) {
        if (!path->empty()) {
            outputs.push_back({option, *path});
        }
    }
    if (const std::string same = same_file(outputs, true, cli::shown); !same.empty()) {
        COMPLAIN(same);
        return 2;
    }
    std::string wrong;
    if (!asked.per_array.empty()) {
        wrong = files.per_array.open(asked.per_array, cli::shown);
    }
    if (wrong.empty() && !asked.svg.empty()) {
        wrong = files.plot.open(asked.svg, cli::shown);
    }
    if (wrong.empty() && !asked.distribution.empty()) {
        wrong = files.distribution.open(asked.distribution, cli::shown);
    }
    if (stopped.load() != 0) {
        return interrupted;  // stopped while a FIFO waited for its reader
    }
    if (!wrong.empty()) {
        COMPLAIN(wrong);
        return 1;
    }
    return -1;
}

// Each hardest array found into its file in the folder of --hardest, when it is given, written as
// every output file is written: what went wrong, or empty.
std::string write_hardest(const Options& asked, const std::vector<HardestFile>& hardest) {
    for (const HardestFile& found : hardest) {
        if (asked.hardest.empty()) {
            break;
        }
        OutputFile file;
        std::string wrong =
            file.open((std::filesystem::path(asked.hardest) / found.name).string(), cli::shown);
        if (wrong.empty()) {
            wrong = file.write(found.text);
        }
        if (wrong.empty()) {
            wrong = file.finish();
        }
        if (!wrong.empty()) {
            file.discard();
            return wrong;
        }
    }
    return "";
}

// The plot and the distribution written and every file finished: 0, or 1 when one could not be,
// told in one line.
int finish_files(const Options& asked, const Results& all, Files& files,
                 const std::vector<HardestFile>& hardest) {
    std::string wrong;
    if (files.plot.is_open()) {
        wrong = files.plot.write(svg_plot(all));
    }
    if (wrong.empty() && files.distribution.is_open()) {
        wrong = files.distribution.write(distribution_csv(all));
    }
    for (OutputFile* const file : {&files.per_array, &files.distribution, &files.plot}) {
        if (wrong.empty()) {
            wrong = file->finish();
        }
    }
    if (wrong.empty()) {
        wrong = write_hardest(asked, hardest);
    }
    if (wrong.empty()) {
        return 0;
    }
    COMPLAIN(wrong);
    return 1;
}

// The whole run once the command line is read: the files opened, every array sorted, the files
// finished and the figures shown; the status. The stop signals are caught from before the files
// are opened to the end, so that no temporary outlives a stop.
int measure(const Options& asked) {
    stopped.store(0);
    const StopSignals caught(on_stop);
    Files files;
    if (const int status = open_files(asked, files); status >= 0) {
        static_cast<void>(CLOSECONSOLE());
        return status;
    }
    if (files.per_array.is_open()) {
        static_cast<void>(files.per_array.write(
            asked.full_counts ? "input,size,method,array,M,C,K,W\n"
                              : "input,size,method,array,M,C\n"));  // told later
    }
    Results all = results_for(asked, asked.spread || files.distribution.is_open());
    std::vector<HardestFile> hardest;
    RunWays ways{&stopped, standard_error_progress()};
    int status = run(asked, ways, all, files.per_array, hardest);
    if (status == 0) {
        status = finish_files(asked, all, files, hardest);
    }
    if (stopped.load() != 0) {
        status = interrupted;  // a stop while the files were finished: as a stop in the run
    }
    if (status != 0) {
        files.per_array.discard();
        files.plot.discard();
        files.distribution.discard();
        static_cast<void>(CLOSECONSOLE());
        return status;
    }
    if (asked.csv) {
        write_csv(all, asked.spread, asked.fractions);
    } else {
        write_table(all);
        if (all.sizes.size() >= 3) {
            write_growth(all);
        }
        if (asked.spread) {
            WRITETEXT(spread_table(all));
        }
    }
    return close_standard_output();
}

}  // namespace

int compare_options(int argc, const char* const* argv, const WAYS& through) {
    OPENCONSOLE("sortlab-compare", through);
    Options asked;
    return read_options(argc, argv, asked);
}

int compare_program(int argc, const char* const* argv, const WAYS& through) {
    OPENCONSOLE("sortlab-compare", through);
    Options asked;
    if (const int status = read_options(argc, argv, asked); status >= 0) {
        return status;
    }
    return measure(asked);
}

int compare_counting(int argc, const char* const* argv, const WAYS& through) {
    OPENCONSOLE("sortlab-compare", through);
    Options asked;
    if (const int status = read_options(argc, argv, asked); status >= 0) {
        return status;
    }
    asked.counting = true;
    return measure(asked);
}

}  // namespace sortlab::compare
