#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "adapters/qt/qt_character.h"

// Character files (*.pwfigur, docs/character-format.md): a PNG sheet of equal pictures that
// carries the character's table in a text chunk. A file is read as nothing but itself.
namespace planwarte {

// The text chunk's keyword that holds the table.
inline constexpr const char* kCharacterTableKeyword = "Planwarte-Figur";
inline constexpr qint64 kMaxCharacterFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxCharacterSheetSide = 8192;

// The character, or nothing with the reason in `problem`. Every fault of the file is refused
// before it costs memory: the sheet's size is checked before its pixels are decoded.
std::optional<Character> LoadCharacterFile(const QString& path, std::string& problem);

// The character the program carries in itself, for when no file is chosen or the chosen one
// is refused.
Character BuiltInCharacter();

// The *.pwfigur files in the "chars" folder of the program folder, sorted by name.
std::vector<QString> InstalledCharacterFiles(const QString& program_folder);

}  // namespace planwarte
