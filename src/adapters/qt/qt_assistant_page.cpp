/*
 * Builds the assistant page of the settings dialog and its two sayings tabs as Qt widgets, and
 * keeps them a mirror of three core objects: the page, the standard saying fields and the sayings
 * editor. Every widget signal goes through Handle, which calls the matching core handler and then
 * Refresh. Refresh rewrites every control from the core's Shown state while the controls' signals
 * are blocked, so the rewrite never calls a handler again. The constructor builds the agent group,
 * the standard sayings panel and the own sayings panel in turn and ends with one Refresh. The
 * event filter passes memo clicks and the tab widget's resizes on to the core.
 */
#include "adapters/qt/qt_assistant_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "adapters/qt/qt_hint_text.h"
#include "core/common/date_time.h"
#include "core/settings_dialog/assistant_page.h"
#include "core/settings_dialog/sayings_editor.h"
#include "core/settings_dialog/standard_sayings.h"

namespace planwarte {

namespace {

// Decodes the core's caption and hint constants as UTF-8, so any text outside ASCII in them shows
// as written.
QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// Sets the core's control name as object name and the caption as accessible name, and returns the
// same widget, so a control can be created, named and stored in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessible_name) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessible_name);
    return widget;
}

// A check box whose caption doubles as its accessible name; Button below does the same for push
// buttons.
QCheckBox* CheckBox(const char* name, const char* caption, QWidget* parent) {
    return Named(new QCheckBox(Text(caption), parent), name, Text(caption));
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    return Named(new QPushButton(Text(caption), parent), name, Text(caption));
}

// The combo box's current texts in order, so Refresh can refill a list only when the core's items
// differ rather than clearing it on every handler call.
QStringList ItemsOf(const QComboBox& list) {
    QStringList items;
    for (int index = 0; index < list.count(); ++index) {
        items << list.itemText(index);
    }
    return items;
}

// The handler of the standard saying field at the index, in the order of the fields.
void ChangeField(StandardSayingFields& fields, std::size_t index, const std::string& text) {
    // The index must follow the order of sayings_.Fields(), as BuildStandardSayings passes its
    // loop index. For example, an edit in the third field (index 2) goes to SPAgentTimeChange. An
    // index of 8 or more reaches default and calls nothing.
    switch (index) {
        case 0:
            return fields.SPAgentCheckMailChange(text);
        case 1:
            return fields.SPAgentHalloChange(text);
        case 2:
            return fields.SPAgentTimeChange(text);
        case 3:
            return fields.SBAgentAppointmentsChange(text);
        case 4:
            return fields.SPAgentHalloFruehChange(text);
        case 5:
            return fields.SPAgentHalloMittagChange(text);
        case 6:
            return fields.SPAgentHalloAbendChange(text);
        case 7:
            return fields.SBAgentReminderChange(text);
        default:
            return;
    }
}

}  // namespace

// Refresh at the end reads every control pointer, so all three Build calls must come before it;
// the signals connected on the way do not fire during that Refresh because it blocks them.
QtAssistantPage::QtAssistantPage(AssistantPage& page, StandardSayingFields& sayings,
                                 SayingsEditor& editor, QWidget* parent)
    : QWidget(parent), page_(page), sayings_(sayings), editor_(editor) {
    namespace text = assistant_page_text;
    setObjectName(QStringLiteral("AgentPage"));
    setAccessibleName(Text(text::kPageCaption));
    auto* layout = new QVBoxLayout(this);

    agent_used_ = CheckBox("CheckBoxAgentUsed", text::kAgentUsedCaption, this);
    agent_used_->setToolTip(HintText(text::kAgentUsedHint));
    connect(agent_used_, &QCheckBox::toggled, this,
            [this](bool ticked) { Handle([&] { page_.CheckBoxAgentUsedClick(ticked); }); });
    layout->addWidget(agent_used_);
    layout->addWidget(BuildAgentGroup());

    // The tab widget gets an empty accessible name; only its tabs carry captions.
    sprueche_ = Named(new QTabWidget(this), "Sprueche", QString());
    sprueche_->addTab(BuildStandardSayings(), Text(standard_sayings_text::kPageCaption));
    sprueche_->addTab(BuildOwnSayings(), Text(sayings_editor_text::kPageCaption));
    // Lets eventFilter pass each resize of the sayings panel on to the core as a new height.
    sprueche_->installEventFilter(this);
    // Stretch factor 1: the sayings panel takes the height left over by the check box and the
    // agent group.
    layout->addWidget(sprueche_, 1);
    // Fills every control from the core's state once all of them exist.
    Refresh();
}

