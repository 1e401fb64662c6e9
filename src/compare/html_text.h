// Text as an HTML document holds it: escaped, and the command line of a run as it may be typed
// again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sortlab::compare {

// TEXT with the five characters that HTML reads as markup, & < > " and ', written as character
// references, so that it stands as text in an element or in an attribute's value.
std::string html_escaped(std::string_view text);

// The words of the command line of sortlab-compare with ARGUMENTS, the program named by its name
// alone (the path it was started by differs from one system to another): each argument as the
// messages show it, its control characters and the bytes that are no part of UTF-8 written as
// escapes, and in single quotes where a shell would read it otherwise. Not yet escaped for HTML.
std::vector<std::string> command_line(const std::vector<std::string>& arguments);

}  // namespace sortlab::compare
