/*
 * Shows local help topic files in a text browser that hands web links to the desktop, and brings
 * the window to the front for each topic.
 */
#include "adapters/qt/qt_help_window.h"

#include <QUrl>

namespace planwarte {

QtHelpWindow::QtHelpWindow() {
    // The desktop adds the program's name.
    setWindowTitle(QStringLiteral("Hilfe"));
    setOpenExternalLinks(true);
    resize(760, 640);
}

void QtHelpWindow::ShowTopic(const std::string& topic_file) {
    setSource(QUrl::fromLocalFile(QString::fromStdString(topic_file)));
    show();
    raise();
    activateWindow();
}

}  // namespace planwarte
