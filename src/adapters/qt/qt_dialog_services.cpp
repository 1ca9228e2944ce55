/*
 * Opens Qt's standard dialogs over the owner given last to SetOwner; the QPointer becomes null
 * once that widget is destroyed, so the dialogs then open without a parent. A cancel gives nullopt
 * or false. PickColour copies the core's custom colours into the colour dialog's shared custom
 * places before it opens and back after it closes, and QtFileFilter rewrites the core's
 * pipe-separated filters into Qt's form.
 */
#include "adapters/qt/qt_dialog_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include "adapters/qt/qt_font_dialog.h"
#include "adapters/qt/qt_reminder_options_window.h"
#include "adapters/qt/qt_stored_colour.h"

namespace planwarte {

namespace {

// An empty place of the custom colours, as the colour dialog shows it.
const QColor kEmptyPlace = Qt::white;

}  // namespace

std::optional<StoredColour> QtDialogServices::PickColour(StoredColour start_colour,
                                                         CustomColours& custom_colours) {
    // A negative stored value marks an empty place; it is shown as white. at throws if the core's
    // array holds fewer places than Qt's customCount.
    for (int place = 0; place < QColorDialog::customCount(); ++place) {
        const StoredColour colour = custom_colours.at(static_cast<std::size_t>(place));
        QColorDialog::setCustomColor(place, colour < 0 ? kEmptyPlace : QColorOfStored(colour));
    }
    QColorDialog dialog(QColorOfStored(start_colour), owner_);
    // exec blocks in a nested event loop until the dialog closes.
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The custom colours come back also after a cancel; a place the user left as it was stays
    // empty.
    for (int place = 0; place < QColorDialog::customCount(); ++place) {
        StoredColour& colour = custom_colours.at(static_cast<std::size_t>(place));
        const QColor shown = QColorDialog::customColor(place);
        // A place that was empty and still shows white stays negative; a place that held a colour
        // is always written back, even as white. Example: place 3 stored as -1 and untouched stays
        // -1; set to red by the user, it is stored as red.
        if (colour < 0 && shown == kEmptyPlace) {
            continue;
        }
        colour = StoredOfQColor(shown);
    }
    if (!chosen) {
        return std::nullopt;
    }
    return StoredOfQColor(dialog.selectedColor());
}

std::optional<FontChoice> QtDialogServices::PickFont(const FontChoice& preset) {
    return RunFontDialog(preset, owner_);
}

bool QtDialogServices::AskYesNo(const std::string& question) {
    // Yes is the default button; every other answer gives false.
    return QMessageBox::question(
               owner_, QApplication::applicationDisplayName(), QString::fromStdString(question),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<std::string> QtDialogServices::AskText(const std::string& title,
                                                     const std::string& prompt,
                                                     const std::string& proposal) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner_, QString::fromStdString(title), QString::fromStdString(prompt),
                              QLineEdit::Normal, QString::fromStdString(proposal), &ok);
    // ok is false only on a cancel; an accepted empty line returns an empty string, not nullopt.
    if (!ok) {
        return std::nullopt;
    }
    return text.toStdString();
}

std::optional<std::string> QtDialogServices::ChooseFile(const std::string& title,
                                                        const std::string& filter,
                                                        const std::string& preset) {
    const QString start = QString::fromStdString(preset);
    // An empty preset passes no start path, leaving the folder to Qt; any other preset is made
    // absolute against the current directory. A cancel returns an empty string, turned into
    // nullopt.
    const QString chosen = QFileDialog::getOpenFileName(
        owner_, QString::fromStdString(title),
        start.isEmpty() ? QString() : QFileInfo(start).absoluteFilePath(), QtFileFilter(filter));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.toStdString();
}

void QtDialogServices::ShowReminderOptions(TfrmReminderOptions& dialog) {
    ShowReminderOptionsWindow(dialog, owner_);
}

QString QtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs of description and patterns; a lone trailing part is dropped.
    // Example: "Text|*.txt;*.log|All|*" splits into four parts and gives "Text (*.txt *.log);;All
    // (*)".
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        QString patterns = parts.at(at + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts.at(at), patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace planwarte
