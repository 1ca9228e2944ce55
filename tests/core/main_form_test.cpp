/*
 * Tests the main form's start-up against fakes: the splash's progress and messages, the
 * single-instance lock and its "neuzeichnen" exception, page-only mode, the window top taken from
 * stored geometry, the exit when no calendar session opens, and how handler errors are traced.
 * Each form runs over a Services object taken from FakeServices; desktop mode gets a splash and
 * page mode gets none.
 */
#include "core/app/main_form.h"

#include <gtest/gtest.h>

#include "common/fake_services.h"
#include "core/app/program_exit.h"
#include "core/settings/setting_values.h"

namespace planwarte {
namespace {

using testing_support::FakeServices;

class MainFormTest : public ::testing::Test {
  protected:
    // Keeps the Services object in the fixture so that it lasts as long as the returned form.
    std::unique_ptr<TForm1> DesktopForm(std::vector<std::string> arguments = {}) {
        desktop_ = std::make_unique<Services>(fakes_.Desktop());
        return std::make_unique<TForm1>(*desktop_, StartMode::Desktop, std::move(arguments),
                                        fakes_.splash.CreateSplash());
    }

    FakeServices fakes_;
    std::unique_ptr<Services> desktop_;
};

TEST_F(MainFormTest, StartUpShowsItsStepsInOrderOnTheSplash) {
    auto form = DesktopForm();
    form->FormCreate();
    // The maximum is 11; steps 0 to 5 each show a message, and the splash closes after the last
    // step.
    EXPECT_EQ(
        fakes_.splash.log,
        (std::vector<std::string>{
            "create", "progress 0/11", "message Initialisieren", "progress 1/11",
            "message starte Outlook...", "progress 2/11", "message Merkfalter (für Outlook)",
            "progress 3/11", "message Load Design", "progress 4/11", "message Vorlagen laden...",
            "progress 5/11", "message Kalender erzeugen", "close"}));
    EXPECT_TRUE(form->StartupComplete());
    EXPECT_FALSE(form->EndRequested());
    EXPECT_EQ(form->TrayToolTip(), "Merkfalter (für Outlook)");
    EXPECT_EQ(form->ProgramFolder(), testing_support::kProgramFolder);
    EXPECT_NE(form->Outlook().Namespace(), nullptr);
}

TEST_F(MainFormTest, ProgressMaximumGrowsByOnePerUsedFolder) {
    auto form = DesktopForm();
    form->RaiseProgressMaximum();
    form->RaiseProgressMaximum();
    // Two raises before the first step lift the maximum from 11 to 13; log[0] is "create", so
    // log[1] is the first progress line.
    form->ProgressStep("Kalender erzeugen");
    EXPECT_EQ(fakes_.splash.log[1], "progress 0/13");
}

// While another instance holds the lock, the form ends in every case here except the one where
// "neuzeichnen" is the only argument.
TEST_F(MainFormTest, SecondInstanceEndsUnlessAskedToRedraw) {
    struct Case {
        std::vector<std::string> arguments;
        bool ends;
    };
    for (const Case& c : std::vector<Case>{
             {{}, true}, {{"neuzeichnen"}, false}, {{"other", "neuzeichnen"}, true}}) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // A new FakeServices for each case, so no case sees the lock state of another.
        FakeServices fakes;
        fakes.instance_lock.HoldElsewhere("MKF (for Outlook)");
        Services services = fakes.Desktop();
        TForm1 form(services, StartMode::Desktop, c.arguments, nullptr);
        form.FormCreate();
        EXPECT_EQ(form.EndRequested(), c.ends);
        // The remaining steps still run.
        EXPECT_TRUE(form.StartupComplete());
    }
}

TEST_F(MainFormTest, PageModeTakesNoInstanceLockAndShowsNoSplash) {
    Services services = fakes_.Page();
    TForm1 form(services, StartMode::PageOnly, {}, nullptr);
    form.FormCreate();
    // Page mode asks for no lock at all and leaves the splash log empty.
    EXPECT_TRUE(fakes_.instance_lock.Requested().empty());
    EXPECT_TRUE(fakes_.splash.log.empty());
    EXPECT_TRUE(form.StartupComplete());
}

TEST_F(MainFormTest, WindowTopComesFromTheGeometryOfTheViewKind) {
    struct Case {
        const char* name;
        std::optional<int> view_kind;
        std::optional<int> top_normal;
        std::optional<int> top_month;
        int expected;
    };
    // Of the cases here, view kind 0 uses the month top and kinds 1 and 3 use the normal top. A
    // missing view kind, a missing top for the chosen kind, or a negative top all give 10, while 0
    // is kept.
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt, 10},
        {"week view", 1, 200, 300, 200},
        {"month view", 0, 200, 300, 300},
        {"negative top", 1, -40, 300, 10},
        {"top of the other view kind only", 0, 200, std::nullopt, 10},
        {"view kind absent", std::nullopt, 200, 300, 10},
        {"top zero stays", 3, 0, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServices fakes;
        // Writes only the values that are present, so nullopt leaves the setting out of the store.
        auto set = [&](const char* name, std::optional<int> value) {
            if (value) {
                fakes.settings.SetInteger(kSettingsKeyPath, name, *value);
            }
        };
        set("VORLAGE", c.view_kind);
        set("FormPosTopNormal", c.top_normal);
        set("FormPosTopMonth", c.top_month);
        Services services = fakes.Page();
        TForm1 form(services, StartMode::PageOnly, {}, nullptr);
        form.FormCreate();
        EXPECT_EQ(form.WindowTop(), c.expected);
    }
}

TEST_F(MainFormTest, NoCalendarSourceEndsTheStartWithCodeOne) {
    // The fake session's first Connect call fails.
    fakes_.outlook->State().FailCall("Connect", 1, "not installed");
    auto form = DesktopForm();
    // The start must stop by throwing ProgramExit; if FormCreate returns, the test fails.
    try {
        form->FormCreate();
        FAIL() << "the start-up went on without a session";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.exit_code, 1);
    }
    EXPECT_FALSE(form->StartupComplete());
    // Exactly one notice is shown, and the trace begins with the exit marker.
    EXPECT_EQ(fakes_.notice.messages.size(), 1u);
    EXPECT_TRUE(fakes_.TraceText().starts_with("_3_")) << fakes_.TraceText();
}

TEST_F(MainFormTest, ErrorsOfEventHandlersAreTracedNotShown) {
    auto form = DesktopForm();
    // Guarded wraps a handler in a callable. A std::exception from it goes to the trace with the
    // "MAIN:::" prefix and is swallowed, with no notice to the user.
    form->Guarded([] { throw std::runtime_error("Find: no such folder"); })();
    EXPECT_EQ(fakes_.TraceText(), "MAIN:::Find: no such folder\n");
    EXPECT_TRUE(fakes_.notice.messages.empty());
    // Ending the program is not an error: it passes through.
    EXPECT_THROW(form->Guarded([] { throw ProgramExit{1}; })(), ProgramExit);
}

}  // namespace
}  // namespace planwarte
