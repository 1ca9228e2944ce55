/*
 * Parses ini text once into sections kept in file order, each holding its entries in order, and
 * answers lookups on them, matching section and key names with SameName. The constructor drops a
 * leading byte order mark, blank lines, lines starting with ';' and key lines before the first
 * header. A header repeated later adds its keys to the first section of that name, and a key
 * repeated within a section keeps its first value.
 */
#include "core/common/ini_file.h"

#include <algorithm>

#include "core/common/ini_blanks.h"
#include "core/settings/key_names.h"

namespace planwarte {

namespace {

std::string_view WithoutEnclosingQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        // Both ends must hold the same quote: "a b" in quotes gives a b, while a value opened with
        // " and closed with ' stays as it is.
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The next line of the text, without its line end; the text is advanced past it.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line end takes the rest of the text, so the constructor's loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

IniFile::IniFile(std::string_view text) {
    if (text.starts_with(kIniByteOrderMark)) {
        text.remove_prefix(kIniByteOrderMark.size());
    }
    Section* current = nullptr;
    while (!text.empty()) {
        const std::string_view line = TrimIniBlanks(NextLine(text));
        // A ';' counts as a comment only at the start of the trimmed line; one after a value stays
        // part of the value.
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            // A header without its closing bracket is not a header; its keys stay where they
            // were, as with the Windows functions.
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                // rfind takes the last ']' and anything after it is ignored: "[ Main ]x" names the
                // section Main.
                current = &SectionNamed(TrimIniBlanks(line.substr(1, close - 1)));
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = TrimIniBlanks(line.substr(0, equals));
        if (key.empty()) {
            continue;
        }
        const bool known =
            std::any_of(current->entries.begin(), current->entries.end(),
                        [&](const Entry& entry) { return SameName(entry.key, key); });
        if (!known) {
            const std::string_view value =
                WithoutEnclosingQuotes(TrimIniBlanks(line.substr(equals + 1)));
            current->entries.push_back(Entry{std::string(key), std::string(value)});
        }
    }
}

IniFile::Section& IniFile::SectionNamed(std::string_view name) {
    for (Section& section : sections_) {
        if (SameName(section.name, name)) {
            return section;
        }
    }
    // A new section goes at the end, so SectionNames lists sections in the order they first
    // appear.
    return sections_.emplace_back(Section{std::string(name), {}});
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
    for (const Section& section : sections_) {
        if (SameName(section.name, name)) {
            return &section;
        }
    }
    return nullptr;
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& section : sections_) {
        names.push_back(section.name);
    }
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* found = FindSection(section)) {
        for (const Entry& entry : found->entries) {
            keys.push_back(entry.key);
        }
    }
    return keys;
}

std::string IniFile::Value(std::string_view section, std::string_view key,
                           std::string_view fallback) const {
    if (const Section* found = FindSection(section)) {
        for (const Entry& entry : found->entries) {
            if (SameName(entry.key, key)) {
                return entry.value;
            }
        }
    }
    // Also answers the fallback when the section exists but lacks the key; otherwise the first
    // matching entry wins.
    return std::string(fallback);
}

bool IniFile::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

}  // namespace planwarte
