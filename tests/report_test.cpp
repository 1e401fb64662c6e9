// sortlab-compare's report (--report) read back: its tables against the CSV of the same run, its
// plots against the SVG documents that --svg writes, its growth exponents against the table's,
// its hardest arrays against their files, nothing in it that refers to anything outside it, and
// every text from the command line escaped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// A folder of this test's own, the current one while it lives, so that the command lines name
// their files as given; removed with all it holds when the test ends.
struct Scratch {
    fs::path path;
    fs::path back = fs::current_path();
    Scratch() {
        const auto* const test = testing::UnitTest::GetInstance()->current_test_info();
        path = own_temp_path(std::string("report-") + test->name());
        fs::remove_all(path);
        fs::create_directories(path);
        fs::current_path(path);
    }
    ~Scratch() {
        fs::current_path(back);
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

// ARGS with MORE after them.
std::vector<const char*> with(std::vector<const char*> args, std::vector<const char*> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The report of a run of ARGS, or empty when the run failed.
std::string report_of(const std::vector<const char*>& args, const char* name = "report.html") {
    const Result run = compare(with(args, {"--report", name}));
    EXPECT_EQ(run.status, 0) << run.err;
    return read_file(fs::path(name));
}

// Every character reference that the report writes, read back.
std::string unescaped(std::string_view text) {
    static const std::pair<std::string_view, char> references[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto* found =
            std::find_if(std::begin(references), std::end(references),
                         [&](const auto& each) { return text.substr(at).starts_with(each.first); });
        if (found != std::end(references)) {
            out += found->second;
            at += found->first.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

// The text of an element's content: its tags left out, a line break read as a blank, its
// references read back.
std::string text_of(std::string_view html) {
    std::string plain;
    bool in_tag = false;
    for (std::size_t at = 0; at < html.size(); ++at) {
        const char ch = html[at];
        if (html.substr(at).starts_with("<br>")) {
            plain += ' ';
        }
        if (ch == '<' || ch == '>') {
            in_tag = ch == '<';
        } else if (!in_tag) {
            plain += ch;
        }
    }
    return unescaped(plain);
}

// Each stretch of TEXT from an OPEN to the CLOSE after it, without either.
std::vector<std::string_view> between(std::string_view text, std::string_view open,
                                      std::string_view close) {
    std::vector<std::string_view> found;
    for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at)) {
        const std::size_t from = text.find('>', at + open.size() - 1) + 1;
        const std::size_t end = text.find(close, from);
        if (end == std::string_view::npos) {
            break;
        }
        found.push_back(text.substr(from, end - from));
        at = end;
    }
    return found;
}

// One table of the report: its caption, and its rows of cells as text, the method of a row group
// carried into each of its rows.
struct Table {
    std::string caption;
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;
};

std::vector<Table> tables_of(std::string_view report) {
    std::vector<Table> tables;
    for (const std::string_view table : between(report, "<table", "</table>")) {
        Table read;
        read.caption = text_of(between(table, "<caption", "</caption>").at(0));
        std::string method;
        for (const std::string_view row : between(table, "<tr", "</tr>")) {
            std::vector<std::string> cells;
            for (std::size_t at = row.find("<t"); at != std::string_view::npos;
                 at = row.find("<t", at + 1)) {
                const std::size_t from = row.find('>', at) + 1;
                cells.push_back(text_of(row.substr(from, row.find("</t", from) - from)));
                if (row.substr(at).starts_with("<th scope=\"rowgroup\"")) {
                    method = cells.back();
                    cells.pop_back();
                }
            }
            if (read.head.empty()) {
                read.head = cells;
            } else {
                cells.insert(cells.begin(), method);
                read.rows.push_back(cells);
            }
        }
        tables.push_back(read);
    }
    return tables;
}

// The CSV's cells of each row by "input,size,method": mean, least, most and the exact mean of
// each counter, as the header names them.
std::map<std::string, std::map<std::string, std::string>> csv_cells(const std::string& csv) {
    std::map<std::string, std::map<std::string, std::string>> rows;
    const std::vector<std::string> lines = lines_of(csv);
    const std::vector<std::string> head = fields_of(lines.at(0));
    for (std::size_t line = 1; line < lines.size(); ++line) {
        const std::vector<std::string> cells = fields_of(lines[line]);
        auto& row = rows[cells.at(0) + "," + cells.at(1) + "," + cells.at(2)];
        for (std::size_t at = 0; at < head.size(); ++at) {
            row[head[at]] = cells.at(at);
        }
    }
    return rows;
}

struct ReportRun {
    const char* what;
    std::vector<const char*> args;
    bool fractions;  // whether every table shows the exact means, not those of all alone
};

const ReportRun runs[] = {
    {"every kind of row and counter",
     {"--sizes", "5,6,7", "--inputs", "ascending,random,hardest,all", "--methods", "all",
      "--random", "20", "--full-counts", "--fractions"},
     true},
    {"the default run", {"--random", "30"}, false},
    {"every ordering counted, the heap sort's means alone",
     {"--all", "--sizes", "13", "--methods", "heap,hoare"},
     false},
    {"several sizes of drawn kinds",
     {"--sizes", "10,40", "--inputs", "zero,nearly,few", "--random", "7", "--seed", "9"},
     false},
};

TEST(Report, EachTableHoldsTheFiguresOfTheCsvOfTheSameRun) {
    const Scratch scratch;
    const std::string_view counters[] = {"M", "C", "K", "W"};
    for (const ReportRun& run : runs) {
        const std::string report = report_of(run.args);
        const Result csv = compare(with(run.args, {"--csv", "--fractions"}));
        ASSERT_EQ(csv.status, 0) << run.what << ": " << csv.err;
        const auto expected = csv_cells(csv.out);
        const std::vector<Table> tables = tables_of(report);
        std::size_t rows = 0;
        for (const Table& table : tables) {
            // "random, n = 200: ...": the input and the size.
            const std::string input = table.caption.substr(0, table.caption.find(','));
            const std::size_t n = table.caption.find("n = ") + 4;
            const std::string size = table.caption.substr(n, table.caption.find(':') - n);
            const bool exact = run.fractions || input == "all";
            std::vector<std::string> head = {"method", "counter", "mean", "least", "most"};
            if (exact) {
                head.emplace_back("exact mean");
            }
            EXPECT_EQ(table.head, head) << run.what << ": " << table.caption;
            for (const std::vector<std::string>& row : table.rows) {
                ASSERT_EQ(row.size(), head.size()) << run.what << ": " << table.caption;
                const std::string key = input + "," + size + "," + row[0];
                ASSERT_EQ(expected.count(key), 1u) << run.what << ": " << key;
                const auto& cells = expected.at(key);
                const std::string& counter = row[1];
                EXPECT_EQ(row[2], cells.at(counter + "_mean")) << key << " " << counter;
                EXPECT_EQ(row[3], cells.at(counter + "_min")) << key << " " << counter;
                EXPECT_EQ(row[4], cells.at(counter + "_max")) << key << " " << counter;
                if (exact) {
                    EXPECT_EQ(row[5], cells.at(counter + "_fraction")) << key << " " << counter;
                }
                ++rows;
            }
        }
        // Every row of the CSV and each of its counters, none twice.
        const std::size_t each = expected.begin()->second.count("K_mean") == 1 ? 4 : 2;
        EXPECT_EQ(rows, expected.size() * each) << run.what;
        for (const auto& [key, cells] : expected) {
            for (std::size_t at = 0; at < each; ++at) {
                EXPECT_EQ(cells.count(std::string(counters[at]) + "_mean"), 1u) << key;
            }
        }
    }
}

// The SVG document as HTML holds it: without its XML declaration and namespace attribute.
std::string as_element(const std::string& document) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string opening = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    EXPECT_TRUE(document.starts_with(declaration + opening));
    return "<svg " + document.substr(declaration.size() + opening.size());
}

// The svg elements of the report, each whole.
std::vector<std::string> plots_of(const std::string& report) {
    std::vector<std::string> plots;
    for (std::size_t at = report.find("<svg "); at != std::string::npos;
         at = report.find("<svg ", at + 1)) {
        const std::size_t end = report.find("</svg>\n", at) + 7;
        plots.push_back(report.substr(at, end - at));
    }
    return plots;
}

TEST(Report, ItsPlotsAreTheSvgDocumentsThatSvgWritesByteForByte) {
    const Scratch scratch;
    struct Plots {
        const char* what;
        std::vector<const char*> args;
        const char* largest;  // the size of the bars, for several sizes; nullptr for one
    };
    const Plots rows[] = {
        {"the growth and the bars of the largest size",
         {"--sizes", "10,20,40", "--inputs", "ascending,random,few", "--random", "9"},
         "40"},
        {"with the full counts and every method",
         {"--sizes", "6,8", "--inputs", "descending,all,hardest", "--methods", "all",
          "--full-counts"},
         "8"},
        {"the bars of one size", {"--random", "12", "--seed", "3"}, nullptr},
    };
    for (const Plots& row : rows) {
        const std::string report = report_of(with(row.args, {"--svg", "plot.svg"}));
        std::vector<std::string> expected = {as_element(read_file(fs::path("plot.svg")))};
        if (row.largest != nullptr) {
            // The same run at its largest size alone.
            std::vector<const char*> alone = with(row.args, {"--svg", "bars.svg"});
            const auto sizes = std::find(alone.begin(), alone.end(), std::string_view("--sizes"));
            *(sizes + 1) = row.largest;
            ASSERT_EQ(compare(alone).status, 0) << row.what;
            expected.push_back(as_element(read_file(fs::path("bars.svg"))));
        }
        EXPECT_EQ(plots_of(report), expected) << row.what;
    }
}

TEST(Report, RefersToNothingOutsideItself) {
    const Scratch scratch;
    for (const ReportRun& run : runs) {
        const std::string report = report_of(run.args);
        EXPECT_TRUE(
            report.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                               "<meta charset=\"utf-8\">\n"))
            << run.what;
        EXPECT_TRUE(report.ends_with("</html>\n")) << run.what;
        // The browser itself is told to fetch nothing and run nothing.
        EXPECT_NE(report.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                              "'none'; style-src 'unsafe-inline'\">"),
                  std::string::npos)
            << run.what;
        for (const char* outside :
             {"http:", "https:", "//", "src=", "href=", "@import", "url(", "<script", "<link",
              "<img", "<image", "<iframe", "<object", "<embed", "@font-face", "<base"}) {
            EXPECT_EQ(report.find(outside), std::string::npos) << run.what << ": " << outside;
        }
        EXPECT_EQ(report.find('\0'), std::string::npos);
    }
}

TEST(Report, EveryTextFromTheCommandLineIsEscaped) {
    const Scratch scratch;
    // A name with every character that HTML reads as markup, a control character and a byte that
    // is no part of UTF-8 (Windows takes none of < > " in a name, nor that byte).
#ifdef _WIN32
    const std::string name = "a&b'c.html";
    const std::string shown = "&#39;a&amp;b&#39;\\&#39;&#39;c.html&#39;";
#else
    const std::string name = "a<b>&\"c'd\x1b\xff.html";
    const std::string shown = "&#39;a&lt;b&gt;&amp;&quot;c&#39;\\&#39;&#39;d\\e\\xff.html&#39;";
#endif
    const std::string report = report_of({"--sizes", "5", "--inputs", "zero"}, name.c_str());
    ASSERT_FALSE(report.empty());
    const std::vector<std::string_view> lines = between(report, "<pre><code>", "</code></pre>");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::string(lines[0]),
              "<span class=\"word\">sortlab-compare</span> <span class=\"word\">--sizes</span> "
              "<span class=\"word\">5</span> <span class=\"word\">--inputs</span> "
              "<span class=\"word\">zero</span> <span class=\"word\">--report</span> "
              "<span class=\"word\">" +
                  shown + "</span>");
    // Nowhere else does the name stand, escaped or not.
    EXPECT_EQ(report.find("<b>"), std::string::npos);
    EXPECT_EQ(report.find('\x1b'), std::string::npos);
    EXPECT_EQ(report.find('\xff'), std::string::npos);
    EXPECT_EQ(report.find(shown), report.rfind(shown));
}

