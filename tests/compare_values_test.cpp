// sortlab-compare on one's own arrays (--values): a values file's rows are those of the same run
// with the file's array as a fixed input, at its own length beside the kinds of every size; its
// rows named with the file in the table, the CSV, the per-array rows and the distribution; the
// second implementation's figures on an array of no kind; and the files refused: unreadable, of
// too few values, given twice, or one of the run's outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "second_methods.h"
#include "support.h"

using namespace testing_support;

namespace {

// VALUES, positions 1..n, in a file of this test's own, one a line; the file goes with it.
struct ValuesFile {
    std::filesystem::path path;
    ValuesFile(const std::vector<int>& values, const std::string& name)
        : path(own_temp_path("compare-values-" + name)) {
        // Written in binary, so that its bytes, which a test reads back, are the same everywhere.
        std::FILE* file = std::fopen(path.string().c_str(), "wb");
        for (std::size_t k = 1; k < values.size(); ++k) {
            std::fprintf(file, "%d\n", values[k]);
        }
        std::fclose(file);
    }
    ~ValuesFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    ValuesFile(const ValuesFile&) = delete;
    ValuesFile& operator=(const ValuesFile&) = delete;
    std::string name() const { return path.string(); }
};

// The file's name as the program shows it, a backslash escaped as two.
std::string shown(const std::string& name) {
    std::string text;
    for (const char c : name) {
        text += c == '\\' ? std::string(2, '\\') : std::string(1, c);
    }
    return text;
}

// Each fixed kind at several sizes, as a values file, gives the rows of the kind itself: the same
// figures, with every method, the full counts, the spread and the fractions, the input "values"
// and the file's name the last cell.
TEST(CompareValues, AFilesRowsAreTheRunOfItsArrayAsAFixedInput) {
    for (const char* kind : {"ascending", "descending", "zero", "organ"}) {
        for (const int n : {2, 8, 200, 1000}) {
            sortlab::MT19937 unused;
            const ValuesFile file(model_input(kind, n, unused),
                                  std::string(kind) + "-" + std::to_string(n));
            const std::string size = std::to_string(n);
            const std::string name = file.name();
            const std::vector<const char*> common = {"--methods", "all",         "--full-counts",
                                                     "--spread",  "--fractions", "--csv"};
            std::vector<const char*> as_kind = common;
            as_kind.insert(as_kind.end(), {"--inputs", kind, "--sizes", size.c_str()});
            std::vector<const char*> as_values = common;
            as_values.insert(as_values.end(), {"--values", name.c_str()});
            const Result of_kind = compare(as_kind);
            const Result of_values = compare(as_values);
            ASSERT_EQ(of_kind.status, 0) << of_kind.err;
            ASSERT_EQ(of_values.status, 0) << of_values.err;
            const std::vector<std::string> expected = lines_of(of_kind.out);
            const std::vector<std::string> got = lines_of(of_values.out);
            ASSERT_EQ(got.size(), expected.size());
            EXPECT_EQ(got[0], expected[0] + ",file");
            for (std::size_t r = 1; r < got.size(); ++r) {
                const std::string row = expected[r].substr(expected[r].find(','));
                EXPECT_EQ(got[r], "values" + row + "," + shown(name)) << kind << " " << n;
            }
        }
    }
}

// An array of no kind: its figures are the second implementation's, at its own length.
TEST(CompareValues, AnArrayOfNoKindHasTheSecondImplementationsFigures) {
    const std::vector<int> start = {0, 12, -7, 12, 3, 32767, -32768, 0, 5, 12, 1, 9};
    const ValuesFile file(start, "mixed");
    const std::string name = file.name();
    const Result run = compare({"--values", name.c_str(), "--methods", "all", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines_of(run.out);
    ASSERT_EQ(rows.size(), 1 + std::size(second_methods::methods));
    for (std::size_t k = 0; k < std::size(second_methods::methods); ++k) {
        const second_methods::Counts counts = second_methods::counts_of(k, start);
        const std::vector<std::string> f = fields_of(rows[k + 1]);
        ASSERT_EQ(f.size(), 11u) << rows[k + 1];
        EXPECT_EQ(f[0], "values");
        EXPECT_EQ(f[1], "11");
        EXPECT_EQ(f[2], second_methods::methods[k].name);
        EXPECT_EQ(f[3], "1");
        EXPECT_EQ(f[5], std::to_string(counts.moves));
        EXPECT_EQ(f[8], std::to_string(counts.counted));
        EXPECT_EQ(f[10], shown(name));
    }
}

// Two files of two lengths beside a kind: each file's rows at its own length, the kind's at both,
// the table naming each file after "values"; the per-array rows and the distribution end with
// the file too, empty for the kind's.
TEST(CompareValues, FilesOfTwoLengthsBesideAKindEachAtItsOwnSize) {
    const ValuesFile three({0, 3, 1, 2}, "three");
    const ValuesFile five({0, 5, 4, 3, 2, 1}, "five");
    const std::string three_name = three.name();
    const std::string five_name = five.name();
    const std::filesystem::path rows_path = own_temp_path("compare-values-rows.csv");
    const std::filesystem::path counts_path = own_temp_path("compare-values-counts.csv");
    const std::string rows_name = rows_path.string();
    const std::string counts_name = counts_path.string();
    const Result table = compare({"--values", five_name.c_str(), "--inputs", "ascending",
                                  "--values", three_name.c_str(), "--methods", "heap"});
    ASSERT_EQ(table.status, 0) << table.err;
    // The table's rows of one array: the input padded to the widest input, the method to six,
    // then each figure where the means stand and as the least and the most, worked out by the
    // second implementation.
    const std::size_t width =
        std::max(("values " + shown(five_name)).size(), ("values " + shown(three_name)).size()) + 1;
    const auto row = [width](const std::string& input, const std::vector<int>& array) {
        const second_methods::Counts counts = second_methods::counts_of(1, array);
        char figures[96];
        std::snprintf(figures, sizeof figures, "heap  %9lld    %9lld%9lld%9lld    %9lld%9lld",
                      counts.moves, counts.moves, counts.moves, counts.counted, counts.counted,
                      counts.counted);
        return input + std::string(width - input.size(), ' ') + figures;
    };
    const std::string head = "input" + std::string(width - 5, ' ') +
                             "method       M mean  M least   M most       C mean  C least   C most";
    const std::vector<std::string> expected = {
        "M and C of each method",
        "",
        "size 3",
        head,
        row("ascending", {0, 1, 2, 3}),
        row("values " + shown(three_name), {0, 3, 1, 2}),
        "",
        "size 5",
        head,
        row("ascending", {0, 1, 2, 3, 4, 5}),
        row("values " + shown(five_name), {0, 5, 4, 3, 2, 1}),
    };
    EXPECT_EQ(lines_of(table.out), expected) << table.out;
    const Result files =
        compare({"--values", five_name.c_str(), "--inputs", "ascending", "--values",
                 three_name.c_str(), "--methods", "heap", "--csv", "--per-array", rows_name.c_str(),
                 "--distribution", counts_name.c_str()});
    ASSERT_EQ(files.status, 0) << files.err;
    const auto per_array = [](const std::string& input, const std::vector<int>& array) {
        const second_methods::Counts counts = second_methods::counts_of(1, array);
        return input + "," + std::to_string(array.size() - 1) + ",heap,1," +
               std::to_string(counts.moves) + "," + std::to_string(counts.counted) + ",";
    };
    EXPECT_EQ(read_file(rows_path),
              "input,size,method,array,M,C,file\n" + per_array("ascending", {0, 1, 2, 3}) + "\n" +
                  per_array("values", {0, 3, 1, 2}) + shown(three_name) + "\n" +
                  per_array("ascending", {0, 1, 2, 3, 4, 5}) + "\n" +
                  per_array("values", {0, 5, 4, 3, 2, 1}) + shown(five_name) + "\n");
    const std::vector<std::string> counted = lines_of(read_file(counts_path));
    ASSERT_FALSE(counted.empty());
    EXPECT_EQ(counted[0], "input,size,method,counter,value,arrays,file");
    const second_methods::Counts of_five = second_methods::counts_of(1, {0, 5, 4, 3, 2, 1});
    EXPECT_NE(
        std::find(counted.begin(), counted.end(),
                  "values,5,heap,M," + std::to_string(of_five.moves) + ",1," + shown(five_name)),
        counted.end());
    EXPECT_EQ(std::count_if(counted.begin(), counted.end(),
                            [](const std::string& line) { return line.starts_with("values,3,"); }),
              2);  // M and C of its one array, and no row at the other size
    EXPECT_EQ(std::count_if(counted.begin(), counted.end(),
                            [](const std::string& line) { return line.starts_with("values,"); }),
              4);
    std::filesystem::remove(rows_path);
    std::filesystem::remove(counts_path);
}

TEST(CompareValues, AFileThatCannotBeReadOrIsAnOutputIsRefused) {
    const ValuesFile good({0, 2, 1}, "good");
    const ValuesFile one({0, 7}, "one");
    const std::string good_name = good.name();
    const std::string one_name = one.name();
    const std::string missing = own_temp_path("compare-values-missing").string();
    struct Case {
        std::vector<const char*> args;
        std::string says;
        int status;
    };
    const Case cases[] = {
        {{"--values", missing.c_str()},
         "--values '" + shown(missing) + "': cannot open: No such file or directory",
         2},
        {{"--values", one_name.c_str()},
         "--values '" + shown(one_name) +
             "': line 2, column 1: the input ends after 1 number; 2 to 10000 are needed",
         2},
        {{"--values", good_name.c_str(), "--values", good_name.c_str()},
         "--values '" + shown(good_name) + "' is given twice",
         2},
        {{"--values", good_name.c_str(), "--sizes", "8"},
         "--sizes is for the kinds of --inputs, which a values file is not: it is sorted at its "
         "own length",
         2},
        {{"--values", ""}, "--values needs a file name", 2},
        {{"--values", good_name.c_str(), "--svg", good_name.c_str()},
         "--values '" + shown(good_name) + "' and --svg '" + shown(good_name) +
             "' are the same file: a values file is only read",
         2},
        {{"--values", good_name.c_str(), "--per-array", good_name.c_str()},
         "--values '" + shown(good_name) + "' and --per-array '" + shown(good_name) +
             "' are the same file: a values file is only read",
         2},
    };
    for (const Case& c : cases) {
        const Result r = compare(c.args);
        EXPECT_EQ(r.status, c.status) << c.says;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "sortlab-compare: " + c.says);
    }
    // The file named twice is left as it was.
    EXPECT_EQ(read_file(good.path), "2\n1\n");
    // Every ordering at a file's length is refused where a method cannot reach it, as at a size
    // of --sizes.
    std::vector<int> thirteen(14);
    for (int k = 1; k <= 13; ++k) {
        thirteen[static_cast<std::size_t>(k)] = 14 - k;
    }
    const ValuesFile long_file(thirteen, "thirteen");
    const std::string long_name = long_file.name();
    const Result by_size = compare({"--all", "--sizes", "13", "--methods", "shell"});
    const Result by_file = compare({"--all", "--values", long_name.c_str(), "--methods", "shell"});
    EXPECT_EQ(by_size.status, 2);
    EXPECT_EQ(by_file.status, 2);
    EXPECT_EQ(by_file.err, by_size.err);
    EXPECT_EQ(by_file.out, "");
}

}  // namespace
