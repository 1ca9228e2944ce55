/*
 * Tests the program's entry points RenderPage, ListFolders, ChooseEveryFolderOnFirstStart and
 * RunProgram against FakeServices, which bundles fake settings, files, clock, calendar source,
 * notices, message loop and instance lock. Each test seeds the fakes, then takes a Services value
 * from Page() for the page and listing calls or from Desktop() for the full program. It then
 * checks exit codes, stored settings, notices, and the HTML or listing produced. A failing
 * calendar source or a missing template ends with exit code 1, while a second instance ends with 0
 * without running its loop.
 */
#include "core/app/program.h"

#include <gtest/gtest.h>

#include "common/fake_services.h"
#include "core/app/page_view.h"
#include "core/settings/setting_values.h"

namespace planwarte {
namespace {

using testing_support::FakeServices;

// A trace from an earlier run is seeded so the test can show that rendering starts the trace
// empty; a first render also stores UseDelay 1 and raises no notice.
TEST(RenderPageTest, FirstStartStoresUseDelayAndStartsAnEmptyTrace) {
    FakeServices fakes;
    fakes.files.AddFile(testing_support::kTraceFile, "_3_ from the run before\n");
    Services services = fakes.Page();
    const RenderedPage page = RenderPage(services, EncodeDate(2004, 12, 8));
    EXPECT_EQ(page.exit_code, 0);
    EXPECT_EQ(fakes.settings.IntegerValue(kSettingsKeyPath, "UseDelay"), 1);
    EXPECT_EQ(fakes.TraceText(), "");
    EXPECT_TRUE(fakes.notice.messages.empty());
}

// Delay counts seconds, as the splash test shows (5 gives 5000 ms); RenderPage must skip it, so no
// virtual time passes even with 30 stored.
TEST(RenderPageTest, RendersWithoutWaitingForTheStartDelay) {
    FakeServices fakes;
    fakes.settings.SetInteger(kSettingsKeyPath, "UseDelay", 1);
    fakes.settings.SetInteger(kSettingsKeyPath, "Delay", 30);
    Services services = fakes.Page();
    EXPECT_EQ(RenderPage(services, std::nullopt).exit_code, 0);
    EXPECT_EQ(fakes.clock.ElapsedMs(), 0);
}

TEST(RenderPageTest, MissingCalendarSourceGivesExitCodeOne) {
    FakeServices fakes;
    // Makes the fake calendar source answer null to GetNamespace, which RenderPage turns into exit
    // code 1 and exactly one notice.
    fakes.outlook->State().AnswerNull("GetNamespace");
    Services services = fakes.Page();
    EXPECT_EQ(RenderPage(services, std::nullopt).exit_code, 1);
    EXPECT_EQ(fakes.notice.messages.size(), 1u);
}

// Each listed folder gives one tab-separated line: entry id, store id, type (1 for calendars, 3
// for tasks), its isUsed value, and a "store => folder" caption. The archive folder shows 1
// because its sub-key was set beforehand.
TEST(ListFoldersTest, OneLinePerCalendarAndTaskFolderWithItsIdsAndWhetherItIsShown) {
    FakeServices fakes;
    auto archive = fakes.outlook->AddStore("Archiv");
    auto old_calendar = archive->AddFolder("Alter Kalender", kItemTypeAppointment);
    fakes.settings.SetInteger(
        std::string(kSettingsKeyPath) + "\\UsedCalendars\\" + old_calendar->EntryID(), "isUsed", 1);
    Services services = fakes.Page();
    const FolderListing listing = ListFolders(services);
    ASSERT_EQ(listing.exit_code, 0);

    const auto line = [](const FakeFolder& folder, int type, int used, const std::string& caption) {
        return folder.EntryID() + "\t" + folder.StoreID() + "\t" + std::to_string(type) + "\t" +
               std::to_string(used) + "\t" + caption + "\n";
    };
    const auto calendar = fakes.outlook->DefaultFolder(kDefaultFolderCalendar);
    // The default store's subfolder at index 1 is the task folder, matching the "Aufgaben" line
    // expected below.
    const auto tasks = fakes.outlook->DefaultStore()->Subfolders().at(1);
    EXPECT_EQ(listing.lines, line(*calendar, 1, 0, "Persönliche Ordner => Kalender") +
                                 line(*old_calendar, 1, 1, "Archiv => Alter Kalender") +
                                 line(*tasks, 3, 0, "Persönliche Ordner => Aufgaben"));
    // Each listed folder can now be ticked by hand in its own sub-key.
    EXPECT_TRUE(
        fakes.settings.HasKey(std::string(kSettingsKeyPath) + "\\UsedTasks\\" + tasks->EntryID()));
}

// The bare sub-keys left by ListFolders still count as unchosen, so the first start sets isUsed to
// 1 for both folders, and HolidayInUse and UseOLFontColor for the calendar.
TEST(ChooseEveryFolderTest, FirstStartTicksEveryFolderWithHolidaysAndOwnColours) {
    FakeServices fakes;
    Services services = fakes.Page();
    ASSERT_EQ(ListFolders(services).exit_code, 0);  // leaves bare sub-keys behind
    ChooseEveryFolderOnFirstStart(services);

    const std::string calendar = std::string(kSettingsKeyPath) + "\\UsedCalendars\\" +
                                 fakes.outlook->DefaultFolder(kDefaultFolderCalendar)->EntryID();
    const std::string tasks = std::string(kSettingsKeyPath) + "\\UsedTasks\\" +
                              fakes.outlook->DefaultStore()->Subfolders().at(1)->EntryID();
    EXPECT_EQ(fakes.settings.IntegerValue(calendar, "isUsed"), 1);
    EXPECT_EQ(fakes.settings.IntegerValue(calendar, "HolidayInUse"), 1);
    EXPECT_EQ(fakes.settings.IntegerValue(calendar, "UseOLFontColor"), 1);
    EXPECT_EQ(fakes.settings.IntegerValue(tasks, "isUsed"), 1);
}

// A stored isUsed counts as a choice even when it is 0: the value stays and no HolidayInUse is
// added.
TEST(ChooseEveryFolderTest, ChoiceOnceMadeIsKept) {
    FakeServices fakes;
    const std::string calendar = std::string(kSettingsKeyPath) + "\\UsedCalendars\\" +
                                 fakes.outlook->DefaultFolder(kDefaultFolderCalendar)->EntryID();
    fakes.settings.SetInteger(calendar, "isUsed", 0);
    Services services = fakes.Page();
    ChooseEveryFolderOnFirstStart(services);
    EXPECT_EQ(fakes.settings.IntegerValue(calendar, "isUsed"), 0);
    EXPECT_FALSE(fakes.settings.HasValue(calendar, "HolidayInUse"));
}

TEST(ListFoldersTest, MissingCalendarSourceGivesExitCodeOne) {
    FakeServices fakes;
    fakes.outlook->State().AnswerNull("GetNamespace");
    Services services = fakes.Page();
    EXPECT_EQ(ListFolders(services).exit_code, 1);
}

// Each VORLAGE value from 0 to 5 picks a template, and the fake templates print a marker for each
// view, so the HTML shows which one rendered; view 2 lists five days in a row starting from the
// given day.
TEST(RenderPageTest, GivesThePageOfTheChosenViewForTheDate) {
    struct Case {
        int view_kind;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0, "<html>Dezember 2004:[1]</html>\r\n"},  {1, "<html>woche 6</html>\r\n"},
        {2, "<html>xtage 8 9 10 11 12</html>\r\n"}, {3, "<html>heute 8</html>\r\n"},
        {4, "<html>2wochen 6</html>\r\n"},          {5, "<html>3wochen 6</html>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view_kind);
        FakeServices fakes;
        fakes.settings.SetInteger(kSettingsKeyPath, "VORLAGE", c.view_kind);
        Services services = fakes.Page();
        const RenderedPage page = RenderPage(services, EncodeDate(2004, 12, 8));
        EXPECT_EQ(page.exit_code, 0);
        EXPECT_EQ(page.html, c.expected);
    }
}

// A missing tag.mkf fails view 0, and a missing woche.mkf fails view 1 but not view 0, so only
// templates the chosen view needs end the render with code 1 and the message.
TEST(RenderPageTest, MissingTemplatesEndWithMessageAndCodeOne) {
    struct Case {
        const char* missing;
        int view_kind;
        int exit_code;
    };
    const std::vector<Case> cases = {
        {"tag.mkf", 0, 1},
        {"woche.mkf", 1, 1},
        {"woche.mkf", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missing) + " view " + std::to_string(c.view_kind));
        FakeServices fakes;
        // The file system is emptied before AddMinimalDesign, so only the minimal design's files
        // exist to be copied.
        fakes.files = MemoryFileSystem();
        fakes.AddMinimalDesign();
        const std::string folder = std::string(testing_support::kProgramFolder) + "vorlagen/";
        MemoryFileSystem without;
        // Copies every template except the named one into a new file system, which then replaces
        // the fakes' files.
        for (const auto& name : fakes.files.ListDirectory(folder)) {
            if (name != c.missing) {
                without.AddFile(folder + name, *fakes.files.ReadFile(folder + name));
            }
        }
        fakes.files = without;
        fakes.settings.SetInteger(kSettingsKeyPath, "VORLAGE", c.view_kind);
        Services services = fakes.Page();
        const RenderedPage page = RenderPage(services, EncodeDate(2004, 12, 8));
        EXPECT_EQ(page.exit_code, c.exit_code);
        const std::vector<std::string> expected_messages =
            c.exit_code
                ? std::vector<std::string>{"Eine oder mehrere der Vorlagen wurden nicht gefunden"}
                : std::vector<std::string>{};
        EXPECT_EQ(fakes.notice.messages, expected_messages);
    }
}

// Remembers when the splash window was created.
class TimedSplashFactory : public SplashFactory {
  public:
    explicit TimedSplashFactory(const VirtualClock& clock) : clock_(clock) {}
    // Records the virtual time at creation, so the test can see how long the start delay held the
    // splash back.
    std::unique_ptr<SplashWindow> CreateSplash() override {
        created_at_ms = clock_.ElapsedMs();
        return std::make_unique<RecordingSplash>(log_);
    }
    // Stays -1 until CreateSplash runs.
    std::int64_t created_at_ms = -1;

