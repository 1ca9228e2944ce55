/*
 * Tests the Qt widget of the assistant settings page over the core page, the standard sayings and
 * the editor of own sayings. Its controls, found by object name, must show the core's state, and
 * clicks, key presses and selections on them must reach the settings or the sayings file at once
 * or on saving. Each test builds a fresh world, so no state passes between tests.
 */
#include "adapters/qt/qt_assistant_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "core/common/ini_file.h"
#include "core/settings/setting_values.h"
#include "core/settings_dialog/assistant_page.h"
#include "core/settings_dialog/sayings_editor.h"
#include "core/settings_dialog/standard_sayings.h"
#include "core/settings_dialog_world.h"

namespace planwarte {
namespace {

// Members are built in declaration order before the body runs, so the page exists before the
// editor whose preview callback calls it; the body then fills the sayings file and settings, loads
// sayings and editor, creates the page and wraps all three in the widget last.
struct PageWidgetWorld : testing_support::SettingsDialogWorld {
    PageWidgetWorld() {
        // Two own sayings, Morgen and Abend; Zeit 0,3125 is a fraction of a day with a decimal
        // comma: 0.3125 × 24 = 7.5 hours, shown as 7:30.
        SetSayingsFile(
            "[Namen]\nTab0=Morgen\nTab1=Abend\n[Morgen]\nSpruch=Moin\nZeit=0,3125\n"
            "[Abend]\nAnimation=Wave\nSpruch=Feierabend\n");
        Settings().SetInteger(kSettingsKeyPath, "CharacterSayTimeAll", 20);
        Settings().SetString(kSettingsKeyPath, "AgentVoiceModeID", "b2");
        assistant.speech.voice_modes = {{"a1", "Anna"}, {"b2", "Bernd"}};
        assistant.speech.animation_names = {"Blink", "Wave"};
        sayings.Load();
        page.Create({.left = 0, .top = 0, .width = 300, .height = 200});
        editor.Load();
        widget = std::make_unique<QtAssistantPage>(page, sayings, editor);
    }
    // Looks up a child by object name; a missing one is recorded as a failure naming it and comes
    // back as nullptr.
    template <typename Widget>
    Widget* Find(const char* name) {
        Widget* found = widget->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Replaces the text through key events, as a user would, so the widget's edit handling runs
    // rather than a plain setText.
    void Retype(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    AssistantPage page{context, assistant.Host(), &assistant.speech};
    StandardSayingFields sayings{context};
    SayingsEditor editor{
        context, [this](const std::string& animation) { page.PreviewAnimation(animation); }};
    std::unique_ptr<QtAssistantPage> widget;
};

TEST(QtAssistantPageTest, ShowsTheCoresStateUnderTheControlsNamesAndCaptions) {
    PageWidgetWorld world;
    auto* used = world.Find<QCheckBox>("CheckBoxAgentUsed");
    EXPECT_TRUE(used->isChecked());
    EXPECT_EQ(used->accessibleName(), QString::fromUtf8("Microsoft® Agent benutzen"));
    EXPECT_EQ(used->toolTip(), "Microsoft Agent Ein/Aus");
    EXPECT_EQ(world.Find<QLineEdit>("SagZeitEdit")->text(), "20");
    EXPECT_TRUE(world.Find<QPushButton>("btnReminderOptions")->isEnabled());
    EXPECT_EQ(world.Find<QSlider>("TrackBar2")->value(), AssistantPage::kFullSizePosition);
    auto* voices = world.Find<QComboBox>("Voices");
    EXPECT_EQ(voices->count(), 2);
    EXPECT_EQ(voices->currentText(), "Bernd");
    EXPECT_EQ(world.Find<QLineEdit>("SPAgentHalloMittag")->text(), "Mahlzeit");
    EXPECT_EQ(world.Find<QLineEdit>("SPAgentHalloMittag")->accessibleName(),
              QString::fromUtf8("Begrüßung (Mittag):"));
    auto* sprueche = world.Find<QTabWidget>("Sprueche");
    EXPECT_EQ(sprueche->tabText(0), QString::fromUtf8("Standardsprüche"));
    EXPECT_EQ(sprueche->tabText(1), QString::fromUtf8("Selbstdefinierte Sprüche:"));
    auto* tabs = world.Find<QTabBar>("TabControl1");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Abend");
    // Morgen has no Animation entry, and the combo shows Blink, the first of the animation names.
    EXPECT_EQ(world.Find<QPlainTextEdit>("Memo")->toPlainText(), "Moin");
    EXPECT_EQ(world.Find<QTimeEdit>("Time")->time(), QTime(7, 30));
    EXPECT_EQ(world.Find<QComboBox>("Animationen")->currentText(), "Blink");
}

TEST(QtAssistantPageTest, UntickingTheAssistantDisablesItsControlsAndStoresIt) {
    PageWidgetWorld world;
    // The box starts ticked, so one click unticks it.
    world.Find<QCheckBox>("CheckBoxAgentUsed")->click();
    EXPECT_FALSE(world.Find<QGroupBox>("GroupBoxAgent")->isEnabled());
    EXPECT_FALSE(world.Find<QTabWidget>("Sprueche")->isEnabled());
    EXPECT_EQ(world.Settings().IntegerValue(kSettingsKeyPath, "CharacterUsed"), 0);
}

TEST(QtAssistantPageTest, TheArrowsStepThePeriodAndTheRemindBoxItsButton) {
    PageWidgetWorld world;
    // From 20 the up arrow gives 30, so one step is 10 here; the value is stored at once and marks
    // the dialog as changed.
    world.Find<QToolButton>("UpDown1Up")->click();
    EXPECT_EQ(world.Find<QLineEdit>("SagZeitEdit")->text(), "30");
    EXPECT_EQ(world.Settings().IntegerValue(kSettingsKeyPath, "CharacterSayTimeAll"), 30);
    EXPECT_TRUE(world.context.changed);
    // The remind box starts with its options button enabled; unticking disables the button and
    // stores 0.
    world.Find<QCheckBox>("CheckBoxRemind")->click();
    EXPECT_FALSE(world.Find<QPushButton>("btnReminderOptions")->isEnabled());
    EXPECT_EQ(world.Settings().IntegerValue(kSettingsKeyPath, "AgentRemindsMe"), 0);
    // Index 0 is Anna, and her id a1 is what gets stored, not the shown name.
    world.Find<QComboBox>("Voices")->setCurrentIndex(0);
    EXPECT_EQ(world.Settings().StringValue(kSettingsKeyPath, "AgentVoiceModeID"), "a1");
}

TEST(QtAssistantPageTest, TheTimeAnnouncementWithoutItsPlaceholderShowsTheErrorColours) {
    PageWidgetWorld world;
    auto* time = world.Find<QLineEdit>("SPAgentTime");
    // Without the <TIME> placeholder the field turns white on red, yet the text still reaches the
    // sayings field.
    world.Retype(time, "Es ist gleich");
    EXPECT_EQ(world.sayings.FieldNamed("SPAgentTime").text, "Es ist gleich");
    EXPECT_EQ(time->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(time->palette().color(QPalette::Text), QColor(Qt::white));
    world.Retype(time, "Es ist <TIME>");
    EXPECT_NE(time->palette().color(QPalette::Base), QColor(Qt::red));
    // The appointments text is never coloured.
    auto* appointments = world.Find<QLineEdit>("SBAgentAppointments");
    world.Retype(appointments, "Termine");
    EXPECT_NE(appointments->palette().color(QPalette::Base), QColor(Qt::red));
}

TEST(QtAssistantPageTest, OwnSayingsAreSwitchedEditedAndSaved) {
    PageWidgetWorld world;
    // Switching to Abend loads its text and its Wave animation into the shared controls.
    world.Find<QTabBar>("TabControl1")->setCurrentIndex(1);
    auto* memo = world.Find<QPlainTextEdit>("Memo");
    EXPECT_EQ(memo->toPlainText(), "Feierabend");
    EXPECT_EQ(world.Find<QComboBox>("Animationen")->currentText(), "Wave");
    // Typing at the end, a new time and another animation all leave the shown saying unsaved until
    // the save button writes it.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "!");
    world.Find<QTimeEdit>("Time")->setTime(QTime(18, 30));
    // Choosing Blink also has the editor's callback preview it through the page, which the speech
    // log records as Play(Blink).
    world.Find<QComboBox>("Animationen")->setCurrentIndex(0);
    EXPECT_TRUE(world.editor.Shown().unsaved);
    world.Find<QPushButton>("SpruchSpeichern")->click();
    const IniFile file(world.SayingsFile());
    EXPECT_EQ(file.Value("Abend", "Spruch", ""), "Feierabend!");
    EXPECT_EQ(file.Value("Abend", "Animation", ""), "Blink");
    // The fraction 0,7708333333 is 18.5 / 24, the 18:30 set above.
    EXPECT_EQ(file.Value("Abend", "Zeit", ""), "37219,7708333333");
    // The animation was previewed.
    EXPECT_TRUE(std::ranges::find(world.assistant.speech.Log(), "Play(Blink)") !=
                world.assistant.speech.Log().end());
}

}  // namespace
}  // namespace planwarte
