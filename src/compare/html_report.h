// The report of a run: one self-contained HTML document that a student hands in and a teacher
// prints, with the run's command line, its figures, its plots, its hardest arrays and a paragraph
// on each method.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compare/exact.h"
#include "compare/options.h"
#include "compare/results.h"

namespace sortlab::compare {

// The report of the finished run ASKED for, with its results ALL and the hardest arrays it found.
// It asks for nothing from outside itself: its style sheet and its plots (the SVG documents that
// --svg writes, as HTML holds them) are inline, and it runs no script.
std::string html_report(const Options& asked, const Results& all,
                        const std::vector<HardestFile>& hardest);

// The SVG document DOCUMENT, as --svg writes it, as an element of an HTML document: without its
// XML declaration and its namespace attribute, which HTML gives every svg element itself.
std::string inline_svg(std::string_view document);

// The report's style sheet: a light and a dark scheme on the screen, and the light one on paper,
// where no table, plot or row is cut by a page's end.
extern const std::string_view report_style;

}  // namespace sortlab::compare
