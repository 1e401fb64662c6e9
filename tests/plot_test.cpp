// sortlab-compare's plot checked by the tools that read it (xmllint, rsvg-convert, a headless
// Chromium, each skipped with a message where it is not installed) and read back element by
// element, and a run ended by Ctrl-C on a terminal leaving no file half-written.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compare/entry.h"
#include "fill/inputs.h"
#include "process.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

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
    ASSERT_EQ(sortlab::compare::compare_program(static_cast<int>(args.size()), args.data(),
                                                Console::ways()),
              0)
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
// The plot read back: its elements parsed, its tick labels turned back into numbers, its texts'
// boxes estimated as wide as a sans-serif font's wider glyphs (0.62 of the font size a glyph, from
// 0.78 of it above the baseline to 0.22 below).

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::u32string text;  // of a text, title or desc, its character references decoded

    const std::string& operator[](const std::string& attribute) const {
        static const std::string none;
        const auto found = attributes.find(attribute);
        return found == attributes.end() ? none : found->second;
    }
    double number(const std::string& attribute) const { return std::stod((*this)[attribute]); }
};

// The character of the reference at AT (&#178;, &lt;), AT moved to its ';'.
char32_t reference(std::string_view text, std::size_t& at) {
    const std::size_t end = text.find(';', at);
    const std::string_view name = text.substr(at + 1, end - at - 1);
    at = end;
    if (name.starts_with('#')) {
        return static_cast<char32_t>(std::stoul(std::string(name.substr(1))));
    }
    return name == "lt" ? U'<' : name == "gt" ? U'>' : U'&';
}

// The character of the UTF-8 sequence at AT, AT moved to its last byte.
char32_t utf8(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const int more = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
    char32_t code = more == 0 ? byte : byte & (0x3fU >> more);
    for (int k = 0; k < more; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[++at]) & 0x3fU);
    }
    return code;
}

// The characters of TEXT, UTF-8 and character references decoded.
std::u32string decoded(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        out += text[at] == '&' ? reference(text, at) : utf8(text, at);
    }
    return out;
}

std::vector<Element> elements(const std::string& svg) {
    static const std::regex attribute(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)="([^"]*)")re");
    std::vector<Element> all;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const std::size_t end = svg.find('>', at);
        if (svg[at + 1] == '/' || svg[at + 1] == '?' || svg[at + 1] == '!') {
            continue;
        }
        const std::string tag = svg.substr(at + 1, end - at - 1);
        Element e;
        e.name = tag.substr(0, tag.find_first_of(" /"));
        for (auto m = std::sregex_iterator(tag.begin(), tag.end(), attribute);
             m != std::sregex_iterator(); ++m) {
            e.attributes[(*m)[1]] = (*m)[2];
        }
        if (!tag.ends_with('/') && (e.name == "text" || e.name == "title" || e.name == "desc")) {
            const std::size_t close = svg.find("</" + e.name + ">", end);
            e.text = decoded(std::string_view(svg).substr(end + 1, close - end - 1));
        }
        all.push_back(std::move(e));
    }
    return all;
}

std::vector<Element> named(const std::vector<Element>& all, const std::string& name,
                           const std::string& with_class = "") {
    std::vector<Element> found;
    std::copy_if(all.begin(), all.end(), std::back_inserter(found), [&](const Element& e) {
        return e.name == name && (with_class.empty() || e["class"] == with_class);
    });
    return found;
}

std::string ascii(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

std::vector<std::string> texts_of(const std::vector<Element>& these) {
    std::vector<std::string> out(these.size());
    std::transform(these.begin(), these.end(), out.begin(),
                   [](const Element& e) { return ascii(e.text); });
    return out;
}

// The value a tick label shows: 1000, 0.05, 10⁴, 2×10⁵ or 5×10⁻⁴.
double tick_value(const std::u32string& text) {
    const std::u32string superscripts =
        U"\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079";
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; })) {
        return std::stod(ascii(text));
    }
    const std::size_t times = text.find(U'\u00d7');
    const double mantissa =
        times == std::u32string::npos ? 1.0 : std::stod(ascii(text.substr(0, times)));
    const std::size_t power = times == std::u32string::npos ? 0 : times + 1;
    EXPECT_EQ(text.substr(power, 2), U"10") << ascii(text);
    int exponent = 0;
    bool negative = false;
    for (std::size_t at = power + 2; at < text.size(); ++at) {
        if (text[at] == U'\u207b' && at == power + 2) {
            negative = true;
        } else {
            const std::size_t digit = superscripts.find(text[at]);
            EXPECT_NE(digit, std::u32string::npos) << ascii(text);
            exponent = exponent * 10 + static_cast<int>(digit);
        }
    }
    return mantissa * std::pow(10.0, negative ? -exponent : exponent);
}

struct Box {
    double left, top, right, bottom;
};

Box box_of(const Element& text) {
    const double size = text.number("font-size");
    const double wide = static_cast<double>(text.text.size()) * 0.62 * size;
    const double x = text.number("x");
    const std::string& anchor = text["text-anchor"];
    const double left = anchor == "middle" ? x - wide / 2 : anchor == "end" ? x - wide : x;
    return {left, text.number("y") - 0.78 * size, left + wide, text.number("y") + 0.22 * size};
}

// The plot of these arguments, parsed.
std::vector<Element> plotted(const std::vector<const char*>& args) {
    const Folder scratch;
    const fs::path svg = scratch.path / "plot.svg";
    plot(svg, args);
    return elements(read_file(svg));
}