QWidget* QtAssistantPage::BuildAgentGroup() {
    namespace text = assistant_page_text;
    // Kept as a member so Refresh can enable or disable all of the group's controls with one call.
    agent_group_ = Named(new QGroupBox(this), "GroupBoxAgent", QString());
    auto* grid = new QGridLayout(agent_group_);

    say_time_ = CheckBox("CheckBoxAgentSayTime", text::kSayTimeCaption, agent_group_);
    connect(say_time_, &QCheckBox::toggled, this,
            [this](bool ticked) { Handle([&] { page_.CheckBoxAgentSayTimeClick(ticked); }); });
    period_ = Named(new QLineEdit(agent_group_), "SagZeitEdit", Text(text::kMinutesCaption));
    // The minutes change only through the two arrows, which ask the core; the field just shows
    // shown.say_time_every.
    period_->setReadOnly(true);
    period_->setMaxLength(2);
    // Wide enough for three digits in the current font, plus a margin.
    period_->setMaximumWidth(period_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    // A container with no margins or spacing holds the two arrows stacked; it carries the core's
    // name UpDown1 and each arrow that name with Up or Down.
    auto* up_down = Named(new QWidget(agent_group_), "UpDown1", Text(text::kMinutesCaption));
    auto* arrows = new QVBoxLayout(up_down);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    period_up_ = Named(new QToolButton(up_down), "UpDown1Up", QStringLiteral("+"));
    period_up_->setArrowType(Qt::UpArrow);
    period_down_ = Named(new QToolButton(up_down), "UpDown1Down", QStringLiteral("-"));
    period_down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {period_up_, period_down_}) {
        arrow->setFixedSize(16, 11);
        arrows->addWidget(arrow);
    }
    // Each arrow only tells the core which way was pressed; the core settles the new minute count,
    // and Refresh then shows it.
    connect(period_up_, &QToolButton::clicked, this,
            [this] { Handle([&] { page_.UpDown1Click(AssistantPage::UpDownButton::kUp); }); });
    connect(period_down_, &QToolButton::clicked, this,
            [this] { Handle([&] { page_.UpDown1Click(AssistantPage::UpDownButton::kDown); }); });
    auto* period_row = new QHBoxLayout;
    period_row->addWidget(say_time_);
    period_row->addWidget(period_);
    period_row->addWidget(up_down);
    auto* minutes = new QLabel(Text(text::kMinutesCaption), agent_group_);
    // The buddy lets the label's shortcut move the focus to the minutes field.
    minutes->setBuddy(period_);
    period_row->addWidget(minutes);
    period_row->addStretch(1);
    grid->addLayout(period_row, 0, 0, 1, 3);

    check_mail_ = CheckBox("CheckBoxCheckMail", text::kCheckMailCaption, agent_group_);
    connect(check_mail_, &QCheckBox::toggled, this,
            [this](bool ticked) { Handle([&] { page_.CheckBoxCheckMailClick(ticked); }); });
    grid->addWidget(check_mail_, 1, 0, 1, 3);
    subject_ = CheckBox("CheckBoxSubject", text::kSubjectCaption, agent_group_);
    connect(subject_, &QCheckBox::toggled, this,
            [this](bool ticked) { Handle([&] { page_.CheckBoxSubjectClick(ticked); }); });
    grid->addWidget(subject_, 2, 0, 1, 3);
    remind_ = CheckBox("CheckBoxRemind", text::kRemindCaption, agent_group_);
    connect(remind_, &QCheckBox::toggled, this,
            [this](bool ticked) { Handle([&] { page_.CheckBoxRemindClick(ticked); }); });
    // The check box spans two columns, leaving the third column of the same row to the reminder
    // options button.
    grid->addWidget(remind_, 3, 0, 1, 2);
    reminder_options_ = Button("btnReminderOptions", text::kReminderOptionsCaption, agent_group_);
    connect(reminder_options_, &QPushButton::clicked, this,
            [this] { Handle([&] { page_.btnReminderOptionsClick(); }); });
    grid->addWidget(reminder_options_, 3, 2);

    auto* character_row = new QHBoxLayout;
    auto* choose = Button("StandardAgent", text::kStandardAgentCaption, agent_group_);
    connect(choose, &QPushButton::clicked, this,
            [this] { Handle([&] { page_.StandardAgentClick(); }); });
    auto* find = Button("AgentAtFileSystem", text::kAgentAtFileSystemCaption, agent_group_);
    connect(find, &QPushButton::clicked, this,
            [this] { Handle([&] { page_.AgentAtFileSystemClick(); }); });
    auto* settings = Button("SpeedButton1", text::kSettingsCaption, agent_group_);
    connect(settings, &QPushButton::clicked, this,
            [this] { Handle([&] { page_.SpeedButton1Click(); }); });
    character_row->addWidget(choose);
    character_row->addWidget(find);
    character_row->addWidget(settings);
    grid->addLayout(character_row, 4, 0, 1, 3);

    auto* size_caption = new QLabel(Text(text::kSizeCaption), agent_group_);
    size_ = Named(new QSlider(Qt::Horizontal, agent_group_), "TrackBar2", Text(text::kSizeCaption));
    // The slider runs over the core's positions from reduced to full size; a page step of 1 makes
    // a click in the track move one position.
    size_->setRange(AssistantPage::kReducedSizePosition, AssistantPage::kFullSizePosition);
    size_->setPageStep(1);
    size_->setToolTip(HintText(text::kSizeHint));
    size_caption->setBuddy(size_);
    // valueChanged also fires while dragging, so the core hears every position it passes; Refresh
    // then sets the slider to shown.size_position.
    connect(size_, &QSlider::valueChanged, this,
            [this](int position) { Handle([&] { page_.TrackBar2Change(position); }); });
    grid->addWidget(size_caption, 5, 0);
    grid->addWidget(size_, 5, 1, 1, 2);

    auto* voices_caption = new QLabel(Text(text::kVoicesCaption), agent_group_);
    voices_ = Named(new QComboBox(agent_group_), "Voices", Text(text::kVoicesCaption));
    voices_caption->setBuddy(voices_);
    // Refresh refills and selects with signals blocked, so only a choice made by the user reaches
    // VoicesChange.
    connect(voices_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Handle([&] { page_.VoicesChange(index); }); });
    grid->addWidget(voices_caption, 6, 0);
    grid->addWidget(voices_, 6, 1, 1, 2);
    return agent_group_;
}

