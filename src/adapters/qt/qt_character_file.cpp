/*
 * Loads a character from a .pwfigur file: a PNG image whose pixels are a sheet of equally sized
 * pictures and whose text chunk under kCharacterTableKeyword holds the table with the character's
 * name, voice, picture size and count, and animations. LoadCharacterFile reads the file under a
 * size bound, checks the PNG signature and the declared sheet size before decoding, parses the
 * table and cuts the sheet into pictures. Each failure returns nothing and writes a readable
 * reason into problem. BuiltInCharacter loads the file compiled into the resources the same way
 * and stops the program when it is refused; InstalledCharacterFiles lists the chars folder.
 */
#include "adapters/qt/qt_character_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtGlobal>
#include <algorithm>

#include "adapters/qt/character_table.h"

namespace planwarte {
namespace {

// A Qt resource path, read through QFileInfo and QFile like any installed file.
constexpr const char* kBuiltInCharacter = ":/planwarte/chars/falter.pwfigur";

// The largest sheet decoded to 32-bit pixels; the reader refuses to allocate more, whatever
// size a file claims.
constexpr int kAllocationLimitMiB =
    kMaxCharacterSheetSide / 1024 * kMaxCharacterSheetSide * 4 / 1024;

// For example, a size of 64 by 48 gives "64x48".
std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// The size is checked before opening and again after reading; problem is written only on failure.
std::optional<QByteArray> ReadWholeFile(const QString& path, std::string& problem) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        problem = "there is no file " + path.toStdString();
        return std::nullopt;
    }
    if (info.size() > kMaxCharacterFileBytes) {
        problem = "the file is larger than 16 MiB";
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = "the file cannot be read: " + file.errorString().toStdString();
        return std::nullopt;
    }
    // A file that grew since its size was asked is still read no further than the bound.
    QByteArray bytes = file.read(kMaxCharacterFileBytes + 1);
    // Reading one byte past the bound shows a file that grew as too large instead of truncating
    // it.
    if (bytes.size() > kMaxCharacterFileBytes) {
        problem = "the file is larger than 16 MiB";
        return std::nullopt;
    }
    return bytes;
}

// The sheet's pictures, left to right and top to bottom; nothing when its grid is not one of
// the table's pictures or holds fewer than the table counts.
std::optional<std::vector<QImage>> CutPictures(const QImage& sheet, const CharacterTable& table,
                                               std::string& problem) {
    // For example, pictures of 48x48 on a sheet of 480x96 make 10 columns and 2 rows, 20 places,
    // enough for a table counting up to 20; a sheet 500 wide is refused because 500 % 48 is 20.
    const QSize picture(table.picture_width, table.picture_height);
    if (sheet.width() % picture.width() != 0 || sheet.height() % picture.height() != 0) {
        problem = "the sheet of " + SizeText(sheet.size()) +
                  " is not a grid of whole pictures of " + SizeText(picture);
        return std::nullopt;
    }
    const int columns = sheet.width() / picture.width();
    const int rows = sheet.height() / picture.height();
    if (columns * rows < table.picture_count) {
        problem = "the sheet holds " + std::to_string(columns * rows) + " pictures of " +
                  SizeText(picture) + ", the table counts " + std::to_string(table.picture_count);
        return std::nullopt;
    }
    std::vector<QImage> pictures;
    pictures.reserve(static_cast<std::size_t>(table.picture_count));
    // Picture i lies at column i % columns and row i / columns: with 10 columns, picture 13 is cut
    // at x 144, y 48. Places beyond picture_count are ignored.
    for (int i = 0; i < table.picture_count; ++i) {
        pictures.push_back(sheet.copy((i % columns) * picture.width(),
                                      (i / columns) * picture.height(), picture.width(),
                                      picture.height()));
    }
    return pictures;
}

std::optional<Character> ReadCharacter(QByteArray bytes, std::string& problem) {
    // Other formats are refused here with a plain reason before any reader sees the bytes.
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        problem = "the file is not a PNG image";
        return std::nullopt;
    }
    // bytes is a local copy taken by value, so the buffer reads data that lives until the function
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(kAllocationLimitMiB);
    // Only the header is read for the size, so an oversized sheet is refused before any pixels are
    // decoded or allocated.
    const QSize declared = reader.size();
    if (!declared.isValid()) {
        problem = "the PNG image cannot be read: " + reader.errorString().toStdString();
        return std::nullopt;
    }
    if (declared.width() > kMaxCharacterSheetSide || declared.height() > kMaxCharacterSheetSide) {
        problem = "the sheet of " + SizeText(declared) + " is larger than " +
                  SizeText({kMaxCharacterSheetSide, kMaxCharacterSheetSide});
        return std::nullopt;
    }
    QImage sheet;
    if (!reader.read(&sheet)) {
        problem = "the PNG image cannot be decoded: " + reader.errorString().toStdString();
        return std::nullopt;
    }
    // The decoded image holds the text chunks before and after its pixel data: an editor may
    // write them behind the pixels.
    const QString table_text = sheet.text(QString::fromLatin1(kCharacterTableKeyword));
    if (table_text.isEmpty()) {
        problem = std::string("the image carries no table (text chunk \"") +
                  kCharacterTableKeyword + "\")";
        return std::nullopt;
    }
    std::string table_problem;
    const auto table = ParseCharacterTable(table_text.toStdString(), table_problem);
    if (!table) {
        problem = "the table is refused: " + table_problem;
        return std::nullopt;
    }
    // Converted first so every picture has the same pixel format, whatever the PNG stored.
    auto pictures =
        CutPictures(sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied), *table, problem);
    if (!pictures) {
        return std::nullopt;
    }
    // The picture size comes from the table, the same size CutPictures cut every picture to.
    Character character;
    character.name = table->name;
    character.default_voice = table->default_voice;
    character.picture_size = QSize(table->picture_width, table->picture_height);
    character.pictures = std::move(*pictures);
    character.rest_picture = table->rest_picture;
    character.animations = table->animations;
    return character;
}

}  // namespace

// A missing, unreadable or too large file stops at ReadWholeFile with problem set; otherwise the
// bytes are moved on to the decoder.
std::optional<Character> LoadCharacterFile(const QString& path, std::string& problem) {
    auto bytes = ReadWholeFile(path, problem);
    if (!bytes) {
        return std::nullopt;
    }
    return ReadCharacter(std::move(*bytes), problem);
}

Character BuiltInCharacter() {
    std::string problem;
    auto character = LoadCharacterFile(QString::fromLatin1(kBuiltInCharacter), problem);
    if (!character) {
        // Only a build that compiled in a broken file comes here; its tests fail first.
        qFatal("the built-in character is refused: %s", problem.c_str());
    }
    return std::move(*character);
}

// Readable *.pwfigur files in program_folder/chars, as full paths; a missing folder gives an empty
// list. entryList is called without a sort flag, so sorting here makes the order fixed, by QString
// comparison.
std::vector<QString> InstalledCharacterFiles(const QString& program_folder) {
    const QDir folder(program_folder + QStringLiteral("/chars"));
    QStringList names =
        folder.entryList({QStringLiteral("*.pwfigur")}, QDir::Files | QDir::Readable);
    std::sort(names.begin(), names.end());
    std::vector<QString> paths;
    for (const QString& name : names) {
        paths.push_back(folder.filePath(name));
    }
    return paths;
}

}  // namespace planwarte