const std::vector<std::vector<const char*>> plotted_runs = {
    {"--sizes", "100,200,400,800,1600,3200", "--inputs", "random,descending,organ,few,ascending",
     "--random", "20"},
    {"--sizes", "50,100,200,400", "--inputs",
     "ascending,descending,zero,organ,random,permutation,nearly,few", "--random", "10"},
    // Means below 1: n = 2 sorts in at most one move.
    {"--sizes", "2,3,4,5", "--inputs", "random,few,nearly", "--random", "50"},
    // Sizes too close for every label.
    {"--sizes", "2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,20,30,40,50,60,70,80,90,100", "--inputs",
     "random,ascending", "--random", "5"},
    {"--random", "10"},
    {"--sizes", "2", "--inputs", "random,few,permutation,nearly,organ,zero,ascending,descending",
     "--random", "7"},
    // Means below 1 on a scale of under three decades, all the panels sharing it.
    {"--sizes", "2,3,4,5", "--inputs", "random,few,nearly", "--random", "50", "--methods", "heap"},
};

std::string described(const std::vector<const char*>& args) {
    std::string text;
    for (const char* arg : args) {
        text += std::string(" ") + arg;
    }
    return text;
}

TEST(Plot, TickLabelsShowTheValuesAtWhichTheyStand) {
    bool below_one = false;
    for (const auto& args : plotted_runs) {
        const auto all = plotted(args);
        // The labels of each vertical scale, from its foot up: a label lower than the one before
        // it begins the next scale.
        std::vector<std::vector<Element>> scales;
        for (const Element& e : named(all, "text", "tick y")) {
            if (scales.empty() || e.number("y") > scales.back().back().number("y") ||
                e["x"] != scales.back().back()["x"]) {
                scales.emplace_back();
            }
            scales.back().push_back(e);
        }
        // A scale for each panel: each method's and figure's with several sizes, two of bars
        // with one.
        const bool several =
            std::string(args[0]) == "--sizes" && std::strchr(args[1], ',') != nullptr;
        const bool one_method = args.size() > 7 && std::string(args[6]) == "--methods";
        ASSERT_EQ(scales.size(), !several ? 2u : one_method ? 2u : 6u) << described(args);
        for (const auto& ticks : scales) {
            ASSERT_GE(ticks.size(), 2u) << described(args);
            // On a logarithmic scale every label stands where its value's logarithm puts it.
            const double first = tick_value(ticks.front().text);
            const double last = tick_value(ticks.back().text);
            const double per_decade = (ticks.back().number("y") - ticks.front().number("y")) /
                                      (std::log10(last) - std::log10(first));
            EXPECT_LT(per_decade, 0.0) << described(args);  // larger values higher up
            std::set<double> values;
            for (const Element& tick : ticks) {
                const double value = tick_value(tick.text);
                EXPECT_TRUE(values.insert(value).second) << ascii(tick.text) << described(args);
                EXPECT_NEAR(tick.number("y"),
                            ticks.front().number("y") +
                                per_decade * (std::log10(value) - std::log10(first)),
                            0.15)
                    << ascii(tick.text) << described(args);
                below_one = below_one || value < 0.99;
            }
        }
    }
    EXPECT_TRUE(below_one);
    // The small sizes' scale of the heap sort: 0.1, 0.2, 0.5, 1, 2, 5 and 10.
    const std::vector<std::string> labels =
        texts_of(named(plotted(plotted_runs.back()), "text", "tick y"));
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 7),
              (std::vector<std::string>{"0.1", "0.2", "0.5", "1", "2", "5", "10"}));
}

TEST(Plot, TheSizeAxisSpansTheSizesGiven) {
    for (const auto& args : {plotted_runs[0], plotted_runs[1], plotted_runs[3]}) {
        const auto all = plotted(args);
        const std::vector<Element> frames = named(all, "rect");
        std::vector<std::pair<double, double>> panels;  // the frames' left and right
        for (const Element& e : frames) {
            if (e["fill"] == "none") {
                panels.emplace_back(e.number("x"), e.number("x") + e.number("width"));
            }
        }
        ASSERT_EQ(panels.size(), 6u);
        const std::string sizes = args[1];
        const int smallest = std::stoi(sizes);
        const int largest = std::stoi(sizes.substr(sizes.rfind(',') + 1));
        for (const auto& [left, right] : panels) {
            std::map<int, double> ticks;  // size, where
            for (const Element& e : named(all, "text", "tick x")) {
                if (e.number("x") >= left && e.number("x") <= right) {
                    ticks[std::stoi(ascii(e.text))] = e.number("x");
                }
            }
            ASSERT_TRUE(ticks.contains(smallest) && ticks.contains(largest)) << described(args);
            EXPECT_EQ(ticks.begin()->first, smallest);
            EXPECT_EQ(ticks.rbegin()->first, largest);
            // The ends of the axis a few pixels beyond the smallest and the largest size.
            EXPECT_LT(ticks[smallest] - left, 0.06 * (right - left)) << described(args);
            EXPECT_LT(right - ticks[largest], 0.06 * (right - left)) << described(args);
            for (const auto& [size, at] : ticks) {
                EXPECT_NE(sizes.find(std::to_string(size)), std::string::npos) << size;
            }
        }
    }
}

// The panels of a growth: each frame with the words over it ("heap: moves M").
struct Panel {
    std::string title;
    Box frame;
};
std::vector<Panel> panels_of(const std::vector<Element>& all) {
    std::vector<Panel> panels;
    for (const Element& e : named(all, "rect")) {
        if (e["fill"] != "none") {
            continue;
        }
        const Box frame{e.number("x"), e.number("y"), e.number("x") + e.number("width"),
                        e.number("y") + e.number("height")};
        std::string title;
        for (const Element& t : named(all, "text", "panel")) {
            if (t.number("x") > frame.left && t.number("x") < frame.right &&
                t.number("y") < frame.top && t.number("y") > frame.top - 20) {
                title = ascii(t.text);
            }
        }
        panels.push_back({title, frame});
    }
    return panels;
}

