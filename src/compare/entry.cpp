// sortlab-compare as a whole: the command line read, the output files looked at before any
// sorting, the run, the files written and put in place together and the figures shown, with the
// stop signals caught throughout.
#include "compare/entry.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/messages.h"
#include "cli/output_set.h"
#include "compare/exact_text.h"
#include "compare/figures_plot.h"
#include "compare/html_report.h"
#include "compare/options.h"
#include "compare/own_values.h"
#include "compare/report.h"
#include "compare/results.h"
#include "compare/run.h"

namespace sortlab::compare {
namespace {

// What a finished run leaves for the files that are written once it is done.
struct RunDone {
    const Options& asked;
    const Results& results;
    const std::vector<HardestFile>& hardest;
};

// A file that an option names: its path, and for one of a folder's files the name by which its
// writer finds its text.
struct OutputName {
    std::string path;
    std::string item;
};

// One kind of output file: the option that names it, the files it names in what is asked (none
// when it is not given), and the writer of each one's text, made once the run is done; none for
// the per-array rows, which the run writes as it goes.
struct OutputKind {
    std::string_view option;
    std::vector<OutputName> (*names)(const Options& asked);
    std::string (*text)(const RunDone& done, const std::string& item);
};

template <std::string Options::*path>
std::vector<OutputName> one_file(const Options& asked) {
    if ((asked.*path).empty()) {
        return {};
    }
    return {{asked.*path, ""}};
}

// Each chosen method's hardest array of each size, as a file of the folder of --hardest.
std::vector<OutputName> hardest_files(const Options& asked) {
    std::vector<OutputName> files;
    for (const int size : asked.sizes) {
        for (std::size_t k = 0; k < method_count && !asked.hardest.empty(); ++k) {
            if (asked.chosen[k]) {
                const std::string name = hardest_file_name(METHODS[k].NAME, size);
                files.push_back({(std::filesystem::path(asked.hardest) / name).string(), name});
            }
        }
    }
    return files;
}

std::string plot_text(const RunDone& done, const std::string& /*item*/) {
    return svg_plot(done.results);
}

std::string report_text(const RunDone& done, const std::string& /*item*/) {
    return html_report(done.asked, done.results, done.hardest);
}

std::string distribution_text(const RunDone& done, const std::string& /*item*/) {
    return distribution_csv(done.results);
}

std::string hardest_text(const RunDone& done, const std::string& item) {
    const auto found = std::find_if(done.hardest.begin(), done.hardest.end(),
                                    [&item](const HardestFile& file) { return file.name == item; });
    return found == done.hardest.end() ? "" : found->text;
}

// Every output file of a run, one row a kind; a new output is a new row.
const OutputKind output_kinds[] = {
    {"--per-array", one_file<&Options::per_array>, nullptr},
    {"--svg", one_file<&Options::svg>, plot_text},
    {"--report", one_file<&Options::report>, report_text},
    {"--distribution", one_file<&Options::distribution>, distribution_text},
    {"--hardest", hardest_files, hardest_text},
};

// The files of the run, as one transaction, and the per-array rows among them, which the run
// writes as it goes (a file never opened when they are not asked for).
struct Files {
    OutputSet all;
    OutputFile unasked;
    OutputFile* per_array = &unasked;
    // Each file written once the run is done: its writer and what the writer finds it by.
    std::vector<std::tuple<OutputFile*, const OutputKind*, std::string>> written_after;
    std::vector<NamedOutput> named;  // every file, as the values files are told apart from them
};

// The files of the run looked at before any sorting, and refused at once when two of them, or
// one and standard output, are one file, or one cannot be written: the status to end with, or -1
// to go on.
int open_files(const Options& asked, Files& files) {
    for (const OutputKind& kind : output_kinds) {
        for (const OutputName& name : kind.names(asked)) {
            OutputFile& file = files.all.add(kind.option, name.path);
            files.named.push_back({kind.option, name.path, &file});
            if (kind.text == nullptr) {
                files.per_array = &file;
            } else {
                files.written_after.emplace_back(&file, &kind, name.item);
            }
        }
    }
    int status = 0;
    if (const std::string wrong = files.all.open(true, cli::shown, status); !wrong.empty()) {
        COMPLAIN(wrong);
        return status;
    }
    if (const std::string wrong = own_among_outputs(asked, files.named); !wrong.empty()) {
        COMPLAIN(wrong);
        return 2;  // as two outputs that are one file
    }
    return -1;
}

// Each file's text written once the run is done, and every file then made whole and put in
// place: 0, or 1 when one could not be, told in one line, or interrupted when a stop came.
int finish_files(const RunDone& done, Files& files) {
    std::string wrong;
    for (const auto& [file, kind, item] : files.written_after) {
        if (wrong.empty() && StopSignals::flag().load() == 0) {
            wrong = file->write(kind->text(done, item));
        }
    }
    if (wrong.empty()) {
        wrong = files.all.finish();
    }
    if (StopSignals::flag().load() != 0) {
        files.all.discard();
        return interrupted;  // a stop while the files were finished: as a stop in the run
    }
    if (wrong.empty()) {
        return 0;
    }
    files.all.discard();
    COMPLAIN(wrong);
    return 1;
}

// The whole run once the command line is read: the files opened, every array sorted, the files
// finished and the figures shown; the status. The stop signals are caught from before the files
// are opened to the end, so that no temporary outlives a stop.
int measure(const Options& asked) {
    const StopSignals caught;
    Files files;
    if (const int status = open_files(asked, files); status >= 0) {
        static_cast<void>(CLOSECONSOLE());
        return status;
    }
    Results all = results_for(asked, asked.spread || !asked.distribution.empty());
    if (files.per_array->is_open()) {
        static_cast<void>(files.per_array->write(
            std::string(asked.full_counts ? "input,size,method,array,M,C,K,W"
                                          : "input,size,method,array,M,C") +
            (all.has_files() ? ",file\n" : "\n")));  // a failure is told later
    }
    std::vector<HardestFile> hardest;
    RunWays ways{&StopSignals::flag(), standard_error_progress()};
    int status = run(asked, ways, all, *files.per_array, hardest);
    if (status == 0) {
        status = finish_files({asked, all, hardest}, files);
    }
    if (status != 0) {
        files.all.discard();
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

// The whole program; with COUNTING, every ordering counted at every size where a method counts.
int whole_program(int argc, const char* const* argv, const WAYS& through, bool counting) {
    OPENCONSOLE("sortlab-compare", through);
    Options asked;
    if (const int status = read_options(argc, argv, asked); status >= 0) {
        return status;
    }
    if (const int status = take_values(asked); status >= 0) {
        return status;
    }
    asked.counting = counting;
    return measure(asked);
}

}  // namespace

int compare_options(int argc, const char* const* argv, const WAYS& through) {
    OPENCONSOLE("sortlab-compare", through);
    Options asked;
    return read_options(argc, argv, asked);
}

int compare_program(int argc, const char* const* argv, const WAYS& through) {
    return whole_program(argc, argv, through, false);
}

int compare_counting(int argc, const char* const* argv, const WAYS& through) {
    return whole_program(argc, argv, through, true);
}

}  // namespace sortlab::compare
