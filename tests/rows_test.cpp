// The methods' rows: each method's colour apart from the others' under the common colour-vision
// deficiencies, each event it tells listed in its row with a sentence and a note whose fields are
// known, a comparison told apart from the method's others by the rule that its description
// states, the parts of its pictures set by its events, its second implementation in the tests,
// and sortlab-trace's description of all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fill/inputs.h"
#include "second_methods.h"
#include "sort/sort.h"
#include "support.h"
#include "trace/words.h"

using namespace testing_support;

namespace {

// ---------------------------------------------------------------------------------------------
// The palette, judged by sRGB's own formulas and the simulations of Machado, Oliveira and
// Fernandes (2009) at full severity.

using Rgb = std::array<double, 3>;

Rgb linear_of(std::string_view colour) {
    Rgb out{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double c = std::stoi(std::string(colour.substr(1 + 2 * k, 2)), nullptr, 16) / 255.0;
        out[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return out;
}

double luminance(const Rgb& c) {
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

using Matrix = std::array<Rgb, 3>;
constexpr Matrix sight[] = {
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {{{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},  // protanopia
    {{{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},  // deuteranopia
    {{{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},  // tritanopia
};

// CIE L*a*b* of linear sRGB as seen through M.
Rgb lab_of(const Rgb& c, const Matrix& m) {
    Rgb seen{};
    for (std::size_t i = 0; i < 3; ++i) {
        seen[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    }
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST(Rows, EveryMethodsColourStandsOutOnWhiteAndApartFromEveryOtherInEveryCommonSight) {
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        const double contrast = 1.05 / (luminance(linear_of(method.COLOUR)) + 0.05);
        EXPECT_GE(contrast, 3.0) << method.NAME << " " << method.COLOUR;
    }
    for (const Matrix& m : sight) {
        for (const sortlab::METHOD& a : sortlab::METHODS) {
            for (const sortlab::METHOD& b : sortlab::METHODS) {
                if (&a == &b) {
                    continue;
                }
                const Rgb x = lab_of(linear_of(a.COLOUR), m);
                const Rgb y = lab_of(linear_of(b.COLOUR), m);
                const double apart = std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]);
                EXPECT_GE(apart, 15.0) << a.NAME << " " << b.NAME << " in sight " << (&m - sight);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The events told.

struct Told {
    const sortlab::EVENT* kind;
    sortlab::SMALLINT p;
    sortlab::SMALLINT q;
};
void hear(void* to, const sortlab::EVENT& kind, sortlab::SMALLINT p, sortlab::SMALLINT q,
          sortlab::SMALLINT /*value*/) {
    static_cast<std::vector<Told>*>(to)->push_back({&kind, p, q});
}

// Every event METHOD tells on a few arrays of every kind, by its fast form and by its plain one.
std::vector<Told> told_by(const sortlab::METHOD& method) {
    std::vector<Told> told;
    sortlab::MT19937 generator(99);
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        for (const int size : {2, 3, 9, 40}) {
            std::vector<sortlab::SMALLINT> values(static_cast<std::size_t>(size));
            kind.MAKE(values, generator);
            for (const bool plain : {false, true}) {
                fresh_run();
                sortlab::LENGTH = static_cast<sortlab::SMALLINT>(size);
                std::copy(values.begin(), values.end(), sortlab::A + 1);
                sortlab::TRACE = {hear, &told};
                (plain ? method.PLAIN : method.SORT)();
                sortlab::TRACE = {};
            }
        }
    }
    fresh_run();
    return told;
}

bool listed(const sortlab::METHOD& method, const sortlab::EVENT* kind) {
    return std::find(method.TEXT->EVENTS.begin(), method.TEXT->EVENTS.end(), kind) !=
           method.TEXT->EVENTS.end();
}

TEST(Rows, EveryEventAMethodTellsIsInItsRowAndEveryEventOfTheRowIsTold) {
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        const std::vector<Told> told = told_by(method);
        std::set<const sortlab::EVENT*> seen;
        for (const Told& each : told) {
            EXPECT_TRUE(listed(method, each.kind)) << method.NAME << ": " << each.kind->WORD;
            seen.insert(each.kind);
        }
        for (const sortlab::EVENT* kind : method.TEXT->EVENTS) {
            EXPECT_TRUE(seen.contains(kind)) << method.NAME << ": " << kind->WORD << " never told";
        }
    }
}

TEST(Rows, EveryEventHasItsSentenceItsStepAndOnlyFieldsThatAreKnown) {
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        const sortlab::TEACHING& text = *method.TEXT;
        EXPECT_FALSE(text.TITLE.empty()) << method.NAME;
        EXPECT_FALSE(text.IDEA.empty()) << method.NAME;
        EXPECT_FALSE(text.INVARIANT.empty()) << method.NAME;
        EXPECT_FALSE(text.STEPS.empty()) << method.NAME;
        EXPECT_FALSE(text.PICTURES.empty()) << method.NAME;
        for (const std::string_view step : text.STEPS) {
            // C++ and plain words: no other language's assignment or division.
            EXPECT_EQ(step.find(":="), std::string_view::npos) << step;
            EXPECT_EQ(step.find(" div "), std::string_view::npos) << step;
        }
        std::set<std::string_view> words;
        for (const sortlab::EVENT* kind : text.EVENTS) {
            const std::string what = std::string(method.NAME) + " " + std::string(kind->WORD);
            EXPECT_FALSE(kind->SAYS.empty()) << what;
            EXPECT_GE(kind->LINE, 1) << what;
            EXPECT_LE(kind->LINE, static_cast<int>(text.STEPS.size())) << what;
            EXPECT_TRUE(sortlab::trace::known_fields(kind->SAYS, false)) << what << kind->SAYS;
            EXPECT_TRUE(sortlab::trace::known_fields(kind->SAYSNO, false)) << what;
            EXPECT_TRUE(sortlab::trace::known_fields(kind->NOTE, true)) << what << kind->NOTE;
            // The value told is read off the note, so a sentence names it only where that does.
            if (kind->NOTE.find("{value}") == std::string_view::npos) {
                EXPECT_EQ(kind->SAYS.find("{value}"), std::string_view::npos) << what;
                EXPECT_EQ(kind->SAYSNO.find("{value}"), std::string_view::npos) << what;
            }
            if (kind->COMPARED > 0) {
                EXPECT_EQ(kind->WORD, "compare") << what;
                EXPECT_FALSE(kind->SAYSNO.empty()) << what;
                EXPECT_EQ(kind->MOVES + kind->COMPARISONS + kind->WRITES, 0) << what;
            } else {
                EXPECT_TRUE(words.insert(kind->WORD).second) << what << " twice";
                EXPECT_EQ(kind->HELDAT, 0) << what;
            }
        }
    }
}

// The fields of a template, in braces.
std::vector<std::string_view> fields_in(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        fields.push_back(text.substr(open + 1, close - open - 1));
    }
    return fields;
}

// The practice's templates: a scan's question names only the pictures' parts as they stand
// before it begins, and the array's length; where a scan stopped is one of the event's own
// positions, or one next to it, a single number; every scan can end with a step that says where,
// and a step that says where is a step of a scan.
TEST(Rows, EveryScansQuestionAndStopAreTemplatesOfWhatIsKnownWhenTheyAreFilled) {
    const std::set<std::string_view> parts = {"gap", "heap", "pivot", "held",
                                              "I",   "J",    "least", "n"};
    const std::set<std::string_view> positions = {"i", "j", "i-1", "i+1", "j-1", "j+1"};
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        std::set<std::string_view> questions;
        std::set<std::string_view> ended;
        for (const sortlab::EVENT* kind : method.TEXT->EVENTS) {
            const std::string what = std::string(method.NAME) + " " + std::string(kind->WORD);
            if (!kind->ASKS.empty()) {
                questions.insert(kind->ASKS);
                EXPECT_TRUE(kind->ASKS.ends_with("?")) << what;
                for (const std::string_view field : fields_in(kind->ASKS)) {
                    EXPECT_TRUE(parts.count(field) == 1) << what << ": {" << field << "}";
                }
                EXPECT_EQ(kind->MARK, false) << what;  // a scan goes on within its pass
            }
            if (!kind->STOPSAT.empty()) {
                EXPECT_FALSE(kind->ASKS.empty()) << what;
                ended.insert(kind->ASKS);
                const std::vector<std::string_view> fields = fields_in(kind->STOPSAT);
                ASSERT_EQ(fields.size(), 1u) << what;
                // One field and nothing else: the braces its first and last characters.
                EXPECT_TRUE(kind->STOPSAT.starts_with('{') && kind->STOPSAT.ends_with('}') &&
                            kind->STOPSAT.size() == fields[0].size() + 2)
                    << what;
                EXPECT_EQ(positions.count(fields[0]), 1u) << what;
            }
        }
        EXPECT_EQ(ended, questions) << method.NAME;
    }
}

// The rule a reader of the description follows: of the method's comparisons, those whose value
// held aside stands where this one's does (none, the first or the second); of several, the first
// whose events decided hold the word of the event told right after it, or else the last.
const sortlab::EVENT* comparison_read(const sortlab::METHOD& method, const Told& told,
                                      const Told* next) {
    std::vector<const sortlab::EVENT*> alike;
    const int held = told.p == 0 ? 1 : told.q == 0 ? 2 : 0;
    std::copy_if(
        method.TEXT->EVENTS.begin(), method.TEXT->EVENTS.end(), std::back_inserter(alike),
        [held](const sortlab::EVENT* kind) { return kind->COMPARED > 0 && kind->HELDAT == held; });
    if (alike.empty()) {
        return nullptr;
    }
    for (const sortlab::EVENT* kind : alike) {
        std::string_view decides = kind->DECIDES;
        for (std::size_t from = 0; next != nullptr && from < decides.size();) {
            const std::size_t space = std::min(decides.find(' ', from), decides.size());
            if (decides.substr(from, space - from) == next->kind->WORD) {
                return kind;
            }
            from = space + 1;
        }
    }
    return alike.back();
}

TEST(Rows, EachComparisonIsToldApartFromTheMethodsOthersByTheRuleOfTheDescription) {
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        const std::vector<Told> told = told_by(method);
        for (std::size_t k = 0; k < told.size(); ++k) {
            if (told[k].kind->COMPARED == 0) {
                continue;
            }
            const Told* next = k + 1 < told.size() ? &told[k + 1] : nullptr;
            ASSERT_EQ(comparison_read(method, told[k], next), told[k].kind)
                << method.NAME << " at event " << k << ", line " << told[k].kind->LINE;
        }
    }
}

TEST(Rows, EveryPartOfAMethodsPicturesIsSetByOneOfItsEvents) {
    using sortlab::PART;
    using sortlab::PICTURE;
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        std::set<PART> set;
        for (const sortlab::EVENT* kind : method.TEXT->EVENTS) {
            for (const sortlab::SHOW& show : kind->SHOWS) {
                set.insert(show.WHAT);
            }
        }
        std::set<PART> drawn;
        for (const PICTURE picture : method.TEXT->PICTURES) {
            for (const sortlab::PICTUREPARTS& each : sortlab::DRAWNFROM) {
                if (each.WHAT == picture) {
                    drawn.insert(each.PARTS.begin(), each.PARTS.end());
                }
            }
        }
        EXPECT_EQ(set, drawn) << method.NAME;
    }
}

// ---------------------------------------------------------------------------------------------
// The tests' second implementation, and the description.

TEST(Rows, EveryMethodHasItsSecondImplementationInTheTestsInTheTablesOrder) {
    ASSERT_EQ(std::size(second_methods::methods), std::size(sortlab::METHODS));
    for (std::size_t k = 0; k < std::size(sortlab::METHODS); ++k) {
        EXPECT_EQ(sortlab::METHODS[k].NAME, second_methods::methods[k].name);
        // The menu's methods first, as many as the menu shows.
        EXPECT_EQ(sortlab::METHODS[k].ANSWER != 0, k < second_methods::menu_methods);
    }
}

TEST(Rows, TheTracesDescriptionHoldsEveryMethodWithItsEventsAndEveryKindOfInput) {
    const Result described = run_trace({"--describe"});
    ASSERT_EQ(described.status, 0) << described.err;
    const std::string& json = described.out;
    // Braces and brackets balanced outside the strings, which escape their quotes.
    int depth = 0;
    bool quoted = false;
    for (std::size_t k = 0; k < json.size(); ++k) {
        const char ch = json[k];
        if (quoted) {
            k += ch == '\\' ? 1 : 0;
            quoted = ch != '"';
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == '{' || ch == '[') {
            ++depth;
        } else if (ch == '}' || ch == ']') {
            ASSERT_GT(depth, 0) << k;
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(quoted);
    for (const std::string& name : second_methods::names()) {
        EXPECT_NE(json.find("      \"name\": \"" + name + "\",\n"), std::string::npos) << name;
    }
    for (const sortlab::INPUTKIND& kind : sortlab::INPUTKINDS) {
        EXPECT_NE(json.find("{\"name\": \"" + std::string(kind.NAME) + "\", \"drawn\": "),
                  std::string::npos)
            << kind.NAME;
    }
    for (const sortlab::METHOD& method : sortlab::METHODS) {
        for (const sortlab::EVENT* kind : method.TEXT->EVENTS) {
            EXPECT_NE(json.find("{\"word\": \"" + std::string(kind->WORD) + "\""),
                      std::string::npos);
        }
    }
    // The operand's line lists the methods, which the completion and CI read.
    std::string operand = "{\"name\": \"METHOD\", ";
    EXPECT_NE(json.find(operand), std::string::npos);
    std::string choices = "\"choices\": [";
    for (const std::string& name : second_methods::names()) {
        choices += (choices.back() == '[' ? "\"" : ", \"") + name + "\"";
    }
    EXPECT_NE(json.find(choices + "]}"), std::string::npos) << json.substr(0, 400);
}

}  // namespace