// How many points of the path ID lie inside FRAME (on its edge too), -1 without the path.
int points_inside(const std::vector<Element>& all, const std::string& id, const Box& frame) {
    const auto found = std::find_if(all.begin(), all.end(), [&](const Element& e) {
        return e.name == "path" && e["id"] == id;
    });
    if (found == all.end()) {
        return -1;
    }
    std::istringstream d((*found)["d"]);
    char step = 0;
    double x = 0;
    double y = 0;
    char comma = 0;
    int inside = 0;
    while (d >> step >> x >> comma >> y) {
        inside += x > frame.left && x < frame.right && y >= frame.top && y <= frame.bottom ? 1 : 0;
    }
    return inside;
}

// The tick labels of the panel in FRAME, each with where it stands from the frame's corner.
std::vector<std::string> ticks_of(const std::vector<Element>& all, const Box& frame) {
    std::vector<std::string> ticks;
    for (const Element& e : named(all, "text", "tick y")) {
        const double x = e.number("x");
        const double y = e.number("y");
        if (x < frame.left && x > frame.left - 20 && y > frame.top - 10 && y < frame.bottom + 10) {
            ticks.push_back(ascii(e.text) + " at " +
                            std::to_string(std::lround(10 * (y - frame.top))));
        }
    }
    for (const Element& e : named(all, "text", "tick x")) {
        const double x = e.number("x");
        const double y = e.number("y");
        if (x >= frame.left && x <= frame.right && y > frame.bottom && y < frame.bottom + 20) {
            ticks.push_back(ascii(e.text) + " across " +
                            std::to_string(std::lround(10 * (x - frame.left))));
        }
    }
    return ticks;
}

TEST(Plot, TheGrowthIsAPanelForEachChosenMethodAndFigureAllOnTheSameAxes) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> methods;
        std::vector<std::string> inputs;
    };
    const Case cases[] = {
        {{"--sizes", "50,100,200,400", "--inputs", "random,descending,organ", "--random", "5"},
         {"shell", "heap", "hoare"},
         {"random", "descending", "organ"}},
        {{"--sizes", "10,100", "--inputs", "few,descending", "--methods", "hoare,shell", "--random",
          "5"},
         {"shell", "hoare"},
         {"few", "descending"}},
        {{"--sizes", "2,3,4", "--inputs", "random", "--methods", "heap", "--random", "20"},
         {"heap"},
         {"random"}},
    };
    for (const Case& c : cases) {
        const auto all = plotted(c.args);
        const std::vector<Panel> panels = panels_of(all);
        std::set<std::string> titles;
        for (const Panel& panel : panels) {
            titles.insert(panel.title);
        }
        std::set<std::string> expected;
        for (const std::string& method : c.methods) {
            expected.insert(method + ": moves M");
            expected.insert(method + ": comparisons C");
        }
        ASSERT_EQ(panels.size(), expected.size()) << described(c.args);
        EXPECT_EQ(titles, expected) << described(c.args);
        // Each method's line on each input lies inside its own panel, every point of it.
        const std::string sizes = c.args[1];
        const auto points = static_cast<int>(std::count(sizes.begin(), sizes.end(), ',')) + 1;
        for (const Panel& panel : panels) {
            const std::string method = panel.title.substr(0, panel.title.find(':'));
            const std::string figure = panel.title.substr(panel.title.size() - 1);
            for (const std::string& input : c.inputs) {
                const std::string id = figure + "-" + method + "-" + input;
                EXPECT_EQ(points_inside(all, id, panel.frame), points) << id << described(c.args);
            }
        }
        // The same ticks in every panel, standing at the same heights from its top, the sizes at
        // the same places from its left.
        for (const Panel& panel : panels) {
            EXPECT_GE(ticks_of(all, panel.frame).size(), 4u) << panel.title << described(c.args);
            EXPECT_EQ(ticks_of(all, panel.frame), ticks_of(all, panels.front().frame))
                << panel.title << described(c.args);
        }
        // The panels as wide and as high as each other, none meeting another.
        for (std::size_t a = 0; a < panels.size(); ++a) {
            const Box& one = panels[a].frame;
            EXPECT_NEAR(one.right - one.left, panels[0].frame.right - panels[0].frame.left, 0.15);
            EXPECT_NEAR(one.bottom - one.top, panels[0].frame.bottom - panels[0].frame.top, 0.15);
            for (std::size_t b = a + 1; b < panels.size(); ++b) {
                const Box& two = panels[b].frame;
                EXPECT_FALSE(one.left < two.right && two.left < one.right && one.top < two.bottom &&
                             two.top < one.bottom)
                    << panels[a].title << " and " << panels[b].title;
            }
        }
    }
}

TEST(Plot, LabelsNeverMeet) {
    for (const auto& args : plotted_runs) {
        const std::vector<Element> texts = named(plotted(args), "text");
        ASSERT_GT(texts.size(), 10u);
        for (std::size_t a = 0; a < texts.size(); ++a) {
            const Box one = box_of(texts[a]);
            EXPECT_TRUE(one.left >= 0 && one.top >= 0 && one.right <= 900 && one.bottom <= 560)
                << ascii(texts[a].text) << described(args);
            for (std::size_t b = a + 1; b < texts.size(); ++b) {
                const Box two = box_of(texts[b]);
                EXPECT_FALSE(one.left < two.right && two.left < one.right && one.top < two.bottom &&
                             two.top < one.bottom)
                    << "'" << ascii(texts[a].text) << "' and '" << ascii(texts[b].text) << "'"
                    << described(args);
            }
        }
    }
}

