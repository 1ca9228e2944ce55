/*
 * Tests LoadDesign, which finds the template folder under the program folder in any letter case
 * and reads the chosen design's section from design.ini. It returns a TemplateSet with one path
 * for each slot. DesignWorld holds the fake settings store, file system and notice. It passes them
 * to LoadDesign and records each progress text. When a checked page template is missing, the user
 * gets one notice and the load throws ProgramExit with code 1. DesignNames and
 * DesignNamesInFileOrder list the section names of design.ini.
 */
#include "core/page/design_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "adapters/fake/fake_host_services.h"
#include "adapters/fake/memory_file_system.h"
#include "adapters/fake/memory_settings_store.h"
#include "core/app/program_exit.h"
#include "core/settings/setting_values.h"

namespace planwarte {
namespace {

constexpr const char* kProgramFolder = "/opt/planwarte/";
constexpr const char* kTemplateFolder = "/opt/planwarte/vorlagen/";
// The one notice text expected whenever a missing template ends the program.
constexpr const char* kDesignIncomplete = "Eine oder mehrere der Vorlagen wurden nicht gefunden";

// The slots with the file each has when design.ini says nothing.
const std::map<std::string, std::string> kDefaultFiles = {
    {"haupt", "haupt.mkf"}, {"monat", "monat.mkf"},     {"tag", "tag.mkf"},
    {"woche", "woche.mkf"}, {"2wochen", "2wochen.mkf"}, {"3wochen", "3wochen.mkf"},
    {"xtage", "xtage.mkf"}, {"heute", "heute.mkf"},     {"xtagetag", "xtagetag.mkf"},
};

// Gives the default file names in the map's slot order. Tests add all of them so every slot has
// its default file.
std::vector<std::string> DefaultFileNames() {
    std::vector<std::string> names;
    for (const auto& [slot, file] : kDefaultFiles) {
        names.push_back(file);
    }
    return names;
}

// Reads each slot's path through its member pointer and keys it by the slot's key. Comparing the
// result with ExpectedPaths therefore covers every slot that TemplateSlots lists.
std::map<std::string, std::string> SlotPaths(const TemplateSet& set) {
    std::map<std::string, std::string> paths;
    for (const TemplateSlot& slot : TemplateSlots()) {
        paths[std::string(slot.key)] = set.*slot.path;
    }
    return paths;
}

// The default paths with some slots set to other files (relative to the template folder).
std::map<std::string, std::string> ExpectedPaths(
    const std::string& folder, const std::map<std::string, std::string>& changed = {}) {
    std::map<std::string, std::string> paths;
    for (const auto& [slot, file] : kDefaultFiles) {
        const auto it = changed.find(slot);
        // An empty changed value gives the bare folder. For example, woche maps to
        // "/opt/planwarte/vorlagen/".
        paths[slot] = folder + (it == changed.end() ? file : it->second);
    }
    return paths;
}

// The program's surroundings for one load.
struct DesignWorld {
    void AddFiles(const std::string& folder, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // Only whether the file exists matters to these tests; its text is never checked.
            files.AddFile(folder + name, "<#DAY>");
        }
    }
    // The progress callback appends each text, so a test can check that "Load Design" was reported
    // exactly once.
    TemplateSet Load() {
        return LoadDesign(DesignSources{
            .settings = settings,
            .files = files,
            .program_folder = kProgramFolder,
            .progress_step = [this](const std::string& text) { progress.push_back(text); },
            .notice = notice,
        });
    }
    // Loads a design that lacks a checked template: the user is told, the program ends.
    void ExpectProgramExit() {
        // If Load returns instead of throwing, the test fails. If it throws, the exit code must be
        // 1.
        try {
            Load();
            ADD_FAILURE() << "the design loaded";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.exit_code, 1);
        }
        EXPECT_EQ(notice.messages, std::vector<std::string>{kDesignIncomplete});
    }

    MemorySettingsStore settings;
    MemoryFileSystem files;
    RecordingNotice notice;
    std::vector<std::string> progress;
};

// Single-load tests use the fixture's own DesignWorld. The table tests build a fresh DesignWorld
// for each case.
class DesignLoaderTest : public ::testing::Test, protected DesignWorld {};

