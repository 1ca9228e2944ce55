#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace planwarte {

// Changes values in the text of an INI file the way the Windows profile functions write them:
// only the lines of the values changed are touched, so comments, other sections and keys and
// their order stay as they were. Sections and keys are found as IniFile reads them: names
// compare without regard to letter case, and a section written twice is one section.
class IniTextEditor {
  public:
    explicit IniTextEditor(std::string_view text);

    // Replaces the value where IniFile reads it (the key's first line in the section), else
    // adds the key at the end of the section's first block, else adds the section at the end.
    // A value is one line: line breaks in it are written as spaces.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the section that sets a key the predicate accepts.
    void RemoveKeys(std::string_view section,
                    const std::function<bool(std::string_view key)>& accepts);

    // The text with the original's line ends (CR LF for a text that had none).
    std::string Text() const;

  private:
    enum class LineKind { kOther, kHeader, kKey };
    struct Line {
        std::string text;
        LineKind kind = LineKind::kOther;
        // The section the line belongs to (headers: their own), as the reader sees it.
        std::string section;
        bool in_section = false;
        std::string key;  // of key lines
    };

    // Classifies every line again, after a change.
    void Classify();
    // A line to be classified.
    static Line LineOf(std::string text);
    static std::string KeyLine(std::string_view key, std::string_view value);

    std::vector<Line> lines_;
    bool byte_order_mark_ = false;
    std::string line_end_ = "\r\n";
};

}  // namespace planwarte
