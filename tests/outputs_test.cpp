// The files of one run of sortlab-compare as one transaction, seen from outside the process:
// every output told apart from the others, the hardest files included; none replaced unless all
// are written whole; a link's target whole or untouched; a device or a FIFO opened only once every
// regular file's temporary is whole; and a stop, in the search or while a FIFO waits, leaving
// every named file as it was. Devices, FIFOs and links are made in a folder of the test's own,
// and its whole content is compared byte for byte before and after each run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "output_folder.h"
#include "process.h"
#include "second_methods.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

using Picture = std::map<std::string, std::string>;

// The command line ARGS with the run's folder as the current one, so that messages name the
// files as given.
Outcome run_in(const Folder& folder, std::vector<const char*> args, Options options = {}) {
    options.compare = std::move(args);
    const fs::path back = fs::current_path();
    fs::current_path(folder.path);
    Outcome run = run_program("", options);
    fs::current_path(back);
    return run;
}

// The hardest arrays of 8 values and five random arrays: a short run with every kind of output.
std::vector<const char*> hardest_run(std::vector<const char*> outputs) {
    std::vector<const char*> args = {"--inputs", "hardest,random", "--random", "5", "--sizes",
                                     "8",        "--hardest",      "hd"};
    args.insert(args.end(), outputs.begin(), outputs.end());
    return args;
}

// A run that would take days: a test that sees it end has seen the program end it.
std::vector<const char*> endless_run(std::vector<const char*> outputs) {
    std::vector<const char*> args = {"--sizes", "200,10000", "--random", "10000000"};
    args.insert(args.end(), outputs.begin(), outputs.end());
    return args;
}

const std::string old_text = "the text of an earlier run\n";