QWidget* QtAssistantPage::BuildStandardSayings() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    // One line edit per standard saying, in the order of Fields(); saying_fields_ keeps it at the
    // same index, which ChangeField and Refresh rely on, so kFieldCount must not exceed that
    // array's 8 places.
    for (std::size_t index = 0; index < StandardSayingFields::kFieldCount; ++index) {
        const StandardSayingFields::Field& field = sayings_.Fields()[index];
        auto* edit = Named(new QLineEdit(panel), field.name, Text(field.label));
        auto* label = new QLabel(Text(field.label), panel);
        label->setBuddy(edit);
        form->addRow(label, edit);
        saying_fields_[index] = edit;
        // textEdited fires only for the user's edits, not for setText, so Refresh writing a field
        // does not reach the core again; index is captured by value because the loop variable
        // moves on.
        connect(edit, &QLineEdit::textEdited, this, [this, index](const QString& text) {
            Handle([&] { ChangeField(sayings_, index, text.toStdString()); });
        });
    }
    return panel;
}

QWidget* QtAssistantPage::BuildOwnSayings() {
    namespace text = sayings_editor_text;
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);

    // A bare tab bar above one shared memo rather than a page per saying: switching tabs only
    // tells the editor, and Refresh then shows that saying in the memo. setExpanding(false) keeps
    // each tab as wide as its text.
    tabs_ = Named(new QTabBar(panel), "TabControl1", Text(text::kPageCaption));
    tabs_->setExpanding(false);
    connect(tabs_, &QTabBar::currentChanged, this,
            [this](int index) { Handle([&] { editor_.TabControl1Change(index); }); });
    layout->addWidget(tabs_);

    memo_ = Named(new QPlainTextEdit(panel), "Memo", Text(text::kMemoHint));
    memo_->setToolTip(HintText(text::kMemoHint));
    // Mouse presses on a plain text edit arrive at its viewport, not at the edit itself, so the
    // filter is installed there.
    memo_->viewport()->installEventFilter(this);
    // Fires on every keystroke, so each change reaches MemoChange and a Refresh; Refresh leaves
    // the memo alone while its text already matches, so the cursor stays where the user types.
    connect(memo_, &QPlainTextEdit::textChanged, this,
            [this] { Handle([&] { editor_.MemoChange(memo_->toPlainText().toStdString()); }); });
    layout->addWidget(memo_, 1);

    auto* row = new QHBoxLayout;
    auto* animation_caption = new QLabel(Text(text::kAnimationCaption), panel);
    animations_ = Named(new QComboBox(panel), "Animationen", Text(text::kAnimationCaption));
    // The user may type an animation name that is not in the list; NoInsert keeps such a name from
    // being added as an item.
    animations_->setEditable(true);
    animations_->setInsertPolicy(QComboBox::NoInsert);
    animation_caption->setBuddy(animations_);
    connect(animations_, &QComboBox::currentTextChanged, this, [this](const QString& animation) {
        // Also called when the list is filled; only the user's choice is a change.
        if (animation.toStdString() != editor_.Shown().animation) {
            Handle([&] { editor_.AnimationenChange(animation.toStdString()); });
        }
    });
    auto* time_caption = new QLabel(Text(text::kTimeCaption), panel);
    time_ = Named(new QTimeEdit(panel), "Time", Text(text::kTimeCaption));
    // Only hours and minutes are shown, and only those go to TimeChange.
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    time_caption->setBuddy(time_);
    connect(time_, &QTimeEdit::timeChanged, this, [this](QTime time) {
        Handle([&] { editor_.TimeChange(time.hour(), time.minute()); });
    });
    row->addWidget(animation_caption);
    row->addWidget(animations_, 1);
    row->addWidget(time_caption);
    row->addWidget(time_);
    row->addWidget(new QLabel(Text(text::kTimeUnit), panel));
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    auto* save = Button("SpruchSpeichern", text::kSaveCaption, panel);
    save->setToolTip(HintText(text::kSaveHint));
    connect(save, &QPushButton::clicked, this, [this] { Handle([&] { editor_.SaveCurrent(); }); });
    auto* add = Button("NeuerSpruch", text::kNewCaption, panel);
    add->setToolTip(HintText(text::kNewHint));
    connect(add, &QPushButton::clicked, this,
            [this] { Handle([&] { editor_.NewSayingClick(); }); });
    // Kept as a member because Refresh enables it from own.remove_enabled; the save and new
    // buttons stay enabled.
    remove_ = Button("SpruchEntfernen", text::kRemoveCaption, panel);
    remove_->setToolTip(HintText(text::kRemoveHint));
    connect(remove_, &QPushButton::clicked, this,
            [this] { Handle([&] { editor_.RemoveSayingClick(); }); });
    buttons->addWidget(save);
    buttons->addWidget(add);
    buttons->addWidget(remove_);
    layout->addLayout(buttons);
    return panel;
}

