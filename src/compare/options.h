// sortlab-compare's command line: what it asks for, and its options as the driver reads them.
#pragma once

#include <string>
#include <vector>

#include "cli/driver.h"
#include "compare/choices.h"
#include "fill/inputs.h"
#include "types.h"

namespace sortlab::compare {

// One's own array from a values file (--values): the file as named, and its values once read.
struct OwnArray {
    std::string path;
    std::vector<SMALLINT> values;
};

// What the command line asks for.
struct Options {
    unsigned long long random = 1000;  // arrays of each drawn kind
    unsigned long long seed = 5489;    // the seed of every kind's generator
    unsigned long long jobs = 1;       // workers sorting at once
    bool csv = false;                  // CSV instead of the table
    std::vector<int> sizes{N};
    std::vector<const INPUTKIND*> inputs{INPUTNAMED("ascending"), INPUTNAMED("descending"),
                                         INPUTNAMED("zero"), INPUTNAMED("random")};
    std::string per_array;  // the file of every array's figures, or none
    std::string svg;        // the file of the plot, or none
    std::string report;     // the file of the report, or none
    // The exact runs' choices.
    MethodChoice chosen = menu_methods;
    bool fractions = false;         // the exact means as fractions in the CSV
    bool spread = false;            // standard deviations and percentiles
    std::string distribution;       // the file of every counter's distribution, or none
    std::string hardest;            // the folder of the hardest arrays, or none
    bool full_counts = false;       // K and W beside M and C
    bool hardest_by_moves = false;  // the hardest arrays by M rather than by C
    unsigned long long budget = 0;  // arrays each search for a hardest one tries; 0: its default
    // Every ordering counted at every size where a method counts, not from 13 values on only:
    // no option asks for it, a test does.
    bool counting = false;
    // The command line's arguments as given, which the report shows.
    std::vector<std::string> arguments;
    // The values files, in the order given: each one more input (own_kind), the last of INPUTS,
    // whose length is among the sizes.
    std::vector<OwnArray> own;

    // The values file of input INPUT, or nullptr for a kind of input.
    const OwnArray* own_of(std::size_t input) const {
        const std::size_t first = inputs.size() - own.size();
        return input >= first ? &own[input - first] : nullptr;
    }
};

// The command of sortlab-compare: its options, their help and ranges.
cli::Command compare_command();

// Reads the command line into ASKED. The status to end with at once (bad use, or the help or the
// version shown), or -1 to go on and run. The values files are only named here.
int read_options(int argc, const char* const* argv, Options& asked);

// Reads the values files of ASKED, each then one more input after the kinds, its length among
// the sizes: the status of bad use for a file that cannot be read, holds no 2 to MOST whole
// numbers or is standard output's, or for a length that every ordering cannot reach; else -1.
int take_values(Options& asked);

}  // namespace sortlab::compare
