// The runner of the built programs: a child process on pipes or on a pseudo-terminal, watched by
// one poll loop, and the kernel's view of what the child is waiting in.
#include "process.h"

#include "support.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

long proc_figure(int pid, const char* file, const char* format) {
    std::FILE* in = std::fopen(("/proc/" + std::to_string(pid) + "/" + file).c_str(), "r");
    long figure = -1;
    if (in != nullptr) {
        char line[256];
        while (std::fgets(line, sizeof line, in) != nullptr) {
            std::sscanf(line, format, &figure);
        }
        std::fclose(in);
    }
    return figure;
}

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point safety_deadline(double seconds = SAFETY_SECONDS) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// What the kernel shows of a process: its state letter, and, while it is in a system call, that
// call's number and first argument.
struct KernelView {
    char state = '?';
    long call = -1;
    unsigned long first = 0;
};

bool kernel_view(int pid, KernelView& view) {
    const std::string folder = "/proc/" + std::to_string(pid) + "/";
    std::FILE* stat = std::fopen((folder + "stat").c_str(), "r");
    if (stat == nullptr) {
        return false;
    }
    char line[1024] = {};
    const bool got = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    // The name in parentheses may hold blanks and parentheses of its own: the state follows the
    // last one.
    const std::string text = got ? line : "";
    const std::size_t name_end = text.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= text.size()) {
        return false;
    }
    view.state = text[name_end + 2];
    std::FILE* syscall = std::fopen((folder + "syscall").c_str(), "r");
    if (syscall == nullptr) {
        return false;
    }
    // "running" while it runs; the number and the arguments in hexadecimal while it is in a call.
    const int fields = std::fscanf(syscall, "%ld %lx", &view.call, &view.first);
    std::fclose(syscall);
    return fields == 2;
}

// The number that the kernel shows for a process asleep in WAIT. It is learnt from a child of
// this test that sleeps in the same call of the same C library, because the number is the
// kernel's, not the target's: under an emulator the kernel sees the emulator's own calls, and a
// 32-bit program has numbers of its own.
long number_of(Wait wait) {
    if (wait == Wait::READ_ANY) {
        wait = Wait::READ;
    }
    static long numbers[5] = {-2, -2, -2, -2, -2};
    long& number = numbers[static_cast<int>(wait)];
    if (number != -2) {
        return number;
    }
    number = -1;
    int fds[2];
    if (wait == Wait::NONE || pipe(fds) != 0) {
        return number;
    }
    // A FIFO that nobody reads, for the open that waits for its reader.
    const std::string fifo = own_temp_path("open-wait").string();
    if (wait == Wait::OPEN) {
        unlink(fifo.c_str());
        if (mkfifo(fifo.c_str(), 0600) != 0) {
            close(fds[0]);
            close(fds[1]);
            return number;
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        char byte = 0;
        if (wait == Wait::READ) {
            const ssize_t got = read(fds[0], &byte, 1);  // never returns: nothing is written
            (void)got;
        } else if (wait == Wait::OPEN) {
            open(fifo.c_str(), O_WRONLY);  // never returns: nobody opens it to read
        } else {
            pollfd ready{fds[0], POLLIN, 0};
            poll(&ready, 1, -1);
        }
        _exit(0);
    }
    // A read is known by its first argument, the pipe; a poll's is an address, and an open's the
    // current folder or an address, so those are taken when the same call is seen asleep twice in
    // a row.
    const auto deadline = safety_deadline();
    long previous = -1;
    while (child > 0 && Clock::now() < deadline) {
        KernelView view;
        if (kernel_view(child, view) && view.state == 'S') {
            if (wait == Wait::READ ? view.first == static_cast<unsigned long>(fds[0])
                                   : view.call == previous) {
                number = view.call;
                break;
            }
            previous = view.call;
        }
        poll(nullptr, 0, 1);
    }
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(fds[0]);
    close(fds[1]);
    if (wait == Wait::OPEN) {
        unlink(fifo.c_str());
    }
    return number;
}

// Bytes waiting in a pipe, or 0 for a descriptor that is closed.
int unread(int fd) {
    int count = 0;
    return fd >= 0 && ioctl(fd, FIONREAD, &count) == 0 ? count : 0;
}

// One descriptor read to its end into TEXT; FD becomes -1 at the end.
struct Source {
    int* fd;
    std::string* text;
};

// What is still to be written to a descriptor.
struct Feed {
    int fd = -1;
    std::string_view text;  // what is still to be written
    bool endless = false;   // the text again and again, however much is taken
};

enum class Pumped { DONE, ENDED, TIMED_OUT };

// Reads each source that poll found ready into its text; a source at its end is closed.
void take(const std::vector<Source>& sources, const std::vector<pollfd>& fds,
          std::vector<char>& buffer) {
    for (std::size_t k = 0; k < sources.size(); ++k) {
        int& fd = *sources[k].fd;
        if (fd < 0 || (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            sources[k].text->append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            close(fd);  // the end; a terminal whose program has gone says EIO instead
            fd = -1;
        }
    }
}

// Writes what the feed has that the reader takes now.
void give(Feed& feed) {
    const ssize_t put = write(feed.fd, feed.text.data(), feed.text.size());
    if (put > 0) {
        if (!feed.endless) {
            feed.text.remove_prefix(static_cast<std::size_t>(put));
        }
    } else if (errno != EAGAIN && errno != EINTR) {
        feed.text = {};  // the program has stopped reading
    }
}

// The one wait of the runner: reads every open source as its bytes come, writes the feed while it
// has something and the reader takes it, and asks DONE before each wait whether that is enough.
// The end of every source ends it too. A state of the kernel's (WATCH) wakes no poll, so then
// DONE is asked again every millisecond or so; otherwise only bytes wake the loop.
Pumped pump(const std::vector<Source>& sources, Feed* feed, Clock::time_point deadline, bool watch,
            const std::function<bool()>& done) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        if (done()) {
            return Pumped::DONE;
        }
        if (std::none_of(sources.begin(), sources.end(),
                         [](const Source& source) { return *source.fd >= 0; })) {
            return Pumped::ENDED;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return Pumped::TIMED_OUT;
        }
        const bool feeding = feed != nullptr && feed->fd >= 0 && !feed->text.empty();
        std::vector<pollfd> fds(sources.size());
        std::transform(sources.begin(), sources.end(), fds.begin(), [](const Source& source) {
            return pollfd{*source.fd, POLLIN, 0};
        });
        fds.push_back({feeding ? feed->fd : -1, POLLOUT, 0});
        poll(fds.data(), fds.size(), static_cast<int>(std::min<long long>(left, watch ? 1 : 1000)));
        take(sources, fds, buffer);
        if (feeding && (fds.back().revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            give(*feed);
        }
    }
}

// Becomes the built program EXE with these arguments, through the emulator where there is one.
[[noreturn]] void exec_built(const char* exe, std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), exe);
#ifdef SORTLAB_EMULATOR
    arguments.insert(arguments.begin(), SORTLAB_EMULATOR);
