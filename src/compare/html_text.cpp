// Text as an HTML document holds it: the five characters of markup escaped, and a command line
// quoted as a shell reads it.
#include "compare/html_text.h"

#include <algorithm>

#include "cli/messages.h"

namespace sortlab::compare {
namespace {

// Whether a shell takes WORD as it stands: letters, digits and the punctuation that no shell
// reads as anything else, and not empty.
bool plain_word(std::string_view word) {
    constexpr std::string_view plain = "_@%+=:,./-";
    return !word.empty() && std::all_of(word.begin(), word.end(), [plain](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
               plain.find(ch) != std::string_view::npos;
    });
}

// WORD in single quotes, each quote in it ended, escaped and opened again: 'it'\''s'.
std::string quoted(std::string_view word) {
    std::string text = "'";
    for (const char ch : word) {
        text += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return text + "'";
}

}  // namespace

std::string html_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::vector<std::string> command_line(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"sortlab-compare"};
    for (const std::string& argument : arguments) {
        const std::string shown = cli::shown(argument);
        words.push_back(plain_word(shown) ? shown : quoted(shown));
    }
    return words;
}

}  // namespace sortlab::compare