// The growth table's exponents, "-" where a mean is 0, by "input method": M's and C's.
std::map<std::string, std::string> table_exponents(const std::string& table) {
    std::map<std::string, std::string> found;
    const std::vector<std::string> lines = lines_of(table);
    auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& each) {
        return each.starts_with("input") && each.find("M exp") != std::string::npos;
    });
    for (++line; line != lines.end(); ++line) {
        std::istringstream words(*line);
        std::string input;
        std::string method;
        std::string m;
        std::string c;
        words >> input >> method >> m >> c;
        found[input + " " + method] = "M " + m + ", C " + c;
    }
    return found;
}

TEST(Report, EachMethodsGrowthIsTheExponentOfTheTable) {
    const Scratch scratch;
    const std::vector<const char*> args = {
        "--sizes",   "10,20,40,80", "--inputs", "ascending,zero,random",
        "--methods", "all",         "--random", "10"};
    const Result table = compare(args);
    ASSERT_EQ(table.status, 0) << table.err;
    std::map<std::string, std::string> expected = table_exponents(table.out);
    ASSERT_EQ(expected.size(), 18u);
    for (auto& [row, exponents] : expected) {
        // "-" in the table, "none" in the report, where a mean is 0.
        for (std::size_t at = exponents.find('-'); at != std::string::npos;
             at = exponents.find('-')) {
            exponents.replace(at, 1, "none (a mean of 0)");
        }
    }
    const std::string report = report_of(args);
    std::map<std::string, std::string> found;
    const std::vector<std::string_view> methods =
        between(report, "<h2>The methods</h2>", "</main>");
    ASSERT_EQ(methods.size(), 1u);
    for (const std::string_view method : between(methods[0], "<h3>", "</section>")) {
        // "The Hoare sort (hoare)</h3>...": its name in the brackets.
        const std::size_t open = method.find('(') + 1;
        const std::string name(method.substr(open, method.find(')') - open));
        for (const std::string_view item : between(method, "<li>", "</li>")) {
            const std::string text = text_of(item);
            const std::size_t colon = text.find(": ");
            found[text.substr(0, colon) + " " + name] = text.substr(colon + 2);
        }
    }
    EXPECT_EQ(found, expected);
    // Two sizes give no fit.
    const std::string two = report_of({"--sizes", "10,20", "--random", "5"}, "two.html");
    EXPECT_EQ(between(two, "<li>", "</li>").size(), 0u);
    EXPECT_NE(two.find("<p>Its growth is fitted over three sizes or more; this run has 2.</p>"),
              std::string::npos);
}

