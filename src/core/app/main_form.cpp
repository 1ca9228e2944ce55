/*
 * Wires the main window's start-up, page building, navigation, tray, menu and close handling to
 * the subsystem objects it owns. The constructor creates the calendar session, the assistant, the
 * reminder handler, the optional window control and the timers. FormCreate then connects the
 * session, loads the design, builds the first page and sets startup_complete_ last. The page
 * requests made here all go through BuildCalendarPage, which drops nested requests through
 * busy_mark_ and turns build errors into messages. FormClose tears down once, and the destructor
 * repeats the stops that must come before the members go.
 */
#include "core/app/main_form.h"

#include <stdexcept>

#include "core/app/application_message_filter.h"
#include "core/app/clock.h"
#include "core/app/desktop_window_timers.h"
#include "core/app/event_loop.h"
#include "core/app/file_system.h"
#include "core/app/guarded_handler.h"
#include "core/app/help_topics.h"
#include "core/app/host_services.h"
#include "core/app/page_view.h"
#include "core/app/periodic_timers.h"
#include "core/app/program.h"
#include "core/app/program_exit.h"
#include "core/assistant/assistant.h"
#include "core/assistant/reminder_handler.h"
#include "core/common/string_table.h"
#include "core/outlook/change_detection.h"
#include "core/outlook/object_model.h"
#include "core/outlook/outlook_commands.h"
#include "core/outlook/watch_used_folders.h"
#include "core/page/day_text.h"
#include "core/page/design_loader.h"
#include "core/page/main_folder_style.h"
#include "core/page/page_context.h"
#include "core/page/page_renderer.h"
#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"
#include "core/settings_dialog/settings_dialog.h"
#include "core/settings_dialog/settings_dialog_window.h"
#include "core/shell/about_box.h"
#include "core/shell/desktop_shell.h"
#include "core/window/desktop_window_control.h"
#include "core/window/window_placement.h"
#include "core/window/window_surface.h"

namespace planwarte {

namespace {

// Passed to the instance lock service; a later start finds it already held.
constexpr const char* kInstanceLockName = "MKF (for Outlook)";
// When the first argument equals this text, a start that finds the lock held keeps running beside
// the other instance; see TakeSingleInstance.
constexpr const char* kSecondInstanceArgument = "neuzeichnen";
// Appended directly to temp_folder_, so that folder string must already end with a separator for
// the file to land inside it.
constexpr const char* kPageFileName = "calendar.htm";
// Traced when BuildCalendarPage drops a request because a build is already running.
constexpr const char* kDroppedBuildTrace = "_21_";
// The help context of the main topic, which the menu's help opens.
constexpr int kMainHelpContext = 1;
// Traced on each attempt of the tray timer to add the icon that fails.
constexpr const char* kNoTrayTrace =
    "No tray on this desktop (yet): the icon appears when one starts; until then the menu "
    "opens with a right click on the calendar page.";
// The step of the x-days views when the settings key cannot be opened, and when xTage is absent.
constexpr int kStepDaysWithoutKey = 1;
// Example: a key present without an xTage value gives a step of 5 days; no key at all gives 1.
constexpr int kStepDaysAbsent = 5;

// Used when the platform shows no page: the page is still built (and stored when asked to).
class NoPageView : public PageView {
  public:
    // Discards the page text; the build and the optional file write have already happened by the
    // time this is called.
    void ShowPage(const std::string&) override {}
};

// Clears the busy mark however the build ends, so the next request builds again; whoever
// shows the mark (the tray icon's picture) hears of both changes. changed must not throw.
class BusyMarkGuard {
  public:
    // Sets the mark and reports it before the build starts, so whoever shows it sees the busy
    // state for the whole build.
    BusyMarkGuard(bool& mark, std::function<void()> changed)
        : mark_(mark), changed_(std::move(changed)) {
        mark_ = true;
        changed_();
    }
    // Runs on normal return, early return and exception alike, so a failed build never leaves
    // busy_mark_ true, which would drop every later request.
    ~BusyMarkGuard() {
        mark_ = false;
        changed_();
    }
    BusyMarkGuard(const BusyMarkGuard&) = delete;
    BusyMarkGuard& operator=(const BusyMarkGuard&) = delete;

  private:
    // Refers to the window's busy_mark_; the guard lives only inside one BuildCalendarPage call.
    bool& mark_;
    std::function<void()> changed_;
};

// Clears a flag however the scope ends.
class FlagGuard {
  public:
    // Used for the about box and settings dialog flags, so a second menu click during the modal
    // call is turned away and the flag clears even if the call throws.
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

