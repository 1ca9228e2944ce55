#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace planwarte {

class OutlookPage;

// The page "Outlook" of the settings dialog: the explanation, the two check lists of calendar
// and task folders and the selected folder's style. Controls carry their names as object names
// and their labels as accessible names; every change by the user goes to the page's handler
// and the page then shows what the handler left.
class QtOutlookPage : public QWidget {
  public:
    explicit QtOutlookPage(OutlookPage& page, QWidget* parent = nullptr);

    // Shows what the page holds; also after the lists were filled.
    void Refresh();

  private:
    template <typename Handler>
    void Handle(Handler handler);

    OutlookPage& page_;
    QLabel* explanation_;
    QListWidget* calendars_;
    QListWidget* tasks_;
    QGroupBox* properties_;
    QPushButton* font_;
    QCheckBox* use_holiday_;
    QCheckBox* use_colour_from_outlook_;
    QCheckBox* show_clock_;
    QLabel* selected_caption_;
};

}  // namespace planwarte
