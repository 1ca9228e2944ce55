/*
 * Turns a UTF-8 hint into display text, each '@' becoming a line break.
 */
#include "adapters/qt/qt_hint.h"

namespace planwarte {

QString HintOf(const char* hint) {
    return QString::fromUtf8(hint).replace(QLatin1Char('@'), QLatin1Char('\n'));
}

}  // namespace planwarte
