/*
 * Checks SayingsEditor, the settings-dialog page that edits the user's sayings kept in
 * sprueche.ini in the program folder. EditorWorld places an optional file in the in-memory file
 * system, loads the editor and records every animation preview. Each test then calls the editor's
 * event handlers and reads back Shown(), the file text or the fake dialogs. In the file, [Namen]
 * lists section names as Tab0, Tab1 and so on, and each named section holds Animation, Spruch and
 * Zeit. The tests cover loading, switching with the save question, creating, removing, saving
 * times with the system's decimal separator, and a file that cannot be written.
 */
#include "core/settings_dialog/sayings_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/assistant/self_defined_sayings.h"
#include "core/common/ini_file.h"
#include "core/common/string_table.h"
#include "settings_dialog_world.h"

namespace planwarte {
namespace {

using testing_support::SettingsDialogWorld;
using Lines = std::vector<std::string>;

// Zeit is a day count plus the fraction of a day: 0.3125 × 24 hours gives 7:30 for Morgen, and
// 0.75 gives 18:00 for Abend, whose missing Animation key is shown as Blink.
constexpr const char* kTwoSayings =
    "; Sprüche des Benutzers\r\n"
    "[Namen]\r\n"
    "Tab0=Morgen\r\n"
    "Tab1=Abend\r\n"
    "[Morgen]\r\n"
    "Animation=Wave\r\n"
    "Spruch=Guten Morgen|Moin\r\n"
    "Zeit=37219,3125\r\n"
    "[Abend]\r\n"
    "Spruch=Feierabend\r\n"
    "Zeit=0,75\r\n";

struct EditorWorld : SettingsDialogWorld {
    // The members, editor included, are built before this body runs, so the file is in place
    // before Load reads it; without a file Load finds no sayings.
    explicit EditorWorld(std::optional<std::string> file = std::nullopt) {
        if (file) {
            SetSayingsFile(*file);
        }
        editor.Load();
    }
    // Parses the current file text on each call, so the result reflects the latest save.
    IniFile File() const { return IniFile(SayingsFile()); }
    TimeOfDay ShownTime() const { return DecodeTime(editor.Shown().time); }

    Lines previews;
    SayingsEditor editor{context,
                         [this](const std::string& animation) { previews.push_back(animation); }};
};

TEST(SayingsEditorLoad, TheNamesListEndsAtItsFirstEmptyValueAndSkipsRemovedOnes) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        Lines tabs;
    };
    // A value of "empty" marks a removed saying and is skipped, while an empty value or a missing
    // key ends the list, so B after such a gap is never shown. Without tabs the index is -1 and
    // removing is disabled.
    for (const Case& c : std::vector<Case>{
             {"A, empty, B", "[Namen]\nTab0=A\nTab1=empty\nTab2=B\n", {"A", "B"}},
             {"A, nothing, B", "[Namen]\nTab0=A\nTab1=\nTab2=B\n", {"A"}},
             {"A, missing key, B", "[Namen]\nTab0=A\nTab2=B\n", {"A"}},
             {"no file", std::nullopt, {}},
         }) {
        SCOPED_TRACE(c.name);
        EditorWorld world(c.file);
        EXPECT_EQ(world.editor.Shown().tabs, c.tabs);
        EXPECT_EQ(world.editor.Shown().tab_index, c.tabs.empty() ? -1 : 0);
        EXPECT_EQ(world.editor.Shown().remove_enabled, !c.tabs.empty());
    }
}