TEST(Plot, OnePathForEachMethodAndInputWithAMeanAboveZero) {
    // On the zero array the Shell method and the heap sort move nothing and the Hoare sort
    // compares nothing; on the ascending one the Shell method moves nothing.
    const auto all = plotted({"--sizes", "100,200", "--inputs", "zero,ascending"});
    std::set<std::string> ids;
    for (const Element& e : named(all, "path", "series")) {
        EXPECT_TRUE(ids.insert(e["id"]).second) << e["id"];
        EXPECT_EQ(std::count(e["d"].begin(), e["d"].end(), ','), 2) << e["id"];
    }
    EXPECT_EQ(ids, (std::set<std::string>{"M-hoare-zero", "M-heap-ascending", "M-hoare-ascending",
                                          "C-shell-zero", "C-heap-zero", "C-shell-ascending",
                                          "C-heap-ascending", "C-hoare-ascending"}));
    for (const Element& e : named(all, "polyline")) {
        EXPECT_NE(e["points"], "") << "an empty line";
    }
}

// A colour as its CIE L*a*b* coordinates, as seen with the deficiency of MATRIX (Machado, Oliveira
// and Fernandes 2009, severity 1, on linear RGB), or as is.
std::array<double, 3> lab(const std::string& hex, const std::array<double, 9>* matrix) {
    std::array<double, 3> rgb{};
    for (int k = 0; k < 3; ++k) {
        const double c =
            std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(k), 2), nullptr, 16) / 255.0;
        rgb[static_cast<std::size_t>(k)] =
            c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    if (matrix != nullptr) {
        const std::array<double, 3> in = rgb;
        for (std::size_t r = 0; r < 3; ++r) {
            const double v = (*matrix)[3 * r] * in[0] + (*matrix)[3 * r + 1] * in[1] +
                             (*matrix)[3 * r + 2] * in[2];
            rgb[r] = std::clamp(v, 0.0, 1.0);
        }
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(Plot, InputsToldApartByDashesAndMarkersMethodsByColoursSeenInEveryCommonDeficiency) {
    const auto all = plotted(plotted_runs[1]);
    std::map<std::string, std::set<std::string>> dash_of_input;
    std::map<std::string, std::set<std::string>> colour_of_method;
    for (const Element& e : named(all, "path", "series")) {
        const std::string id = e["id"];
        const std::string method = id.substr(2, id.find('-', 2) - 2);
        const std::string input = id.substr(id.find('-', 2) + 1);
        dash_of_input[input].insert(e["stroke-dasharray"]);
        colour_of_method[method].insert(e["stroke"]);
    }
    ASSERT_EQ(dash_of_input.size(), 8u);
    std::set<std::string> dashes;
    for (const auto& [input, dash] : dash_of_input) {
        EXPECT_EQ(dash.size(), 1u) << input;
        EXPECT_TRUE(dashes.insert(*dash.begin()).second) << input << " shares its dashes";
    }
    // The markers: one shape for each kind of input in the legend (drawn white there), a shape
    // being its corners as they stand from their centre.
    std::set<std::string> shapes;
    for (const Element& e : all) {
        if (e["fill"] != "#ffffff" || (e.name != "polygon" && e.name != "circle")) {
            continue;
        }
        std::vector<std::pair<double, double>> corners;
        std::istringstream points(e["points"]);
        double x = 0;
        double y = 0;
        char comma = 0;
        while (points >> x >> comma >> y) {
            corners.emplace_back(x, y);
        }
        std::string shape = e.name;
        for (const auto& [cx, cy] : corners) {
            double mx = 0;
            double my = 0;
            for (const auto& [px, py] : corners) {
                mx += px / static_cast<double>(corners.size());
                my += py / static_cast<double>(corners.size());
            }
            shape += " " + std::to_string(std::lround(cx - mx)) + "," +
                     std::to_string(std::lround(cy - my));
        }
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 8u);
    ASSERT_EQ(colour_of_method.size(), 3u);
    std::vector<std::string> colours;
    for (const auto& [method, colour] : colour_of_method) {
        EXPECT_EQ(colour.size(), 1u) << method;
        colours.push_back(*colour.begin());
    }
    const std::array<double, 9> protanopia{0.152286, 1.052583,  -0.204868, 0.114503, 0.786281,
                                           0.099216, -0.003882, -0.048116, 1.051998};
    const std::array<double, 9> deuteranopia{0.367322, 0.860646,  -0.227968, 0.280085, 0.672501,
                                             0.047413, -0.011820, 0.042940,  0.968881};
    const std::array<double, 9> tritanopia{1.255528, -0.076749, -0.178779, -0.078411, 0.930809,
                                           0.147602, 0.004733,  0.691367,  0.303900};
    for (const std::array<double, 9>* seen : {static_cast<const std::array<double, 9>*>(nullptr),
                                              &protanopia, &deuteranopia, &tritanopia}) {
        for (std::size_t a = 0; a < colours.size(); ++a) {
            for (std::size_t b = a + 1; b < colours.size(); ++b) {
                const auto one = lab(colours[a], seen);
                const auto two = lab(colours[b], seen);
                const double apart = std::hypot(one[0] - two[0], one[1] - two[1], one[2] - two[2]);
                EXPECT_GT(apart, 25.0) << colours[a] << " and " << colours[b];
            }
        }
    }
}

TEST(Plot, TheTitleAndTheLegendNameWhatIsDrawn) {
    struct Case {
        std::vector<const char*> args;
        std::string title;
        std::vector<std::string> legend;
    };
    const Case cases[] = {
        // No drawn kind: nothing of arrays or seeds.
        {{"--sizes", "100,200", "--inputs", "zero,ascending"},
         "M and C of each method against the array size n",
         {"shell", "heap", "hoare", "zero", "ascending"}},
        {{"--sizes", "100,200", "--inputs", "ascending,few", "--random", "1", "--seed", "7"},
         "M and C of each method against the array size n; 1 array of each drawn kind, seed 7",
         {"shell", "heap", "hoare", "ascending", "few"}},
        // Bars: the methods' colours, the inputs named under their bars.
        {{"--inputs", "descending,random", "--random", "3"},
         "M and C of each method at n = 200; 3 arrays of each drawn kind, seed 5489",
         {"shell", "heap", "hoare"}},
    };
    for (const Case& c : cases) {
        const auto all = plotted(c.args);
        ASSERT_EQ(named(all, "title").size(), 1u);
        EXPECT_EQ(ascii(named(all, "title")[0].text), c.title);
        ASSERT_EQ(named(all, "text", "title").size(), 1u);
        EXPECT_EQ(ascii(named(all, "text", "title")[0].text), c.title);
        EXPECT_EQ(texts_of(named(all, "text", "legend")), c.legend) << described(c.args);
    }
}

// ---------------------------------------------------------------------------------------------
// The full counts in the growth: rows of K and W panels, and the bounds in each K panel.

// The points of a path's d, as pairs of pixels.
std::vector<std::pair<double, double>> points_of(const Element& path) {
    std::vector<std::pair<double, double>> points;
    std::istringstream d(path["d"]);
    char step = 0;
    double x = 0;
    double y = 0;
    char comma = 0;
    while (d >> step >> x >> comma >> y) {
        points.emplace_back(x, y);
    }
    return points;
}

// The vertical scale of the panel in FRAME read back from its tick labels: the height at which a
// value stands.
struct ReadScale {
    double first_value = 1.0;
    double first_y = 0.0;
    double per_decade = 0.0;
    double at(double value) const {
        return first_y + per_decade * (std::log10(value) - std::log10(first_value));
    }
};
ReadScale scale_of(const std::vector<Element>& all, const Box& frame) {
    std::vector<Element> ticks;
    const std::vector<Element> labels = named(all, "text", "tick y");
    std::copy_if(labels.begin(), labels.end(), std::back_inserter(ticks), [&](const Element& e) {
        return e.number("x") < frame.left && e.number("x") > frame.left - 20 &&
               e.number("y") > frame.top - 10 && e.number("y") < frame.bottom + 10;
    });
    EXPECT_GE(ticks.size(), 2u);
    if (ticks.size() < 2) {
        return {};
    }
    // A label's baseline stands 4 pixels under its grid line.
    const double first = tick_value(ticks.front().text);
    const double last = tick_value(ticks.back().text);
    return {first, ticks.front().number("y") - 4,
            (ticks.back().number("y") - ticks.front().number("y")) /
                (std::log10(last) - std::log10(first))};
}

// ceil(log2 n!) from the sum of the logarithms, trusted only where the sum lies clear of a whole
// number (n! is a power of two only for n = 1 and 2, whose sums are exact).
double ceil_log2_factorial(int n) {
    long double sum = 0;
    for (int k = 2; k <= n; ++k) {
        sum += std::log2(static_cast<long double>(k));
    }
    if (n > 2) {
        EXPECT_GT(std::fabs(sum - std::round(sum)), 1e-6L) << n;
    }
    return static_cast<double>(std::ceil(sum));
}

// Every label of the plot on its page of HEIGHT, and none meeting another.
void expect_labels_apart(const std::vector<Element>& all, double height, const std::string& run) {
    const std::vector<Element> texts = named(all, "text");
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const Box one = box_of(texts[a]);
        EXPECT_TRUE(one.left >= 0 && one.top >= 0 && one.right <= 900 && one.bottom <= height)
            << ascii(texts[a].text) << run;
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const Box two = box_of(texts[b]);
            EXPECT_FALSE(one.left < two.right && two.left < one.right && one.top < two.bottom &&
                         two.top < one.bottom)
                << "'" << ascii(texts[a].text) << "' and '" << ascii(texts[b].text) << "'" << run;
        }
    }
}

