/*
 * Turns the stored design choice into full template paths, reading design.ini from the template
 * folder, whose names are matched in any letter case. LoadDesign reads the design name from the
 * settings and falls back to Standard when design.ini has no such section. It then walks the slots
 * in order, taking each file name from that section or the slot's default, and resolves it in the
 * folder. The name lists read the same file, either sorted by folded case or in file order.
 */
#include "core/page/design_loader.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/app/file_system.h"
#include "core/app/host_services.h"
#include "core/app/program_exit.h"
#include "core/common/ini_file.h"
#include "core/common/string_table.h"
#include "core/page/path_ignoring_case.h"
#include "core/settings/key_names.h"
#include "core/settings/setting_values.h"

namespace planwarte {

namespace {

constexpr std::string_view kFallbackDesign = "Standard";
constexpr std::string_view kTemplateFolderName = "vorlagen";
constexpr std::string_view kDesignFileName = "design.ini";

// Only haupt, monat, tag and xtagetag are required at load; the view bodies may be missing until a
// page needs them. The tag slot fills month_day_cell.
constexpr std::array<TemplateSlot, 9> kSlots = {{
    {"haupt", "haupt.mkf", &TemplateSet::haupt, true},
    {"monat", "monat.mkf", &TemplateSet::monat, true},
    {"tag", "tag.mkf", &TemplateSet::month_day_cell, true},
    {"woche", "woche.mkf", &TemplateSet::woche, false},
    {"2wochen", "2wochen.mkf", &TemplateSet::zwei_wochen, false},
    {"3wochen", "3wochen.mkf", &TemplateSet::drei_wochen, false},
    {"xtage", "xtage.mkf", &TemplateSet::xtage, false},
    {"heute", "heute.mkf", &TemplateSet::heute, false},
    {"xtagetag", "xtagetag.mkf", &TemplateSet::xtagetag, true},
}};

IniFile ReadDesignFile(const FileSystem& files, const std::string& template_folder) {
    const std::string path =
        ResolvePathIgnoringCase(files, template_folder, kDesignFileName, EntryKind::kFile);
    // A missing design.ini reads as empty text, so there are no sections, DesignNames is empty,
    // and every slot keeps its default file name.
    return IniFile(files.ReadFile(path).value_or(""));
}

// The stored design name. A value of the wrong type reads as the fallback design; without
// the settings key the name stays empty, which no design matches.
std::string StoredDesignName(SettingsStore& settings) {
    const std::unique_ptr<SettingsKey> key = settings.OpenKey(kSettingsKeyPath, false);
    if (!key) {
        return {};
    }
    return ReadStringOr(*key, "Design", kFallbackDesign);
}

std::vector<std::string> SortedSectionNames(const IniFile& design_file) {
    std::vector<std::string> names = design_file.SectionNames();
    // stable_sort keeps the file order of names that differ only in case, so "Blau" and "BLAU"
    // stay as design.ini lists them.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return FoldCase(a) < FoldCase(b);
    });
    return names;
}

}  // namespace

std::span<const TemplateSlot> TemplateSlots() {
    return kSlots;
}

std::string TemplateFolder(const FileSystem& files, const std::string& program_folder) {
    // The trailing "/" lets file names be appended directly.
    return ResolvePathIgnoringCase(files, program_folder, kTemplateFolderName, EntryKind::kFolder) +
           "/";
}

std::vector<std::string> DesignNames(const FileSystem& files, const std::string& program_folder) {
    return SortedSectionNames(ReadDesignFile(files, TemplateFolder(files, program_folder)));
}

std::vector<std::string> DesignNamesInFileOrder(const FileSystem& files,
                                                const std::string& program_folder) {
    return ReadDesignFile(files, TemplateFolder(files, program_folder)).SectionNames();
}

TemplateSet LoadDesign(const DesignSources& sources) {
    if (sources.progress_step) {
        sources.progress_step(LoadStr(msg::kLoadingDesign));
    }
    TemplateSet set;
    set.folder = TemplateFolder(sources.files, sources.program_folder);

    std::string design = StoredDesignName(sources.settings);
    const IniFile design_file = ReadDesignFile(sources.files, set.folder);
    const std::vector<std::string> designs = SortedSectionNames(design_file);
    // SameName decides the match, so the stored name need not share design.ini's case; the empty
    // name from a missing settings key matches nothing and becomes Standard.
    if (std::none_of(designs.begin(), designs.end(),
                     [&](const std::string& name) { return SameName(name, design); })) {
        design = kFallbackDesign;
    }

    // Every slot is resolved before the check, so one message covers any number of missing
    // required files.
    bool complete = true;
    for (const TemplateSlot& slot : kSlots) {
        // A key absent from the section gives the slot's default, for example woche.mkf for the
        // week body.
        const std::string file = design_file.Value(design, slot.key, slot.default_file);
        std::string& path = set.*slot.path;
        path = ResolvePathIgnoringCase(sources.files, set.folder, file, EntryKind::kFile);
        if (slot.checked_at_load && !sources.files.FileExists(path)) {
            complete = false;
        }
    }
    if (!complete) {
        sources.notice.ShowMessage(LoadStr(msg::kDesignIncomplete));
        throw ProgramExit{1};
    }
    return set;
}

}  // namespace planwarte
