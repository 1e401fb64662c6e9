// The companions' output files as processes write them: devices and FIFOs written through and
// kept; regular files replaced whole through an exclusive temporary of their own, their mode
// kept, never one left behind; a link's target written so; one file under two names refused
// before any sorting; a failed write ending the run at once; and a reader that has gone ending a
// companion without a word. How the files of one run succeed or fail together is in
// outputs_test.cpp.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "output_folder.h"
#include "process.h"
#include "second_methods.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// A short run whose per-array rows are known from their definition: the zero array of 5 values,
// one row for each method, after the header.
std::vector<const char*> short_run(const std::string& per_array) {
    return {"--sizes", "5", "--inputs", "zero", "--per-array", per_array.c_str()};
}

// Whether TEXT is the rows of short_run: the header, then one row for each method in order.
::testing::AssertionResult short_rows(const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    const std::vector<std::string> methods = second_methods::menu_names();  // the default run's
    bool right =
        lines.size() == 4 && lines[0] == "input,size,method,array,M,C" && text.ends_with('\n');
    for (std::size_t k = 0; right && k < 3; ++k) {
        right = lines[k + 1].starts_with(std::string("zero,5,") + methods[k] + ",1,");
    }
    return right ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << text;
}

// A run that would take days: a test that sees it end has seen the program end it at once. Its
// first rows, of the ascending array of 200, come at once, about a hundred bytes with the header.
std::vector<const char*> endless_run(const std::string& per_array) {
    return {"--sizes", "200,10000", "--random", "10000000", "--per-array", per_array.c_str()};
}

// ---------------------------------------------------------------------------------------------
// Regular files: whole or not at all, through a temporary of their own.

TEST(OutputFile, ARegularFileIsWrittenThroughATemporaryThatIsItsOwn) {
    struct Row {
        const char* what;
        std::size_t name_length;  // of the file's name
        bool folder_at_old_temporary;
    };
    // NAME_MAX is 255: a temporary named after the file with ".tmp" added could not be made for
    // the longer two. A folder where that temporary was once made must not stand in the way.
    const Row rows[] = {{"a 250-character name", 250, false},
                        {"a 253-character name", 253, false},
                        {"a 255-character name", 255, false},
                        {"a folder at X.tmp", 1, true}};
    for (const Row& row : rows) {
        const Folder folder;
        const std::string name(row.name_length, 'x');
        const std::string file = folder.at(name);
        if (row.folder_at_old_temporary) {
            fs::create_directory(file + ".tmp");
        }
        const Outcome run = run_program("", {.compare = short_run(file)});
        EXPECT_EQ(run.status, 0) << row.what << ": " << run.err;
        EXPECT_EQ(run.err, "") << row.what;
        EXPECT_TRUE(short_rows(read_file(file))) << row.what;
        std::vector<std::string> expected = {name};
        if (row.folder_at_old_temporary) {
            expected.push_back(name + ".tmp");
            EXPECT_TRUE(fs::is_empty(file + ".tmp")) << row.what;
        }
        EXPECT_EQ(folder.names(), expected) << row.what;
    }
}

TEST(OutputFile, ALinkPlantedAtTheOldTemporaryIsNeverFollowed) {
    const Folder folder;
    const std::string file = folder.at("rows.csv");
    const std::string victim = folder.at("victim");
    write_file(victim, "someone else's file\n");
    fs::create_symlink(victim, file + ".tmp");
    const Outcome run = run_program("", {.compare = short_run(file)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(victim), "someone else's file\n");
    EXPECT_TRUE(fs::is_symlink(file + ".tmp"));
    EXPECT_TRUE(S_ISREG(link_mode_of(file)));
    EXPECT_TRUE(short_rows(read_file(file)));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"rows.csv", "rows.csv.tmp", "victim"}));
}

