// The main window's tray icon and popup menu: what a click on the icon does, when the menu
// opens, and what its entries do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/fake/fake_desktop_shell.h"
#include "adapters/fake/fake_window_surface.h"
#include "adapters/fake/recording_shell_launcher.h"
#include "common/fake_services.h"
#include "core/app/main_form.h"
#include "core/app/page_view.h"
#include "core/outlook/outlook_commands.h"
#include "core/settings/setting_values.h"
#include "core/window/desktop_window_control.h"

namespace planwarte {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::FakeServices;

// A page view whose showing of a page stands for what happens meanwhile, such as a right
// click on the tray icon while the page is built.
class PageViewWithHook : public PageView {
  public:
    // Runs the hook at the moment a page is shown, that is, in the middle of a build; the page
    // text itself is dropped.
    void ShowPage(const std::string&) override {
        if (while_shown) {
            while_shown();
        }
    }
    std::function<void()> while_shown;
};

class MainFormShellTest : public ::testing::Test {
  protected:
    // Unlike the other fixtures, the constructor does not start the form. A test can first change
    // the fake shell, for example tray_exists, and then call Start.
    MainFormShellTest() {
        fakes_.settings.CreateKey(kSettingsKeyPath);
        services_ = std::make_unique<Services>(fakes_.Desktop());
        services_->page_view = &view_;
        services_->window = &surface_;
        services_->desktop_shell = &shell_;
        services_->shell = &launcher_;
        // This version string is the one that appears in the about box.
        services_->program_version = "1.2.3";
        form_ = std::make_unique<TForm1>(*services_, StartMode::Desktop, std::vector<std::string>{},
                                         nullptr);
    }

    // The start and the first tray tick, which adds the icon.
    void Start() {
        form_->FormCreate();
        fakes_.loop.AdvanceBy(100);
    }

    // Reads an entry of the newest menu the shell was asked to show, with the states it had when
    // it opened, so shell_.menus must not be empty.
    const MenuEntry& LastMenuEntry(const std::string& name) {
        const MenuEntry* entry = FindMenuEntry(shell_.menus.back(), name);
        EXPECT_NE(entry, nullptr) << name;
        return *entry;
    }

