// The program's two number types, shared by every layer from the console up.
#pragma once

#include <cstdint>

namespace sortlab {

using SMALLINT = std::int16_t;  // array values, positions, loop indices, answers, series count
using REAL = double;            // checksum and counters: whole numbers beyond the 16-bit range

}  // namespace sortlab
