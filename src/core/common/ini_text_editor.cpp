/*
 * Holds ini text as lines so that single values can be changed or removed while everything else,
 * comments and blank lines included, is written back unchanged. Classify derives each line's kind,
 * key and enclosing section from the line texts and must run after any change that adds or
 * rewrites lines, since SetValue's search relies on it. Text rebuilds the file with the byte order
 * mark the input had and one line end after every line.
 */
#include "core/common/ini_text_editor.h"

#include <algorithm>
#include <utility>

#include "core/common/ini_blanks.h"
#include "core/settings/key_names.h"

namespace planwarte {

IniTextEditor::IniTextEditor(std::string_view text) {
    if (text.starts_with(kIniByteOrderMark)) {
        byte_order_mark_ = true;
        text.remove_prefix(kIniByteOrderMark.size());
    }
    // A text with line feeds but no CR LF pair is written back with bare line feeds; otherwise
    // line_end_ keeps its initial value.
    if (text.find('\n') != std::string_view::npos && text.find("\r\n") == std::string_view::npos) {
        line_end_ = "\n";
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines_.push_back(LineOf(std::string(line)));
    }
    Classify();
}

void IniTextEditor::Classify() {
    std::string section;
    bool in_section = false;
    for (Line& line : lines_) {
        line.kind = LineKind::kOther;
        line.key.clear();
        const std::string_view trimmed = TrimIniBlanks(line.text);
        if (!trimmed.empty() && trimmed.front() == '[') {
            // As the reader: a header without its closing bracket leaves the section as it was.
            const std::size_t close = trimmed.rfind(']');
            if (close != std::string_view::npos) {
                section = std::string(TrimIniBlanks(trimmed.substr(1, close - 1)));
                in_section = true;
                line.kind = LineKind::kHeader;
            }
        } else if (!trimmed.empty() && trimmed.front() != ';' && in_section) {
            const std::size_t equals = trimmed.find('=');
            if (equals != std::string_view::npos) {
                const std::string_view key = TrimIniBlanks(trimmed.substr(0, equals));
                if (!key.empty()) {
                    line.kind = LineKind::kKey;
                    line.key = std::string(key);
                }
            }
        }
        line.section = section;
        line.in_section = in_section;
    }
}

IniTextEditor::Line IniTextEditor::LineOf(std::string text) {
    Line line;
    line.text = std::move(text);
    return line;
}

std::string IniTextEditor::KeyLine(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=";
    for (const char c : value) {
        // Line breaks in the value become spaces, so one value always stays one line and cannot
        // start a new key or header.
        line += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return line;
}

void IniTextEditor::SetValue(std::string_view section, std::string_view key,
                             std::string_view value) {
    const auto in_section = [&](const Line& line) {
        return line.in_section && SameName(line.section, section);
    };
    for (Line& line : lines_) {
        if (line.kind == LineKind::kKey && in_section(line) && SameName(line.key, key)) {
            // The existing line keeps its own spelling of the key; only its value is rewritten.
            line.text = KeyLine(line.key, value);
            return;
        }
    }
    // After the last header or key of the section's first block.
    std::size_t insert_at = lines_.size();
    bool found = false;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Line& line = lines_[index];
        // Stops at the first other section's header after the section was seen, so for [A] x=1 [B]
        // [A] the key goes into the first [A] block, right after x=1 and before any blank or
        // comment lines that follow it.
        if (line.kind == LineKind::kHeader && found && !in_section(line)) {
            break;
        }
        if (in_section(line) && line.kind != LineKind::kOther) {
            found = true;
            insert_at = index + 1;
        }
    }
    if (!found) {
        // A blank line separates a new section from the text before it, unless the last line is
        // already blank.
        if (!lines_.empty() && !TrimIniBlanks(lines_.back().text).empty()) {
            lines_.push_back(LineOf(""));
        }
        lines_.push_back(LineOf("[" + std::string(section) + "]"));
        insert_at = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at),
                  LineOf(KeyLine(key, value)));
    Classify();
}

void IniTextEditor::RemoveKeys(std::string_view section,
                               const std::function<bool(std::string_view key)>& accepts) {
    // Removing key lines changes no header, so the remaining lines' sections stay right without a
    // new Classify.
    std::erase_if(lines_, [&](const Line& line) {
        return line.kind == LineKind::kKey && line.in_section && SameName(line.section, section) &&
               accepts(line.key);
    });
}

std::string IniTextEditor::Text() const {
    std::string text = byte_order_mark_ ? std::string(kIniByteOrderMark) : std::string();
    for (const Line& line : lines_) {
        text += line.text;
        text += line_end_;
    }
    return text;
}

}  // namespace planwarte