    FakeServices fakes_;
    PageViewWithHook view_;
    FakeWindowSurface surface_{{1280, 1024}};
    FakeDesktopShell shell_;
    RecordingShellLauncher launcher_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<TForm1> form_;
};

// The first tick adds the icon and sets its normal tooltip, and each build sets busy and then
// normal. Two closes give a single remove, so the second close finds no icon to remove.
TEST_F(MainFormShellTest, TheIconComesWithTheFirstTrayTickShowsEveryBuildAndGoesAtTheClose) {
    Start();
    EXPECT_THAT(shell_.tray_requests, ElementsAre("add", "set normal Merkfalter (für Outlook)"));
    shell_.tray_requests.clear();
    form_->GoHome();
    EXPECT_THAT(shell_.tray_requests, ElementsAre("set busy Merkfalter (für Outlook)",
                                                  "set normal Merkfalter (für Outlook)"));
    shell_.tray_requests.clear();
    form_->FormClose();
    form_->FormClose();
    EXPECT_THAT(shell_.tray_requests, ElementsAre("remove"));
}

TEST_F(MainFormShellTest, WithoutATrayTheStartGoesOnAndTheTraceSaysWhereTheMenuIs) {
    shell_.tray_exists = false;
    Start();
    // The add is tried at the first tick and once more within the next second, and fails both
    // times.
    fakes_.loop.AdvanceBy(1000);
    EXPECT_THAT(shell_.tray_requests, ElementsAre("add failed", "add failed"));
    EXPECT_THAT(fakes_.TraceText(), HasSubstr("right click on the calendar page"));
    // Nothing to set on an icon that is not there; the page is still built.
    form_->GoHome();
    // With no icon, the build adds no set request to the tray.
    EXPECT_THAT(shell_.tray_requests, ElementsAre("add failed", "add failed"));
}

TEST_F(MainFormShellTest, ARightClickDuringAPageBuildOnlyBeeps) {
    Start();
    // The right click arrives while the page is being built.
    view_.while_shown = [this] { form_->TrayIconActivated(TrayActivation::kContextClick); };
    form_->GoHome();
    // During a build, a right click gives one beep and no menu.
    EXPECT_EQ(fakes_.notice.beeps, 1);
    EXPECT_TRUE(shell_.menus.empty());
    view_.while_shown = nullptr;
    // The same click after the build opens the menu without another beep.
    form_->TrayIconActivated(TrayActivation::kContextClick);
    EXPECT_EQ(shell_.menus.size(), 1u);
    EXPECT_EQ(fakes_.notice.beeps, 1);
}

TEST_F(MainFormShellTest, ClicksOnTheIconBringTheWindowUpAndOpenTheCalendar) {
    Start();
    surface_.ClearRequests();
    // Minimises the window so that the click has a window to bring back.
    form_->Minimieren1Click();
    form_->TrayIconActivated(TrayActivation::kClick);
    // A click on the minimised window only restores it and brings it to the front; it does not
    // open the calendar.
    EXPECT_THAT(surface_.Requests(), ElementsAre("minimise", "restore", "bring to front"));
    EXPECT_FALSE(form_->WindowControl()->Minimised());
    fakes_.loop.AdvanceBy(200);
    // This click, 200 ms later on the window that is already up, starts the calendar with the
    // parameters of SelectCalendarStart.
    form_->TrayIconActivated(TrayActivation::kClick);
    ASSERT_EQ(launcher_.starts.size(), 1u);
    EXPECT_EQ(launcher_.starts[0].parameters, SelectCalendarStart().parameters);
}

TEST_F(MainFormShellTest, TheMenuShowsTheWindowsStateAndRunsTheChosenEntry) {
    Start();
    // menu_choice is the entry the fake shell returns. Each menu records its states before the
    // choice runs, so the next menu is the one that shows the effect of the previous command.
    shell_.menu_choice = MenuCommand::kWindowFrame;
    form_->OpenPopupMenu();
    EXPECT_FALSE(LastMenuEntry("Fensterrahmensichtbar1").checked);
    EXPECT_TRUE(form_->WindowControl()->Framed());

    shell_.menu_choice = MenuCommand::kMinimise;
    form_->OpenPopupMenu();
    EXPECT_TRUE(LastMenuEntry("Fensterrahmensichtbar1").checked);
    // The caption follows the window state: "Minimieren" while the window is shown,
    // "Wiederherstellen" once it is minimised.
    EXPECT_EQ(LastMenuEntry("Minimieren1").caption, "Minimieren");
    EXPECT_TRUE(form_->WindowControl()->Minimised());

    // Without a choice the menu only opens and closes, to show the states.
    shell_.menu_choice.reset();
    form_->OpenPopupMenu();
    EXPECT_EQ(LastMenuEntry("Minimieren1").caption, "Wiederherstellen");
}

TEST_F(MainFormShellTest, ThePronunciationMarkFollowsTheChoice) {
    Start();
    // The menu shown at this moment still marks German; the switch to English shows in the next
    // menu.
    shell_.menu_choice = MenuCommand::kPronounceEnglish;
    form_->OpenPopupMenu();
    // Pronunciation marks are images (kCheck or kNone), not the checked flag.
    EXPECT_EQ(LastMenuEntry("AusspracheDeutsch1").image, MenuImage::kCheck);
    shell_.menu_choice.reset();
    form_->OpenPopupMenu();
    EXPECT_EQ(LastMenuEntry("AusspracheDeutsch1").image, MenuImage::kNone);
    EXPECT_EQ(LastMenuEntry("AusspracheEnglisch1").image, MenuImage::kCheck);
}

TEST_F(MainFormShellTest, TheAboutEntryIsDisabledWhileTheBoxIsOpen) {
    Start();
    // While the box is open, the hook opens a second menu and chooses About again. LastMenuEntry
    // then reads that inner menu.
    shell_.while_about_box_shown = [this] {
        shell_.menu_choice = MenuCommand::kAbout;
        form_->OpenPopupMenu();
    };
    shell_.menu_choice = MenuCommand::kAbout;
    form_->OpenPopupMenu();
    EXPECT_FALSE(LastMenuEntry("Info1").enabled);
    // The entry chosen while the box is open (a menu that ignores the disabled state) opens
    // no second box.
    ASSERT_EQ(shell_.about_boxes.size(), 1u);
    EXPECT_THAT(shell_.about_boxes[0], HasSubstr("Version: 1.2.3<br>"));
    EXPECT_THAT(shell_.about_boxes[0], HasSubstr("<B>Merkfalter(für Outlook)</B>"));
    shell_.while_about_box_shown = nullptr;
    shell_.menu_choice.reset();
    form_->OpenPopupMenu();
    // Once the box is closed, the entry is enabled again.
    EXPECT_TRUE(LastMenuEntry("Info1").enabled);
}

// The help entry opens the main topic "haupt", which context 1 names.
TEST_F(MainFormShellTest, HelpOpensTheMainTopicBesideTheProgram) {
    Start();
    shell_.menu_choice = MenuCommand::kHelp;
    form_->OpenPopupMenu();
    EXPECT_THAT(shell_.help_topics, ElementsAre(std::string(testing_support::kProgramFolder) +
                                                "outl_mf_help/haupt.htm"));
}

TEST_F(MainFormShellTest, TheEndEntryEndsTheMessageLoop) {
    Start();
    shell_.menu_choice = MenuCommand::kEnd;
    // Posting the menu onto the loop makes it open inside Run. The end command then stops the
    // loop, and Run returns 0.
    fakes_.loop.Post([this] { form_->OpenPopupMenu(); });
    EXPECT_EQ(fakes_.loop.Run(), 0);
}

}  // namespace
}  // namespace planwarte
