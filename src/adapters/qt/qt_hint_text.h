#pragma once

#include <QString>

namespace planwarte {

// A hint as the program's hint windows show it: every '@' is a line break.
QString HintText(const char* hint);

}  // namespace planwarte