TEST(Plot, FullCountsAddARowOfKAndOneOfWPanelsOnTheSameAxes) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> methods;
        bool full;
    };
    const Case cases[] = {
        {{"--sizes", "50,100,200,400", "--inputs", "random,descending,organ", "--random", "5",
          "--full-counts"},
         {"shell", "heap", "hoare"},
         true},
        {{"--sizes", "2,3,4,5", "--inputs",
          "random,few,nearly,ascending,descending,zero,organ,permutation", "--random", "20",
          "--methods", "hoare,heap", "--full-counts"},
         {"heap", "hoare"},
         true},
        {{"--sizes", "10,100,1000", "--inputs", "random,descending", "--random", "3"},
         {"shell", "heap", "hoare"},
         false},
    };
    const std::string figures[] = {"moves M", "comparisons C", "all comparisons K", "stores W"};
    for (const Case& c : cases) {
        const Folder scratch;
        const fs::path path = scratch.path / "plot.svg";
        plot(path, c.args);
        const std::string text = read_file(path);
        const auto all = elements(text);
        // A page taller by two rows of panels with K and W.
        const std::string height = c.full ? "960" : "560";
        const Element root = named(all, "svg").at(0);
        EXPECT_EQ(root["height"], height) << described(c.args);
        EXPECT_EQ(root["viewBox"], "0 0 900 " + height) << described(c.args);
        const std::vector<Panel> panels = panels_of(all);
        std::multiset<std::string> titles;
        std::map<std::string, double> row_of;  // each figure's panels' top
        for (const Panel& panel : panels) {
            titles.insert(panel.title);
            const std::string figure = panel.title.substr(panel.title.find(": ") + 2);
            EXPECT_TRUE(!row_of.contains(figure) || row_of[figure] == panel.frame.top)
                << panel.title;
            row_of[figure] = panel.frame.top;
        }
        std::multiset<std::string> expected;
        for (const std::string& method : c.methods) {
            for (std::size_t figure = 0; figure < (c.full ? 4u : 2u); ++figure) {
                expected.insert(method + ": " + figures[figure]);
            }
        }
        EXPECT_EQ(titles, expected) << described(c.args);
        // The rows from the top down: M, C, K, W.
        for (std::size_t figure = 1; figure < (c.full ? 4u : 2u); ++figure) {
            EXPECT_LT(row_of[figures[figure - 1]], row_of[figures[figure]]) << figures[figure];
        }
        // Every panel on the same axes; each method's line on each input inside its own panel.
        const std::string sizes = c.args[1];
        const auto points = static_cast<int>(std::count(sizes.begin(), sizes.end(), ',')) + 1;
        for (const Panel& panel : panels) {
            EXPECT_EQ(ticks_of(all, panel.frame), ticks_of(all, panels.front().frame))
                << panel.title << described(c.args);
            const std::string method = panel.title.substr(0, panel.title.find(':'));
            const std::string figure = panel.title.substr(panel.title.size() - 1);
            EXPECT_EQ(points_inside(all, figure + "-" + method + "-random", panel.frame), points)
                << panel.title << described(c.args);
        }
        // The bounds, and the words that name them, only with K.
        EXPECT_EQ(named(all, "path", "bound").size(), c.full ? 2 * c.methods.size() : 0u);
        EXPECT_EQ(named(all, "desc").size(), c.full ? 1u : 0u);
        const std::vector<std::string> legend = texts_of(named(all, "text", "legend"));
        EXPECT_EQ(std::count(legend.begin(), legend.end(), "?log? n!? in K"), c.full ? 1 : 0);
        EXPECT_EQ(std::count(legend.begin(), legend.end(), "n log? n in K"), c.full ? 1 : 0);
        EXPECT_TRUE(ascii(named(all, "title").at(0).text)
                        .starts_with(c.full ? "M, C, K and W of " : "M and C of "))
            << described(c.args);
        expect_labels_apart(all, std::stod(height), described(c.args));
        if (installed("xmllint")) {
            EXPECT_EQ(run("xmllint --noout '" + path.string() + "'"), 0) << described(c.args);
        }
    }
}

