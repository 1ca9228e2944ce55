/*
 * Builds the "Ansicht" settings page from Qt controls and keeps them in step with a ViewPage. The
 * constructor creates each control through small helpers that set its object name, accessible name
 * and tooltip. It then lays the controls out in a four-column grid and connects each control's
 * change signal to the matching ViewPage handler through Handle. Handle runs the handler and then
 * Refresh. Refresh copies ViewPage::Shown() back into every control while their signals are
 * blocked, so showing a value never calls a handler again. Refresh reads every control pointer, so
 * it can only run once all of them exist, and the constructor calls it last.
 */
#include "adapters/qt/qt_view_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "adapters/qt/qt_colour_swatch.h"
#include "adapters/qt/qt_hint_text.h"
#include "adapters/qt/qt_stored_colour.h"
#include "core/settings_dialog/view_page.h"

namespace planwarte {

namespace {

namespace text = view_page_text;

// The page texts are UTF-8 C strings; this turns them into QString.
QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// Sets the object name, uses the label as the accessible name for screen readers and, only when a
// hint is given, sets a tooltip built by HintText. It returns the same control, so creating and
// naming a control fits in one expression.
template <typename Control>
Control* Named(Control* control, const char* name, const char* label, const char* hint = nullptr) {
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(Text(label));
    if (hint) {
        control->setToolTip(HintText(hint));
    }
    return control;
}

// The caption is both the shown text and the accessible name.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption,
                    const char* hint = nullptr) {
    return Named(new QCheckBox(Text(caption), parent), name, caption, hint);
}

// entries is any range of C strings, such as text::kWeekdays. Items are added in order, so an
// entry's position is the index that currentIndexChanged passes to the handler and that Refresh
// sets back.
QComboBox* ComboBox(QWidget* parent, const char* name, const char* label, const char* hint,
                    const auto& entries) {
    auto* box = Named(new QComboBox(parent), name, label, hint);
    for (const char* entry : entries) {
        box->addItem(Text(entry));
    }
    return box;
}

// The range comes from ViewPage's constants. QSlider clamps setValue into it, so Refresh cannot
// show a value outside least..most.
QSlider* Slider(QWidget* parent, const char* name, const char* label, const char* hint, int least,
                int most) {
    auto* slider = Named(new QSlider(Qt::Horizontal, parent), name, label, hint);
    slider->setRange(least, most);
    return slider;
}

// Swatches get no hint; the label still names them for screen readers.
QtColourSwatch* Swatch(QWidget* parent, const char* name, const char* label) {
    return Named(new QtColourSwatch(parent), name, label);
}

// A label that names its control for the keyboard and for screen readers.
QLabel* LabelFor(QWidget* control, const char* label) {
    // The label is parented to the control's parent, not to the control. setBuddy makes the
    // label's mnemonic move the focus to the control.
    auto* shown = new QLabel(Text(label), control->parentWidget());
    shown->setBuddy(control);
    return shown;
}

// A slider with the texts of its two ends below it.
QWidget* WithEnds(QSlider* slider, const char* least, const char* most) {
    // Reparents the slider into a new box. The slider spans both columns of row 0, with the least
    // text left-aligned and the most text right-aligned below it. The caller must put the returned
    // box, not the slider, into its layout.
    auto* box = new QWidget(slider->parentWidget());
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    slider->setParent(box);
    layout->addWidget(slider, 0, 0, 1, 2);
    layout->addWidget(new QLabel(Text(least), box), 1, 0, Qt::AlignLeft);
    layout->addWidget(new QLabel(Text(most), box), 1, 1, Qt::AlignRight);
    return box;
}

// A swatch that stands for the button face gets no colour (std::nullopt); any other swatch gets
// its stored colour converted to a QColor.
void ShowSwatch(QtColourSwatch& swatch, const ViewPage::Swatch& shown) {
    swatch.SetColour(shown.button_face ? std::nullopt
                                       : std::optional<QColor>(QColorOfStored(shown.colour)));
}

}  // namespace