TEST(Report, TheHardestArraysAreThoseOfTheirFiles) {
    const Scratch scratch;
    fs::create_directory("hd");
    const std::string report =
        report_of({"--inputs", "hardest,random", "--sizes", "8,30", "--budget", "2000", "--random",
                   "5", "--methods", "all", "--hardest", "hd"});
    const std::vector<std::string_view> sections =
        between(report, "<h2>The hardest arrays found</h2>", "</main>");
    ASSERT_EQ(sections.size(), 1u);
    std::size_t files = 0;
    for (const fs::directory_entry& file : fs::directory_iterator("hd")) {
        // hoare-30.txt: "hoare, n = 30", its first line and its values.
        const std::string stem = file.path().stem().string();
        const std::string heading = "<h3>" + stem.substr(0, stem.find('-')) +
                                    ", n = " + stem.substr(stem.find('-') + 1) + "</h3>\n";
        const std::size_t at = sections[0].find(heading);
        ASSERT_NE(at, std::string_view::npos) << heading;
        std::string first;
        const std::vector<int> values = file_values(read_file(file.path()), first);
        std::string listed;
        for (const int value : values) {
            // Appended piece by piece: g++ 12 for MinGW warns wrongly of a short literal joined
            // to a string.
            listed += listed.empty() ? "" : " ";
            listed += std::to_string(value);
        }
        const std::vector<std::string_view> paragraphs =
            between(sections[0].substr(at), "<p", "</p>");
        ASSERT_GE(paragraphs.size(), 2u);
        EXPECT_EQ(text_of(paragraphs[0]), first + ".");
        EXPECT_EQ(text_of(paragraphs[1]), listed);
        ++files;
    }
    EXPECT_EQ(files, 12u);  // six methods at two sizes
}

}  // namespace
