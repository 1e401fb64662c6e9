// JSON's texts, lists and objects.
#include "cli/json.h"

#include <algorithm>

namespace sortlab::cli::json {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative, pass the test below
        // 0x20 and be escaped; as unsigned it is copied unchanged.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) {
        out += out.size() > 1 ? ", " : "";
        out += item;
    }
    return out + "]";
}

std::string words(const std::vector<std::string_view>& texts) {
    std::vector<std::string> items(texts.size());
    // The transform assigns to existing elements and appends none, so the vector is sized
    // beforehand.
    std::transform(texts.begin(), texts.end(), items.begin(), quoted);
    return list(items);
}

std::string lines(const std::vector<std::string>& items, std::size_t indent) {
    if (items.empty()) {
        return "[]";
    }
    std::string out = "[\n";
    for (std::size_t k = 0; k < items.size(); ++k) {
        out.append(indent, ' ');
        out += items[k];
        out += k + 1 < items.size() ? ",\n" : "\n";
    }
    // INDENT must be at least 2, or the unsigned subtraction wraps to a huge count; with 4, items
    // stand at column 4 and the bracket at 2.
    out.append(indent - 2, ' ');
    return out + "]";
}

Object& Object::add(std::string_view name, std::string value) {
    // The name is escaped here, once, so line and block copy it as it is; a name added twice is
    // kept twice.
    members_.emplace_back(quoted(name), std::move(value));
    return *this;
}

Object& Object::add_text(std::string_view name, std::string_view text) {
    return add(name, quoted(text));
}

Object& Object::add_number(std::string_view name, long long number) {
    return add(name, std::to_string(number));
}

Object& Object::add_flag(std::string_view name, bool flag) {
    return add(name, flag ? "true" : "false");
}

std::string Object::line() const {
    std::string out = "{";
    for (const auto& [name, value] : members_) {
        // A quoted name has at least its two quotes, so the size exceeds 1 from the second member
        // on.
        out += out.size() > 1 ? ", " : "";
        out += name;
        out += ": ";
        out += value;
    }
    return out + "}";
}

std::string Object::block(std::size_t indent) const {
    std::string out = "{\n";
    for (std::size_t k = 0; k < members_.size(); ++k) {
        out.append(indent, ' ');
        out += members_[k].first;
        out += ": ";
        out += members_[k].second;
        out += k + 1 < members_.size() ? ",\n" : "\n";
    }
    out.append(indent - 2, ' ');
    return out + "}";
}

}  // namespace sortlab::cli::json
