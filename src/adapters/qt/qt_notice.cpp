/*
 * Shows messages for the user in a modal information box titled with the product caption, and
 * sounds the system beep.
 */
#include "adapters/qt/qt_notice.h"

#include <QApplication>
#include <QMessageBox>

#include "core/common/string_table.h"

namespace planwarte {

void QtNotice::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(LoadStr(msg::kProductCaption)),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

void QtNotice::Beep() {
    QApplication::beep();
}

}  // namespace planwarte