// handler is either a ViewPage member function pointer or a lambda taking ViewPage&, and
// std::invoke calls both the same way. The Refresh afterwards shows whatever the handler left,
// including corrected values and enabled states of other controls.
template <typename Handler>
void QtViewPage::Handle(Handler handler) {
    std::invoke(handler, page_);
    Refresh();
}

QtViewPage::QtViewPage(ViewPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("Ansicht"));
    // Every control is parented to this page, so Qt deletes them with it and the member pointers
    // stay valid for the page's lifetime.
    font_ = Named(new QPushButton(Text(text::kFontButton), this), "btnFont", text::kFontButton);
    delayed_start_ = CheckBox(this, "dxfCheckBox1", text::kDelayedStart);
    delay_ = Slider(this, "Verzoegerung", text::kDelay, text::kDelayHint, ViewPage::kLeastDelay,
                    ViewPage::kMostDelay);
    past_appointments_ = CheckBox(this, "CheckBoxTermineVorDatumZeigen", text::kPastAppointments,
                                  text::kPastAppointmentsHint);
    full_weeks_ =
        CheckBox(this, "CheckBoxshowFullWeeksInMonthView", text::kFullWeeks, text::kFullWeeksHint);
    first_day_ =
        ComboBox(this, "FirstDayOfWeek", text::kFirstDay, text::kFirstDayHint, text::kWeekdays);
    // The day count spin box takes its range from ViewPage; it gets no hint.
    day_count_ = Named(new QSpinBox(this), "TageEdit", text::kDays);
    day_count_->setRange(ViewPage::kLeastDayCount, ViewPage::kMostDayCount);
    // The design box starts empty; Refresh fills it from shown.designs.
    design_ = Named(new QComboBox(this), "ComboBoxDesign", text::kDesign, text::kDesignHint);
    view_kind_ =
        ComboBox(this, "ComboBoxAnsicht", text::kViewKind, text::kViewKindHint, text::kViewKinds);
    days_colour_ = Swatch(this, "Farbe1", text::kDaysColour);
    days_transparent_ =
        CheckBox(this, "CheckBoxTransp1", text::kTransparent, text::kDaysTransparentHint);
    today_colour_ = Swatch(this, "Farbe3", text::kTodayColour);
    today_transparent_ =
        CheckBox(this, "CheckBoxTransp3", text::kTransparent, text::kTodayTransparentHint);
    weekend_colour_ = Swatch(this, "btnColor4", text::kWeekendColour);
    transparency_mode_ = CheckBox(this, "Transparenzmode", text::kOpacityOnActiveWindow,
                                  text::kOpacityOnActiveWindowHint);
    alpha_min_ = Slider(this, "Transparenz1", text::kOpacityMin, text::kOpacityHint,
                        ViewPage::kLeastAlpha, ViewPage::kMostAlpha);
    alpha_max_ = Slider(this, "Transparenz2", text::kOpacityMax, text::kOpacityHint,
                        ViewPage::kLeastAlpha, ViewPage::kMostAlpha);

    // The grid has four columns. Row 0 holds view kind (columns 0 and 1) and day count (columns 2
    // and 3). Later rows put a label in column 0 and its control in column 1, while checkboxes and
    // slider boxes span columns 0 to 3. row++ sits on the last widget of each row, so that widget
    // ends the row.
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(LabelFor(view_kind_, text::kViewKind), row, 0);
    grid->addWidget(view_kind_, row, 1);
    grid->addWidget(LabelFor(day_count_, text::kDays), row, 2);
    grid->addWidget(day_count_, row++, 3);
    grid->addWidget(LabelFor(design_, text::kDesign), row, 0);
    grid->addWidget(design_, row++, 1);
    grid->addWidget(LabelFor(first_day_, text::kFirstDay), row, 0);
    grid->addWidget(first_day_, row++, 1);
    grid->addWidget(font_, row++, 0, 1, 2);
    grid->addWidget(LabelFor(days_colour_, text::kDaysColour), row, 0);
    grid->addWidget(days_colour_, row, 1, Qt::AlignLeft);
    grid->addWidget(days_transparent_, row++, 2, 1, 2);
    grid->addWidget(LabelFor(today_colour_, text::kTodayColour), row, 0);
    grid->addWidget(today_colour_, row, 1, Qt::AlignLeft);
    grid->addWidget(today_transparent_, row++, 2, 1, 2);
    grid->addWidget(LabelFor(weekend_colour_, text::kWeekendColour), row, 0);
    grid->addWidget(weekend_colour_, row++, 1, Qt::AlignLeft);
    grid->addWidget(past_appointments_, row++, 0, 1, 4);
    grid->addWidget(full_weeks_, row++, 0, 1, 4);
    grid->addWidget(delayed_start_, row++, 0, 1, 4);
    // Here delay_ is placed inside the box from WithEnds, and likewise alpha_min_ and alpha_max_
    // below.
    grid->addWidget(WithEnds(delay_, text::kDelayLeast, text::kDelayMost), row++, 0, 1, 4);
    grid->addWidget(transparency_mode_, row++, 0, 1, 4);
    grid->addWidget(LabelFor(alpha_min_, text::kOpacityMin), row, 0);
    grid->addWidget(WithEnds(alpha_min_, text::kOpacityLeast, text::kOpacityMost), row++, 1, 1, 3);
    grid->addWidget(LabelFor(alpha_max_, text::kOpacityMax), row, 0);
    grid->addWidget(WithEnds(alpha_max_, text::kOpacityLeast, text::kOpacityMost), row++, 1, 1, 3);
    // The stretch below the grid keeps the controls at the top when the page is taller than they
    // need.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();

    // Each connection goes through Handle, so every change by the user is followed by a Refresh.
    // Because this is passed as the context object, Qt drops the lambdas when the page is
    // destroyed.
    connect(font_, &QPushButton::clicked, this, [this] { Handle(&ViewPage::btnFontClick); });
    connect(delayed_start_, &QCheckBox::toggled, this,
            [this](bool on) { Handle([on](ViewPage& p) { p.dxfCheckBox1Click(on); }); });
    connect(delay_, &QSlider::valueChanged, this,
            [this](int value) { Handle([value](ViewPage& p) { p.VerzoegerungChange(value); }); });
    connect(past_appointments_, &QCheckBox::toggled, this, [this](bool on) {
        Handle([on](ViewPage& p) { p.CheckBoxTermineVorDatumZeigenClick(on); });
    });
    connect(full_weeks_, &QCheckBox::toggled, this, [this](bool on) {
        Handle([on](ViewPage& p) { p.CheckBoxshowFullWeeksInMonthViewClick(on); });
    });
    connect(first_day_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Handle([index](ViewPage& p) { p.FirstDayOfWeekChange(index); }); });
    connect(day_count_, &QSpinBox::valueChanged, this,
            [this](int value) { Handle([value](ViewPage& p) { p.TageEditChange(value); }); });
    // Clearing and refilling design_ in Refresh would emit currentIndexChanged, but that happens
    // while the signal is blocked, so the handler is not called.
    connect(design_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Handle([index](ViewPage& p) { p.ComboBoxDesignChange(index); }); });
    connect(view_kind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        Handle([index](ViewPage& p) { p.ComboBoxAnsichtChange(index); });
    });
    // The swatches' clicks are taken through QPushButton::clicked; the handler opens no state from
    // here and Refresh shows the chosen colour.
    connect(days_colour_, &QPushButton::clicked, this, [this] { Handle(&ViewPage::Farbe1Click); });
    connect(days_transparent_, &QCheckBox::toggled, this,
            [this](bool on) { Handle([on](ViewPage& p) { p.CheckBoxTransp1Click(on); }); });
    connect(today_colour_, &QPushButton::clicked, this, [this] { Handle(&ViewPage::Farbe3Click); });
    connect(today_transparent_, &QCheckBox::toggled, this,
            [this](bool on) { Handle([on](ViewPage& p) { p.CheckBoxTransp3Click(on); }); });
    connect(weekend_colour_, &QPushButton::clicked, this,
            [this] { Handle(&ViewPage::btnColor4Click); });
    connect(transparency_mode_, &QCheckBox::toggled, this,
            [this](bool on) { Handle([on](ViewPage& p) { p.TransparenzmodeClick(on); }); });
    connect(alpha_min_, &QSlider::valueChanged, this,
            [this](int value) { Handle([value](ViewPage& p) { p.Transparenz1Change(value); }); });
    connect(alpha_max_, &QSlider::valueChanged, this,
            [this](int value) { Handle([value](ViewPage& p) { p.Transparenz2Change(value); }); });
    // Shows the page's state as it stands before any user change.
    Refresh();
}

