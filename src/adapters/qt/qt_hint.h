#pragma once

#include <QString>

namespace planwarte {

// A hint as the program's hint window shows it: every '@' starts a new line.
QString HintOf(const char* hint);

}  // namespace planwarte
