#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;
class QSpinBox;

namespace planwarte {

class QtColourSwatch;
class ViewPage;

// The page "Ansicht" of the settings dialog. Each control carries its name as object name and
// its label as accessible name; every change by the user goes to the page's handler and the
// page then shows what the handler left.
class QtViewPage : public QWidget {
  public:
    explicit QtViewPage(ViewPage& page, QWidget* parent = nullptr);

    // Shows what the page holds.
    void Refresh();

  private:
    // Runs a handler of the page, then shows its outcome.
    template <typename Handler>
    void Handle(Handler handler);

    ViewPage& page_;
    QPushButton* font_;
    QCheckBox* delayed_start_;
    QSlider* delay_;
    QCheckBox* past_appointments_;
    QCheckBox* full_weeks_;
    QComboBox* first_day_;
    QSpinBox* day_count_;
    QComboBox* design_;
    QComboBox* view_kind_;
    QtColourSwatch* days_colour_;
    QCheckBox* days_transparent_;
    QtColourSwatch* today_colour_;
    QCheckBox* today_transparent_;
    QtColourSwatch* weekend_colour_;
    QCheckBox* transparency_mode_;
    QSlider* alpha_min_;
    QSlider* alpha_max_;
};

}  // namespace planwarte