  private:
    const VirtualClock& clock_;
    std::vector<std::string> log_;
};

// With UseDelay 1 and Delay 5, the splash is created only after 5000 ms have passed on the virtual
// clock.
TEST(RunProgramTest, StartDelayPassesBeforeTheSplashAppears) {
    FakeServices fakes;
    fakes.settings.SetInteger(kSettingsKeyPath, "UseDelay", 1);
    fakes.settings.SetInteger(kSettingsKeyPath, "Delay", 5);
    TimedSplashFactory splash(fakes.clock);
    Services services = fakes.Desktop();
    services.splash = &splash;
    // Ends the message loop once the start-up is done.
    fakes.loop.Post([&] { fakes.loop.Quit(0); });
    EXPECT_EQ(RunProgram(services, {}), 0);
    EXPECT_EQ(splash.created_at_ms, 5000);
}

// No quit is posted here, so an empty notice list shows the loop was never entered while the
// program still returned 0.
TEST(RunProgramTest, SecondInstanceEndsWithoutRunningTheMessageLoop) {
    FakeServices fakes;
    fakes.instance_lock.HoldElsewhere("MKF (for Outlook)");
    Services services = fakes.Desktop();
    EXPECT_EQ(RunProgram(services, {}), 0);
    EXPECT_TRUE(fakes.notice.messages.empty()) << "an idle loop would have been reported";
}

// Counts the pages shown, so the started hook can record how many were drawn before it fired.
class CountingPageView : public PageView {
  public:
    void ShowPage(const std::string&) override { ++pages; }
    std::size_t pages = 0;
};

// The calendar source starts watching its files once the start-up has read them, so that a
// slow read happens with the splash window up; a second instance never starts watching.
TEST(RunProgramTest, WatchingStartsAfterTheFirstPageUnlessASecondInstanceEnds) {
    for (const bool second_instance : {false, true}) {
        SCOPED_TRACE(second_instance ? "second instance" : "first instance");
        FakeServices fakes;
        if (second_instance) {
            fakes.instance_lock.HoldElsewhere("MKF (for Outlook)");
        }
        Services services = fakes.Desktop();
        CountingPageView view;
        services.page_view = &view;
        std::size_t pages_when_started = 0;
        int starts = 0;
        // Captures the page count at the moment started fires; 1 means watching began after the
        // first page was shown.
        services.started = [&] {
            ++starts;
            pages_when_started = view.pages;
        };
        fakes.loop.Post([&] { fakes.loop.Quit(0); });
        EXPECT_EQ(RunProgram(services, {}), 0);
        EXPECT_EQ(starts, second_instance ? 0 : 1);
        if (!second_instance) {
            EXPECT_EQ(pages_when_started, 1u);
        }
    }
}

// A failed Logon on the fake calendar source ends the full program with code 1.
TEST(RunProgramTest, CalendarSourceFailureEndsWithCodeOne) {
    FakeServices fakes;
    fakes.outlook->State().FailCall("Logon", 1, "profile missing");
    Services services = fakes.Desktop();
    EXPECT_EQ(RunProgram(services, {}), 1);
}

}  // namespace
}  // namespace planwarte