TEST(SayingsEditorLoad, ASayingShowsItsAnimationTextAndTimeOfDay) {
    EditorWorld world(kTwoSayings);
    const auto& shown = world.editor.Shown();
    EXPECT_EQ(shown.tabs, (Lines{"Morgen", "Abend"}));
    EXPECT_EQ(shown.animation, "Wave");
    EXPECT_EQ(shown.memo, "Guten Morgen|Moin");
    EXPECT_EQ(world.ShownTime(), (TimeOfDay{7, 30, 0, 0}));
    EXPECT_FALSE(shown.unsaved);

    world.editor.TabControl1Change(1);
    EXPECT_EQ(shown.animation, "Blink");
    EXPECT_EQ(shown.memo, "Feierabend");
    EXPECT_EQ(world.ShownTime(), (TimeOfDay{18, 0, 0, 0}));
    // The picker keeps its own date.
    EXPECT_EQ(DecodeDate(shown.time), (CalendarDate{2001, 11, 24}));
    // Nothing was changed, so nothing was asked.
    EXPECT_TRUE(world.dialogs.questions.empty());
}

TEST(SayingsEditorSave, ZeitIsTheWholeDateTimeInDaysWithTheSystemsSeparator) {
    struct Case {
        char separator;
        int hour;
        int minute;
        const char* zeit;
    };
    // Each time is written as day plus fraction: 9:00 is 0.375, 18:00 is 0.75, and midnight leaves
    // the bare day with no separator. 9:01 is 541/1440 = 0.37569444…, written here with ten
    // decimals. The day 37219 comes from the shown picker date, as the file holds no Zeit for A.
    for (const Case& c : std::vector<Case>{
             {',', 9, 0, "37219,375"},
             {'.', 9, 0, "37219.375"},
             {',', 18, 0, "37219,75"},
             {',', 0, 0, "37219"},
             {',', 9, 1, "37219,3756944444"},
         }) {
        SCOPED_TRACE(c.zeit);
        EditorWorld world("[Namen]\nTab0=A\n");
        world.context.decimal_separator = c.separator;
        world.editor.TimeChange(c.hour, c.minute);
        world.editor.SaveCurrent();
        const std::string zeit = world.File().Value("A", "Zeit", "");
        EXPECT_EQ(zeit, c.zeit);
        // The reader finds the time again.
        EXPECT_EQ(SayingTime(zeit), (TimeOfDay{c.hour, c.minute, 0, 0}));
    }
}

TEST(SayingsEditorSave, WritesTheSayingAndTheNamesAndKeepsTheRestOfTheFile) {
    EditorWorld world(std::string(kTwoSayings) + "[Eigenes]\r\nWert=1\r\n");
    world.editor.MemoChange("Aufstehen!\nJetzt");
    world.editor.AnimationenChange("Surprised");
    EXPECT_TRUE(world.editor.Shown().unsaved);
    // On save, the memo's line break is stored as a blank, the leading comment line and the
    // unrelated [Eigenes] section stay as they were, and the animation change was previewed
    // exactly once.
    world.editor.SaveCurrent();
    EXPECT_FALSE(world.editor.Shown().unsaved);
    EXPECT_EQ(world.SayingsFile(),
              "; Sprüche des Benutzers\r\n"
              "[Namen]\r\n"
              "Tab0=Morgen\r\n"
              "Tab1=Abend\r\n"
              "[Morgen]\r\n"
              "Animation=Surprised\r\n"
              "Spruch=Aufstehen! Jetzt\r\n"
              "Zeit=37219,3125\r\n"
              "[Abend]\r\n"
              "Spruch=Feierabend\r\n"
              "Zeit=0,75\r\n"
              "[Eigenes]\r\n"
              "Wert=1\r\n");
    EXPECT_EQ(world.previews, (Lines{"Surprised"}));
}

TEST(SayingsEditorSwitch, UnsavedChangesAreSavedOnlyWhenTheUserSaysYes) {
    // The answer is queued before the switch asks for it; either way the next saying is shown
    // clean, and only a yes writes Neu to the file.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        EditorWorld world(kTwoSayings);
        world.editor.MemoChange("Neu");
        world.dialogs.yes_no_answers.push_back(yes);
        world.editor.TabControl1Change(1);
        EXPECT_EQ(world.dialogs.questions,
                  (Lines{"Wollen Sie den aktuellen Spruch erst speichern ?"}));
        EXPECT_EQ(world.File().Value("Morgen", "Spruch", ""), yes ? "Neu" : "Guten Morgen|Moin");
        EXPECT_EQ(world.editor.Shown().memo, "Feierabend");
        EXPECT_FALSE(world.editor.Shown().unsaved);
    }
}

