// Threads for the exact runs of sortlab-compare.
#include "compare/workers.h"

#include <system_error>
#include <thread>
#include <vector>

namespace sortlab::compare {

// Whether this build can start threads: WebAssembly built without shared memory cannot.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool can_start_threads = false;
#else
constexpr bool can_start_threads = true;
#endif

void on_workers(unsigned jobs, const std::function<void(unsigned worker)>& work) {
    std::vector<std::thread> others;
    others.reserve(jobs);
    unsigned started = 1;
    try {
        for (; can_start_threads && started < jobs; ++started) {
            others.emplace_back(work, started);
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked: the rest run here, to the same figures, only later.
    }
    work(0);
    for (std::thread& other : others) {
        other.join();
    }
    for (unsigned worker = started; worker < jobs; ++worker) {
        work(worker);
    }
}

}  // namespace sortlab::compare
