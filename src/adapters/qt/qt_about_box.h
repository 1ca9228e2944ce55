#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace planwarte {

// The about box: the splash window's picture and place with the program's name and version
// on it. Like the splash it shows itself after its first second, at the splash's opacity; a
// click on its text closes it.
class QtAboutBox : public QDialog {
  public:
    explicit QtAboutBox(const std::string& html);

    // Shows the box after its first second and returns once it is closed, with its result.
    int ShowModal();

    QLabel& Text() { return *text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* text_;
};

}  // namespace planwarte
