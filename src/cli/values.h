// The reader of a values file: whole numbers separated by blanks, commas or line ends, the lines
// that hold a letter or no digit skipped whole, so that a screen of sortlab can be read as it is.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "console/console.h"
#include "types.h"

namespace sortlab {

// A source reading FILE a line at a time at most, so that a terminal's line is taken as it is
// typed and the end of its input is seen at the first Ctrl-D.
BYTESOURCE file_source(std::FILE* file);

// Reads, through the console's one reader of bytes, which never asks FROM again after the end
// (so that one Ctrl-D at the start of a line ends what is typed on a terminal), exactly
// INTO.size() numbers from -32768 to 32767 into INTO; empty when they are all there,
// or the fault in one line: where it is (line and column), and what. A UTF-8 byte-order mark at
// the start is skipped; UTF-16 text is refused with the way to convert it.
std::string read_values(BYTESOURCE from, std::span<SMALLINT> into);

// The same, but from FEWEST to INTO.size() numbers, how many into TAKEN.
std::string read_values(BYTESOURCE from, std::span<SMALLINT> into, std::size_t fewest,
                        std::size_t& taken);

}  // namespace sortlab
