// The console guard and the runner of the built program.
#include "support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>

#include "console/console.h"

namespace testing_support {

Console::Console(const std::string& typed)
    : in_(typed),
      saved_in_(std::cin.rdbuf(in_.rdbuf())),
      saved_out_(std::cout.rdbuf(out_.rdbuf())) {
    sortlab::OPENCONSOLE();
}

Console::~Console() {
    sortlab::FLUSH();
    std::cin.rdbuf(saved_in_);
    std::cout.rdbuf(saved_out_);
}

std::string Console::output() {
    sortlab::FLUSH();
    return out_.str();
}

std::string Console::rest() {
    std::string text;
    std::getline(in_, text, '\0');
    return text;
}

Outcome run_program(const std::string& input, double seconds, const char* out_path) {
    int to_child[2];
    int from_child[2];
    int errors[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0 || pipe(errors) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        if (out_path != nullptr) {
            const int fd = open(out_path, O_WRONLY);
            dup2(fd, 1);
        } else {
            dup2(from_child[1], 1);
        }
        dup2(errors[1], 2);
        for (int fd :
             {to_child[0], to_child[1], from_child[0], from_child[1], errors[0], errors[1]}) {
            close(fd);
        }
        execl(SORTLAB_EXE, "sortlab", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    close(errors[1]);
    fcntl(to_child[1], F_SETFL, O_NONBLOCK);
    signal(SIGPIPE, SIG_IGN);

    Outcome run;
    std::size_t written = 0;
    int in_fd = to_child[1];
    if (input.empty()) {
        close(in_fd);
        in_fd = -1;
    }
    int out_fd = from_child[0];
    int err_fd = errors[0];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buffer[65536];
    while (out_fd >= 0 || err_fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {in_fd, POLLOUT, 0}};
        poll(fds, 3, static_cast<int>(left.count()));
        for (int k = 0; k < 2; ++k) {
            int& fd = k == 0 ? out_fd : err_fd;
            if (fd >= 0 && (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t got = read(fd, buffer, sizeof buffer);
                if (got > 0) {
                    (k == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
                } else {
                    close(fd);
                    fd = -1;
                }
            }
        }
        if (in_fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t put = write(in_fd, input.data() + written, input.size() - written);
            if (put > 0) {
                written += static_cast<std::size_t>(put);
            }
            if (put < 0 || written == input.size()) {
                close(in_fd);
                in_fd = -1;
            }
        }
    }
    for (int fd : {in_fd, out_fd, err_fd}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
