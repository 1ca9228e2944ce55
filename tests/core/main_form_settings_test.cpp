// The settings dialog as the main window opens it from the menu: the entry and "Beenden"
// while it is open, and what the main window loads anew after it closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/fake/fake_desktop_shell.h"
#include "adapters/fake/fake_settings_dialog_window.h"
#include "adapters/fake/fake_window_surface.h"
#include "common/fake_services.h"
#include "core/app/main_form.h"
#include "core/app/page_view.h"
#include "core/common/string_table.h"
#include "core/settings/setting_values.h"
#include "core/settings_dialog/settings_dialog.h"

namespace planwarte {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::FakeServices;

// Keeps every page shown, in order, so a test can count the rebuilds and inspect the newest page.
class RecordingPageView : public PageView {
  public:
    void ShowPage(const std::string& text) override { pages.push_back(text); }
    std::vector<std::string> pages;
};

class MainFormSettingsTest : public ::testing::Test {
  protected:
    // Starts with view 3 stored, so the dialog's switch to view 1 is a real change.
    MainFormSettingsTest() {
        fakes_.settings.CreateKey(kSettingsKeyPath);
        fakes_.settings.SetInteger(kSettingsKeyPath, "VORLAGE", 3);
        // Today's and the week's bodies name themselves and list today's appointments (the week
        // starts on Monday, two days before).
        const std::string designs = std::string(testing_support::kProgramFolder) + "vorlagen/";
        fakes_.files.AddFile(designs + "heute.mkf", "heute <#DAYTEXT DATEOFFSET=0>");
        fakes_.files.AddFile(designs + "woche.mkf", "woche <#DAYTEXT DATEOFFSET=2>");
        // Zahnarzt is in the default calendar and is on the start page. Kino is in a separate
        // "Privat" calendar and shows only once that calendar is ticked in the dialog.
        fakes_.outlook->DefaultFolder(9)->AddAppointment(
            {.subject = "Zahnarzt",
             .start = EncodeDateTime(2004, 12, 8, 10, 0),
             .end = EncodeDateTime(2004, 12, 8, 11, 0)});
        fakes_.outlook->AddCalendar("Privat")->AddAppointment(
            {.subject = "Kino",
             .start = EncodeDateTime(2004, 12, 8, 19, 0),
             .end = EncodeDateTime(2004, 12, 8, 21, 0)});
        // The test's own view, surface, shell and dialog window replace the ones from the fakes.
        // They are declared before form_, so they are destroyed after it.
        services_ = std::make_unique<Services>(fakes_.Desktop());
        services_->page_view = &view_;
        services_->window = &surface_;
        services_->desktop_shell = &shell_;
        services_->settings_dialog = &dialog_window_;
        form_ = std::make_unique<TForm1>(*services_, StartMode::Desktop, std::vector<std::string>{},
                                         nullptr);
        form_->FormCreate();
        // Lets the timers due in the first 100 ms run before a test begins.
        fakes_.loop.AdvanceBy(100);
    }

    std::int32_t StoredInteger(const char* name) {
        // Returns -1 when the value is not stored.
        return ReadIntegerOr(*fakes_.settings.OpenKey(kSettingsKeyPath, false), name, -1);
    }

    bool SettingsEntryEnabled() {
        // Builds the popup entries as they would show now. The result of FindMenuEntry is used
        // without a null check, so "Einstellungen1" must be present.
        const std::vector<MenuEntry> entries = form_->PopupMenu1Popup();
        return FindMenuEntry(entries, "Einstellungen1")->enabled;
    }

