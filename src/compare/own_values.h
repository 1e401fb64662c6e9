// One's own arrays for sortlab-compare (--values): each file read by the values reader of
// sortlab-trace, and told apart from standard output and from the run's output files, so that no
// file is both read and written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output_file.h"
#include "compare/options.h"

namespace sortlab::compare {

// Reads every values file of ASKED into it, standard input for "-": empty, or the one-line fault
// of the first that cannot be read, holds no 2 to MOST whole numbers, or is the file that standard
// output writes (told before it is read, since the shell has emptied it then).
std::string read_own(Options& asked);

// One output file of the run, as the values files are told apart from it.
struct NamedOutput {
    std::string_view option;
    std::string path;
    const OutputFile* file;
};

// The first values file of ASKED that is one of OUTPUTS under any spelling, as one line; or empty.
std::string own_among_outputs(const Options& asked, const std::vector<NamedOutput>& outputs);

}  // namespace sortlab::compare