// The K means of the descending arrays in the CSV of the same run: method, size, mean.
std::map<std::pair<std::string, int>, double> descending_k(std::vector<const char*> args) {
    args.push_back("--csv");
    const Result result = compare(args);
    EXPECT_EQ(result.status, 0) << result.err;
    std::map<std::pair<std::string, int>, double> means;
    std::istringstream rows(result.out);
    std::string row;
    std::getline(rows, row);
    EXPECT_NE(row.find(",K_mean,"), std::string::npos) << row;
    const auto column = std::count(
        row.begin(), row.begin() + static_cast<std::ptrdiff_t>(row.find(",K_mean,") + 1), ',');
    while (std::getline(rows, row)) {
        std::vector<std::string> cells;
        std::istringstream cut(row);
        for (std::string cell; std::getline(cut, cell, ',');) {
            cells.push_back(cell);
        }
        if (cells.at(0) == "descending") {
            means[{cells.at(2), std::stoi(cells.at(1))}] =
                std::stod(cells.at(static_cast<std::size_t>(column)));
        }
    }
    return means;
}

// The sizes under the panel in FRAME, each with where its tick label stands.
std::map<int, double> sizes_under(const std::vector<Element>& all, const Box& frame) {
    std::map<int, double> across;
    for (const Element& e : named(all, "text", "tick x")) {
        if (e.number("x") >= frame.left && e.number("x") <= frame.right &&
            e.number("y") > frame.bottom && e.number("y") < frame.bottom + 20) {
            across[std::stoi(ascii(e.text))] = e.number("x");
        }
    }
    return across;
}

// The points of a line, one at each of SIZES: where VALUE of the size stands on the scale Y, above
// the size's tick label where it has one.
void expect_points_at(const std::vector<std::pair<double, double>>& points,
                      const std::vector<int>& sizes, const ReadScale& y,
                      const std::map<int, double>& across, double (*value)(int),
                      const std::string& what) {
    ASSERT_EQ(points.size(), sizes.size()) << what;
    for (std::size_t at = 0; at < sizes.size(); ++at) {
        const int n = sizes[at];
        EXPECT_NEAR(points[at].second, y.at(value(n)), 0.2)
            << what << " at n = " << n << ": " << value(n);
        if (across.contains(n)) {
            EXPECT_NEAR(points[at].first, across.at(n), 0.15) << what << " at n = " << n;
        }
    }
}

