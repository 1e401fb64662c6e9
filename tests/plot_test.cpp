// sortlab-compare's plot checked by the tools that read it (xmllint, rsvg-convert, a headless
// Chromium, each skipped with a message where it is not installed), and a run ended by Ctrl-C
// on a terminal leaving no file half-written.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/compare.h"
#include "process.h"
#include "support.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this test's own, empty, removed with all it holds when the test ends.
struct Folder {
    fs::path path;
    Folder() {
        const auto* const test = testing::UnitTest::GetInstance()->current_test_info();
        path = testing_support::own_temp_path(std::string("plot-") + test->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

bool installed(const std::string& tool) {
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

int run(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

// The plot of these arguments, written by sortlab-compare into PATH.
void plot(const fs::path& path, std::vector<const char*> args) {
    const std::string name = path.string();
    args.insert(args.begin(), {"sortlab-compare", "--svg", name.c_str()});
    Console console;
    ASSERT_EQ(sortlab::COMPARE(static_cast<int>(args.size()), args.data(), Console::ways()), 0)
        << console.errors();
}

struct Plot {
    const char* name;
    std::vector<const char*> args;
};
const Plot plots[] = {
    {"several",
     {"--sizes", "50,100,200,400", "--inputs",
      "ascending,descending,zero,organ,random,permutation,nearly,few", "--random", "10"}},
    {"one", {"--random", "10"}},
};

TEST(Plot, IsSelfContainedSvgThatXmllintAccepts) {
    const Folder scratch;
    const fs::path& dir = scratch.path;
    for (const Plot& p : plots) {
        const fs::path svg = dir / (std::string(p.name) + ".svg");
        plot(svg, p.args);
        const std::string text = read_file(svg);
        EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "))
            << p.name;
        EXPECT_NE(text.find("version=\"1.1\""), std::string::npos);
        EXPECT_NE(text.find("width=\"900\" height=\"560\""), std::string::npos);
        EXPECT_TRUE(text.ends_with("</svg>\n"));
        // Nothing from outside: no script, no link, no font but the reader's own sans-serif.
        for (const char* outside : {"<script", "href", "@import", "url(", "<image", "@font-face"}) {
            EXPECT_EQ(text.find(outside), std::string::npos) << p.name << ": " << outside;
        }
        // The only address is the namespace's.
        EXPECT_EQ(text.find("http"), text.find("http://www.w3.org/2000/svg"));
        EXPECT_EQ(text.find("http", text.find("http") + 1), std::string::npos);
        EXPECT_FALSE(fs::exists(svg.string() + ".tmp"));
    }
    if (!installed("xmllint")) {
        GTEST_SKIP() << "xmllint is not installed (Debian: libxml2-utils): the plots were not "
                        "checked by it";
    }
    for (const Plot& p : plots) {
        EXPECT_EQ(run("xmllint --noout '" + (dir / (std::string(p.name) + ".svg")).string() + "'"),
                  0)
            << p.name;
    }
}

// The size of a PNG image of an SVG file, rendered by COMMAND with %in and %out in it.
std::uintmax_t rendered(std::string command, const fs::path& in, const fs::path& out) {
    command.replace(command.find("%in"), 3, "'" + in.string() + "'");
    command.replace(command.find("%out"), 4, "'" + out.string() + "'");
    EXPECT_EQ(run(command), 0) << command;
    return fs::exists(out) ? fs::file_size(out) : 0;
}

// Renders every plot and a page of the same size with nothing on it: a plot's image holds far
// more than the blank page's, which compresses to almost nothing.
void renders(const std::string& command, const fs::path& dir) {
    const fs::path blank = dir / "blank.svg";
    {
        std::ofstream page(blank, std::ios::binary);
        page << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"900\" "
                "height=\"560\"><rect x=\"0\" y=\"0\" width=\"900\" height=\"560\" "
                "fill=\"#ffffff\"/></svg>\n";
    }
    const std::uintmax_t empty = rendered(command, blank, dir / "blank.png");
    ASSERT_GT(empty, 0u);
    for (const Plot& p : plots) {
        const fs::path svg = dir / (std::string(p.name) + ".svg");
        plot(svg, p.args);
        const std::uintmax_t size = rendered(command, svg, dir / (std::string(p.name) + ".png"));
        EXPECT_GT(size, 5 * empty) << p.name << ": " << size << " bytes, blank " << empty;
        EXPECT_GT(size, 20000u) << p.name;
    }
}

TEST(Plot, RendersInRsvgConvert) {
    if (!installed("rsvg-convert")) {
        GTEST_SKIP() << "rsvg-convert is not installed (Debian: librsvg2-bin): the plots were "
                        "not rendered by it";
    }
    const Folder scratch;
    renders("rsvg-convert --background-color=white -o %out %in", scratch.path);
}

TEST(Plot, RendersInAHeadlessChromium) {
    std::string browser;
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        // cppcheck-suppress useStlAlgorithm
        if (installed(name)) {
            browser = name;
            break;
        }
    }
    if (browser.empty()) {
        GTEST_SKIP() << "no Chromium is installed (Debian: chromium): the plots were not "
                        "rendered in a browser";
    }
    const Folder scratch;
    renders(browser +
                " --headless --no-sandbox --disable-gpu --hide-scrollbars "
                "--no-first-run --user-data-dir='" +
                (scratch.path / "profile").string() +
                "' --window-size=900,560 --screenshot=%out file://%in",
            scratch.path);
}

// ---------------------------------------------------------------------------------------------

TEST(Interrupt, CtrlCOnATerminalEndsTheRunWithNothingHalfWritten) {
    const Folder scratch;
    const fs::path& dir = scratch.path;
    const std::string rows = (dir / "rows.csv").string();
    const std::string svg = (dir / "plot.svg").string();
    {
        std::ofstream old(rows, std::ios::binary);
        old << "the rows of an earlier run\n";
    }
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        // Ten million arrays: far more than can be sorted before the progress line shows.
        exec_compare({"--random", "10000000", "--per-array", rows.c_str(), "--svg", svg.c_str()});
    }
    close(out[1]);
    std::string table;
    std::string shown;
    bool typed = false;
    int fds[2] = {out[0], master};
    while (fds[0] >= 0 || fds[1] >= 0) {
        pollfd ready[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
        if (poll(ready, 2, 120000) <= 0) {
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k] >= 0 && (ready[k].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char buffer[4096];
                const ssize_t got = read(fds[k], buffer, sizeof buffer);
                if (got > 0) {
                    (k == 0 ? table : shown).append(buffer, static_cast<std::size_t>(got));
                } else {
                    close(fds[k]);
                    fds[k] = -1;
                }
            }
        }
        // Once the run is under way, as its progress shows, Ctrl-C typed on its terminal.
        if (!typed && shown.find(" arrays") != std::string::npos) {
            ASSERT_EQ(write(master, "\x03", 1), 1);
            typed = true;
        }
    }
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(typed) << shown;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(table, "");
    EXPECT_EQ(read_file(rows), "the rows of an earlier run\n");
    EXPECT_FALSE(fs::exists(svg));
    // Nothing else in the folder: no temporary of either file stayed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // The progress line erased.
    EXPECT_NE(shown.rfind("\r\x1b[K"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
}

}  // namespace
