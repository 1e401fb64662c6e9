// The program-wide state: the work array and the figures that every screen reads and writes.
// All of it lives for the whole run and is zero at start; nothing is allocated while it runs.
#pragma once

#include "types.h"

namespace sortlab {

inline constexpr SMALLINT N = 200;  // number of values in the work array

inline SMALLINT A[N + 1];  // the work array at positions 1..N; position 0 is never used
inline REAL CHECK;         // checksum of the last screen: A[1] + ... + A[N]
inline SMALLINT SER;       // series count of the last listing
inline REAL M;             // moves made by the last sort
inline REAL C;             // comparisons made by the last sort
inline SMALLINT PV;        // values already printed on the current listing line (0..9)
inline SMALLINT SEL;       // the last menu answer

}  // namespace sortlab