TEST(Plot, EachKPanelDrawsCeilLog2FactorialAndNLog2NAtTheirTrueValues) {
    const std::vector<int> sizes{2, 3, 5, 8, 13, 50, 400};
    const std::vector<const char*> args{"--sizes",           "2,3,5,8,13,50,400", "--inputs",
                                        "random,descending", "--random",          "5",
                                        "--full-counts"};
    const auto all = plotted(args);
    const auto k_means = descending_k(args);
    std::set<std::string> inputs_dashes;
    for (const Element& e : named(all, "path", "series")) {
        inputs_dashes.insert(e["stroke-dasharray"]);
    }
    int k_panels = 0;
    std::set<std::string> bound_dashes;
    for (const Panel& panel : panels_of(all)) {
        const std::string method = panel.title.substr(0, panel.title.find(':'));
        const std::string figure = panel.title.substr(panel.title.size() - 1);
        const auto path = [&](const std::string& name) {
            const auto found = std::find_if(all.begin(), all.end(), [&](const Element& e) {
                return e.name == "path" && e["id"] == figure + "-" + method + "-" + name;
            });
            return found == all.end() ? nullptr : &*found;
        };
        if (figure != "K") {
            EXPECT_EQ(path("least"), nullptr) << panel.title;
            EXPECT_EQ(path("n-log2-n"), nullptr) << panel.title;
            continue;
        }
        ++k_panels;
        const ReadScale y = scale_of(all, panel.frame);
        const std::map<int, double> across = sizes_under(all, panel.frame);
        for (const auto& [name, value] :
             {std::pair<std::string, double (*)(int)>{"least", ceil_log2_factorial},
              {"n-log2-n", [](int n) { return n * std::log2(static_cast<double>(n)); }}}) {
            const Element* bound = path(name);
            ASSERT_NE(bound, nullptr) << panel.title << " " << name;
            EXPECT_EQ((*bound)["class"], "bound");
            bound_dashes.insert((*bound)["stroke-dasharray"]);
            expect_points_at(points_of(*bound), sizes, y, across, value, panel.title + " " + name);
        }
        // The means of K on the scale the bounds are read on: each where the CSV's mean stands.
        const Element* descending = path("descending");
        ASSERT_NE(descending, nullptr) << panel.title;
        const auto means = points_of(*descending);
        ASSERT_EQ(means.size(), sizes.size()) << panel.title;
        for (std::size_t at = 0; at < sizes.size(); ++at) {
            ASSERT_TRUE(k_means.contains({method, sizes[at]})) << method << " " << sizes[at];
            EXPECT_NEAR(means[at].second, y.at(k_means.at({method, sizes[at]})), 0.2)
                << panel.title << " at n = " << sizes[at];
        }
    }
    EXPECT_EQ(k_panels, 3);
    // Two dash patterns of their own, apart from every input's and from the other references'.
    EXPECT_EQ(bound_dashes.size(), 2u);
    for (const std::string& dash : bound_dashes) {
        EXPECT_FALSE(inputs_dashes.contains(dash)) << dash;
        EXPECT_NE(dash, "3 3");
        EXPECT_NE(dash, "");
    }
    // The text alternative names both bounds as their labels do, and the legend too.
    const std::vector<Element> desc = named(all, "desc");
    ASSERT_EQ(desc.size(), 1u);
    for (const std::u32string& bound :
         {std::u32string(U"\u2308log\u2082 n!\u2309"), std::u32string(U"n log\u2082 n")}) {
        EXPECT_NE(desc[0].text.find(bound), std::u32string::npos) << ascii(bound);
        const std::vector<Element> labels = named(all, "text", "reference");
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&](const Element& e) { return e.text == bound; }))
            << ascii(bound) << " labelled nowhere";
        const std::vector<Element> legend = named(all, "text", "legend");
        EXPECT_EQ(std::count_if(legend.begin(), legend.end(),
                                [&](const Element& e) { return e.text == bound + U" in K"; }),
                  1)
            << ascii(bound);
    }
}

// ---------------------------------------------------------------------------------------------
// The full counts in the bars of one size: panels of K and W, and the bounds in the K panel.

// The means of M, C, K and W of each method on each input over the arrays that sortlab-compare
// sorts of it at SIZE, by the second implementation: each kind drawn from its own generator
// seeded with the seed, one array of a kind that is not drawn.
std::map<std::pair<std::string, std::string>, std::array<double, 4>> second_means(
    const std::vector<std::string>& inputs, int size, int arrays, std::uint32_t seed) {
    std::map<std::pair<std::string, std::string>, std::array<double, 4>> means;
    for (const std::string& name : inputs) {
        const sortlab::INPUTKIND& kind = *sortlab::INPUTNAMED(name);
        sortlab::MT19937 generator(seed);
        const int count = kind.DRAWN ? arrays : 1;
        for (int k = 0; k < count; ++k) {
            std::vector<sortlab::SMALLINT> drawn(static_cast<std::size_t>(size));
            kind.MAKE(drawn, generator);
            second_methods::Values start(1, 0);
            start.insert(start.end(), drawn.begin(), drawn.end());
            for (std::size_t m = 0; m < std::size(second_methods::methods); ++m) {
                const second_methods::Counts c = second_methods::counts_of(m, start);
                std::array<double, 4>& mean = means[{std::string(sortlab::METHODS[m].NAME), name}];
                const double figures[4] = {
                    static_cast<double>(c.moves), static_cast<double>(c.counted),
                    static_cast<double>(c.comparisons), static_cast<double>(c.stores)};
                for (std::size_t f = 0; f < 4; ++f) {
                    mean[f] += figures[f] / count;
                }
            }
        }
    }
    return means;
}

using MethodAndInput = std::pair<std::string, std::string>;

// The methods by their colours, from the legend's swatches below every panel, in the order of
// METHODS.
std::map<std::string, std::string> methods_by_colour(const std::vector<Element>& all,
                                                     const Box& last_frame,
                                                     const std::vector<std::string>& methods) {
    std::vector<std::string> swatches;
    for (const Element& e : named(all, "rect")) {
        if (e.number("y") > last_frame.bottom + 20) {
            swatches.push_back(e["fill"]);
        }
    }
    const std::vector<std::string> legend = texts_of(named(all, "text", "legend"));
    EXPECT_EQ(swatches.size(), methods.size());
    std::map<std::string, std::string> method_of;
    for (std::size_t k = 0; k < swatches.size() && k < methods.size(); ++k) {
        EXPECT_EQ(legend.at(k), methods[k]);
        method_of[swatches[k]] = methods[k];
    }
    return method_of;
}

// The top of each bar in the panel in FRAME, by its method (its colour) and its input (the name
// under its group); every bar standing on the panel's foot, and none twice.
std::map<MethodAndInput, double> bar_tops(const std::vector<Element>& all, const Box& frame,
                                          const std::map<std::string, std::string>& method_of) {
    std::map<std::string, double> middle_of;
    for (const Element& e : named(all, "text", "tick x")) {
        if (e.number("y") > frame.bottom && e.number("y") < frame.bottom + 20) {
            middle_of[ascii(e.text)] = e.number("x");
        }
    }
    const double group = (frame.right - frame.left) / static_cast<double>(middle_of.size());
    std::map<MethodAndInput, double> tops;
    for (const Element& e : named(all, "rect")) {
        const double x = e.number("x") + e.number("width") / 2;
        const bool inside = x > frame.left && x < frame.right && e.number("y") >= frame.top &&
                            e.number("y") <= frame.bottom;
        if (!inside || !method_of.contains(e["fill"])) {
            continue;
        }
        const auto input = std::find_if(middle_of.begin(), middle_of.end(), [&](const auto& each) {
            return std::fabs(each.second - x) < group / 2;
        });
        EXPECT_NE(input, middle_of.end()) << x;
        if (input != middle_of.end()) {
            EXPECT_NEAR(e.number("y") + e.number("height"), frame.bottom, 0.15);
            EXPECT_TRUE(
                tops.emplace(MethodAndInput{method_of.at(e["fill"]), input->first}, e.number("y"))
                    .second)
                << input->first;
        }
    }
    return tops;
}