// Every handler is followed by a full Refresh, so a change the core makes to other controls shows
// at once, such as the group greying out when the agent is switched off. A handler that throws
// skips the Refresh.
template <typename Handler>
void QtAssistantPage::Handle(Handler handler) {
    handler();
    Refresh();
}

// Neither branch consumes the event: the base class result is returned, so the press still reaches
// the memo and the resize still reaches the tab widget.
bool QtAssistantPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Called directly rather than through Handle, so no Refresh follows a click in the memo.
        editor_.MemoClick();
    } else if (watched == sprueche_ && event->type() == QEvent::Resize) {
        // Runs on each resize, so the core always has the panel's current height.
        page_.SetSayingsPanelHeight(sprueche_->height());
    }
    return QWidget::eventFilter(watched, event);
}

// The blockers hold until the function returns and cover every control whose setter here emits a
// handled signal; the line edits need none because textEdited does not fire for setText, and
// period_ has no connection.
void QtAssistantPage::Refresh() {
    const AssistantPage::Controls& shown = page_.Shown();
    const QSignalBlocker blockers[] = {
        QSignalBlocker(agent_used_), QSignalBlocker(say_time_), QSignalBlocker(check_mail_),
        QSignalBlocker(subject_),    QSignalBlocker(remind_),   QSignalBlocker(size_),
        QSignalBlocker(voices_),     QSignalBlocker(tabs_),     QSignalBlocker(memo_),
        QSignalBlocker(animations_), QSignalBlocker(time_)};
    agent_used_->setChecked(shown.agent_used);
    // Both the group and the sayings tabs follow agent_controls_enabled, while agent_used_ sits
    // outside them and stays usable to switch the agent back on.
    agent_group_->setEnabled(shown.agent_controls_enabled);
    sprueche_->setEnabled(shown.agent_controls_enabled);
    say_time_->setChecked(shown.say_time);
    period_->setText(QString::number(shown.say_time_every));
    check_mail_->setChecked(shown.check_mail);
    subject_->setChecked(shown.read_subject);
    remind_->setChecked(shown.remind);
    reminder_options_->setEnabled(shown.reminder_options_enabled);
    size_->setValue(shown.size_position);
    QStringList voices;
    for (const VoiceMode& voice : shown.voices) {
        voices << QString::fromStdString(voice.name);
    }
    // Clearing and refilling drops the current item, which setCurrentIndex sets again right after.
    if (ItemsOf(*voices_) != voices) {
        voices_->clear();
        voices_->addItems(voices);
    }
    voices_->setCurrentIndex(shown.voice_index);

    for (std::size_t index = 0; index < StandardSayingFields::kFieldCount; ++index) {
        const StandardSayingFields::Field& field = sayings_.Fields()[index];
        QLineEdit* edit = saying_fields_[index];
        // Only a field whose text differs is rewritten, so the field the user is typing in keeps
        // its cursor and selection.
        if (edit->text().toStdString() != field.text) {
            edit->setText(QString::fromStdString(field.text));
            // A long saying shows its beginning, not its end.
            edit->setCursorPosition(0);
        }
        // Starts from the page's palette each time, so a field that no longer shows an error
        // returns to the normal colours.
        QPalette colours = palette();
        if (field.shows_error) {
            colours.setColor(QPalette::Base, Qt::red);
            colours.setColor(QPalette::Text, Qt::white);
        }
        edit->setPalette(colours);
    }

    const SayingsEditor::Controls& own = editor_.Shown();
    QStringList names;
    for (const std::string& name : own.tabs) {
        names << QString::fromStdString(name);
    }
    QStringList shown_names;
    for (int index = 0; index < tabs_->count(); ++index) {
        shown_names << tabs_->tabText(index);
    }
    // The tabs are rebuilt only when their names change, by removing the first tab until none are
    // left and adding the names in order.
    if (names != shown_names) {
        while (tabs_->count() > 0) {
            tabs_->removeTab(0);
        }
        for (const QString& name : names) {
            tabs_->addTab(name);
        }
    }
    // Set after any rebuild, since the rebuild changes the current tab.
    tabs_->setCurrentIndex(own.tab_index);
    const QString memo = QString::fromStdString(own.memo);
    // A new text puts the cursor at the end; an unchanged one is left alone so typing is not
    // disturbed.
    if (memo_->toPlainText() != memo) {
        memo_->setPlainText(memo);
        memo_->moveCursor(QTextCursor::End);
    }
    QStringList animations;
    for (const std::string& name : shown.animations) {
        animations << QString::fromStdString(name);
    }
    // Refilled only when the names differ; then the editable text is set to the editor's
    // animation, which need not be one of the items.
    if (ItemsOf(*animations_) != animations) {
        animations_->clear();
        animations_->addItems(animations);
    }
    animations_->setCurrentText(QString::fromStdString(own.animation));
    // The editor's stored time is turned into hour and minute for the time edit.
    const TimeOfDay at = DecodeTime(own.time);
    time_->setTime(QTime(at.hour, at.minute));
    remove_->setEnabled(own.remove_enabled);
}

}  // namespace planwarte