    FakeServices fakes_;
    RecordingPageView view_;
    FakeWindowSurface surface_{{1280, 1024}};
    FakeDesktopShell shell_;
    FakeSettingsDialogWindow dialog_window_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(MainFormSettingsTest, WhileTheDialogIsOpenItsEntryIsDisabledAndBeendenIsRefused) {
    EXPECT_TRUE(SettingsEntryEnabled());
    bool entry_enabled_meanwhile = true;
    // The user hook runs while the dialog is shown. The entry is disabled meanwhile, "Beenden" is
    // refused with a notice, and the second opening is ignored, so shown stays 1.
    dialog_window_.user = [&](TEinstellungen&) {
        entry_enabled_meanwhile = SettingsEntryEnabled();
        form_->Ende1Click();
        // A second opening while the first is open does nothing.
        form_->Einstellungen1Click();
    };
    // Opens the dialog through the menu command rather than the click handler; afterwards the
    // entry is enabled again.
    form_->RunMenuCommand(MenuCommand::kSettings);
    EXPECT_EQ(dialog_window_.shown, 1);
    EXPECT_FALSE(entry_enabled_meanwhile);
    EXPECT_THAT(fakes_.notice.messages, ElementsAre("Schließen Sie erst das Einstellungsfenster"));
    EXPECT_TRUE(SettingsEntryEnabled());
}

TEST_F(MainFormSettingsTest, ANewViewAndACalendarTickedAreOnThePageAfterTheDialogClosed) {
    ASSERT_THAT(view_.pages.back(), HasSubstr("Zahnarzt"));
    ASSERT_THAT(view_.pages.back(), HasSubstr("heute"));
    dialog_window_.user = [&](TEinstellungen& dialog) {
        // Switches the view to 1, whose body is the "woche" template.
        dialog.View().ComboBoxAnsichtChange(1);
        // The folder lists come a moment after the dialog shows.
        fakes_.loop.AdvanceBy(TEinstellungen::kAfterShowMs);
        const FolderChoices& folders = dialog.Outlook().Shown().folders;
        for (std::size_t index = 0; index < folders.calendars.size(); ++index) {
            // Finds the calendar by the end of its caption. The index passed to the check handler
            // is the position in the shown list.
            if (folders.calendars[index].caption.ends_with("=> Privat")) {
                dialog.Outlook().lstKalenderClickCheck(static_cast<int>(index), true);
            }
        }
    };
    const std::size_t pages_before = view_.pages.size();
    form_->Einstellungen1Click();
    EXPECT_EQ(StoredInteger("VORLAGE"), 1);
    // ASSERT so that back() below reads the one page rebuilt after the dialog closed.
    ASSERT_EQ(view_.pages.size(), pages_before + 1);
    EXPECT_THAT(view_.pages.back(), HasSubstr("woche"));
    EXPECT_THAT(view_.pages.back(), HasSubstr("Kino"));
    // The page lists the ticked calendar's Kino and no longer the default calendar's Zahnarzt.
    EXPECT_THAT(view_.pages.back(), Not(HasSubstr("Zahnarzt")));
}

// A changed saying alone causes no rebuild. The saying is stored under SPAgentHallo, and the
// UsedCalendars subkey is never created.
TEST_F(MainFormSettingsTest, WithoutAChangeNothingIsReloadedButTheSayingsAreStored) {
    dialog_window_.user = [](TEinstellungen& dialog) {
        dialog.StandardSayings().SPAgentHalloChange("Servus");
        // Closed before the folder lists were filled: no folder choice is stored.
    };
    const std::size_t pages_before = view_.pages.size();
    form_->Einstellungen1Click();
    EXPECT_EQ(view_.pages.size(), pages_before);
    EXPECT_EQ(ReadStringOr(*fakes_.settings.OpenKey(kSettingsKeyPath, false), "SPAgentHallo", ""),
              "Servus");
    EXPECT_EQ(fakes_.settings.OpenKey(std::string(kSettingsKeyPath) + "\\UsedCalendars", false),
              nullptr);
    // The folder-list timer went with the dialog.
    fakes_.loop.AdvanceBy(TEinstellungen::kAfterShowMs * 2);
}

// The dialog's help opens the "einstellungen" topic, which context 4 names, in the program's help
// folder.
TEST_F(MainFormSettingsTest, TheDialogsHelpIsTheSettingsTopic) {
    dialog_window_.user = [](TEinstellungen& dialog) { dialog.HelpRequested(); };
    form_->Einstellungen1Click();
    ASSERT_EQ(shell_.help_topics.size(), 1u);
    EXPECT_THAT(shell_.help_topics[0], HasSubstr("outl_mf_help/einstellungen.htm"));
}

}  // namespace
}  // namespace planwarte