// The bounds of the K panel in FRAME: level lines across it at ceil(log2 n!) and n log2 n, in
// dashes of their own, named in the legend and the text alternative.
void expect_level_bounds(const std::vector<Element>& all, const Box& frame, int n,
                         const std::string& what) {
    const std::vector<Element> bounds = named(all, "path", "bound");
    ASSERT_EQ(bounds.size(), 2u) << what;
    const std::vector<std::string> legend = texts_of(named(all, "text", "legend"));
    const std::vector<std::u32string> labels{U"\u2308log\u2082 n!\u2309", U"n log\u2082 n"};
    const double values[] = {ceil_log2_factorial(n), n * std::log2(n)};
    const ReadScale y = scale_of(all, frame);
    for (std::size_t place = 0; place < bounds.size(); ++place) {
        EXPECT_EQ(bounds[place]["id"], place == 0 ? "K-least" : "K-n-log2-n");
        const auto points = points_of(bounds[place]);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].first, frame.left, 0.15);
        EXPECT_NEAR(points[1].first, frame.right, 0.15);
        for (const auto& point : points) {
            EXPECT_NEAR(point.second, y.at(values[place]), 0.2) << ascii(labels[place]) << what;
        }
        const std::string dash = bounds[place]["stroke-dasharray"];
        EXPECT_NE(dash, "");
        EXPECT_NE(dash, "3 3");
        EXPECT_NE(dash, bounds[1 - place]["stroke-dasharray"]);
        EXPECT_EQ(std::count(legend.begin(), legend.end(), ascii(labels[place]) + " in K"), 1);
        ASSERT_EQ(named(all, "desc").size(), 1u) << what;
        EXPECT_NE(named(all, "desc")[0].text.find(labels[place]), std::u32string::npos);
    }
}

TEST(Plot, FullCountsAtOneSizeAddBarsOfKAndWAndTheBoundsAsLevelLinesInK) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> methods;
        std::vector<std::string> inputs;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {{"--sizes", "60", "--inputs", "descending,few,random,organ", "--random", "4", "--seed",
          "12"},
         {"shell", "heap", "hoare"},
         {"descending", "few", "random", "organ"},
         12},
        {{"--sizes", "300", "--inputs", "permutation,ascending,nearly", "--random", "3",
          "--methods", "hoare,shell"},
         {"shell", "hoare"},
         {"permutation", "ascending", "nearly"},
         5489},
    };
    const std::string words[] = {"moves M", "comparisons C", "all comparisons K", "stores W"};
    for (const Case& c : cases) {
        const int n = std::stoi(c.args[1]);
        const auto means = second_means(c.inputs, n, std::stoi(c.args[5]), c.seed);
        for (const bool full : {true, false}) {
            std::vector<const char*> args = c.args;
            if (full) {
                args.push_back("--full-counts");
            }
            const std::string what = described(args);
            const auto all = plotted(args);
            const std::string height = full ? "1040" : "560";
            EXPECT_EQ(named(all, "svg").at(0)["height"], height) << what;
            EXPECT_EQ(named(all, "svg").at(0)["viewBox"], "0 0 900 " + height) << what;
            // The panels one under the other: M, C, and K and W with the full counts.
            const std::vector<Panel> panels = panels_of(all);
            ASSERT_EQ(panels.size(), full ? 4u : 2u) << what;
            const auto method_of = methods_by_colour(all, panels.back().frame, c.methods);
            for (std::size_t figure = 0; figure < panels.size(); ++figure) {
                EXPECT_EQ(panels[figure].title, words[figure]) << what;
                EXPECT_TRUE(figure == 0 ||
                            panels[figure].frame.top > panels[figure - 1].frame.bottom + 20);
                // A bar for each method and input where the second implementation's mean stands,
                // but where the mean is 0 (the Shell method moves nothing on ascending arrays),
                // which has no place on the scale.
                const ReadScale y = scale_of(all, panels[figure].frame);
                const auto tops = bar_tops(all, panels[figure].frame, method_of);
                for (const auto& [which, mean] : means) {
                    const bool chosen = std::find(c.methods.begin(), c.methods.end(),
                                                  which.first) != c.methods.end();
                    EXPECT_EQ(tops.contains(which), chosen && mean[figure] > 0)
                        << words[figure] << " " << which.first << " on " << which.second << what;
                    if (tops.contains(which)) {
                        EXPECT_NEAR(tops.at(which), y.at(mean[figure]), 0.2)
                            << words[figure] << " " << which.first << " on " << which.second
                            << what;
                    }
                }
            }
            // The bounds only in K, and the text alternative only with them.
            if (full) {
                expect_level_bounds(all, panels[2].frame, n, what);
            } else {
                EXPECT_EQ(named(all, "path", "bound").size(), 0u) << what;
                EXPECT_EQ(named(all, "desc").size(), 0u) << what;
            }
            EXPECT_EQ(named(all, "text", "legend").size(), c.methods.size() + (full ? 2 : 0));
            const std::string title = ascii(named(all, "title").at(0).text);
            EXPECT_TRUE(title.starts_with(full ? "M, C, K and W of " : "M and C of ")) << title;
            expect_labels_apart(all, std::stod(height), what);
        }
    }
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
