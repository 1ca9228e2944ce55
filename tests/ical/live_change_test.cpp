// A change written to a calendar file reaches the shown page the way it does in the running
// program: the file watcher sees it, the catalog reads it again on the main loop, the folder's
// item event starts the change detection, and one rebuild follows after the debounce.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "adapters/fake/fake_host_services.h"
#include "adapters/fake/memory_file_system.h"
#include "adapters/fake/memory_settings_store.h"
#include "adapters/fake/virtual_clock.h"
#include "adapters/fake/virtual_event_loop.h"
#include "adapters/ical/ical_safe_item_library.h"
#include "adapters/linux/directory_watcher.h"
#include "core/app/main_form.h"
#include "core/app/page_view.h"
#include "core/app/services.h"
#include "core/app/trace_log.h"
#include "core/outlook/change_detection.h"
#include "ical_test_support.h"

namespace planwarte {
namespace {

using namespace ical_testing;

class LastPageView : public PageView {
  public:
    void ShowPage(const std::string& html) override {
        ++shown;
        page = html;
    }
    int shown = 0;
    // Counts every page shown and keeps the last HTML, so the test can check both how many
    // rebuilds happened and what the newest one says.
    std::string page;
};

std::string Appointment(const std::string& subject) {
    // The UID and the times stay the same on every call; only the summary differs, so a rewritten
    // file changes nothing but the subject text.
    return Calendar({Event("zahnarzt@test", {"SUMMARY:" + subject, "DTSTART:20041208T140000",
                                             "DTEND:20041208T150000"})});
}

TEST(LiveChangeTest, RewrittenFileGivesOneRebuildAfterTheDebounceWithTheNewText) {
    ScopedTimeZone zone;
    testing_support::TempFolder root;
    const std::string file = root / "privat/zahnarzt.ics";
    WriteFile(file, Appointment("Zahnarzt"));

    IcalSources sources;
    sources.store_roots = {root.Path()};
    IcalApplicationFactory calendars(sources);
    IcalSafeItemLibrary safe_items;
    MemorySettingsStore settings;
    // The virtual clock starts at 9:00 on the appointment's own day, and the loop runs on it, so
    // every AdvanceBy below moves time exactly and without waiting.
    VirtualClock clock(EncodeDateTime(2004, 12, 8, 9, 0));
    VirtualEventLoop loop(clock);
    MemoryFileSystem files;
    FixedFolders folders("/opt/planwarte/", "/tmp/pw/");
    // Only the main and week templates carry content: the main one holds the calendar tag, the
    // week one a day text two days on; the other templates are present but empty.
    files.AddFile("/opt/planwarte/vorlagen/haupt.mkf", "<#KALENDER>");
    files.AddFile("/opt/planwarte/vorlagen/woche.mkf", "<#DAYTEXT DATEOFFSET=2>");
    for (const char* body : {"monat", "tag", "2wochen", "3wochen", "heute", "xtage", "xtagetag"}) {
        files.AddFile(std::string("/opt/planwarte/vorlagen/") + body + ".mkf", "");
    }
    RecordingNotice notice;
    TraceLog trace(files, "/tmp/pw/");
    LastPageView view;
    Services services{.settings = settings,
                      .clock = clock,
                      .loop = loop,
                      .files = files,
                      .folders = folders,
                      .notice = notice,
                      .trace = trace,
                      .outlook = calendars,
                      .safe_items = safe_items,
                      .page_view = &view};
    TForm1 form(services, StartMode::Desktop, {}, nullptr);
    // FormCreate builds and shows the first page once, before any watcher exists, which the two
    // assertions below pin as the starting point.
    form.FormCreate();
    ASSERT_EQ(view.shown, 1);
    ASSERT_NE(view.page.find("Zahnarzt"), std::string::npos) << view.page;

    int reports = 0;
    // The watcher is handed the catalog's own watched paths, and its handler does what the program
    // does on a report: it makes the catalog read the files again.
    DirectoryWatcher watcher(loop, calendars.WatchedPaths(), [&](std::vector<std::string>) {
        ++reports;
        calendars.Refresh();
    });
    // Written beside and renamed over, as calendar clients save.
    WriteFile(file + ".tmp", Appointment("Zahnarzt verschoben"));
    std::filesystem::rename(file + ".tmp", file);
    // Waiting the watcher's quiet time after the rename lets it report the burst once.
    loop.AdvanceBy(DirectoryWatcher::kQuietTime.count());
    ASSERT_EQ(reports, 1) << "the watcher reported nothing";

    // The change detection waits kFirstDelayMs after the item event, so one millisecond short of
    // it the page is still the first one.
    loop.AdvanceBy(ChangeDetector::kFirstDelayMs - 1);
    EXPECT_EQ(view.shown, 1);
    loop.AdvanceBy(1);
    EXPECT_EQ(view.shown, 2);
    EXPECT_NE(view.page.find("Zahnarzt verschoben"), std::string::npos) << view.page;
    // A further minute brings no more rebuilds: one file change gives exactly one new page.
    loop.AdvanceBy(60000);
    EXPECT_EQ(view.shown, 2);
}

}  // namespace
}  // namespace planwarte