  private:
    bool& flag_;
};

// Hands the calendar program's events to the main window.
class MainWindowOutlookEvents : public OlApplicationEvents {
  public:
    // Both callbacks run when the calendar program raises its events; FormCreate passes ones
    // wrapped by Guarded, so their errors are traced.
    MainWindowOutlookEvents(std::function<void()> new_mail,
                            std::function<void(const std::shared_ptr<OlItem>&)> reminder)
        : new_mail_(std::move(new_mail)), reminder_(std::move(reminder)) {}
    void NewMail() override { new_mail_(); }
    void Reminder(const std::shared_ptr<OlItem>& item) override { reminder_(item); }

  private:
    std::function<void()> new_mail_;
    std::function<void(const std::shared_ptr<OlItem>&)> reminder_;
};

// The pause before the mail check that new mail starts.
constexpr int kNewMailSettleMs = 2000;

}  // namespace

// Order matters: the session and the assistant exist before the reminder handler, which takes the
// assistant's host, and before CreateTimers, whose duties call into both. Speech is handed to the
// assistant only in desktop mode; the page-only start gives it none.
TForm1::TForm1(Services& services, StartMode mode, std::vector<std::string> arguments,
               std::unique_ptr<SplashWindow> splash)
    : services_(services),
      mode_(mode),
      arguments_(std::move(arguments)),
      splash_(std::move(splash)),
      temp_folder_(services.folders.TempFolder()) {
    // The session's hooks route its progress text to the splash, its traces to the trace log, and
    // its request to close the main window to quitting the message loop with code 0.
    outlook_ = std::make_unique<OutlookSession>(
        services_.outlook.CreateApplication(), services_.notice,
        OutlookSession::Hooks{
            .progress_step = [this](const std::string& text) { ProgressStep(text); },
            .trace = [this](const std::string& text) { DebugTrace(text); },
            .close_main_window = [this] { services_.loop.Quit(0); },
        });
    assistant_ = std::make_unique<Assistant>(
        AssistantServices{
            .speech = mode_ == StartMode::Desktop ? services_.speech : nullptr,
            .settings = services_.settings,
            .clock = services_.clock,
            .loop = services_.loop,
            .files = services_.files,
            .notice = services_.notice,
            .trace = [this](const std::string& text) { DebugTrace(text); },
            .component_checks = services_.component_checks,
        },
        kEnglishEdition);
    reminder_handler_ = std::make_unique<ReminderHandler>(ReminderServices{
        .host = assistant_->Host(),
        .loop = services_.loop,
        .clock = services_.clock,
        .settings = services_.settings,
        .safe_items = services_.safe_items,
        .safe_item_messages = safe_item_messages_,
        .notice = services_.notice,
        .calendars = services_.outlook,
        .announce_time = [this] { assistant_->CheckTime(true); },
    });
    // The window control exists only for a desktop start with a platform window; every later use
    // checks window_control_ for null.
    if (mode_ == StartMode::Desktop && services_.window) {
        window_control_ = std::make_unique<DesktopWindowControl>(
            *services_.window, services_.settings, services_.loop,
            DesktopWindowHooks{
                .rebuild_page_for_now = [this] { BuildCalendarPage(services_.clock.Now()); },
                .trace = [this](const std::string& text) { DebugTrace(text); },
            });
    }
    // The minute timer runs only for desktop starts; the tray timer is started later, in
    // FormCreate.
    CreateTimers();
    if (mode_ == StartMode::Desktop) {
        periodic_timers_->StartMinuteTimer();
    }
    // Lets the shown page's script call back into this window; the destructor undoes it before
    // anything else.
    View().ConnectScriptObjects(&script_objects_);
}

// Undoes the links that point back into this window while its members still exist: the view's
// script link first, then the timers and change detection, then the folder lists whose item sinks
// report to the detector.
TForm1::~TForm1() {
    View().ConnectScriptObjects(nullptr);
    // The timers' callbacks and the folders' item sinks point into this window.
    periodic_timers_->Stop();
    desktop_window_timers_->Stop();
    change_detector_->Stop();
    used_calendars_.clear();
    used_tasks_.clear();
    // True only when FormCreate set the events and FormClose did not already detach them, since
    // FormClose clears the flag.
    if (outlook_events_set_) {
        try {
            outlook_->Application().SetEvents(nullptr);
        } catch (const std::exception&) {
            // The application goes with the session right after.
        }
    }
}

// The change detector is made first, since the folders loaded later report to it; it rebuilds the
// page for the time it hands over. Most duties are wrapped by Guarded, but rebuild_page calls
// BuildCalendarPage directly, which catches and shows std::exception errors of the build itself.
void TForm1::CreateTimers() {
    change_detector_ = std::make_unique<ChangeDetector>(
        services_.loop, services_.clock, [this](DateTime now) { BuildCalendarPage(now); });
    PeriodicDuties periodic_duties{
        .check_new_mail = Guarded([this] { assistant_->CheckNewMail(*outlook_); }),
        .assistant_idle_tick = Guarded([this] { assistant_->Host().IdleTick(); }),
        .time_announcement_check = Guarded([this] { assistant_->CheckTime(false); }),
        .sayings_check = Guarded([this] { assistant_->CheckSayings(program_folder_); }),
        .rebuild_page = [this](DateTime now) { BuildCalendarPage(now); },
        .set_appointment_intro_pending = [this] { appointment_intro_pending_ = true; },
    };
    // Without a desktop shell the two tray duties are left unset.
    if (services_.desktop_shell) {
        periodic_duties.add_tray_icon = [this] {
            // The result is kept so SetTrayIcon does nothing until an icon exists; a false result
            // is traced and handed back to the timer.
            tray_icon_added_ = services_.desktop_shell->AddTrayIcon();
            if (!tray_icon_added_) {
                DebugTrace(kNoTrayTrace);
            }
            return tray_icon_added_;
        };
        periodic_duties.set_tray_icon_picture_and_tip = Guarded([this] { SetTrayIcon(); });
    }
    periodic_timers_ = std::make_unique<PeriodicTimers>(services_.loop, services_.clock,
                                                        std::move(periodic_duties));
    // startup_complete_ tells the window timers whether FormCreate has finished; today's rebuild
    // goes through GoHome.
    DesktopWindowDuties duties{
        .startup_complete = [this] { return startup_complete_; },
        .rebuild_page_for_today = [this] { GoHome(); },
    };
    // Without a window its duties stay empty and are skipped.
    if (DesktopWindowControl* window = window_control_.get()) {
        // Each lambda keeps the raw control pointer; window_control_ is set once in the
        // constructor and kept for the window's whole life.
        duties.mouse_over_page = [this] { return services_.window->PointerOverClient(); };
        duties.fade_in = [window] { window->FadeIn(); };
        duties.fade_out = [window] { window->FadeOut(); };
        duties.switch_frame_off = [window] { window->SwitchFrame(false); };
        duties.save_geometry = [window] { window->SaveGeometry(); };
    }
    desktop_window_timers_ =
        std::make_unique<DesktopWindowTimers>(services_.loop, std::move(duties));
}

// Each call builds a new wrapper; the errors it catches go to DebugTrace.
std::function<void()> TForm1::Guarded(std::function<void()> handler) {
    return GuardedHandler(std::move(handler),
                          [this](const std::string& text) { DebugTrace(text); });
}

// Draws the current step against progress_maximum_ and then processes pending messages so the
// splash repaints during long start-up work. Example: the default maximum is 11, plus one for each
// used folder through RaiseProgressMaximum.
void TForm1::ProgressStep(const std::string& text) {
    if (!splash_) {
        return;
    }
    // progress_step_ is raised after drawing, so the first call shows step 0.
    splash_->SetProgress(progress_step_, progress_maximum_);
    splash_->SetMessage(text);
    services_.loop.ProcessPendingMessages();
    ++progress_step_;
}

// Steps keep this order: the session is connected before its events are set and before anything
// reads its namespace, the design is loaded before the first page, and the single-instance check
// comes after the greeting. The window timers see startup_complete_ only once the first page and
// the placement are done.
void TForm1::FormCreate() {
    tray_tool_tip_ = LoadStr(msg::kProductCaption);

    ProgressStep(LoadStr(msg::kInitialising));
    outlook_->ConnectOutlook();
    if (mode_ == StartMode::Desktop) {
        outlook_events_ = std::make_unique<MainWindowOutlookEvents>(
            Guarded([this] { OutlookApplication1NewMail(); }),
            [this](const std::shared_ptr<OlItem>& item) {
                // The wrapper is built and called anew on each reminder, inside the callback's own
                // call, so the reference to item is used only while that call runs.
                Guarded([this, &item] { OutlookApplication1Reminder(item); })();
            });
        // outlook_events_set_ records that the events must be detached again on close or
        // destruction.
        outlook_->Application().SetEvents(outlook_events_.get());
        outlook_events_set_ = true;
    }
    program_folder_ = services_.folders.ProgramFolder();
    // Handed to the assistant with each announced appointment; the periodic timers set it again
    // through set_appointment_intro_pending.
    appointment_intro_pending_ = true;
    AgentHost& agent = assistant_->Host();
    if (mode_ == StartMode::Desktop) {
        agent.SetForce(false);
        agent.TakeWorkArea();
        // A character that fails to start must not keep the calendar from starting.
        Guarded([&agent] { agent.LoadAgent(0, 0, true); })();
    }
    ProgressStep(LoadStr(msg::kProductCaption));
    // templates_ is copied into the page context at every build; ReloadAfterSettings loads it
    // anew.
    templates_ =
        LoadDesign({.settings = services_.settings,
                    .files = services_.files,
                    .program_folder = program_folder_,
                    .progress_step = [this](const std::string& text) { ProgressStep(text); },
                    .notice = services_.notice});
    ProgressStep(LoadStr(msg::kLoadingTemplates));

    if (mode_ == StartMode::Desktop) {
        if (agent.Available()) {
            Guarded([this] { assistant_->Greet(); })();
        }
        // Only sets end_requested_ when another instance holds the lock; the rest of this method
        // still runs, including the first page build.
        TakeSingleInstance();
    }
    if (mode_ == StartMode::Desktop) {
        periodic_timers_->StartTrayTimer();
        if (window_control_) {
            window_control_->Place();
        }
        // The first build uses today's date through DateOf; on success it also closes the splash
        // through FinishFirstPageBuild.
        BuildCalendarPage(DateOf(services_.clock.Now()));
        if (window_control_) {
            // The first switch only sets the style; the window shows itself below the others.
            // Before the time announcement, whose wait lasts until the character has said all
            // it was asked at the start: the calendar is not kept back while it speaks.
            window_control_->SwitchFrame(false);
        }
        // Announces the time at once when announcements are on.
        Guarded([this] { assistant_->CheckTime(true); })();
    }
    // Read from the settings for every start mode, also when there is no window control.
    window_top_ = PlacedWindowTop(services_.settings);
    if (window_control_) {
        window_control_->PlaceTop();
    }
    startup_complete_ = true;
}

// Refreshes the per-build fields of the long-lived page context, then renders; the first shown day
// and the layout carry over from the previous build. The day-text sources are gathered once, and
// day_texts lives across the render call.
std::string TForm1::BuildPageText(DateTime build_date, PixelSize window, PixelSize screen) {
    if (!page_) {
        // The first build loads the used folders, each starting from the style the main
        // settings give now.
        LoadUsedFolders();
        // Created only after LoadUsedFolders, so its existence marks that the folders are loaded;
        // Step reads its absence as nothing shown yet.
        page_ = std::make_unique<PageContext>(PageContext{
            .files = services_.files, .settings = services_.settings, .clock = services_.clock});
    }
    ProgressStep(LoadStr(msg::kReadingCalendar));
    page_->templates = templates_;
    page_->english_edition = kEnglishEdition;
    page_->window = window;
    page_->screen = screen;
    // False without a window control, so the page-only start lays out for a window without a
    // frame.
    page_->window_frame_shown = window_control_ && window_control_->Framed();
    const DayTextSources sources = DayTextSourcesOfBuild();
    const DayTextsOfBuild day_texts(*page_, sources);
    try {
        return RenderCalendarPage(*page_, build_date);
    } catch (const MissingBodyTemplate&) {
        services_.notice.ShowMessage(LoadStr(msg::kDesignIncomplete));
        throw ProgramExit{1};
    }
}

// Without a settings key the week view's default size is used.
PixelSize TForm1::DefaultPageWindow() {
    auto key = services_.settings.OpenKey(kSettingsKeyPath, true);
    const ViewKind view_kind =
        key ? ViewKindFromSetting(ReadIntegerSetting(*key, "VORLAGE")) : ViewKind::kWeek;
    return DefaultWindowSize(view_kind, kRenderScreen);
}

void TForm1::BuildCalendarPage(DateTime build_date) {
    // busy_mark_ stays set for the whole build, including any message processing inside it; a
    // request arriving then is traced and lost, not queued.
    if (busy_mark_) {
        DebugTrace(kDroppedBuildTrace);
        return;
    }
    {
        // The guard's callback updates the tray picture to busy and back; it is wrapped by Guarded
        // because the guard's destructor calls it and must not throw.
        BusyMarkGuard busy(busy_mark_, Guarded([this] { SetTrayIcon(); }));
        try {
            BuildAndShowPage(build_date);
        } catch (const ProgramExit&) {
            throw;
        } catch (const std::exception& error) {
            // The view keeps the previous page; the next request builds again.
            services_.notice.ShowMessage(error.what());
            // Returns before FinishFirstPageBuild, so a failed first build leaves the splash open
            // and first_page_build_ true.
            return;
        }
        FinishFirstPageBuild();
    }
    // Runs only after a build that did not throw, and outside the guard's block, so the busy
    // picture is already back to normal.
    CleanUpSafeItemLibrary(services_.safe_items);
}

void TForm1::BuildAndShowPage(DateTime build_date) {
    // Only the CreateHtmlFile flag is needed; the key is let go before the build starts.
    auto key = services_.settings.OpenKey(kSettingsKeyPath, true);
    const bool create_html_file = key && ReadBoolSetting(*key, "CreateHtmlFile");
    key.reset();
    // Laid out for the window it is shown in; without one for the size a window would get.
    const std::string page =
        window_control_
            ? BuildPageText(build_date, services_.window->Client(), services_.window->Screen())
            : BuildPageText(build_date, DefaultPageWindow(), kRenderScreen);
    // An empty page is neither stored nor shown.
    if (page.empty()) {
        return;
    }
    if (create_html_file) {
        const std::string path = temp_folder_ + kPageFileName;
        // A write failure throws runtime_error, which BuildCalendarPage shows; the page is then
        // not shown either, since the show comes after the write.
        if (!services_.files.WriteTempFile(path, page, false)) {
            throw std::runtime_error(LoadStr(msg::kFileNotWritable, "<FILE>", path));
        }
    }
    View().ShowPage(page);
}

// Runs after every successful build; only the first one finds a splash to close.
void TForm1::FinishFirstPageBuild() {
    first_page_build_ = false;
    if (splash_) {
        splash_->Close();
        splash_.reset();
    }
}

// A default DateTime before the first build.
DateTime TForm1::FirstShownDay() const {
    return page_ ? page_->layout.first_shown_day : DateTime{};
}

void TForm1::GoHome() {
    BuildCalendarPage(DateOf(services_.clock.Now()));
}

void TForm1::StepForward() {
    Step(StepForwardDay);
}

void TForm1::StepBack() {
    Step(StepBackDay);
}

// The step function gets the view kind, the current first shown day and the step days from
// ReadStepDays, and returns the new first shown day.
void TForm1::Step(DateTime (*step_day)(ViewKind view_kind, DateTime first_shown_day, int x_days)) {
    if (!page_) {
        // Nothing shown yet to step from.
        GoHome();
        return;
    }
    // The day moves even when the build is then dropped as a nested request.
    page_->layout.first_shown_day =
        step_day(page_->values.view_kind, page_->layout.first_shown_day, ReadStepDays());
    // The build date is the new first shown day itself, not today.
    BuildCalendarPage(page_->layout.first_shown_day);
}

// Example: a key present without xTage gives 5, a missing key gives 1, and otherwise the stored
// number is used.
int TForm1::ReadStepDays() {
    auto key = services_.settings.OpenKey(kSettingsKeyPath, false);
    return key ? ReadIntegerOr(*key, "xTage", kStepDaysAbsent) : kStepDaysWithoutKey;
}

// Without a platform view, every caller shares one static view that drops the page.
PageView& TForm1::View() {
    static NoPageView no_page_view;
    return services_.page_view ? *services_.page_view : no_page_view;
}

// Returns at once when there is no lock service or the lock was taken. Otherwise only a first
// argument equal to kSecondInstanceArgument lets this instance keep running beside the other one.
void TForm1::TakeSingleInstance() {
    if (!services_.instance_lock || services_.instance_lock->Acquire(kInstanceLockName)) {
        return;
    }
    const bool second_instance_allowed =
        !arguments_.empty() && arguments_.front() == kSecondInstanceArgument;
    if (!second_instance_allowed) {
        // The remaining start-up steps still run; the message loop then ends at once.
        end_requested_ = true;
    }
}

// Without a namespace the lists are left as they are, which is empty after ReloadAfterSettings has
// cleared them.
void TForm1::LoadUsedFolders() {
    const std::shared_ptr<OlNamespace>& outlook = outlook_->Namespace();
    if (!outlook) {
        return;
    }
    const FolderStyle current = MainFolderStyle(services_.settings);
    // Each loaded folder raises the splash bar's maximum by one.
    const planwarte::RaiseProgressMaximum raise = [this] { RaiseProgressMaximum(); };
    LoadUsedCalendars(services_.settings, *outlook, current, raise, used_calendars_);
    LoadUsedTasks(services_.settings, *outlook, current, raise, used_tasks_);
    // Watching is set up after both lists are filled; the detector then rebuilds the page when a
    // watched folder reports a change.
    WatchUsedFolders(used_calendars_, *change_detector_);
    WatchUsedFolders(used_tasks_, *change_detector_);
}

void TForm1::OutlookApplication1NewMail() {
    // Waits kNewMailSettleMs, 2000 ms, before running the same check the periodic timer runs.
    services_.loop.Sleep(kNewMailSettleMs);
    assistant_->CheckNewMail(*outlook_);
}

void TForm1::OutlookApplication1Reminder(const std::shared_ptr<OlItem>& item) {
    reminder_handler_->OnReminder(item);
}

// Makes sure the session is up first; without a namespace or a default calendar folder nothing
// opens.
void TForm1::Kalenderffnen1Click() {
    // Errors go on to the message loop's handler, which traces them.
    outlook_->EnsureOutlookSession();
    if (const std::shared_ptr<OlNamespace>& outlook = outlook_->Namespace()) {
        if (const auto calendar = outlook->GetDefaultFolder(kDefaultFolderCalendar)) {
            calendar->Display();
        }
    }
}

void TForm1::neuerTermin1Click() {
    StartCalendarProgram(services_.shell, NewAppointmentStart());
}

void TForm1::neueAufgabe1Click() {
    StartCalendarProgram(services_.shell, NewTaskStart());
}

void TForm1::MailClick() {
    StartCalendarProgram(services_.shell, NewMailStart());
}

void TForm1::TrayIconDoubleClick() {
    StartCalendarProgram(services_.shell, SelectCalendarStart());
}

// Forwards to the free function of the same name, so the namespace qualification is needed to keep
// it from calling this method again.
void TForm1::OpenOutlookItem(const std::string& folder_entry_id, const std::string& item_entry_id) {
    planwarte::OpenOutlookItem(services_.settings, &outlook_->Application(),
                               outlook_->Namespace().get(), folder_entry_id, item_entry_id,
                               [this](const std::string& text) { DebugTrace(text); });
}

// Switches the frame to the opposite of its current state.
void TForm1::Fensterrahmensichtbar1Click() {
    if (window_control_) {
        window_control_->SwitchFrame(!window_control_->Framed());
    }
}

void TForm1::Minimieren1Click() {
    if (window_control_) {
        window_control_->ToggleMinimised();
    }
}

void TForm1::SetTrayIcon() {
    // Added by the first tray tick; a page built before it has no icon to show its work.
    if (!services_.desktop_shell || !tray_icon_added_) {
        return;
    }
    // The picture follows busy_mark_, so the guard's two calls show busy and then normal.
    services_.desktop_shell->SetTrayIcon(busy_mark_ ? TrayPicture::kBusy : TrayPicture::kNormal,
                                         tray_tool_tip_);
}

// The click classifier is made on first use with the shell's double-click time and kept, so single
// and double clicks are told apart across calls.
void TForm1::TrayIconActivated(TrayActivation activation) {
    if (!services_.desktop_shell) {
        return;
    }
    if (!tray_clicks_) {
        tray_clicks_ =
            std::make_unique<TrayClicks>(services_.clock, services_.desktop_shell->DoubleClickMs());
    }
    switch (tray_clicks_->Classify(activation)) {
        case TrayAction::kBringUp:
            if (window_control_) {
                window_control_->BringUp();
            }
            break;
        case TrayAction::kOpenCalendar:
            TrayIconDoubleClick();
            break;
        case TrayAction::kOpenMenu:
            OpenPopupMenu();
            break;
    }
}

void TForm1::OpenPopupMenu() {
    if (!services_.desktop_shell) {
        return;
    }
    // The menu's own message loop would let timer ticks and page requests into the build.
    if (busy_mark_) {
        services_.notice.Beep();
        return;
    }
    // No command runs when the menu closes without a choice.
    if (const std::optional<MenuCommand> chosen =
            services_.desktop_shell->PopupMenu(PopupMenu1Popup())) {
        RunMenuCommand(*chosen);
    }
}

// The open-mail check may throw; its error is traced, and the read-open-item entry is then off.
std::vector<MenuEntry> TForm1::PopupMenu1Popup() {
    AloudReader& reader = assistant_->Reader();
    bool open_item_readable = false;
    try {
        open_item_readable = reader.CheckOpenMail(*outlook_);
    } catch (const std::exception& error) {
        DebugTrace(std::string("open mail check: ") + error.what());
    }
    return PopupMenu1Entries({
        .minimise_caption =
            window_control_ ? window_control_->MinimiseCaption() : LoadStr(msg::kMinimiseWindow),
        .window_framed = window_control_ && window_control_->Framed(),
        .english_pronunciation = english_pronunciation_,
        .read_clipboard_enabled = reader.MenuEntries().read_clipboard_enabled,
        .open_item_readable = open_item_readable && reader.MenuEntries().read_open_item_enabled,
        .read_open_item_caption = reader.MenuEntries().read_open_item_caption,
        .settings_dialog_available = services_.settings_dialog != nullptr,
        .settings_dialog_open = settings_dialog_open_,
        .about_box_open = about_box_open_,
    });
}

// Each case returns the handler's call; a value outside these cases does nothing.
void TForm1::RunMenuCommand(MenuCommand command) {
    switch (command) {
        case MenuCommand::kMinimise:
            return Minimieren1Click();
        case MenuCommand::kReadClipboard:
            return Zwischenablagevorlesen1Click();
        case MenuCommand::kPronounceGerman:
            return AusspracheClick(false);
        case MenuCommand::kPronounceEnglish:
            return AusspracheClick(true);
        case MenuCommand::kAbout:
            return Info1Click();
        case MenuCommand::kHelp:
            return HilfeClick();
        case MenuCommand::kOpenCalendar:
            return Kalenderffnen1Click();
        case MenuCommand::kNewAppointment:
            return neuerTermin1Click();
        case MenuCommand::kNewTask:
            return neueAufgabe1Click();
        case MenuCommand::kNewMail:
            return MailClick();
        case MenuCommand::kReadOpenItem:
            return readOpenItemClick();
        case MenuCommand::kWindowFrame:
            return Fensterrahmensichtbar1Click();
        case MenuCommand::kSettings:
            return Einstellungen1Click();
        case MenuCommand::kEnd:
            return Ende1Click();
    }
}

// Without a desktop shell the reader gets a null clipboard.
void TForm1::Zwischenablagevorlesen1Click() {
    assistant_->Reader().ReadClipboard(
        services_.desktop_shell ? &services_.desktop_shell->Clipboard() : nullptr);
}

// The choice is kept so the next menu shows it.
void TForm1::AusspracheClick(bool english) {
    english_pronunciation_ = english;
    assistant_->Host().ChoosePronunciation(english ? Pronunciation::English
                                                   : Pronunciation::German);
}

// Ignored while the box is already open; the flag guard clears the flag when the call returns or
// throws.
void TForm1::Info1Click() {
    if (!services_.desktop_shell || about_box_open_) {
        return;
    }
    const FlagGuard open(about_box_open_);
    services_.desktop_shell->ShowAboutBox(AboutBoxText(services_.program_version));
}

// Opens the main topic's file in the program folder, for this edition's language.
void TForm1::HilfeClick() {
    if (services_.desktop_shell) {
        services_.desktop_shell->ShowHelp(
            HelpTopicPath(program_folder_, HelpTopic(kMainHelpContext, kEnglishEdition)));
    }
}

void TForm1::readOpenItemClick() {
    assistant_->Reader().ReadOpenMail(*outlook_);
}

// Ignored without a settings dialog service or while the dialog is open; the flag also makes
// Ende1Click refuse to quit.
void TForm1::Einstellungen1Click() {
    if (!services_.settings_dialog || settings_dialog_open_) {
        return;
    }
    const FlagGuard open(settings_dialog_open_);
    SettingsDialogContext context{
        .settings = services_.settings,
        .files = services_.files,
        .dialogs = services_.settings_dialog->Dialogs(),
        .loop = services_.loop,
        .notice = services_.notice,
        .program_folder = program_folder_,
        .english_edition = kEnglishEdition,
        .decimal_separator = services_.decimal_separator,
        .trace = [this](const std::string& text) { DebugTrace(text); },
    };
    TEinstellungen dialog(
        context, SettingsDialogLinks{
                     // The window reads the fade mode at every activation, so storing it is enough.
                     .window = {.apply_opacity =
                                    [this](int /*alpha, stored already*/) {
                                        if (window_control_) {
                                            window_control_->ApplyOpacity();
                                        }
                                    },
                                .set_transparency_on_active_window = nullptr},
                     .enumerate_folders = [this] { return ListFolderChoices(); },
                     .agent = assistant_->Host(),
                     .speech = services_.speech,
                     .show_help =
                         [this](const std::string& topic_file) {
                             if (services_.desktop_shell) {
                                 services_.desktop_shell->ShowHelp(topic_file);
                             }
                         },
                 });
    // Reloads only when the dialog closed with a nonzero result and reports changes; the reload is
    // guarded, so its errors are traced.
    services_.settings_dialog->ShowModal(dialog);
    if (dialog.ModalResult() != 0 && dialog.Changed()) {
        Guarded([this] { ReloadAfterSettings(); })();
    }
    // Freeing stores the standard sayings as the fields hold them.
    dialog.Free();
}

// Returns no choices without a namespace.
FolderChoices TForm1::ListFolderChoices() {
    const std::shared_ptr<OlNamespace>& outlook = outlook_->Namespace();
    if (!outlook) {
        return {};
    }
    return EnumerateOutlookFolders(services_.settings, *outlook,
                                   [this](const std::string& text) { DebugTrace(text); });
}

// The lists are cleared before loading so no folder is listed twice, and the design is loaded with
// a progress step that does nothing. The placement comes before the build, which reads the
// window's client size.
void TForm1::ReloadAfterSettings() {
    used_calendars_.clear();
    used_tasks_.clear();
    LoadUsedFolders();
    templates_ = LoadDesign({.settings = services_.settings,
                             .files = services_.files,
                             .program_folder = program_folder_,
                             .progress_step = [](const std::string&) {},
                             .notice = services_.notice});
    if (window_control_) {
        window_control_->Place();
    }
    BuildCalendarPage(DateOf(services_.clock.Now()));
    if (window_control_) {
        // The next fade starts from the opacities just chosen.
        window_control_->ForgetFade();
    }
}

// Quitting while the settings dialog is open is refused with a message.
void TForm1::Ende1Click() {
    if (settings_dialog_open_) {
        services_.notice.ShowMessage(LoadStr(msg::kCloseSettingsFirst));
        return;
    }
    services_.loop.Quit(0);
}

// Mouse moves reach the window timers; the free function decides whether the message counts as
// handled.
bool TForm1::FilterApplicationMessage(std::uint32_t message) {
    return planwarte::FilterApplicationMessage(
        message, {.mouse_moved = [this] { desktop_window_timers_->MouseMoved(); }});
}

void TForm1::SystemFrameOffCommand() {
    desktop_window_timers_->RequestFrameOff();
}

void TForm1::WindowResized() {
    desktop_window_timers_->WindowResized();
}

void TForm1::FormCloseQuery() {
    reminder_handler_->CloseQuery();
}

// The geometry save, the stop signal to the character and the timer stop run on every call; the
// remaining steps run only on the first, marked by close_handled_.
void TForm1::FormClose() {
    if (window_control_) {
        // Saved at every close request: the window may have moved since the first.
        Guarded([this] { window_control_->SaveGeometry(); })();
    }
    // Ends any wait for the character.
    assistant_->Host().SetStop(true);
    periodic_timers_->Stop();
    if (close_handled_) {
        return;
    }
    close_handled_ = true;
    if (services_.desktop_shell) {
        Guarded([this] { services_.desktop_shell->RemoveTrayIcon(); })();
    }
    try {
        assistant_->Host().UnloadAgent();
    } catch (const std::exception& error) {
        DebugTrace(std::string("_17_") + error.what());
    }
    change_detector_->Stop();
    desktop_window_timers_->Stop();
    // Detaches the events and clears the flag, so the destructor does not detach them again.
    if (outlook_events_set_) {
        outlook_->Application().SetEvents(nullptr);
        outlook_events_set_ = false;
    }
    // Freeing a folder object ends its item-event connection.
    used_calendars_.clear();
    used_tasks_.clear();
    // Closed only after the folder objects have been freed.
    outlook_->CloseOutlookSession();
    try {
        CleanUpSafeItemLibrary(services_.safe_items);
    } catch (const std::exception& error) {
        DebugTrace(std::string("_18_") + error.what());
    }
}

// The pause between tasks is asked of the application at every build; the announce callback hands
// the assistant the intro flag and the tray tip along with each appointment.
DayTextSources TForm1::DayTextSourcesOfBuild() {
    return DayTextSources{
        .calendars = used_calendars_,
        .tasks = used_tasks_,
        .safe_items = services_.safe_items,
        .safe_item_messages = safe_item_messages_,
        .notice = services_.notice,
        .clock = services_.clock,
        .loop = services_.loop,
        .template_folder = templates_.folder,
        .english_edition = kEnglishEdition,
        .pause_between_tasks_ms = outlook_->Application().PauseBetweenTasksMs(),
        .first_page_build = first_page_build_,
        .trace = [this](const std::string& text) { DebugTrace(text); },
        .progress_step = [this](const std::string& text) { ProgressStep(text); },
        .ensure_session = [this] { outlook_->EnsureOutlookSession(); },
        .announce_appointment =
            [this](const std::string& time_text, const std::string& subject) {
                assistant_->AnnounceAppointment(
                    {.intro_pending = appointment_intro_pending_, .tray_tool_tip = tray_tool_tip_},
                    time_text, subject);
            },
    };
}

}  // namespace planwarte
