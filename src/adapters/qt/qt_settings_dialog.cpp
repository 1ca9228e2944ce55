#include "adapters/qt/qt_settings_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "adapters/qt/qt_assistant_page.h"
#include "adapters/qt/qt_outlook_page.h"
#include "adapters/qt/qt_view_page.h"
#include "core/settings_dialog/settings_dialog.h"

namespace planwarte {

namespace {

constexpr int kOutlookPageIndex = 1;

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

QtSettingsDialog::QtSettingsDialog(TEinstellungen& dialog, QWidget* parent)
    : QDialog(parent),
      dialog_(dialog),
      pages_(new QTabWidget(this)),
      view_page_(new QtViewPage(dialog.View())),
      outlook_page_(new QtOutlookPage(dialog.Outlook())),
      assistant_page_(
          new QtAssistantPage(dialog.Assistant(), dialog.StandardSayings(), dialog.Sayings())) {
    setObjectName(QStringLiteral("Einstellungen"));
    setWindowTitle(Text(settings_dialog_text::kCaption));
    setAccessibleName(Text(settings_dialog_text::kCaption));
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setAccessibleName(Text(settings_dialog_text::kCaption));
    pages_->addTab(view_page_, Text(settings_dialog_text::kViewPage));
    pages_->addTab(outlook_page_, Text(settings_dialog_text::kOutlookPage));
    pages_->addTab(assistant_page_, Text(settings_dialog_text::kAssistantPage));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kOutlookPageIndex) {
            dialog_.Outlook().PageShown();
            outlook_page_->Refresh();
        }
    });

    auto* help = new QPushButton(QStringLiteral("Hilfe"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setAccessibleName(QStringLiteral("Hilfe"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] { dialog_.HelpRequested(); });
    auto* close = new QPushButton(QIcon(QStringLiteral(":/planwarte/pictures/save-close.svg")),
                                  Text(settings_dialog_text::kCloseHint), this);
    close->setObjectName(QStringLiteral("btnOK"));
    close->setToolTip(Text(settings_dialog_text::kCloseHint));
    close->setAccessibleName(Text(settings_dialog_text::kCloseHint));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    // A dialog of fixed size, as its pages are laid out.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog_.OnFoldersListed([this] { outlook_page_->Refresh(); });
}

void QtSettingsDialog::PlaceAtBottomRight() {
    adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen->availableGeometry();
    // The frame is known once the window manager framed the window; until then the inner
    // size places it, and the frame moves it once more when it is shown.
    const QSize outer = frameGeometry().size().expandedTo(size());
    move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
}

DialogRect QtSettingsDialog::Rectangle() const {
    const QRect frame = frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

void QtSettingsDialog::ShowCreated() {
    view_page_->Refresh();
    outlook_page_->Refresh();
    assistant_page_->Refresh();
    pages_->setCurrentIndex(0);
    // As large as its largest page on every page, so the dialog keeps its place and size
    // when another page comes to the front.
    QSize largest;
    for (int index = 0; index < pages_->count(); ++index) {
        largest = largest.expandedTo(pages_->widget(index)->sizeHint());
    }
    for (int index = 0; index < pages_->count(); ++index) {
        pages_->widget(index)->setMinimumSize(largest);
    }
}

void QtSettingsDialog::done(int result) {
    // Closing by the frame, Escape or the button: every change is kept and stored.
    if (!hidden_) {
        hidden_ = true;
        dialog_.Hidden();
    }
    QDialog::done(result == QDialog::Rejected ? QDialog::Accepted : result);
}

void QtSettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        dialog_.HelpRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QtSettingsDialogWindow::ShowModal(TEinstellungen& dialog) {
    QtSettingsDialog window(dialog);
    dialogs_.SetOwner(&window);
    window.PlaceAtBottomRight();
    dialog.FormCreate(window.Rectangle());
    window.ShowCreated();
    window.PlaceAtBottomRight();
    window.show();
    // Once framed, the window stands with its frame inside the work area.
    window.PlaceAtBottomRight();
    window.exec();
    // The program may end while the dialog is open (the session ends): its loop returns
    // without the dialog hidden, and what it holds is stored all the same.
    window.done(QDialog::Accepted);
    dialogs_.SetOwner(nullptr);
}

}  // namespace planwarte