TEST_F(DesignLoaderTest, ChosenDesignGivesTheSlotFiles) {
    struct Case {
        const char* name;
        std::optional<std::string> design;      // the stored value Design, if any
        std::optional<std::string> design_ini;  // the text of design.ini, if there is one
        std::vector<std::string> extra_files;   // beside the default templates
        std::map<std::string, std::string> changed;
    };
    const std::string designs =
        "[Standard]\nhaupt=std.mkf\n[Blau]\nhaupt=blau.mkf\nmonat=blau_monat.mkf\n";
    // Traced cases: "blau" picks section [Blau], so haupt and monat change. The key "HAUPT =
    // grau.mkf" counts as haupt despite its case and spaces. A value Haupt.MKF with only haupt.mkf
    // on disk keeps the default path. When Haupt.mkf and haupt.mkf both exist, the exact spelling
    // wins. Extra\Haupt.mkf resolves to extra/haupt.mkf. When the design is unknown, Standard is
    // used if it exists, otherwise every default.
    const std::vector<Case> cases = {
        {"no Design value and no design.ini", std::nullopt, std::nullopt, {}, {}},
        {"Design value without design.ini", "Blau", std::nullopt, {}, {}},
        {"unknown design uses Standard", "Fehlt", designs, {"std.mkf"}, {{"haupt", "std.mkf"}}},
        {"unknown design without a Standard section", "Fehlt", "[Blau]\nhaupt=blau.mkf\n", {}, {}},
        {"absent Design value uses Standard",
         std::nullopt,
         designs,
         {"std.mkf"},
         {{"haupt", "std.mkf"}}},
        {"design name in another case",
         "blau",
         designs,
         {"blau.mkf", "blau_monat.mkf"},
         {{"haupt", "blau.mkf"}, {"monat", "blau_monat.mkf"}}},
        {"section that sets only haupt",
         "Grau",
         "[Grau]\nHAUPT = grau.mkf\n",
         {"grau.mkf"},
         {{"haupt", "grau.mkf"}}},
        {"file name in another case", std::nullopt, "[Standard]\nhaupt=Haupt.MKF\n", {}, {}},
        {"exact file name preferred",
         std::nullopt,
         "[Standard]\nhaupt=Haupt.mkf\n",
         {"Haupt.mkf"},
         {{"haupt", "Haupt.mkf"}}},
        {"file in a subfolder written with backslash",
         std::nullopt,
         "[Standard]\nhaupt=Extra\\Haupt.mkf\n",
         {"extra/haupt.mkf"},
         {{"haupt", "extra/haupt.mkf"}}},
        {"empty value of a view body gives the folder",
         std::nullopt,
         "[Standard]\nwoche=\n",
         {},
         {{"woche", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignWorld world;
        // The key must exist before a Design value can be stored under it.
        world.settings.CreateKey(kSettingsKeyPath);
        if (c.design) {
            world.settings.SetString(kSettingsKeyPath, "Design", *c.design);
        }
        if (c.design_ini) {
            world.files.AddFile(std::string(kTemplateFolder) + "design.ini", *c.design_ini);
        }
        world.AddFiles(kTemplateFolder, DefaultFileNames());
        world.AddFiles(kTemplateFolder, c.extra_files);
        const TemplateSet set = world.Load();
        EXPECT_EQ(SlotPaths(set), ExpectedPaths(kTemplateFolder, c.changed));
        EXPECT_EQ(set.folder, kTemplateFolder);
        // Loading reports one progress step, whichever design is picked.
        EXPECT_EQ(world.progress, std::vector<std::string>{"Load Design"});
        EXPECT_TRUE(world.notice.messages.empty());
    }
}

// Leaves out just one default file at a time. Only the four checked slots end the program. Any
// other missing file keeps its default path and raises no notice.
TEST_F(DesignLoaderTest, OnlyMissingPageTemplatesEndTheProgram) {
    const std::vector<std::string> checked = {"haupt", "monat", "tag", "xtagetag"};
    for (const auto& [slot, file] : kDefaultFiles) {
        SCOPED_TRACE(slot);
        DesignWorld world;
        for (const std::string& name : DefaultFileNames()) {
            if (name != file) {
                world.AddFiles(kTemplateFolder, {name});
            }
        }
        if (std::find(checked.begin(), checked.end(), slot) != checked.end()) {
            world.ExpectProgramExit();
        } else {
            EXPECT_EQ(SlotPaths(world.Load()), ExpectedPaths(kTemplateFolder));
            EXPECT_TRUE(world.notice.messages.empty());
        }
    }
}

// An empty value for a checked page template ends the program. An empty value for a view body such
// as woche gives the folder instead.
TEST_F(DesignLoaderTest, EmptyValueOfAPageTemplateEndsTheProgram) {
    AddFiles(kTemplateFolder, DefaultFileNames());
    files.AddFile(std::string(kTemplateFolder) + "design.ini", "[Standard]\ntag=\n");
    ExpectProgramExit();
}

// The templates exist only under "templates/", so no template folder is found. The progress step
// is still reported before the program ends.
TEST_F(DesignLoaderTest, MissingTemplateFolderEndsTheProgram) {
    AddFiles(std::string(kProgramFolder) + "templates/", DefaultFileNames());
    ExpectProgramExit();
    EXPECT_EQ(progress, std::vector<std::string>{"Load Design"});
}

// The folder and design.ini are matched in any letter case. set.folder keeps the spelling found on
// disk.
TEST_F(DesignLoaderTest, TemplateFolderAndDesignFileAreFoundInAnyLetterCase) {
    struct Case {
        const char* folder;
        const char* design_ini;
    };
    const std::vector<Case> cases = {
        {"vorlagen", "design.ini"},
        {"Vorlagen", "Design.ini"},
        {"VORLAGEN", "DESIGN.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        DesignWorld world;
        const std::string folder = std::string(kProgramFolder) + c.folder + "/";
        world.AddFiles(folder, DefaultFileNames());
        world.AddFiles(folder, {"std.mkf"});
        world.files.AddFile(folder + c.design_ini, "[Standard]\nhaupt=std.mkf\n");
        const TemplateSet set = world.Load();
        EXPECT_EQ(set.folder, folder);
        EXPECT_EQ(SlotPaths(set), ExpectedPaths(folder, {{"haupt", "std.mkf"}}));
        EXPECT_EQ(DesignNames(world.files, kProgramFolder), std::vector<std::string>{"Standard"});
    }
}

// With both "Vorlagen" and "vorlagen" present, the exactly spelled folder is chosen.
TEST_F(DesignLoaderTest, ExactlySpelledTemplateFolderIsPreferred) {
    const std::string upper = std::string(kProgramFolder) + "Vorlagen/";
    AddFiles(upper, DefaultFileNames());
    AddFiles(kTemplateFolder, DefaultFileNames());
    EXPECT_EQ(Load().folder, kTemplateFolder);
}

// A plain file named "vorlagen" is passed over, and the differently cased folder is used.
TEST_F(DesignLoaderTest, AFileNamedLikeTheTemplateFolderIsNoTemplateFolder) {
    files.AddFile(std::string(kProgramFolder) + "vorlagen", "not a folder");
    const std::string folder = std::string(kProgramFolder) + "Vorlagen/";
    AddFiles(folder, DefaultFileNames());
    EXPECT_EQ(Load().folder, folder);
}

// Three cases fall back to the Standard section: no settings key, a settings store that cannot be
// read, and a Design value stored as a number instead of text.
TEST_F(DesignLoaderTest, UnreadableDesignValueOrMissingKeyFallsBackToStandard) {
    AddFiles(kTemplateFolder, DefaultFileNames());
    AddFiles(kTemplateFolder, {"std.mkf"});
    files.AddFile(std::string(kTemplateFolder) + "design.ini", "[Standard]\nhaupt=std.mkf\n");
    const auto expected = ExpectedPaths(kTemplateFolder, {{"haupt", "std.mkf"}});

    EXPECT_EQ(SlotPaths(Load()), expected);
    // Loading only opens the key; it never creates one.
    EXPECT_FALSE(settings.HasKey(kSettingsKeyPath)) << "the settings key is only opened";

    settings.SetUnavailable(true);
    EXPECT_EQ(SlotPaths(Load()), expected);

    settings.SetUnavailable(false);
    settings.SetInteger(kSettingsKeyPath, "Design", 5);
    EXPECT_EQ(SlotPaths(Load()), expected);
}

TEST_F(DesignLoaderTest, DesignNamesAreSortedWithoutRegardToCase) {
    // With no design.ini there are no names.
    EXPECT_TRUE(DesignNames(files, kProgramFolder).empty());
    files.AddFile(std::string(kTemplateFolder) + "design.ini",
                  "[Standard]\n[blau]\n[Alt]\n[BLAU]\n[Zebra]\n");
    // Names that differ only in case appear once, under the first spelling in the file: "blau" is
    // kept and "BLAU" is dropped. Sorting ignores case, so "blau" comes before "Standard".
    EXPECT_EQ(DesignNames(files, kProgramFolder),
              (std::vector<std::string>{"Alt", "blau", "Standard", "Zebra"}));
    EXPECT_EQ(DesignNamesInFileOrder(files, kProgramFolder),
              (std::vector<std::string>{"Standard", "blau", "Alt", "Zebra"}));
}

}  // namespace
}  // namespace planwarte