TEST(SayingsEditorNew, TheNameIsAskedForAndMustNotBePartOfAnExistingOne) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        Lines tabs;
        bool refused;
    };
    // An answer is refused when an existing name contains it, ignoring letter case, or when it is
    // the removed marker "empty". Blanks only or a cancel add nothing and show no notice. With two
    // names present the proposal is Spruch3, and with none it is Spruch1.
    for (const Case& c : std::vector<Case>{
             {"new name", "Mittag", {"Spruch1", "Abend", "Mittag"}, false},
             {"part of Spruch1", "Spruch", {"Spruch1", "Abend"}, true},
             {"same name in other letter case", "abend", {"Spruch1", "Abend"}, true},
             {"the removed marker", "empty", {"Spruch1", "Abend"}, true},
             {"blanks only", "  ", {"Spruch1", "Abend"}, false},
             {"cancelled", std::nullopt, {"Spruch1", "Abend"}, false},
         }) {
        SCOPED_TRACE(c.name);
        EditorWorld world("[Namen]\nTab0=Spruch1\nTab1=Abend\n");
        world.dialogs.text_answers.push_back(c.answer);
        world.editor.NewSayingClick();
        ASSERT_EQ(world.dialogs.text_requests.size(), 1U);
        EXPECT_EQ(world.dialogs.text_requests[0].title, "Bitte Name für Spruch eingeben");
        EXPECT_EQ(world.dialogs.text_requests[0].prompt, "Name:");
        EXPECT_EQ(world.dialogs.text_requests[0].proposal, "Spruch3");
        EXPECT_EQ(world.editor.Shown().tabs, c.tabs);
        EXPECT_EQ(world.Notice().messages,
                  c.refused ? Lines{LoadStr(msg::kSayingExists)} : Lines{});
        // In every case the saying counts as unsaved afterwards.
        EXPECT_TRUE(world.editor.Shown().unsaved);
    }
}

TEST(SayingsEditorNew, ANewSayingIsSelectedEmptyAndStoredWithItsName) {
    EditorWorld world(kTwoSayings);
    world.editor.MemoChange("geändert");
    world.dialogs.text_answers.push_back("Mittag");
    // Asking for a new name first saves the changed current saying, then selects the new tab at
    // index 2 with an empty memo.
    world.editor.NewSayingClick();
    // The current saying was saved first.
    EXPECT_EQ(world.File().Value("Morgen", "Spruch", ""), "geändert");
    EXPECT_EQ(world.editor.Shown().tab_index, 2);
    EXPECT_EQ(world.editor.Shown().memo, "");
    world.editor.MemoChange("Mahlzeit");
    world.editor.SaveCurrent();
    EXPECT_EQ(SayingNames(world.File()), (Lines{"Morgen", "Abend", "Mittag"}));
    EXPECT_EQ(world.File().Value("Mittag", "Spruch", ""), "Mahlzeit");
}

TEST(SayingsEditorNew, TypingWithoutAnySayingStartsANewOne) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "cancelled");
        EditorWorld world;
        if (named) {
            world.dialogs.text_answers.push_back("Erster");
        }
        // Typing with no saying present asks for a name; when that is cancelled no tab is made and
        // the typed H is dropped.
        world.editor.MemoChange("H");
        EXPECT_EQ(world.dialogs.text_requests.size(), 1U);
        EXPECT_EQ(world.dialogs.text_requests[0].proposal, "Spruch1");
        EXPECT_EQ(world.editor.Shown().tabs, named ? Lines{"Erster"} : Lines{});
        EXPECT_EQ(world.editor.Shown().memo, named ? "H" : "");
    }
}

