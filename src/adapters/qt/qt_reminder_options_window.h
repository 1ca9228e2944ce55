#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QSpinBox;
class QWidget;

namespace planwarte {

class TfrmReminderOptions;

// The reminder options window over its dialog: the switch for cyclic reading and the three
// cycles, each stored by the dialog as soon as it changes; the Ok button closes the window.
class QtReminderOptionsWindow : public QDialog {
  public:
    // The dialog's FormCreate has run.
    QtReminderOptionsWindow(TfrmReminderOptions& dialog, QWidget* owner);

    // Shows what the dialog holds.
    void Refresh();

  private:
    QSpinBox* AddCycle(const char* name, const char* label, const char* hint, int row,
                       std::function<void(const std::string&)> change);

    TfrmReminderOptions& dialog_;
    QCheckBox* cyclic_ = nullptr;
    QSpinBox* low_ = nullptr;
    QSpinBox* normal_ = nullptr;
    QSpinBox* high_ = nullptr;
};

// Shows the window modally, centred on its owner; returns when the user closed it.
void ShowReminderOptionsWindow(TfrmReminderOptions& dialog, QWidget* owner);

}  // namespace planwarte
