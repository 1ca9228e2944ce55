/*
 * Binds the settings dialog's Outlook page model to Qt widgets. The constructor builds the
 * explanation, the calendar and task check lists, a group holding the font button and three check
 * boxes, and a caption label. It routes every user signal through Handle, which calls the model's
 * handler and then Refresh. Refresh reads the model's Controls and writes them back into the
 * widgets with their signals blocked, so showing the model never feeds back into a handler.
 */
#include "adapters/qt/qt_outlook_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

#include "adapters/qt/qt_hint_text.h"
#include "adapters/qt/qt_stored_colour.h"
#include "core/settings_dialog/outlook_page.h"

namespace planwarte {

namespace {

namespace text = outlook_page_text;

// The page's text constants are read as UTF-8.
QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// The caption doubles as the accessible name. A tooltip is set only when a hint is given, with its
// '@' signs turned into line breaks.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption,
                    const char* hint = nullptr) {
    auto* box = new QCheckBox(Text(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(Text(caption));
    if (hint) {
        box->setToolTip(HintText(hint));
    }
    return box;
}

QListWidget* CheckList(QWidget* parent, const char* name, const char* label) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(Text(label));
    return list;
}

// The explanation's paragraphs as rich text.
QString ExplanationHtml(const std::string& explanation) {
    // Escaping comes first, so characters such as '<' in the explanation show as written and only
    // the inserted breaks are markup. For example "a<b\nc" becomes "a&lt;b<br>c".
    return QString::fromStdString(explanation)
        .toHtmlEscaped()
        .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Puts the folders into the list, keeping its items where only ticks changed, so that a
// tick's own signal never sees its item deleted.
void ShowFolders(QListWidget& list, const std::vector<FolderChoice>& folders, int selected) {
    // Without the blocker, adding items, setting ticks or changing the current row would emit
    // itemChanged or currentRowChanged and call the handlers again from inside Refresh.
    const QSignalBlocker blocker(&list);
    // Items are rebuilt only when the count differs. When the count is the same, the existing
    // items are kept and given new texts and ticks in the loop below, even if the folders behind
    // them changed.
    if (list.count() != static_cast<int>(folders.size())) {
        list.clear();
        for (std::size_t i = 0; i < folders.size(); ++i) {
            auto* item = new QListWidgetItem(&list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (std::size_t i = 0; i < folders.size(); ++i) {
        QListWidgetItem* item = list.item(static_cast<int>(i));
        item->setText(QString::fromStdString(folders[i].caption));
        item->setCheckState(folders[i].used ? Qt::Checked : Qt::Unchecked);
    }
    list.setCurrentRow(selected);
}

}  // namespace

// std::invoke accepts both a lambda taking the page and a member function pointer such as
// &OutlookPage::SchriftButtonClick. The page is refreshed after every handler, whatever it
// changed.
template <typename Handler>
void QtOutlookPage::Handle(Handler handler) {
    std::invoke(handler, page_);
    Refresh();
}

QtOutlookPage::QtOutlookPage(OutlookPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("Outlook"));
    explanation_ = new QLabel(this);
    explanation_->setObjectName(QStringLiteral("lblErklaerung"));
    explanation_->setTextFormat(Qt::RichText);
    explanation_->setAlignment(Qt::AlignCenter);
    explanation_->setWordWrap(true);

    auto* folders = new QGroupBox(Text(text::kFoldersGroup), this);
    folders->setObjectName(QStringLiteral("gbKalender"));
    folders->setAccessibleName(Text(text::kFoldersGroup));
    calendars_ = CheckList(folders, "lstKalender", text::kCalendars);
    tasks_ = CheckList(folders, "lstAufgaben", text::kTasks);
    auto* folders_layout = new QHBoxLayout(folders);
    // The same loop builds both columns, each being a label tied to its list as buddy, above the
    // list.
    for (auto [list, label] :
         {std::pair{calendars_, text::kCalendars}, std::pair{tasks_, text::kTasks}}) {
        auto* column = new QVBoxLayout;
        auto* shown_label = new QLabel(Text(label), folders);
        shown_label->setBuddy(list);
        column->addWidget(shown_label);
        column->addWidget(list);
        folders_layout->addLayout(column);
    }

    properties_ = new QGroupBox(this);
    properties_->setObjectName(QStringLiteral("gbSubPropertys"));
    font_ = new QPushButton(Text(text::kFontButton), properties_);
    font_->setObjectName(QStringLiteral("SchriftButton"));
    font_->setAccessibleName(Text(text::kFontButton));
    use_holiday_ = CheckBox(properties_, "chxUseHoliday", text::kUseHoliday);
    use_colour_from_outlook_ =
        CheckBox(properties_, "chxUseColorFromOL", text::kUseColourFromOutlook,
                 text::kUseColourFromOutlookHint);
    show_clock_ = CheckBox(properties_, "dxfUseClock", text::kShowClock, text::kShowClockHint);
    auto* properties_layout = new QVBoxLayout(properties_);
    properties_layout->addWidget(font_, 0, Qt::AlignLeft);
    properties_layout->addWidget(use_holiday_);
    properties_layout->addWidget(use_colour_from_outlook_);
    properties_layout->addWidget(show_clock_);

    selected_caption_ = new QLabel(this);
    selected_caption_->setObjectName(QStringLiteral("lblAuswahl"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation_);
    layout->addWidget(folders, 1);
    layout->addWidget(properties_);
    layout->addWidget(selected_caption_);

    // currentRowChanged also covers moves made with the keyboard. A click on a new row reaches the
    // handler through this signal and through itemClicked alike, so the handler sees that row
    // twice.
    connect(calendars_, &QListWidget::currentRowChanged, this,
            [this](int row) { Handle([row](OutlookPage& p) { p.lstKalenderClick(row); }); });
    connect(tasks_, &QListWidget::currentRowChanged, this,
            [this](int row) { Handle([row](OutlookPage& p) { p.lstAufgabenClick(row); }); });
    // A click on an entry that is current already selects it for editing again.
    connect(calendars_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = calendars_->row(item);
        Handle([row](OutlookPage& p) { p.lstKalenderClick(row); });
    });
    connect(tasks_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = tasks_->row(item);
        Handle([row](OutlookPage& p) { p.lstAufgabenClick(row); });
    });
    // ShowFolders blocks this list's signals, so only changes made by the user arrive here. The
    // tick is read from the item's state after the change.
    connect(calendars_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = calendars_->row(item);
        const bool ticked = item->checkState() == Qt::Checked;
        Handle([row, ticked](OutlookPage& p) { p.lstKalenderClickCheck(row, ticked); });
    });
    connect(tasks_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = tasks_->row(item);
        const bool ticked = item->checkState() == Qt::Checked;
        Handle([row, ticked](OutlookPage& p) { p.lstAufgabenClickCheck(row, ticked); });
    });
    // The button's handler takes no argument, so its member function pointer goes to Handle
    // directly.
    connect(font_, &QPushButton::clicked, this,
            [this] { Handle(&OutlookPage::SchriftButtonClick); });
    connect(use_holiday_, &QCheckBox::toggled, this,
            [this](bool on) { Handle([on](OutlookPage& p) { p.chxUseHolidayClick(on); }); });
    connect(use_colour_from_outlook_, &QCheckBox::toggled, this,
            [this](bool on) { Handle([on](OutlookPage& p) { p.chxUseColorFromOLClick(on); }); });
    connect(show_clock_, &QCheckBox::toggled, this,
            [this](bool on) { Handle([on](OutlookPage& p) { p.dxfUseClockClick(on); }); });
    // The first Refresh fills every widget from the model; no handler has run yet.
    Refresh();
}

// The two lists and the check boxes are updated under signal blockers. The labels and the group
// box emit nothing that is connected here.
void QtOutlookPage::Refresh() {
    const OutlookPage::Controls& shown = page_.Shown();
    explanation_->setText(ExplanationHtml(shown.explanation));
    ShowFolders(*calendars_, shown.folders.calendars, shown.calendar_selected);
    ShowFolders(*tasks_, shown.folders.tasks, shown.task_selected);

    properties_->setTitle(QString::fromStdString(shown.properties_caption));
    properties_->setAccessibleName(properties_->title());
    properties_->setEnabled(shown.properties_enabled);
    QFont font = shown.folder_font.face.empty()
                     ? QFont()
                     : QFont(QString::fromStdString(shown.folder_font.face));
    // QFont needs a positive point size, so a stored size of 0 or less is shown as 1.
    font.setPointSize(std::max(1, shown.folder_font.size));
    font_->setFont(font);
    QPalette font_palette = font_->palette();
    font_palette.setColor(QPalette::ButtonText, QColorOfStored(shown.folder_font.colour));
    font_->setPalette(font_palette);
    // Each check box gets its tick and whether it is enabled from the model. The clock box is
    // always enabled.
    for (auto [box, ticked, enabled] :
         {std::tuple{use_holiday_, shown.use_holiday, shown.use_holiday_enabled},
          std::tuple{use_colour_from_outlook_, shown.use_colour_from_outlook,
                     shown.use_colour_from_outlook_enabled},
          std::tuple{show_clock_, shown.show_clock, true}}) {
        // Blocked so that setChecked does not emit toggled and call the model's handler again.
        const QSignalBlocker blocker(box);
        box->setChecked(ticked);
        box->setEnabled(enabled);
    }
    selected_caption_->setText(QString::fromStdString(shown.selected_caption));
}

}  // namespace planwarte