TEST(SayingsEditorRemove, TheSayingLeavesTheListAndTheOneBeforeItIsShown) {
    EditorWorld world(kTwoSayings);
    world.editor.TabControl1Change(1);
    world.editor.RemoveSayingClick();
    EXPECT_EQ(world.editor.Shown().tabs, (Lines{"Morgen"}));
    EXPECT_EQ(world.editor.Shown().tab_index, 0);
    EXPECT_EQ(world.editor.Shown().memo, "Guten Morgen|Moin");
    // The removed saying's Spruch key stays with an empty value, since the default "-" is not
    // returned.
    EXPECT_EQ(world.File().Value("Abend", "Spruch", "-"), "");
    // Saving afterwards lists the remaining saying once.
    world.editor.SaveCurrent();
    const IniFile file = world.File();
    EXPECT_EQ(SayingNames(file), (Lines{"Morgen"}));
    // After saving, [Namen] holds only Tab0, so the removed entry leaves neither a gap nor a
    // marker.
    EXPECT_EQ(file.Keys("Namen"), (Lines{"Tab0"}));
    EXPECT_EQ(file.Value("Morgen", "Spruch", ""), "Guten Morgen|Moin");
}

TEST(SayingsEditorRemove, RemovingTheOnlySayingLeavesNoTabAndThenBeeps) {
    EditorWorld world("[Namen]\nTab0=A\n[A]\nSpruch=Hallo\n");
    world.editor.RemoveSayingClick();
    EXPECT_TRUE(world.editor.Shown().tabs.empty());
    EXPECT_EQ(world.editor.Shown().tab_index, -1);
    EXPECT_FALSE(world.editor.Shown().remove_enabled);
    EXPECT_TRUE(SayingNames(world.File()).empty());
    EXPECT_EQ(world.Notice().beeps, 0);
    // With no saying left, a further remove only beeps.
    world.editor.RemoveSayingClick();
    EXPECT_EQ(world.Notice().beeps, 1);
}

TEST(SayingsEditorEdit, TheTextIsCutAfter255Characters) {
    EditorWorld world("[Namen]\nTab0=A\n");
    std::string long_text;
    for (int i = 0; i < 300; ++i) {
        long_text += "ä";
    }
    world.editor.MemoChange(long_text);
    // Each ä takes two bytes in UTF-8, so 255 characters are the first 510 bytes.
    EXPECT_EQ(world.editor.Shown().memo, long_text.substr(0, 255 * 2));
}

TEST(SayingsEditorEdit, ClickingTheTextOrChangingTheTimeMarksTheSayingUnsaved) {
    EditorWorld clicked("[Namen]\nTab0=A\n");
    clicked.editor.MemoClick();
    EXPECT_TRUE(clicked.editor.Shown().unsaved);
    EditorWorld timed("[Namen]\nTab0=A\n");
    timed.editor.TimeChange(12, 15);
    EXPECT_TRUE(timed.editor.Shown().unsaved);
    EXPECT_EQ(timed.ShownTime(), (TimeOfDay{12, 15, 0, 0}));
}

TEST(SayingsEditorSave, AFileThatCannotBeWrittenKeepsTheSayingUnsaved) {
    EditorWorld world("[Namen]\nTab0=A\n");
    // A read-only program folder makes the save fail: the saying stays unsaved and one trace line
    // names the file.
    world.assistant.fakes.files.MakeReadOnly(testing_support::kProgramFolder);
    world.editor.MemoChange("Hallo");
    world.editor.SaveCurrent();
    EXPECT_TRUE(world.editor.Shown().unsaved);
    EXPECT_EQ(world.traces, (Lines{"sprueche.ini cannot be written"}));
}

}  // namespace
}  // namespace planwarte
