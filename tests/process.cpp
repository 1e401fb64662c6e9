// The runner of the built program: a child process on pipes, watched with poll.
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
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

}  // namespace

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
        for (int fd :
             {to_child[0], to_child[1], from_child[0], from_child[1], errors[0], errors[1]}) {
            if (fd > 2) {
                close(fd);
            }
        }
        if (!options.compare.empty()) {
            exec_compare(options.compare);
        }
        exec_program(options.program);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors[1]);
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);

    Outcome run;
    std::size_t written = 0;
    int in_fd = to_child[1];
    int out_fd = options.out == Stdout::READER_GONE ? -1 : from_child[0];
    int err_fd = errors[0];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    const auto started = std::chrono::steady_clock::now();
    const std::string blanks(1 << 16, ' ');
    std::vector<char> buffer(1 << 16);
    while (out_fd >= 0 || err_fd >= 0) {
        const bool seen = options.until != nullptr &&
                          (options.blanks ? run.out.find(*options.until) != std::string::npos
                                          : run.out == *options.until);
        if (seen && run.seen_after < 0) {
            run.peak_kib = proc_figure(pid, "status", "VmHWM: %ld kB");
            run.seen_after =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
        if (in_fd >= 0 && (options.blanks ? seen : written == input.size()) &&
            (!options.hold_input || seen)) {
            close(in_fd);
            in_fd = -1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        const bool feeding = in_fd >= 0 && (options.blanks || written < input.size());
        pollfd fds[3] = {
            {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {feeding ? in_fd : -1, POLLOUT, 0}};
        poll(fds, 3, static_cast<int>(std::min<long>(left.count(), 100)));
        for (int k = 0; k < 2; ++k) {
            int& fd = k == 0 ? out_fd : err_fd;
            if (fd >= 0 && (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t got = read(fd, buffer.data(), buffer.size());
                if (got > 0) {
                    (k == 0 ? run.out : run.err)
                        .append(buffer.data(), static_cast<std::size_t>(got));
                } else {
                    close(fd);
                    fd = -1;
                }
            }
        }
        if (feeding && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t put = options.blanks
                                    ? write(in_fd, blanks.data(), blanks.size())
                                    : write(in_fd, input.data() + written, input.size() - written);
            if (options.blanks) {
                // Blanks go on until the output has been seen, whatever the program does.
            } else if (put > 0) {
                written += static_cast<std::size_t>(put);
            } else if (errno != EAGAIN) {
                written = input.size();  // the program has stopped reading
            }
        }
    }
    // Wait for the end without reaping, so that the kernel's count of its writes can be read.
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    run.writes = proc_figure(pid, "io", "syscw: %ld");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    for (int fd : {in_fd, out_fd, err_fd}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    return run;
}

}  // namespace testing_support
