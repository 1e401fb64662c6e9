// JSON as the companions describe themselves in it (--describe): strings, numbers, lists and
// objects, an object on one line or with a member a line, so that the description reads well and
// a line-minded tool (the bash completion) finds an option's line whole.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sortlab::cli::json {

// TEXT as a JSON string: quoted, with the quote, the backslash and every control character escaped.
std::string quoted(std::string_view text);

// The items, each already JSON, as a list on one line: [a, b, c].
std::string list(const std::vector<std::string>& items);
// The texts as a list of strings on one line.
std::string words(const std::vector<std::string_view>& texts);
// The items as a list with an item a line, indented by INDENT and the closing bracket by INDENT
// - 2.
std::string lines(const std::vector<std::string>& items, std::size_t indent);

// An object, built member by member in order; each value already JSON.
class Object {
  public:
    Object& add(std::string_view name, std::string value);
    Object& add_text(std::string_view name, std::string_view text);  // a string
    Object& add_number(std::string_view name, long long number);
    Object& add_flag(std::string_view name, bool flag);
    std::string line() const;  // {"a": 1, "b": 2}
    // A member a line, indented by INDENT and the closing brace by INDENT - 2.
    std::string block(std::size_t indent) const;

  private:
    std::vector<std::pair<std::string, std::string>> members_;
};

}  // namespace sortlab::cli::json
