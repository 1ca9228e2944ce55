/*
 * Opens only http and https addresses, parsed in strict mode, through the given open function or
 * QDesktopServices. Any other input, and any open that reports failure, is traced rather than
 * thrown.
 */
#include "adapters/qt/qt_web_page_opener.h"

#include <QDesktopServices>
#include <utility>

namespace planwarte {

QtWebPageOpener::QtWebPageOpener(std::function<void(const std::string&)> trace,
                                 std::function<bool(const QUrl&)> open)
    : trace_(std::move(trace)), open_(std::move(open)) {
    // An empty open function falls back to QDesktopServices::openUrl.
    if (!open_) {
        open_ = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    }
}

// parameters and show_state are ignored.
void QtWebPageOpener::Open(const std::string& file, const std::string& /*parameters*/,
                           int /*show_state*/) {
    const QUrl address(QString::fromStdString(file), QUrl::StrictMode);
    const QString scheme = address.scheme();
    if (!address.isValid() ||
        (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))) {
        trace_("not a web page, not opened: " + file);
        return;
    }
    if (!open_(address)) {
        trace_("no web browser opened " + file);
    }
}

}  // namespace planwarte
