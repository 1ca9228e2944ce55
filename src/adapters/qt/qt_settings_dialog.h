#pragma once

#include <QDialog>

#include "adapters/qt/qt_dialog_services.h"
#include "core/settings_dialog/settings_dialog_context.h"
#include "core/settings_dialog/settings_dialog_window.h"

class QTabWidget;

namespace planwarte {

class QtAssistantPage;
class QtOutlookPage;
class QtViewPage;

// The window "Einstellungen": the three pages over the dialog's core, and the one button that
// stores and closes. However it is closed, the dialog learns that it was hidden.
class QtSettingsDialog : public QDialog {
    Q_OBJECT

  public:
    QtSettingsDialog(TEinstellungen& dialog, QWidget* parent = nullptr);

    // At the bottom right of the work area of the screen it opens on, its frame included.
    void PlaceAtBottomRight();
    DialogRect Rectangle() const;
    // After the dialog's creation: the pages show what it holds.
    void ShowCreated();

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    TEinstellungen& dialog_;
    QTabWidget* pages_;
    QtViewPage* view_page_;
    QtOutlookPage* outlook_page_;
    QtAssistantPage* assistant_page_;
    bool hidden_ = false;
};

class QtSettingsDialogWindow : public SettingsDialogWindow {
  public:
    DialogServices& Dialogs() override { return dialogs_; }
    void ShowModal(TEinstellungen& dialog) override;

  private:
    QtDialogServices dialogs_;
};

}  // namespace planwarte
