/*
 * Drives the Qt widget for the Outlook settings page through its page object, which is built with
 * a folder lister that returns two calendars and one task folder. The widget shows what the page
 * holds only after Refresh. The lists stay empty until AfterShow asks for the folders. Ticks and
 * option changes on the widgets reach the page and the settings store at once, while
 * StoreFolderChoices writes the used flags.
 */
#include "adapters/qt/qt_outlook_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "core/settings_dialog/outlook_page.h"
#include "core/settings_pages_world.h"

namespace planwarte {
namespace {

class QtOutlookPageTest : public ::testing::Test {
  protected:
    // Looks a child control up by its object name, and reports a missing one with that name.
    template <typename Control>
    Control& Find(const char* name) {
        auto* control = widget_.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }

    SettingsPagesWorld world_;
    // The first calendar comes ticked and the second does not, which the first test reads back as
    // Checked and Unchecked.
    OutlookPage page_{world_.context, [] {
                          return FolderChoices{
                              .calendars = {{"Ordner => Kalender", "C1", "S1", true},
                                            {"Ordner => Geburtstage", "C2", "S1", false}},
                              .tasks = {{"Ordner => Aufgaben", "T1", "S1", false}}};
                      }};
    QtOutlookPage widget_{page_};
};

TEST_F(QtOutlookPageTest, ShowsTheFoldersFoundAfterShowing) {
    page_.Create();
    widget_.Refresh();
    EXPECT_TRUE(Find<QLabel>("lblErklaerung")
                    .text()
                    .startsWith(QString::fromUtf8(
                        "Auf dieser Seite wird der auf dem Desktop anzuzeigende Kalender")));
    auto& calendars = Find<QListWidget>("lstKalender");
    EXPECT_EQ(calendars.accessibleName(), QStringLiteral("Kalender"));
    EXPECT_EQ(Find<QListWidget>("lstAufgaben").accessibleName(), QStringLiteral("Aufgaben"));
    // Create alone does not ask for the folders, so the list is still empty.
    EXPECT_EQ(calendars.count(), 0);

    page_.AfterShow();
    widget_.Refresh();
    ASSERT_EQ(calendars.count(), 2);
    EXPECT_EQ(calendars.item(0)->text(), QStringLiteral("Ordner => Kalender"));
    EXPECT_EQ(calendars.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(calendars.item(1)->checkState(), Qt::Unchecked);
    // No row is current yet, so the options of a selected folder stay disabled.
    EXPECT_FALSE(Find<QGroupBox>("gbSubPropertys").isEnabled());
}

TEST_F(QtOutlookPageTest, TicksAndOptionsGoToThePage) {
    page_.Create();
    page_.AfterShow();
    widget_.Refresh();
    auto& calendars = Find<QListWidget>("lstKalender");
    // Ticking a row also makes it current, so the selected-folder group opens and its label names
    // that folder.
    calendars.item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(page_.Shown().folders.calendars[1].used);
    EXPECT_EQ(calendars.currentRow(), 1);
    EXPECT_TRUE(Find<QGroupBox>("gbSubPropertys").isEnabled());
    EXPECT_EQ(Find<QLabel>("lblAuswahl").text(), QStringLiteral("Ordner => Geburtstage"));

    Find<QCheckBox>("dxfUseClock").setChecked(false);
    // The key ends in the ticked calendar's entry id, C2, so each folder's options are stored
    // under its own key.
    const std::string key = std::string(kSettingsKeyPath) + "\\UsedCalendars\\C2";
    EXPECT_EQ(world_.settings.IntegerValue(key, "ShowClock"), 0);

    Find<QListWidget>("lstAufgaben").setCurrentRow(0);
    EXPECT_FALSE(Find<QGroupBox>("gbSubPropertys").isEnabled());
    // A task folder has no sub-options, so choosing one disables the group and the holiday box.
    EXPECT_FALSE(Find<QCheckBox>("chxUseHoliday").isEnabled());

    page_.StoreFolderChoices();
    EXPECT_EQ(world_.settings.IntegerValue(key, "isUsed"), 1);
}

}  // namespace
}  // namespace planwarte
