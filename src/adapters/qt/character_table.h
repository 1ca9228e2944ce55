#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/qt/qt_character.h"

// The table a character file carries beside its picture sheet (docs/character-format.md):
// the character's name and voice, the size and number of its pictures and its animations.
// Reading it needs no picture, so every rule it holds is checked on text alone.
namespace planwarte {

struct CharacterTable {
    std::string name;
    std::string default_voice;
    int picture_width = 0;
    int picture_height = 0;
    int picture_count = 0;
    int rest_picture = 0;
    std::map<std::string, CharacterAnimation> animations;
};

// The bounds a table is held to: enough for any drawn character, small enough that no file
// makes the program hold more than a few hundred megabytes.
inline constexpr int kCharacterTableVersion = 1;
inline constexpr std::size_t kMaxCharacterTableBytes = 256 * 1024;
inline constexpr int kMaxCharacterPictureSide = 1024;
inline constexpr int kMaxCharacterPictures = 512;
inline constexpr int kMaxCharacterAnimations = 256;
inline constexpr int kMinFrameMs = 10;
inline constexpr int kMaxFrameMs = 10000;
inline constexpr std::size_t kMaxCharacterVoiceBytes = 40;

// The table, or nothing with the first fault found in `problem` ("line 4: ...").
std::optional<CharacterTable> ParseCharacterTable(std::string_view text, std::string& problem);

// The table as a file carries it; ParseCharacterTable reads it back unchanged.
std::string WriteCharacterTable(const CharacterTable& table);

}  // namespace planwarte