TEST(OutputFile, ANewFileTakesTheUmaskAndAnOldOneKeepsItsMode) {
    struct Row {
        const char* what;
        bool exists;
        mode_t mode;  // of the file before the run
        mode_t mask;
        mode_t expected;
    };
    const Row rows[] = {{"a new file, umask 027", false, 0, 027, 0640},
                        {"a new file, umask 002", false, 0, 002, 0664},
                        {"an old file of mode 0604", true, 0604, 022, 0604},
                        {"an old file of mode 0660", true, 0660, 077, 0660}};
    for (const Row& row : rows) {
        const Folder folder;
        const std::string file = folder.at("rows.csv");
        if (row.exists) {
            write_file(file, "old\n");
            fs::permissions(file, static_cast<fs::perms>(row.mode));
        }
        const mode_t before = umask(row.mask);  // the child inherits it
        const Outcome run = run_program("", {.compare = short_run(file)});
        umask(before);
        EXPECT_EQ(run.status, 0) << row.what << ": " << run.err;
        EXPECT_TRUE(short_rows(read_file(file))) << row.what;
        EXPECT_EQ(mode_of(file) & 07777, row.expected) << row.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Devices, FIFOs and links: written through, never replaced.

TEST(OutputFile, ADeviceIsWrittenThroughAndStaysADevice) {
    const Folder folder;
    const std::string null = folder.at("null");
    if (const std::string why = make_device(null, 1, 3); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const Outcome run = run_program("", {.compare = short_run(null)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(S_ISCHR(link_mode_of(null)));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"null"});
}

TEST(OutputFile, ALinkStaysALinkAndItsTargetIsWritten) {
    const Folder folder;
    const std::string target = folder.at("target.csv");
    const std::string link = folder.at("link.csv");
    write_file(target, std::string(100000, 'o'));  // longer than the rows: none of it may stay
    fs::create_symlink("target.csv", link);
    const Outcome run = run_program("", {.compare = short_run(link)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "target.csv");
    EXPECT_TRUE(short_rows(read_file(target)));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"link.csv", "target.csv"}));
}

TEST(OutputFile, AFifoIsWrittenThroughToItsReaderAndStaysAFifo) {
    const Folder folder;
    const std::string fifo = folder.at("rows.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // The reader is open before the program starts, so the program's open does not wait for it;
    // a FIFO read before any writer came shows no hang-up. The run goes on in a thread of its
    // own, and tells its end through a pipe, so that a program that never writes to the FIFO
    // ends the reading too.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << std::strerror(errno);
    int ended[2];
    ASSERT_EQ(pipe(ended), 0);
    Outcome run;
    std::thread running([&] {
        run = run_program("", {.compare = short_run(fifo)});
        close(ended[1]);
    });
    std::string rows;
    for (bool open_ends = true; open_ends;) {
        pollfd ready[2] = {{reader, POLLIN, 0}, {ended[0], POLLIN, 0}};
        poll(ready, 2, -1);
        char buffer[4096];
        const ssize_t got = read(reader, buffer, sizeof buffer);
        if (got > 0) {
            rows.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        // The writer closed it, or the program ended: what it wrote has all been read.
        open_ends = (ready[0].revents & POLLHUP) == 0 && ready[1].revents == 0;
    }
    running.join();
    close(reader);
    close(ended[0]);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(short_rows(rows));
    EXPECT_TRUE(S_ISFIFO(link_mode_of(fifo)));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"rows.fifo"});
}

// ---------------------------------------------------------------------------------------------
// One file under two names, refused before any sorting.

TEST(OutputFile, OneFileUnderTwoNamesIsRefusedBeforeAnySorting) {
    struct Row {
        const char* what;
        const char* first;   // --per-array
        const char* second;  // --svg, or nullptr for standard output to the first
        bool old_file;       // the first exists, with old contents
    };
    // Relative names are taken in the folder itself: the program runs there.
    const Row rows[] = {
        {"one name twice", "x", "x", false},
        {"X and ./X, neither there yet", "x", "./x", false},
        {"X and ./X", "x", "./x", true},
        {"a folder's name on the way", "x", "sub/../x", true},
        {"a link and its target", "link", "x", true},
        {"two hard links", "hard", "x", true},
        {"the file that standard output writes", "x", nullptr, true},
        {"standard output itself", "-", nullptr, false},
    };
    for (const Row& row : rows) {
        const Folder folder;
        fs::create_directory(folder.path / "sub");
        if (row.old_file) {
            write_file(folder.at("x"), "old\n");
            fs::create_symlink("x", folder.path / "link");
            fs::create_hard_link(folder.path / "x", folder.path / "hard");
        }
        const std::vector<std::string> before =
            row.old_file ? std::vector<std::string>{"hard", "link", "sub", "x"}
                         : std::vector<std::string>{"sub"};
        const fs::path back = fs::current_path();
        fs::current_path(folder.path);
        Options options{.compare = {"--csv", "--random", "10", "--per-array", row.first}};
        if (row.second != nullptr) {
            options.compare.insert(options.compare.end(), {"--svg", row.second});
        } else if (row.old_file) {
            options.out = Stdout::FILE;
            options.path = "x";
        }
        const Outcome run = run_program("", options);
        fs::current_path(back);
        const std::string first = std::string("--per-array '") + row.first + "'";
        const std::string expected =
            row.second == nullptr ? first + " and standard output are the same file"
                                  : first + " and --svg '" + row.second + "' are the same file";
        EXPECT_EQ(run.status, 2) << row.what;
        EXPECT_EQ(run.err, "sortlab-compare: " + expected + "\n") << row.what;
        EXPECT_EQ(run.out, "") << row.what;
        EXPECT_EQ(folder.names(), before) << row.what;
        if (row.old_file) {
            EXPECT_EQ(read_file(folder.at("x")), "old\n") << row.what;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A write that fails ends the run at once; a stop leaves no temporary.

TEST(OutputFile, AFailedWriteOfTheRowsEndsTheRunAtOnceAndLeavesTheFileAsItWas) {
    const Folder folder;
    const std::string file = folder.at("rows.csv");
    write_file(file, "the rows of an earlier run\n");
    // The endless run ends only because the program ends it at the first failed write, that of
    // its temporary past the file size limit.
    const Outcome run = run_program("", {.file_limit = 50, .compare = endless_run(file)});
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sortlab-compare: cannot write '" + file + "': File too large\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"rows.csv"});
    EXPECT_EQ(read_file(file), "the rows of an earlier run\n");
}

TEST(OutputFile, AFifoWhoseReaderHasGoneIsAFailedWriteOfTheFile) {
    const Folder folder;
    const std::string fifo = folder.at("rows.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // A reader that opens the FIFO and closes it at once: the program's open, once the run is
    // done, waits for it, and then finds nobody for rows longer than the FIFO holds.
    std::thread reader([&] { close(open(fifo.c_str(), O_RDONLY)); });
    const Outcome run = run_program(
        "", {.compare = {"--sizes", "20", "--random", "5000", "--per-array", fifo.c_str()}});
    reader.join();
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "sortlab-compare: cannot write '" + fifo + "': Broken pipe\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(S_ISFIFO(link_mode_of(fifo)));
}

TEST(OutputFile, NoTemporaryOutlivesASignalThatStopsTheRun) {
    for (const int stop : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        const Folder folder;
        const std::string file = folder.at("rows.csv");
        write_file(file, "the rows of an earlier run\n");
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            close(out[1]);
            exec_compare(endless_run(file));
        }
        close(out[1]);
        // The run is under way once its temporary is there, beside the file.
        bool started = false;
        int status = -1;
        while (!started && waitpid(pid, &status, WNOHANG) == 0) {
            started = folder.names().size() > 1;
            std::this_thread::yield();
        }
        ASSERT_TRUE(started) << strsignal(stop) << ": the program ended first, status " << status;
        kill(pid, stop);
        std::string said;
        char buffer[4096];
        for (ssize_t got = 0; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
            said.append(buffer, static_cast<std::size_t>(got));
        }
        close(out[0]);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130)
            << strsignal(stop) << ": status " << status;
        EXPECT_EQ(said, "") << strsignal(stop);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"rows.csv"}) << strsignal(stop);
        EXPECT_EQ(read_file(file), "the rows of an earlier run\n") << strsignal(stop);
    }
}

// ---------------------------------------------------------------------------------------------
// Pipes.

TEST(Pipes, ACompanionWhoseReaderHasGoneEndsWithoutAWord) {
    struct Row {
        const char* what;
        Options options;
    };
    const Row rows[] = {
        {"sortlab-trace",
         {.out = Stdout::READER_GONE, .trace = {"shell", "--input", "descending"}}},
        {"sortlab-trace --csv",
         {.out = Stdout::READER_GONE, .trace = {"hoare", "--input", "ascending", "--csv"}}},
        {"sortlab-compare", {.out = Stdout::READER_GONE, .compare = {"--random", "10"}}},
        {"sortlab-compare --csv",
         {.out = Stdout::READER_GONE, .compare = {"--csv", "--random", "10"}}},
        {"sortlab-compare --help", {.out = Stdout::READER_GONE, .compare = {"--help"}}},
    };
    for (const Row& row : rows) {
        const Outcome run = run_program("", row.options);
        EXPECT_EQ(run.status, 141) << row.what << ": " << run.err;
        EXPECT_EQ(run.err, "") << row.what;
    }
}

}  // namespace
