/*
 * Keeps the colour picker's custom colours as lines in a text file under the program folder. Load
 * reads all the lines, Colours looks up one lettered entry per place, SetColours replaces or
 * appends entries, and Save writes every line back. Lines other than colour entries are kept in
 * their order, and a file that contained any CR LF is saved with CR LF. Until a readable file is
 * loaded, the palette holds the single line "Transparent". Save writes nothing while no path has
 * been set.
 */
#include "core/settings_dialog/colour_palette.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "core/app/file_system.h"
#include "core/page/path_ignoring_case.h"
#include "core/settings/key_names.h"

namespace planwarte {

namespace {

constexpr const char* kPaletteFile = "vorlagen/colors.txt";
constexpr const char* kBuiltInLine = "Transparent";
constexpr std::size_t kHexDigits = 6;

std::string EntryName(std::size_t place) {
    // Place 0 gives "ColorA" and place 2 gives "ColorC".
    return std::string("Color") + static_cast<char>('A' + place);
}

// The line's value when it is the entry named name ("name=value", name in any letter case).
std::optional<std::string_view> ValueOfEntry(std::string_view line, std::string_view name) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !SameName(line.substr(0, equals), name)) {
        return std::nullopt;
    }
    return line.substr(equals + 1);
}

// Up to six hexadecimal digits; anything else is no colour, since a wider number is no
// colour the picker could show.
StoredColour ColourOfText(std::string_view text) {
    StoredColour colour = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, colour, 16);
    // For example, "FF00" gives 0xFF00, while "1234567", an empty value or "-1" give -1, meaning
    // no colour.
    if (text.empty() || text.size() > kHexDigits || error != std::errc() || at != end ||
        text.front() == '-' || text.front() == '+') {
        return -1;
    }
    return colour;
}

std::string TextOfColour(StoredColour colour) {
    char text[kHexDigits + 1];
    // The value is masked to 24 bits and written as six uppercase digits, so 0xFF becomes
    // "0000FF".
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour) & 0xFFFFFFu);
    return text;
}

std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        std::string line = content.substr(start, end - start);
        // Lines are split at LF and lose a trailing CR. A final LF adds no empty line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

ColourPalette::ColourPalette() : lines_{kBuiltInLine} {}

void ColourPalette::Load(const FileSystem& files, const std::string& program_folder) {
    path_ = ResolvePathIgnoringCase(files, program_folder, kPaletteFile, EntryKind::kFile);
    if (const std::optional<std::string> content = files.ReadFile(path_)) {
        lines_ = SplitLines(*content);
        // A single CR LF anywhere makes the save use CR LF for every line.
        crlf_ = content->find("\r\n") != std::string::npos;
    }
}

CustomColours ColourPalette::Colours() const {
    CustomColours colours;
    for (std::size_t place = 0; place < colours.size(); ++place) {
        // -1 stands for a place without an entry. The first matching line wins, even when its
        // value is no colour.
        colours[place] = -1;
        const std::string name = EntryName(place);
        for (const std::string& line : lines_) {
            if (const auto value = ValueOfEntry(line, name)) {
                colours[place] = ColourOfText(*value);
                break;
            }
        }
    }
    return colours;
}

void ColourPalette::SetColours(const CustomColours& colours) {
    for (std::size_t place = 0; place < colours.size(); ++place) {
        // A negative colour is skipped, so its existing entry, if any, stays as it was.
        if (colours[place] < 0) {
            continue;
        }
        const std::string name = EntryName(place);
        const std::string line = name + "=" + TextOfColour(colours[place]);
        bool replaced = false;
        for (std::string& existing : lines_) {
            if (ValueOfEntry(existing, name)) {
                existing = line;
                replaced = true;
                break;
            }
        }
        // An entry that is not yet in the file is appended after all existing lines.
        if (!replaced) {
            lines_.push_back(line);
        }
    }
}

bool ColourPalette::Save(FileSystem& files) const {
    if (path_.empty()) {
        return false;
    }
    std::string content;
    for (const std::string& line : lines_) {
        content += line;
        // Every line, the last included, gets a line end.
        content += crlf_ ? "\r\n" : "\n";
    }
    return files.WriteFileAtomic(path_, content);
}

}  // namespace planwarte