// Whether the FIFO's reader, opened without waiting before the run, has never seen a writer: a
// FIFO that no writer opened shows no hang-up, and holds nothing.
::testing::AssertionResult never_opened(int reader) {
    pollfd ready{reader, POLLIN, 0};
    const int events = poll(&ready, 1, 0);
    char byte = 0;
    const ssize_t got = read(reader, &byte, 1);
    if (events == 0 && got == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the FIFO was opened: events " << ready.revents;
}

// ---------------------------------------------------------------------------------------------
// One file under two names, the hardest files included.

TEST(Outputs, EveryOutputIsToldApartFromTheOthersAndStandardOutputTheHardestFilesIncluded) {
    struct Row {
        const char* what;
        std::vector<const char*> outputs;
        const char* standard_output;  // a file of the folder, or nullptr for a pipe
        const char* says;
    };
    // hd/heap-8.txt is a link to rows.csv, hd/shell-8.txt a file, hd/hoare-8.txt not there yet,
    // and plot.svg a link to it.
    const Row rows[] = {
        {"the rows among the hardest files",
         {"--per-array", "hd/hoare-8.txt"},
         nullptr,
         "--per-array 'hd/hoare-8.txt' and --hardest 'hd/hoare-8.txt' are the same file"},
        {"the plot among them",
         {"--svg", "hd/shell-8.txt"},
         nullptr,
         "--svg 'hd/shell-8.txt' and --hardest 'hd/shell-8.txt' are the same file"},
        {"the distribution under another spelling",
         {"--distribution", "hd/../hd/shell-8.txt"},
         nullptr,
         "--distribution 'hd/../hd/shell-8.txt' and --hardest 'hd/shell-8.txt' are the same file"},
        {"a hardest file that is a link to the rows",
         {"--per-array", "rows.csv"},
         nullptr,
         "--per-array 'rows.csv' and --hardest 'hd/heap-8.txt' are the same file"},
        {"a link to a hardest file not there yet",
         {"--svg", "plot.svg"},
         nullptr,
         "--svg 'plot.svg' and --hardest 'hd/hoare-8.txt' are the same file"},
        {"a hardest file that standard output writes",
         {},
         "hd/shell-8.txt",
         "--hardest 'hd/shell-8.txt' and standard output are the same file"},
        {"the report among the hardest files",
         {"--report", "hd/shell-8.txt"},
         nullptr,
         "--report 'hd/shell-8.txt' and --hardest 'hd/shell-8.txt' are the same file"},
        {"the report and the plot through a link",
         {"--svg", "plot.svg", "--report", "hd/./hoare-8.txt"},
         nullptr,
         "--svg 'plot.svg' and --report 'hd/./hoare-8.txt' are the same file"},
        {"the report that standard output writes",
         {"--report", "rows.csv"},
         "rows.csv",
         "--report 'rows.csv' and standard output are the same file"},
    };
    for (const Row& row : rows) {
        const Folder folder;
        fs::create_directory(folder.path / "hd");
        write_file(folder.at("rows.csv"), old_text);
        write_file(folder.at("hd/shell-8.txt"), old_text);
        fs::create_symlink("../rows.csv", folder.path / "hd/heap-8.txt");
        fs::create_symlink("hd/hoare-8.txt", folder.path / "plot.svg");
        const Picture before = picture(folder);
        Options options;
        const std::string out =
            row.standard_output == nullptr ? "" : folder.at(row.standard_output);
        if (row.standard_output != nullptr) {
            options.out = Stdout::FILE;
            options.path = out.c_str();
        }
        const Outcome run = run_in(folder, hardest_run(row.outputs), options);
        EXPECT_EQ(run.status, 2) << row.what;
        EXPECT_EQ(run.err, "sortlab-compare: " + std::string(row.says) + "\n") << row.what;
        EXPECT_EQ(run.out, "") << row.what;
        EXPECT_EQ(picture(folder), before) << row.what;
    }
}

// ---------------------------------------------------------------------------------------------
// A failed output: every other file as it was.

struct FailedRun {
    const char* what;
    std::vector<const char*> args;
    long file_limit;
    const char* says;
};

// Each run of ROWS in a folder of old files: rows.csv, plot.svg, report.html, dist.csv and
// sub/target.csv,
// which the link link.csv leads to, hd/ with the three hardest files of 8 values, and, when
// DEVICES, full, a device on which every write fails for want of space, and the same as
// hd/heap-8.txt.
void expect_nothing_changed(const std::vector<FailedRun>& rows, bool devices) {
    for (const FailedRun& row : rows) {
        const Folder folder;
        fs::create_directories(folder.path / "sub");
        fs::create_directories(folder.path / "hd");
        for (const char* name : {"rows.csv", "plot.svg", "report.html", "dist.csv",
                                 "sub/target.csv", "hd/shell-8.txt", "hd/hoare-8.txt"}) {
            write_file(folder.at(name), old_text + name + "\n");
        }
        fs::create_symlink("sub/target.csv", folder.path / "link.csv");
        if (devices) {
            if (const std::string why = make_device(folder.at("full"), 1, 7); !why.empty()) {
                GTEST_SKIP() << why;
            }
            ASSERT_EQ(make_device(folder.at("hd/heap-8.txt"), 1, 7), "");
        } else {
            write_file(folder.at("hd/heap-8.txt"), old_text);
        }
        const Picture before = picture(folder);
        const Outcome run = run_in(folder, row.args, {.file_limit = row.file_limit});
        EXPECT_FALSE(run.timed_out) << row.what;
        EXPECT_EQ(run.status, 1) << row.what;
        EXPECT_EQ(run.err, "sortlab-compare: " + std::string(row.says) + "\n") << row.what;
        EXPECT_EQ(run.out, "") << row.what;
        EXPECT_EQ(picture(folder), before) << row.what;
    }
}

TEST(Outputs, AFullDeviceLeavesEveryOtherFileAsItWas) {
    const std::vector<FailedRun> rows = {
        {"the plot on a full device",
         {"--sizes", "20", "--per-array", "rows.csv", "--distribution", "dist.csv", "--svg",
          "full"},
         -1,
         "cannot write 'full': No space left on device"},
        {"a hardest file on a full device",
         hardest_run({"--per-array", "rows.csv", "--svg", "plot.svg"}), -1,
         "cannot write 'hd/heap-8.txt': No space left on device"},
        {"the report on a full device, the plot whole",
         {"--sizes", "20", "--svg", "plot.svg", "--report", "full"},
         -1,
         "cannot write 'full': No space left on device"},
        {"the plot on a full device, the report whole",
         {"--sizes", "20", "--report", "report.html", "--svg", "full"},
         -1,
         "cannot write 'full': No space left on device"},
        {"the rows on a full device, the distribution through a link",
         {"--sizes", "20", "--per-array", "full", "--svg", "plot.svg", "--distribution",
          "link.csv"},
         -1,
         "cannot write 'full': No space left on device"},
    };
    expect_nothing_changed(rows, true);
}

TEST(Outputs, AFileSizeLimitLeavesEveryFileAsItWas) {
    const std::vector<FailedRun> rows = {
        // The rows, 84 bytes, are whole before the plot, about 3000, meets the limit: their
        // temporary is never renamed.
        {"the plot past the limit, the rows whole",
         {"--sizes", "5", "--inputs", "zero", "--per-array", "rows.csv", "--svg", "plot.svg"},
         1024,
         "cannot write 'plot.svg': File too large"},
        {"the rows through a link past the limit, in mid-run",
         endless_run({"--per-array", "link.csv", "--svg", "plot.svg"}), 1024,
         "cannot write 'link.csv': File too large"},
        {"a hardest file past the limit", hardest_run({"--per-array", "rows.csv"}), 200,
         "cannot write 'rows.csv': File too large"},
        // The plot, about 3000 bytes, is whole; the report, which holds it, is three times as
        // long.
        {"the report past the limit, the plot whole",
         {"--sizes", "5", "--inputs", "zero", "--svg", "plot.svg", "--report", "report.html"},
         6000,
         "cannot write 'report.html': File too large"},
    };
    expect_nothing_changed(rows, false);
}

TEST(Outputs, ARunThatNeverSortsLeavesALinksTargetAsItWas) {
    const Folder folder;
    write_file(folder.at("target.csv"), old_text);
    fs::create_symlink("target.csv", folder.path / "link.csv");
    const Picture before = picture(folder);
    const Outcome run =
        run_in(folder, {"--sizes", "20", "--per-array", "link.csv", "--svg", "no-folder/plot.svg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "sortlab-compare: cannot write 'no-folder/plot.svg': No such file or directory\n");
    EXPECT_EQ(picture(folder), before);
}

// ---------------------------------------------------------------------------------------------
// Links: the target written through a temporary beside it.

TEST(Outputs, ALinkIsFollowedToItsTargetWhichIsReplacedWholeBesideIt) {
    struct Row {
        const char* what;
        std::vector<std::pair<const char*, std::string>> links;  // each link and what it holds
        const char* named;                                       // the link the run writes
        const char* target;                                      // the file that gets the rows
        bool target_there;
    };
    const Folder scratch("elsewhere");  // for the absolute link's target
    const Row rows[] = {
        {"a link beside its target", {{"rows.csv", "target.csv"}}, "rows.csv", "target.csv", true},
        {"a link into another folder",
         {{"rows.csv", "sub/target.csv"}},
         "rows.csv",
         "sub/target.csv",
         true},
        {"a link out of its own folder",
         {{"mine/rows.csv", "../sub/target.csv"}},
         "mine/rows.csv",
         "sub/target.csv",
         true},
        {"a chain of two links",
         {{"rows.csv", "mine/middle.csv"}, {"mine/middle.csv", "../sub/target.csv"}},
         "rows.csv",
         "sub/target.csv",
         true},
        {"a link to a file not there yet",
         {{"rows.csv", "sub/new.csv"}},
         "rows.csv",
         "sub/new.csv",
         false},
    };
    for (const Row& row : rows) {
        const Folder folder;
        fs::create_directories(folder.path / "sub");
        fs::create_directories(folder.path / "mine");
        if (row.target_there) {
            write_file(folder.at(row.target), std::string(100000, 'o'));  // longer than the rows
        }
        for (const auto& [link, holds] : row.links) {
            fs::create_symlink(holds, folder.path / link);
        }
        Picture expected = picture(folder);
        const Outcome run =
            run_in(folder, {"--sizes", "5", "--inputs", "zero", "--per-array", row.named});
        EXPECT_EQ(run.status, 0) << row.what << ": " << run.err;
        Picture after = picture(folder);
        // The links as they were, the target replaced by the rows alone, nothing else made.
        const std::string rows_text = read_file(folder.at(row.target));
        EXPECT_TRUE(rows_text.starts_with("input,size,method,array,M,C\nzero,5,shell,1,"))
            << row.what;
        EXPECT_EQ(lines_of(rows_text).size(), 4U) << row.what;
        expected[row.target] = after[row.target];
        EXPECT_EQ(after, expected) << row.what;
        EXPECT_TRUE(S_ISREG(link_mode_of(folder.at(row.target)))) << row.what;
    }
    // An absolute link, to a target in another folder altogether.
    const Folder folder;
    write_file(scratch.at("target.csv"), old_text);
    fs::create_symlink(scratch.at("target.csv"), folder.path / "rows.csv");
    const Outcome run =
        run_in(folder, {"--sizes", "5", "--inputs", "zero", "--per-array", "rows.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::read_symlink(folder.path / "rows.csv"), scratch.at("target.csv"));
    EXPECT_EQ(lines_of(read_file(scratch.at("target.csv"))).size(), 4U);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"rows.csv"});
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"target.csv"});
}

TEST(Outputs, EveryOutputIsPutInPlaceWhenAllAreWritten) {
    const Folder folder;
    fs::create_directories(folder.path / "hd");
    fs::create_directories(folder.path / "sub");
    for (const char* name : {"plot.svg", "sub/target.csv", "sub/report.html", "hd/shell-8.txt"}) {
        write_file(folder.at(name), old_text);
    }
    fs::create_symlink("sub/target.csv", folder.path / "rows.csv");
    fs::create_symlink("sub/report.html", folder.path / "report.html");
    if (const std::string why = make_device(folder.at("null"), 1, 3); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const Outcome run =
        run_in(folder, hardest_run({"--per-array", "rows.csv", "--svg", "plot.svg", "--report",
                                    "report.html", "--distribution", "null", "--spread"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Picture after = picture(folder);
    EXPECT_EQ(temporaries_in(after), std::vector<std::string>{});
    EXPECT_EQ(after.at("rows.csv"), "link to sub/target.csv");
    EXPECT_TRUE(
        read_file(folder.at("sub/target.csv")).starts_with("input,size,method,array,M,C\n"));
    EXPECT_TRUE(read_file(folder.at("plot.svg")).ends_with("</svg>\n"));
    EXPECT_EQ(after.at("report.html"), "link to sub/report.html");
    EXPECT_TRUE(read_file(folder.at("sub/report.html")).starts_with("<!DOCTYPE html>\n"));
    EXPECT_EQ(after.at("null"), "device 1:3");
    for (const std::string& method : second_methods::menu_names()) {  // the default run's
        const std::string file = folder.at("hd/" + method + "-8.txt");
        EXPECT_TRUE(
            read_file(file).starts_with(std::string("hardest array of 8 values for ") + method))
            << method;
    }
}

// ---------------------------------------------------------------------------------------------
// Streams: opened only once every regular file's temporary is whole.

TEST(Outputs, AFifoIsNeverOpenedByARunThatFails) {
    struct Row {
        const char* what;
        std::vector<const char*> args;
        long file_limit;
        int status;
        const char* says;
    };
    const Row rows[] = {
        {"another output that cannot be written",
         {"--sizes", "20", "--svg", "fifo", "--per-array", "no-folder/rows.csv"},
         -1,
         1,
         "cannot write 'no-folder/rows.csv': No such file or directory"},
        {"the rows past the file size limit in mid-run",
         endless_run({"--per-array", "rows.csv", "--svg", "fifo"}), 1024, 1,
         "cannot write 'rows.csv': File too large"},
        {"the plot past the file size limit at the end",
         {"--sizes", "5", "--inputs", "zero", "--per-array", "fifo", "--svg", "plot.svg"},
         1024,
         1,
         "cannot write 'plot.svg': File too large"},
        {"the FIFO twice",
         {"--sizes", "20", "--svg", "fifo", "--distribution", "./fifo"},
         -1,
         2,
         "--svg 'fifo' and --distribution './fifo' are the same file"},
    };
    for (const Row& row : rows) {
        const Folder folder;
        write_file(folder.at("rows.csv"), old_text);
        write_file(folder.at("plot.svg"), old_text);
        ASSERT_EQ(mkfifo(folder.at("fifo").c_str(), 0600), 0) << std::strerror(errno);
        const int reader = open(folder.at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0) << std::strerror(errno);
        const Picture before = picture(folder);
        const Outcome run = run_in(folder, row.args, {.file_limit = row.file_limit});
        EXPECT_EQ(run.status, row.status) << row.what;
        EXPECT_EQ(run.err, "sortlab-compare: " + std::string(row.says) + "\n") << row.what;
        EXPECT_TRUE(never_opened(reader)) << row.what;
        EXPECT_EQ(picture(folder), before) << row.what;
        close(reader);
    }
}

// Starts sortlab-compare with ARGS in a process of its own, its output and errors on a pipe; the
// pipe's reading end into OUT.
pid_t start_compare(std::vector<const char*> args, int& out) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_ends[1], 1);
        dup2(pipe_ends[1], 2);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        exec_compare(std::move(args));
    }
    close(pipe_ends[1]);
    out = pipe_ends[0];
    return pid;
}

// Waits while the process PID runs until READY() holds: whether it did. A process that ends
// first, or that the safety net finds still short of it, is ended and reaped.
template <typename Ready>
bool await_state(pid_t pid, Ready ready) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(SAFETY_SECONDS);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (ready()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        poll(nullptr, 0, 1);
    }
    return false;
}

// What the process wrote, to its end, and its exit status (-1 when a signal ended it).
int end_of(pid_t pid, int out, std::string& said) {
    char buffer[4096];
    for (ssize_t got = 0; (got = read(out, buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Outputs, AStopWhileAFifoWaitsForItsReaderLeavesEveryFileAsItWas) {
    for (const int stop : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        const Folder folder;
        write_file(folder.at("rows.csv"), old_text);
        ASSERT_EQ(mkfifo(folder.at("plot.fifo").c_str(), 0600), 0) << std::strerror(errno);
        const Picture before = picture(folder);
        int out = -1;
        const pid_t pid =
            start_compare({"--sizes", "5", "--inputs", "zero", "--per-array",
                           folder.at("rows.csv").c_str(), "--svg", folder.at("plot.fifo").c_str()},
                          out);
        ASSERT_GT(pid, 0);
        // The run is done once it waits for the FIFO's reader.
        ASSERT_TRUE(await_state(pid, [pid] { return waits_in(pid, Wait::OPEN); }))
            << strsignal(stop) << ": the program ended, or went on, without waiting for one";
        // By then the rows' temporary is whole: the one other name in the folder.
        const Picture meanwhile = picture(folder);
        const std::vector<std::string> temporaries = temporaries_in(meanwhile);
        ASSERT_EQ(temporaries.size(), 1U) << strsignal(stop);
        const std::vector<std::string> lines = lines_of(read_file(folder.at(temporaries[0])));
        EXPECT_EQ(lines.size(), 4U) << strsignal(stop);
        EXPECT_EQ(meanwhile.size(), before.size() + 1) << strsignal(stop);
        kill(pid, stop);
        std::string said;
        EXPECT_EQ(end_of(pid, out, said), 130) << strsignal(stop);
        EXPECT_EQ(said, "") << strsignal(stop);
        EXPECT_EQ(picture(folder), before) << strsignal(stop);
    }
}

// ---------------------------------------------------------------------------------------------
// Stops in mid-run and in the search.

TEST(Outputs, AStopInMidRunLeavesALinksTargetAsItWas) {
    const Folder folder;
    fs::create_directories(folder.path / "sub");
    write_file(folder.at("sub/target.csv"), old_text);
    fs::create_symlink("sub/target.csv", folder.path / "rows.csv");
    const Picture before = picture(folder);
    int out = -1;
    const pid_t pid =
        start_compare(endless_run({"--per-array", folder.at("rows.csv").c_str()}), out);
    ASSERT_GT(pid, 0);
    // The run is under way once the rows' temporary is there, beside the target.
    ASSERT_TRUE(await_state(pid, [&folder] { return !temporaries_in(picture(folder)).empty(); }))
        << "the program ended, or went on, without a temporary";
    const std::vector<std::string> temporaries = temporaries_in(picture(folder));
    ASSERT_EQ(temporaries.size(), 1U);
    EXPECT_EQ(fs::path(temporaries[0]).parent_path(), "sub");
    kill(pid, SIGINT);
    std::string said;
    EXPECT_EQ(end_of(pid, out, said), 130);
    EXPECT_EQ(said, "");
    EXPECT_EQ(picture(folder), before);
}

// A search of 1000 values takes minutes: the stop comes once the progress line shows that it is
// under way, and ends it at once.
TEST(Outputs, AStopInTheHardestSearchLeavesEveryFileAsItWas) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        const Folder folder;
        fs::create_directories(folder.path / "sub");
        fs::create_directories(folder.path / "hd");
        for (const char* name :
             {"plot.svg", "report.html", "sub/target.csv", "sub/heap.txt", "hd/shell-1000.txt"}) {
            write_file(folder.at(name), old_text + name + "\n");
        }
        fs::create_symlink("../sub/heap.txt", folder.path / "hd/heap-1000.txt");
        fs::create_symlink("sub/target.csv", folder.path / "rows.csv");
        ASSERT_EQ(mkfifo(folder.at("dist.fifo").c_str(), 0600), 0) << std::strerror(errno);
        const int reader = open(folder.at("dist.fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0) << std::strerror(errno);
        const Picture before = picture(folder);
        const std::string rows = folder.at("rows.csv");
        const std::string plot = folder.at("plot.svg");
        const std::string report = folder.at("report.html");
        const std::string distribution = folder.at("dist.fifo");
        const std::string hardest = folder.at("hd");
        Terminal terminal(
            {.err_on_pipe = false,
             .out_on_pipe = true,
             .compare = {"--inputs", "hardest", "--sizes", "1000", "--jobs", "2", "--per-array",
                         rows.c_str(), "--svg", plot.c_str(), "--report", report.c_str(),
                         "--distribution", distribution.c_str(), "--hardest", hardest.c_str()}});
        ASSERT_GT(terminal.pid, 0);
        ASSERT_TRUE(await_text(terminal, " arrays\x1b[K")) << terminal.screen;
        if (stop == SIGINT) {
            ASSERT_TRUE(type(terminal, "\x03"));  // Ctrl-C
        } else {
            kill(terminal.pid, stop);
        }
        EXPECT_EQ(finish(terminal), 130) << strsignal(stop);
        EXPECT_EQ(terminal.out, "") << strsignal(stop);
        EXPECT_TRUE(terminal.screen.ends_with("\r\x1b[K")) << strsignal(stop);
        EXPECT_TRUE(never_opened(reader)) << strsignal(stop);
        EXPECT_EQ(picture(folder), before) << strsignal(stop);
        close(reader);
    }
}

}  // namespace