#endif
    arguments.push_back(nullptr);
    execvp(arguments[0], const_cast<char* const*>(arguments.data()));
    _exit(127);
}

// Waits for the end of PID, which has closed its descriptors, and reaps it; its exit status, or
// -1. The kernel's count of its writes is read before it is reaped; its CPU time, where asked, as
// it is reaped.
int reap(pid_t pid, long* writes, double* cpu_seconds = nullptr) {
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    if (writes != nullptr) {
        *writes = proc_figure(pid, "io", "syscw: %ld");
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (cpu_seconds != nullptr) {
        *cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool waits_in(int pid, Wait wait) {
    KernelView view;
    return wait != Wait::NONE && kernel_view(pid, view) && view.state == 'S' &&
           view.call == number_of(wait) && (wait != Wait::READ || view.first == 0);
}

void exec_program(const char* program) {
    if (program != nullptr) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    exec_built(SORTLAB_EXE, {});
}

void exec_compare(std::vector<const char*> arguments) {
    exec_built(SORTLAB_COMPARE_EXE, std::move(arguments));
}

void exec_trace(std::vector<const char*> arguments) {
    exec_built(SORTLAB_TRACE_EXE, std::move(arguments));
}

namespace {

// In the child: its descriptors and limits as OPTIONS ask, then the program itself.
[[noreturn]] void become_program(const Options& options, const int (&to_child)[2],
                                 const int (&from_child)[2], const int (&errors)[2]) {
    signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (options.in == Stdin::FILE) {
        dup2(open(options.in_path, options.in_write_only ? O_WRONLY : O_RDONLY), 0);
    } else if (options.in == Stdin::CLOSED) {
        close(0);
    } else {
        dup2(to_child[0], 0);
    }
    if (options.in_nonblocking) {
        fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    }
    if (options.file_limit >= 0) {
        const rlimit limit{static_cast<rlim_t>(options.file_limit),
                           static_cast<rlim_t>(options.file_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.out == Stdout::FILE) {
        dup2(open(options.path, O_WRONLY), 1);
    } else if (options.out == Stdout::CLOSED) {
        close(1);
    } else {
        dup2(from_child[1], 1);
    }
    dup2(errors[1], 2);
    for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1], errors[0], errors[1]}) {
        if (fd > 2) {
            close(fd);
        }
    }
    if (!options.compare.empty()) {
        exec_compare(options.compare);
    }
    if (!options.trace.empty()) {
        exec_trace(options.trace);
    }
    exec_program(options.program);
}

// Whether the output OUT is what OPTIONS await (with blanks: holds it).
bool awaited(const Options& options, const std::string& out) {
    return options.until != nullptr &&
           (options.blanks ? out.find(*options.until) != std::string::npos : out == *options.until);
}

// Whether PID waits as asked: always when asked for no wait.
bool waiting(pid_t pid, Wait wait) {
    return wait == Wait::NONE || waits_in(pid, wait);
}

// Held input, all of it taken, and the program asleep waiting for more: everything it wrote
// before that is in hand once the pipes are empty, and nothing more will come.
bool asleep_for_more(pid_t pid, const Feed& feed, Wait idle, int out_fd, int err_fd) {
    return feed.fd >= 0 && feed.text.empty() && unread(feed.fd) == 0 && waits_in(pid, idle) &&
           unread(out_fd) == 0 && unread(err_fd) == 0;
}

}  // namespace

Outcome run_program(const std::string& input, const Options& options) {
    int to_child[2];
    int from_child[2];
    int errors[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0 || pipe(errors) != 0) {
        return {};
    }
    signal(SIGPIPE, SIG_IGN);  // the test itself must survive a program that stopped reading
    if (options.out == Stdout::READER_GONE) {
        close(from_child[0]);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        become_program(options, to_child, from_child, errors);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors[1]);
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);

    Outcome run;
    int out_fd = options.out == Stdout::READER_GONE ? -1 : from_child[0];
    int err_fd = errors[0];
    const std::string blanks(1 << 16, ' ');
    Feed feed{to_child[1], options.blanks ? std::string_view(blanks) : std::string_view(input),
              options.blanks};
    const Wait idle = options.in_nonblocking ? Wait::POLL : Wait::READ;
    bool ready = false;  // the output was Options::until, and the program in Options::until_waiting
    auto seen = [&] { return awaited(options, run.out); };
    auto done = [&] {
        if (!ready && seen() && waiting(pid, options.until_waiting)) {
            run.peak_kib = proc_figure(pid, "status", "VmHWM: %ld kB");
            ready = true;
        }
        if (feed.fd >= 0 && (options.blanks ? ready : feed.text.empty()) &&
            (!options.hold_input || ready)) {
            close(feed.fd);
            feed.fd = -1;
        }
        if (options.hold_input && !ready && !run.stuck &&
            asleep_for_more(pid, feed, idle, out_fd, err_fd) && !seen()) {
            run.stuck = true;
            kill(pid, SIGKILL);
        }
        return false;
    };
    const bool watch = options.hold_input || options.until_waiting != Wait::NONE;
    if (pump({{&out_fd, &run.out}, {&err_fd, &run.err}}, &feed, safety_deadline(options.seconds),
             watch, done) == Pumped::TIMED_OUT) {
        run.timed_out = true;
        kill(pid, SIGKILL);
    }
    for (int fd : {feed.fd, out_fd, err_fd}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    run.status = reap(pid, &run.writes, &run.cpu_seconds);
    return run;
}

Terminal::Terminal(const TerminalOptions& options) {
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    if ((!options.out_on_pipe || pipe(out_pipe) == 0) &&
        (!options.err_on_pipe || pipe(err_pipe) == 0)) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = options.columns;
        pid = forkpty(&master, nullptr, nullptr, options.columns > 0 ? &size : nullptr);
    }
    if (pid == 0) {
        if (options.out_on_pipe) {
            dup2(out_pipe[1], 1);
        }
        if (options.err_on_pipe) {
            dup2(err_pipe[1], 2);
        }
        for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
            if (fd > 2) {
                close(fd);
            }
        }
        if (options.ignore_hangup) {
            signal(SIGHUP, SIG_IGN);
        }
        if (!options.compare.empty()) {
            exec_compare(options.compare);
        }
        if (!options.trace.empty()) {
            exec_built(SORTLAB_TRACE_EXE, options.trace);
        }
        exec_program();
    }
    for (int fd : {out_pipe[1], err_pipe[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    output = out_pipe[0];
    errors = err_pipe[0];
}

Terminal::~Terminal() {
    for (int fd : {master, output, errors}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

namespace {

std::vector<Source> sources_of(Terminal& terminal) {
    return {{&terminal.master, &terminal.screen},
            {&terminal.output, &terminal.out},
            {&terminal.errors, &terminal.err}};
}

}  // namespace

bool await_text(Terminal& terminal, const std::string& text) {
    std::size_t found = std::string::npos;
    const Pumped end = pump(sources_of(terminal), nullptr, safety_deadline(), false, [&] {
        found = terminal.screen.find(text, terminal.awaited);
        return found != std::string::npos;
    });
    if (end != Pumped::DONE) {
        return false;
    }
    terminal.awaited = found + text.size();
    return true;
}

long await_read(Terminal& terminal, long after, Wait wait) {
    long reads = -1;
    const Pumped end = pump(sources_of(terminal), nullptr, safety_deadline(), true, [&] {
        reads = proc_figure(terminal.pid, "io", "syscr: %ld");
        return reads > after && waits_in(terminal.pid, wait);
    });
    return end == Pumped::DONE ? reads : -1;
}

bool type(Terminal& terminal, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = write(terminal.master, text.data(), text.size());
        if (put <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

void hang_up(Terminal& terminal) {
    close(terminal.master);
    terminal.master = -1;
}

int finish(Terminal& terminal, long* writes) {
    if (terminal.pid <= 0) {
        return -1;
    }
    if (pump(sources_of(terminal), nullptr, safety_deadline(), false, [] { return false; }) ==
        Pumped::TIMED_OUT) {
        kill(terminal.pid, SIGKILL);
    }
    const int status = reap(terminal.pid, writes);
    terminal.pid = -1;
    return status;
}

}  // namespace testing_support
