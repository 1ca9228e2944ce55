#include "adapters/qt/qt_install_help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "core/assistant/install_help_dialogs.h"

namespace planwarte {

namespace {

// Wide enough for the longest text in a handful of lines.
constexpr int kTextWidth = 380;
constexpr int kPictureSize = 32;

QString PicturePath(const std::string& name) {
    return QStringLiteral(":/planwarte/pictures/%1.svg").arg(QString::fromStdString(name));
}

}  // namespace

QtInstallHelpWindow::QtInstallHelpWindow(InstallHelpDialog& dialog)
    : dialog_(dialog),
      text_(new QTextBrowser(this)),
      ok_(new QPushButton(QStringLiteral("Ok"), this)) {
    const QString caption = QString::fromStdString(dialog.Caption());
    setWindowTitle(caption);
    setAccessibleName(caption);
    setObjectName(QStringLiteral("InstallHelp"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    text_->setObjectName(QStringLiteral("HTMLabel1"));
    // The link is the dialog's to open; the text stays where it is.
    text_->setOpenLinks(false);
    text_->setOpenExternalLinks(false);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text lies on the window's background, as a label's does.
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    text_->setPalette(palette);
    if (!dialog.Picture().empty()) {
        const QUrl picture(QString::fromStdString(dialog.Picture()));
        text_->document()->addResource(
            QTextDocument::ImageResource, picture,
            QIcon(PicturePath(dialog.Picture())).pixmap(kPictureSize, kPictureSize).toImage());
    }
    text_->setHtml(QString::fromStdString(dialog.LabelHtml()));
    // A screen reader reads the whole text as the label's name, as with a label.
    text_->setAccessibleName(QString::fromStdString(dialog.PlainText()));
    // Measured on a copy: the text field lays its own document out for the width it has,
    // which it has not been given yet.
    const std::unique_ptr<QTextDocument> measured(text_->document()->clone());
    measured->setTextWidth(kTextWidth);
    const int text_height = static_cast<int>(std::ceil(measured->size().height()));
    text_->setMinimumSize(kTextWidth, text_height);
    connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& anchor) {
        dialog_.HTMLabel1AnchorClick(anchor.toString().toStdString());
    });

    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] {
        dialog_.Button1Click();
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    if (dialog.DialogBorder()) {
        text_->setFixedHeight(text_height);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        // Just large enough for the text; a text field's own wish would leave space below it.
        resize(minimumSizeHint());
    }
    ok_->setFocus();
}

void QtInstallHelpWindow::reject() {
    dialog_.Button1Click();
    QDialog::reject();
}

}  // namespace planwarte
