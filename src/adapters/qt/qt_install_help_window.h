#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace planwarte {

class InstallHelpDialog;

// An install-help dialog as a window: its caption as the title, its text with the link, and
// the "Ok" button. A click on the link (or Enter on it) hands the anchor to the dialog, which
// opens the download pages; the text itself never follows it. The button, the window frame and
// Escape close the window and the dialog alike. A dialog with a dialog border cannot be
// resized.
class QtInstallHelpWindow : public QDialog {
  public:
    explicit QtInstallHelpWindow(InstallHelpDialog& dialog);

    QTextBrowser& Text() { return *text_; }
    QPushButton& OkButton() { return *ok_; }

    void reject() override;

  private:
    InstallHelpDialog& dialog_;
    QTextBrowser* text_;
    QPushButton* ok_;
};

}  // namespace planwarte