void QtViewPage::Refresh() {
    // shown is read by reference, so ViewPage must not change it while Refresh runs, and the
    // blocked signals make sure no handler runs.
    const ViewPage::Controls& shown = page_.Shown();
    const QList<QWidget*> controls = {font_,
                                      delayed_start_,
                                      delay_,
                                      past_appointments_,
                                      full_weeks_,
                                      first_day_,
                                      day_count_,
                                      design_,
                                      view_kind_,
                                      days_colour_,
                                      days_transparent_,
                                      today_colour_,
                                      today_transparent_,
                                      weekend_colour_,
                                      transparency_mode_,
                                      alpha_min_,
                                      alpha_max_};
    // QSignalBlocker can be neither copied nor moved, so each one is held through a unique_ptr.
    // All blockers live until Refresh returns, so none of the setters below emits a change signal
    // that would call a handler and Refresh again.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* control : controls) {
        blockers.push_back(std::make_unique<QSignalBlocker>(control));
    }

    // An empty face keeps Qt's default font. The point size is raised to at least 1, because Qt
    // does not accept sizes below 1; for example, a stored size 0 shows as 1.
    QFont font = shown.font.face.empty() ? QFont() : QFont(QString::fromStdString(shown.font.face));
    font.setPointSize(std::max(1, shown.font.size));
    font_->setFont(font);
    // The button's text colour shows the chosen font colour.
    QPalette font_palette = font_->palette();
    font_palette.setColor(QPalette::ButtonText, QColorOfStored(shown.font.colour));
    font_->setPalette(font_palette);

    delayed_start_->setChecked(shown.delayed_start);
    delay_->setValue(shown.delay);
    delay_->setEnabled(shown.delay_enabled);
    past_appointments_->setChecked(shown.past_appointments);
    full_weeks_->setChecked(shown.full_weeks);
    first_day_->setCurrentIndex(shown.first_day);
    day_count_->setValue(shown.day_count);
    day_count_->setEnabled(shown.day_count_enabled);
    // The design list is rebuilt only when its texts differ from what the combo box lists. An
    // unchanged list therefore keeps its items and current entry without a clear.
    QStringList designs;
    for (const std::string& name : shown.designs) {
        designs << QString::fromStdString(name);
    }
    QStringList listed;
    for (int i = 0; i < design_->count(); ++i) {
        listed << design_->itemText(i);
    }
    if (listed != designs) {
        design_->clear();
        design_->addItems(designs);
    }
    // The index is set after the list is in place, so it refers to the new entries.
    design_->setCurrentIndex(shown.design);
    view_kind_->setCurrentIndex(shown.view_kind);
    ShowSwatch(*days_colour_, shown.days);
    days_transparent_->setChecked(shown.days_transparent);
    ShowSwatch(*today_colour_, shown.today);
    today_transparent_->setChecked(shown.today_transparent);
    ShowSwatch(*weekend_colour_, shown.weekend);
    transparency_mode_->setChecked(shown.transparency_on_active_window);
    alpha_min_->setValue(shown.alpha_min);
    alpha_max_->setValue(shown.alpha_max);
}

}  // namespace planwarte
