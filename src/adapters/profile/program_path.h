#pragma once

#include <string>

namespace planwarte {

// Whether `program` (a name without "/") is an executable file in one of the folders of
// `search_path`, which is written as $PATH is: folders separated by ":". Empty entries, which
// would stand for the working folder, are skipped: a program is not looked for there.
bool IsOnSearchPath(const std::string& program, const std::string& search_path);

}  // namespace planwarte
