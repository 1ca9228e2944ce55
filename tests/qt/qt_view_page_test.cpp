/*
 * Checks the Qt settings page for the view. Values stored before Open show up in its controls with
 * their names and hints, and changes made on the controls reach the page and the settings store at
 * once. Open runs the page's Create before it builds the widget, so every setting must be seeded
 * first. The file fake supplies the list of designs.
 */
#include "adapters/qt/qt_view_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>

#include "adapters/qt/qt_colour_swatch.h"
#include "core/settings_dialog/view_page.h"
#include "core/settings_pages_world.h"

namespace planwarte {
namespace {

class QtViewPageTest : public ::testing::Test {
  protected:
    template <typename Control>
    Control& Find(const char* name) {
        auto* control = widget_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }

    // The widget reads what Create loaded, so it is built afterwards, and each call to Open makes
    // a new one.
    void Open() {
        page_.Create();
        widget_ = std::make_unique<QtViewPage>(page_);
    }

    SettingsPagesWorld world_;
    ViewPage page_{world_.context, {}};
    std::unique_ptr<QtViewPage> widget_;
};

TEST_F(QtViewPageTest, ShowsWhatThePageHoldsWithNamesAndHints) {
    // The two sections in the design file give the combo box its two entries.
    world_.files.AddFile("/opt/planwarte/vorlagen/design.ini", "[Standard]\n[Blau]\n");
    world_.settings.SetString(kSettingsKeyPath, "Design", "Blau");
    world_.settings.SetInteger(kSettingsKeyPath, "VORLAGE", 3);
    world_.settings.SetInteger(kSettingsKeyPath, "xTage", 7);
    world_.settings.SetInteger(kSettingsKeyPath, "Alpha", 100);
    world_.settings.SetInteger(kSettingsKeyPath, "WeekendColor", 0x0000FF);
    Open();

    auto& view_kind = Find<QComboBox>("ComboBoxAnsicht");
    // VORLAGE 3 selects the fourth entry; the second test shows that the combo index is stored as
    // VORLAGE unchanged.
    EXPECT_EQ(view_kind.currentText(), QStringLiteral("Heute"));
    EXPECT_EQ(view_kind.accessibleName(), QStringLiteral("Ansicht:"));
    EXPECT_EQ(view_kind.toolTip(), QStringLiteral("welche Ansicht bevorzugen Sie ?"));
    auto& design = Find<QComboBox>("ComboBoxDesign");
    EXPECT_EQ(design.count(), 2);
    EXPECT_EQ(design.currentText(), QStringLiteral("Blau"));
    auto& days = Find<QSpinBox>("TageEdit");
    EXPECT_EQ(days.value(), 7);
    // The day count is disabled for this view and becomes enabled once index 2 is chosen.
    EXPECT_FALSE(days.isEnabled());
    EXPECT_EQ(Find<QSlider>("Transparenz1").value(), 100);
    EXPECT_EQ(Find<QSlider>("Transparenz1").accessibleName(), QStringLiteral("Min:"));
    // AlphaAktive was not seeded, and the maximum slider shows 255.
    EXPECT_EQ(Find<QSlider>("Transparenz2").value(), 255);
    // 0x0000FF comes out as red, because the stored integer holds red in its lowest byte.
    EXPECT_EQ(Find<QtColourSwatch>("btnColor4").Colour(), QColor(255, 0, 0));
    // Farbe1 has no colour set, so its swatch holds nullopt.
    EXPECT_EQ(Find<QtColourSwatch>("Farbe1").Colour(), std::nullopt);
    EXPECT_EQ(Find<QtColourSwatch>("Farbe3").accessibleName(),
              QString::fromUtf8("Farbe des heutigen Tages:"));
    auto& past = Find<QCheckBox>("CheckBoxTermineVorDatumZeigen");
    EXPECT_EQ(past.toolTip(), QString::fromUtf8("um Platz auf dem Desktop zu sparen,\nwerden "
                                                "vergangene Termine ausgeblendet"));
    EXPECT_EQ(past.accessibleName(), QStringLiteral("Termine vor aktuellem Datum anzeigen"));
}

TEST_F(QtViewPageTest, TheUsersChangesReachTheSettings) {
    Open();
    Find<QComboBox>("ComboBoxAnsicht").setCurrentIndex(2);
    EXPECT_TRUE(Find<QSpinBox>("TageEdit").isEnabled());
    EXPECT_EQ(world_.Stored("VORLAGE"), 2);

    // Max cannot be pulled below Min: the slider springs back.
    Find<QSlider>("Transparenz2").setValue(200);
    // Pulled down to 200, the maximum slider returns to 240 instead.
    EXPECT_EQ(Find<QSlider>("Transparenz2").value(), 240);

    Find<QSlider>("Transparenz1").setValue(250);
    // Raising the minimum above the maximum drags the maximum with it, and both values are stored.
    EXPECT_EQ(Find<QSlider>("Transparenz2").value(), 250);
    EXPECT_EQ(world_.Stored("Alpha"), 250);
    EXPECT_EQ(world_.Stored("AlphaAktive"), 250);

    Find<QCheckBox>("dxfCheckBox1").setChecked(false);
    EXPECT_FALSE(Find<QSlider>("Verzoegerung").isEnabled());
    // Unticking the delay box disables its slider and stores 0.
    EXPECT_EQ(world_.Stored("UseDelay"), 0);

    world_.dialogs.colour_answers.push_back(0x00FF00);
    // The click takes the queued answer from the fake colour dialog, and choosing a colour unticks
    // the matching transparency box.
    Find<QtColourSwatch>("Farbe3").click();
    EXPECT_EQ(Find<QtColourSwatch>("Farbe3").Colour(), QColor(0, 255, 0));
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxTransp3").isChecked());
    EXPECT_EQ(world_.Stored("BackgroundColorToday"), 0x00FF00);
}

}  // namespace
}  // namespace planwarte
