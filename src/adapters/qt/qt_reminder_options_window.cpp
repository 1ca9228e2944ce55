/*
 * Builds a fixed-size window whose controls mirror a TfrmReminderOptions and pass every edit
 * straight on to it. Each change handler calls the dialog first, then Refresh, which copies the
 * dialog's Shown state back into the controls with their signals blocked. This way the dialog's
 * view of the values wins, and the updates never loop back into it. The Ok button closes the
 * window only when the dialog's OkClick agrees.
 */
#include "adapters/qt/qt_reminder_options_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <string>
#include <utility>

#include "adapters/qt/qt_hint_text.h"
#include "core/assistant/reminder_options.h"

namespace planwarte {

namespace {

constexpr const char* kOkPicture = ":/planwarte/pictures/check.svg";
// Two digits.
constexpr int kCycleDigits = 2;

}  // namespace

QtReminderOptionsWindow::QtReminderOptionsWindow(TfrmReminderOptions& dialog, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialog_(dialog) {
    namespace text = reminder_options_text;
    setObjectName(QStringLiteral("frmReminderOptions"));
    setWindowTitle(QString::fromUtf8(text::kCaption));
    // The grid must be installed before AddCycle runs, because AddCycle fetches it through
    // layout().
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    cyclic_ = new QCheckBox(QString::fromUtf8(text::kCyclicCaption), this);
    cyclic_->setObjectName(QStringLiteral("chbReminderZyklisch"));
    cyclic_->setAccessibleName(cyclic_->text());
    cyclic_->setToolTip(HintText(text::kCyclicHint));
    // Row 0 across both columns; the cycles take rows 1 to 3 and the Ok button row 4.
    layout->addWidget(cyclic_, 0, 0, 1, 2);
    connect(cyclic_, &QCheckBox::toggled, this, [this](bool ticked) {
        dialog_.chbReminderZyklischClick(ticked);
        Refresh();
    });

    low_ = AddCycle("CycleLow", text::kLowLabel, text::kLowHint, 1,
                    [this](const std::string& value) { dialog_.CycleLowChange(value); });
    normal_ = AddCycle("CycleNormal", text::kNormalLabel, text::kNormalHint, 2,
                       [this](const std::string& value) { dialog_.CycleNormalChange(value); });
    high_ = AddCycle("CycleHigh", text::kHighLabel, text::kHighHint, 3,
                     [this](const std::string& value) { dialog_.CycleHighChange(value); });

    auto* ok = new QToolButton(this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setAutoRaise(true);
    ok->setIcon(QIcon(QString::fromLatin1(kOkPicture)));
    ok->setIconSize(QSize(24, 24));
    ok->setToolTip(HintText(text::kOkHint));
    ok->setAccessibleName(QString::fromUtf8(text::kOkHint));
    layout->addWidget(ok, 4, 1, Qt::AlignRight);
    connect(ok, &QToolButton::clicked, this, [this] {
        // When OkClick returns false the window stays open.
        if (dialog_.OkClick()) {
            accept();
        }
    });
    // Runs only once all four controls exist, since Refresh dereferences every one of them.
    Refresh();
}

QSpinBox* QtReminderOptionsWindow::AddCycle(const char* name, const char* label, const char* hint,
                                            int row,
                                            std::function<void(const std::string&)> change) {
    auto* cycle = new QSpinBox(this);
    cycle->setObjectName(QString::fromLatin1(name));
    // Bounded by the dialog's limits and without wrapping, so stepping past either end stops
    // there.
    cycle->setRange(TfrmReminderOptions::kShortestCycle, TfrmReminderOptions::kLongestCycle);
    cycle->setWrapping(false);
    // Wide enough for two zeros plus a fixed 48 pixels.
    cycle->setMaximumWidth(cycle->fontMetrics().horizontalAdvance(QString(kCycleDigits, '0')) + 48);
    cycle->setToolTip(HintText(hint));
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    caption->setBuddy(cycle);
    caption->setToolTip(HintText(hint));
    cycle->setAccessibleName(caption->text());
    // The cast holds because the constructor gave this window a QGridLayout before calling here.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(cycle, row, 0);
    grid->addWidget(caption, row, 1);
    // The value goes to the dialog as a decimal string, so 15 becomes "15"; the handler is moved
    // into the lambda, which owns it from then on.
    connect(cycle, &QSpinBox::valueChanged, this, [this, change = std::move(change)](int value) {
        change(std::to_string(value));
        Refresh();
    });
    return cycle;
}

void QtReminderOptionsWindow::Refresh() {
    const TfrmReminderOptions::Controls& shown = dialog_.Shown();
    // Blocked so that setting controls from the dialog fires neither toggled nor valueChanged,
    // which would send values back and call Refresh again.
    const QSignalBlocker block_cyclic(cyclic_);
    cyclic_->setChecked(shown.cyclic);
    for (const auto& [box, minutes] :
         {std::pair{low_, shown.cycle_low}, std::pair{normal_, shown.cycle_normal},
          std::pair{high_, shown.cycle_high}}) {
        const QSignalBlocker block(box);
        box->setValue(minutes);
        // All three boxes follow the single cycles_enabled flag.
        box->setEnabled(shown.cycles_enabled);
    }
}

void ShowReminderOptionsWindow(TfrmReminderOptions& dialog, QWidget* owner) {
    QtReminderOptionsWindow window(dialog, owner);
    window.adjustSize();
    if (owner) {
        const QRect area = owner->frameGeometry();
        // Centres by matching centres: an owner frame centred on (500, 400) and a 200 by 100
        // window, whose rect centre is (99, 49), give a top-left of (401, 351). Without an owner
        // the window keeps its default place.
        window.move(area.center() - window.rect().center());
    }
    window.exec();
}

}  // namespace planwarte
