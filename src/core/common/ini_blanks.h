#pragma once

#include <string_view>

// What reading and editing an ini file agree on: the byte order mark a file may begin with,
// and the blanks around section names, keys and values.
namespace planwarte {

inline constexpr std::string_view kIniByteOrderMark = "\xEF\xBB\xBF";

// The text without blanks (space, tab, line ends) at either end.
std::string_view TrimIniBlanks(std::string_view text);

}  // namespace planwarte
