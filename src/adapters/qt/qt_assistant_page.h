#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabBar;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace planwarte {

class AssistantPage;
class SayingsEditor;
class StandardSayingFields;

// The settings dialog's assistant page with its sayings panel, over the core's page, the
// standard sayings and the sayings editor. Every change by the user goes to the core's
// handler, and the page then shows the core's state again. Each control's object name is its
// name in the core; its accessible name is its caption.
class QtAssistantPage : public QWidget {
  public:
    QtAssistantPage(AssistantPage& page, StandardSayingFields& sayings, SayingsEditor& editor,
                    QWidget* parent = nullptr);

    // Shows what the core holds.
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildAgentGroup();
    QWidget* BuildStandardSayings();
    QWidget* BuildOwnSayings();
    // Runs a handler of the core, then shows its state.
    template <typename Handler>
    void Handle(Handler handler);

    AssistantPage& page_;
    StandardSayingFields& sayings_;
    SayingsEditor& editor_;

    QCheckBox* agent_used_ = nullptr;
    QGroupBox* agent_group_ = nullptr;
    QCheckBox* say_time_ = nullptr;
    QLineEdit* period_ = nullptr;
    QToolButton* period_up_ = nullptr;
    QToolButton* period_down_ = nullptr;
    QCheckBox* check_mail_ = nullptr;
    QCheckBox* subject_ = nullptr;
    QCheckBox* remind_ = nullptr;
    QPushButton* reminder_options_ = nullptr;
    QSlider* size_ = nullptr;
    QComboBox* voices_ = nullptr;

    QTabWidget* sprueche_ = nullptr;
    std::array<QLineEdit*, 8> saying_fields_{};
    QTabBar* tabs_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QComboBox* animations_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace planwarte
