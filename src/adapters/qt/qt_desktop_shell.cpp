/*
 * Puts the core's desktop shell on Qt. One QSystemTrayIcon serves the shell: SetTrayIcon swaps its
 * picture between the normal and busy resource and sets its tool tip, and its activations are
 * mapped to TrayActivation and handed to the handler set on the shell. The popup menu and the
 * about box run modally and return only when closed. Help goes to xdg-open when a browser seems
 * available; otherwise it goes into a help window created on first need and kept for later topics.
 */
#include "adapters/qt/qt_desktop_shell.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleHints>

#include "adapters/qt/qt_about_box.h"
#include "adapters/qt/qt_help_window.h"
#include "adapters/qt/qt_popup_menu.h"

namespace planwarte {

namespace {

const QString kNormalPicture = QStringLiteral(":/planwarte/pictures/tray.svg");
const QString kBusyPicture = QStringLiteral(":/planwarte/pictures/tray_busy.svg");
// The longest WebBrowserAvailable waits for xdg-mime; a query still running by then counts as no
// browser.
constexpr int kMimeQueryMs = 2000;

// Whether xdg-open has a web browser to hand the help to: the desktop's choice for HTML, the
// user's BROWSER, or one of the browsers xdg-open tries by itself.
bool WebBrowserAvailable() {
    // Without xdg-open nothing could hand the file on, so none of the other checks matter.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        return false;
    }
    if (!qEnvironmentVariableIsEmpty("BROWSER")) {
        return true;
    }
    for (const char* browser : {"x-www-browser", "sensible-browser", "firefox", "firefox-esr",
                                "chromium", "google-chrome", "epiphany", "konqueror"}) {
        if (!QStandardPaths::findExecutable(QString::fromLatin1(browser)).isEmpty()) {
            return true;
        }
    }
    // The last and slowest check, reached only when no known browser is on the PATH; a failed
    // start, a timeout, a nonzero exit or empty output all give false.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    return query.waitForFinished(kMimeQueryMs) && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

// Middle clicks and unknown reasons give nullopt, so the activation handler never hears of them.
std::optional<TrayActivation> ActivationOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return TrayActivation::kClick;
        case QSystemTrayIcon::DoubleClick:
            return TrayActivation::kDoubleClick;
        case QSystemTrayIcon::Context:
            return TrayActivation::kContextClick;
        case QSystemTrayIcon::MiddleClick:
        case QSystemTrayIcon::Unknown:
            break;
    }
    return std::nullopt;
}

}  // namespace

// nullopt when the clipboard holds no data or no text; an empty text still comes back as an empty
// string.
std::optional<std::string> QtClipboard::PlainText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        return std::nullopt;
    }
    return data->text().toStdString();
}

QtDesktopShell::QtDesktopShell(TraceSink trace) : trace_(std::move(trace)) {
    tray_.setIcon(QIcon(kNormalPicture));
    // Queued: a StatusNotifier host's click arrives as a call over the session bus, whose
    // answer would otherwise wait until the menu it opens is closed.
    QObject::connect(
        &tray_, &QSystemTrayIcon::activated, &tray_,
        [this](QSystemTrayIcon::ActivationReason reason) {
            // Clicks arriving before a handler is set, and reasons ActivationOf drops, are
            // ignored.
            if (const auto activation = ActivationOf(reason); activation && activated_) {
                activated_(*activation);
            }
        },
        Qt::QueuedConnection);
}

QtDesktopShell::~QtDesktopShell() = default;

bool QtDesktopShell::AddTrayIcon() {
    // Shown even without a tray: Qt puts the icon in as soon as a tray starts.
    tray_.show();
    // The result only tells whether a tray exists now; the icon is shown either way.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtDesktopShell::SetTrayIcon(TrayPicture picture, const std::string& tool_tip) {
    tray_.setIcon(QIcon(picture == TrayPicture::kBusy ? kBusyPicture : kNormalPicture));
    tray_.setToolTip(QString::fromStdString(tool_tip));
}

void QtDesktopShell::RemoveTrayIcon() {
    tray_.hide();
}

int QtDesktopShell::DoubleClickMs() const {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

std::optional<MenuCommand> QtDesktopShell::PopupMenu(const std::vector<MenuEntry>& entries) {
    QtPopupMenu menu(entries);
    return menu.ExecAtPointer();
}

void QtDesktopShell::ShowAboutBox(const std::string& html) {
    QtAboutBox box(html);
    box.ShowModal();
}

void QtDesktopShell::ShowHelp(const std::string& topic_file) {
    // A missing topic is only traced; opening still goes ahead, so the browser or the help window
    // shows the failure itself.
    if (!QFileInfo::exists(QString::fromStdString(topic_file)) && trace_) {
        trace_("help topic missing: " + topic_file);
    }
    // Falls back to the program's own window both when no browser was found and when xdg-open
    // could not be started; an xdg-open that starts and then fails is not noticed here.
    if (WebBrowserAvailable() &&
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(topic_file)})) {
        return;
    }
    ShowHelpWindow(topic_file);
}

void QtDesktopShell::ShowHelpWindow(const std::string& topic_file) {
    if (trace_) {
        trace_("no web browser opened the help; it is shown in the program's own window");
    }
    // Created lazily and reused, so every later topic is shown in the same window.
    if (!help_window_) {
        help_window_ = std::make_unique<QtHelpWindow>();
    }
    help_window_->ShowTopic(topic_file);
}

}  // namespace planwarte
