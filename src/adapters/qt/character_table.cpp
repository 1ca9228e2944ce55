/*
 * Parses and writes the text table of a character file. ParseCharacterTable makes a fresh
 * TableReader, which reads the text line by line. Each key = value line is checked and stored at
 * once, repeated keys are refused through a set of seen keys, and animations are collected by
 * name. After the last line CheckWhole tests what needs the whole table: the required keys, and
 * that every picture named exists. The first fault stops reading and comes back as text;
 * WriteCharacterTable writes the keys in a fixed order that the reader accepts.
 */
#include "adapters/qt/character_table.h"

#include <charconv>
#include <set>

namespace planwarte {
namespace {

// Only blanks and tabs are trimmed here; the reader removes a trailing '\r' before calling this.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// C0 controls, DEL and the C1 controls (U+0080..U+009F, in UTF-8 0xC2 0x80..0x9F): a name
// the chooser shows must not move the cursor, ring or switch the terminal's character set.
bool HasControlCharacter(std::string_view text) {
    // Example: "é" is 0xC3 0xA9 and passes, while U+0085 is 0xC2 0x85 and is refused. A 0xC2 as
    // the last byte has no next byte and passes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

// A voice is the file name of one of the speech engine's variants; anything that could be a
// path is refused, so that a character never makes the engine open another file.
bool IsVoiceName(std::string_view voice) {
    // The length is checked first, so an overlong value is refused without scanning its
    // characters.
    if (voice.size() > kMaxCharacterVoiceBytes) {
        return false;
    }
    for (const char c : voice) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// The whole text must be the number: from_chars takes a leading '-' but no '+' or blanks, so "-3"
// parses while " 3" and "3x" do not. A value beyond int's range gives an error and no number.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

class TableReader {
  public:
    std::optional<CharacterTable> Read(std::string_view text, std::string& problem) {
        // The size bound comes before anything else, so an oversized text is refused before any
        // line is read.
        if (text.size() > kMaxCharacterTableBytes) {
            problem =
                "the table is longer than " + std::to_string(kMaxCharacterTableBytes) + " bytes";
            return std::nullopt;
        }
        // Every line is counted, blank and comment lines too, so the number in a fault matches the
        // line in the file.
        int line_number = 0;
        while (!text.empty()) {
            ++line_number;
            const auto end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // A text ending in '\n' ends the loop without an extra empty line; lines ending in
            // "\r\n" lose the '\r' just below.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            line = Trimmed(line);
            if (line.empty() || line.front() == '#') {
                continue;
            }
            if (!ReadLine(line)) {
                problem = "line " + std::to_string(line_number) + ": " + problem_;
                return std::nullopt;
            }
        }
        if (!CheckWhole()) {
            problem = problem_;
            return std::nullopt;
        }
        return table_;
    }

  private:
    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    bool ReadLine(std::string_view line) {
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            return Fail("\"key = value\" expected");
        }
        const std::string key(Trimmed(line.substr(0, equals)));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // animation is the one key that may repeat, so it is handled before the check for seen
        // keys; ReadAnimation refuses a repeated animation name instead.
        if (key == "animation") {
            return ReadAnimation(value);
        }
        // insert gives false in .second for a key already present. An unknown key is recorded
        // before it is refused, but the fault ends reading anyway.
        if (!seen_.insert(key).second) {
            return Fail("\"" + key + "\" is given twice");
        }
        if (key == "format") {
            // The optional is compared as a whole: text that is not a number gives nullopt, which
            // never equals the version.
            if (Number(value) != kCharacterTableVersion) {
                return Fail("format " + std::string(value) + " is not known (this program reads " +
                            std::to_string(kCharacterTableVersion) + ")");
            }
            return true;
        }
        if (key == "name") {
            if (value.empty() || HasControlCharacter(value)) {
                return Fail("the name is empty or holds a control character");
            }
            table_.name = value;
            return true;
        }
        if (key == "voice") {
            if (!IsVoiceName(value)) {
                return Fail(
                    "the voice is a variant's name: letters, digits, blanks, '_' and '-', "
                    "at most " +
                    std::to_string(kMaxCharacterVoiceBytes) + " of them");
            }
            table_.default_voice = value;
            return true;
        }
        if (key == "width" || key == "height") {
            const auto side = Number(value);
            if (!side || *side < 1 || *side > kMaxCharacterPictureSide) {
                return Fail("the picture " + key + " must be 1 to " +
                            std::to_string(kMaxCharacterPictureSide) + " pixels");
            }
            (key == "width" ? table_.picture_width : table_.picture_height) = *side;
            return true;
        }
        if (key == "pictures") {
            const auto count = Number(value);
            if (!count || *count < 1 || *count > kMaxCharacterPictures) {
                return Fail("the number of pictures must be 1 to " +
                            std::to_string(kMaxCharacterPictures));
            }
            table_.picture_count = *count;
            return true;
        }
        // Here rest only has to be a number. Whether that picture exists depends on pictures,
        // which may come later, so CheckWhole tests it.
        if (key == "rest") {
            const auto rest = Number(value);
            if (!rest) {
                return Fail("the rest picture is a picture's number");
            }
            table_.rest_picture = *rest;
            return true;
        }
        return Fail("\"" + key + "\" is not a key of the table");
    }

    // "Wave, once, 0:66 1:66 2:66"
    bool ReadAnimation(std::string_view value) {
        // Only the first two commas split the value. Example: "Wave, once, 0:66 1:66" gives the
        // name Wave, the repeat once and the frames "0:66 1:66".
        const auto first_comma = value.find(',');
        const auto second_comma =
            first_comma == std::string_view::npos ? first_comma : value.find(',', first_comma + 1);
        if (second_comma == std::string_view::npos) {
            return Fail("an animation is \"name, loop or once, picture:ms ...\"");
        }
        const std::string name(Trimmed(value.substr(0, first_comma)));
        const std::string_view repeat =
            Trimmed(value.substr(first_comma + 1, second_comma - first_comma - 1));
        std::string_view frames = Trimmed(value.substr(second_comma + 1));
        if (name.empty() || HasControlCharacter(name)) {
            return Fail("an animation's name is empty or holds a control character");
        }
        if (table_.animations.count(name) != 0) {
            return Fail("the animation \"" + name + "\" is given twice");
        }
        // The limit is checked before adding, so at most kMaxCharacterAnimations animations are
        // stored.
        if (table_.animations.size() >= static_cast<std::size_t>(kMaxCharacterAnimations)) {
            return Fail("more than " + std::to_string(kMaxCharacterAnimations) + " animations");
        }
        if (repeat != "loop" && repeat != "once") {
            return Fail("the animation \"" + name + "\" neither loops nor plays once");
        }
        CharacterAnimation animation;
        animation.loops = repeat == "loop";
        // Frames are split at blanks or tabs, and trimming the rest skips runs of them. Example:
        // "2:66" shows picture 2 for 66 ms; a frame without ':' has no duration and fails.
        while (!frames.empty()) {
            const auto blank = frames.find_first_of(" \t");
            const std::string_view frame = frames.substr(0, blank);
            frames = blank == std::string_view::npos ? std::string_view()
                                                     : Trimmed(frames.substr(blank));
            const auto colon = frame.find(':');
            const auto picture = Number(frame.substr(0, colon));
            const auto duration =
                colon == std::string_view::npos ? std::nullopt : Number(frame.substr(colon + 1));
            if (!picture || !duration) {
                return Fail("the animation \"" + name + "\" has a frame \"" + std::string(frame) +
                            "\" that is not picture:milliseconds");
            }
            // Only the duration is bounded here; the picture number is tested by CheckWhole
            // against the final count.
            if (*duration < kMinFrameMs || *duration > kMaxFrameMs) {
                return Fail("the animation \"" + name + "\" shows a picture for " +
                            std::to_string(*duration) + " ms, not " + std::to_string(kMinFrameMs) +
                            " to " + std::to_string(kMaxFrameMs));
            }
            animation.frames.push_back({*picture, *duration});
        }
        if (animation.frames.empty()) {
            return Fail("the animation \"" + name + "\" has no frames");
        }
        table_.animations.emplace(name, std::move(animation));
        return true;
    }

    // What only the whole table shows: the keys every table has and the pictures the
    // animations name, which may come before the number of pictures.
    bool CheckWhole() {
        // These five keys are required. voice, rest and animations may be left out and keep their
        // defaults: an empty voice, rest picture 0, no animations.
        for (const char* key : {"format", "name", "width", "height", "pictures"}) {
            if (seen_.count(key) == 0) {
                return Fail(std::string("the table has no \"") + key + "\"");
            }
        }
        const auto exists = [&](int picture) {
            return picture >= 0 && picture < table_.picture_count;
        };
        // Example: with pictures = 4 the range reads "0 to 3", and rest = 4 fails.
        const std::string range =
            " (there are pictures 0 to " + std::to_string(table_.picture_count - 1) + ")";
        if (!exists(table_.rest_picture)) {
            return Fail("the rest picture " + std::to_string(table_.rest_picture) +
                        " does not exist" + range);
        }
        // The map keeps the animations in name order, so the fault reported is the first one by
        // name.
        for (const auto& [name, animation] : table_.animations) {
            for (const CharacterFrame& frame : animation.frames) {
                if (!exists(frame.picture)) {
                    return Fail("the animation \"" + name + "\" shows picture " +
                                std::to_string(frame.picture) + ", which does not exist" + range);
                }
            }
        }
        return true;
    }

    CharacterTable table_;
    std::set<std::string> seen_;
    std::string problem_;
};

}  // namespace

std::optional<CharacterTable> ParseCharacterTable(std::string_view text, std::string& problem) {
    // Each call uses a new reader, since its table, seen keys and problem fill up as it reads.
    return TableReader().Read(text, problem);
}

std::string WriteCharacterTable(const CharacterTable& table) {
    // The voice is written even when empty; "voice = " then reads back as an empty value, which
    // IsVoiceName accepts.
    std::string text = "format = " + std::to_string(kCharacterTableVersion) + "\n";
    text += "name = " + table.name + "\n";
    text += "voice = " + table.default_voice + "\n";
    text += "width = " + std::to_string(table.picture_width) + "\n";
    text += "height = " + std::to_string(table.picture_height) + "\n";
    text += "pictures = " + std::to_string(table.picture_count) + "\n";
    text += "rest = " + std::to_string(table.rest_picture) + "\n";
    for (const auto& [name, animation] : table.animations) {
        // Each frame follows the second comma as picture:ms, the form ReadAnimation splits.
        text += "animation = " + name + ", " + (animation.loops ? "loop" : "once") + ",";
        for (const CharacterFrame& frame : animation.frames) {
            text += " " + std::to_string(frame.picture) + ":" + std::to_string(frame.duration_ms);
        }
        text += "\n";
    }
    return text;
}

}  // namespace planwarte
