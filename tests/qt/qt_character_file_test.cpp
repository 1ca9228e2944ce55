/*
 * Tests loading of character files: a PNG sheet of equal pictures in a grid, with the character's
 * table in a text chunk under kCharacterTableKeyword. The helpers build such files in memory, from
 * a coloured grid, a table text and hand-made chunks, and the fixture writes each to the same file
 * in a temporary folder for LoadCharacterFile to read. The tests cover the shipped characters, the
 * built-in one, the listing of installed files, how the sheet is cut, and that each faulty file is
 * refused with its reason.
 */
#include "adapters/qt/qt_character_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <set>

namespace planwarte {
namespace {

// What the character window plays; every shipped character has each of them.
const char* const kPlayedAnimations[] = {
    "Show",       "Hide",        "Read",        "ReadContinued",
    "ReadReturn", "Wave",        "GetAtention", "GetAtentionReturn",
    "Surprised",  "GestureDown", "Blink",       "Idle1_1",
    "Idle1_2",    "Idle2_1"};

// PLANWARTE_SOURCE_DIR is a string literal joined with /data at compile time, so the shipped files
// are read from the source tree.
QString ShippedData() {
    return QStringLiteral(PLANWARTE_SOURCE_DIR "/data");
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
QByteArray Chunk(const char* type, const QByteArray& data) {
    // The length field counts only the data, not the type or the CRC, and is stored big-endian.
    QByteArray chunk(4, '\0');
    qToBigEndian(static_cast<quint32>(data.size()), chunk.data());
    const QByteArray checked = QByteArray(type, 4) + data;
    // Bitwise CRC-32 over type and data: start from all ones, and for each bit shift right and XOR
    // 0xEDB88320 only when the dropped bit was 1, since 0u - 1 gives an all-ones mask and 0u - 0
    // gives zero; the result is inverted at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : checked) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    QByteArray crc_bytes(4, '\0');
    qToBigEndian(static_cast<quint32>(~crc), crc_bytes.data());
    return chunk + checked + crc_bytes;
}

// A sheet of `columns` x `rows` pictures, each filled with a colour of its own.
QColor CellColour(int cell) {
    // Hue steps of 47 degrees wrap at 360, so neighbouring cells differ: cell 2 has hue 94, and
    // cell 8 has 376 % 360 = 16.
    return QColor::fromHsv(cell * 47 % 360, 200, 220);
}
QImage Sheet(int columns, int rows, int side) {
    QImage sheet(columns * side, rows * side, QImage::Format_ARGB32);
    for (int cell = 0; cell < columns * rows; ++cell) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Cell to position: with 3 columns, cell 4 is column 4 % 3 = 1 and row 4 / 3 = 1,
                // so with side 16 it starts at (16, 16).
                sheet.setPixelColor((cell % columns) * side + x, (cell / columns) * side + y,
                                    CellColour(cell));
            }
        }
    }
    return sheet;
}

QByteArray Png(QImage image, const QString& table) {
    // An empty table gives a PNG without the text chunk, for the cases that need none.
    if (!table.isEmpty()) {
        image.setText(QString::fromLatin1(kCharacterTableKeyword), table);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// Square pictures of side pixels; the default frames show picture 1, then picture 0, for 80 ms
// each, so pictures must be at least 2 for them to be valid.
QString Table(int side, int pictures, const char* frames = "1:80 0:80") {
    return QStringLiteral(
               "format = 1\nname = Probe\nvoice = f3\nwidth = %1\nheight = %1\n"
               "pictures = %2\nrest = 0\nanimation = Wave, once, %3\n")
        .arg(side)
        .arg(pictures)
        .arg(QString::fromLatin1(frames));
}

class CharacterFileTest : public ::testing::Test {
  protected:
    // Every call overwrites the same probe.pwfigur; the QFile closes when it goes out of scope on
    // return, so the bytes are in the file before the caller loads it.
    QString Write(const QByteArray& bytes) {
        const QString path = folder_.filePath(QStringLiteral("probe.pwfigur"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(CharacterFileTest, TheShippedCharactersLoadWithEveryAnimationTheProgramPlays) {
    const std::vector<QString> files = InstalledCharacterFiles(ShippedData());
    // Exactly two characters ship, checked by name at the end.
    ASSERT_EQ(files.size(), 2u);
    std::set<std::string> names;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        std::string problem;
        const auto character = LoadCharacterFile(file, problem);
        ASSERT_TRUE(character) << problem;
        EXPECT_LT(QFileInfo(file).size(), 400 * 1024);
        names.insert(character->name);
        EXPECT_EQ(character->picture_size, QSize(128, 128));
        const QImage& rest = character->pictures.at(static_cast<size_t>(character->rest_picture));
        // Drawn on a transparent ground.
        EXPECT_EQ(qAlpha(rest.pixel(0, 0)), 0);
        EXPECT_GT(qAlpha(rest.pixel(64, 90)), 0);
        // No pose reaches beyond its picture: the outermost pixels are all transparent.
        for (const QImage& picture : character->pictures) {
            // Walks the 4 × 128 border pixels of each picture; corners are visited twice, which
            // does not matter for a count that must be zero.
            int edge_pixels_drawn = 0;
            for (int i = 0; i < 128; ++i) {
                for (const QPoint point :
                     {QPoint(i, 0), QPoint(i, 127), QPoint(0, i), QPoint(127, i)}) {
                    edge_pixels_drawn += qAlpha(picture.pixel(point)) != 0;
                }
            }
            EXPECT_EQ(edge_pixels_drawn, 0)
                << character->name << " picture " << (&picture - &character->pictures[0]);
        }
        // Copied into a std::string so that == below compares text, not pointers.
        for (const std::string name : kPlayedAnimations) {
            SCOPED_TRACE(name);
            const auto animation = character->animations.find(name);
            ASSERT_NE(animation, character->animations.end());
            // Only ReadContinued loops; every other played animation plays once.
            EXPECT_EQ(animation->second.loops, name == "ReadContinued");
            // Each animation must show at least one picture whose pixels differ from the rest
            // picture, so none is a still.
            EXPECT_TRUE(
                std::any_of(animation->second.frames.begin(), animation->second.frames.end(),
                            [&](const CharacterFrame& f) {
                                return character->pictures[static_cast<size_t>(f.picture)] != rest;
                            }));
            for (const CharacterFrame& frame : animation->second.frames) {
                // 12 to 20 pictures a second.
                EXPECT_GE(frame.duration_ms, 50);
                EXPECT_LE(frame.duration_ms, 84);
            }
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"Falter", "Knopf"}));
}

TEST_F(CharacterFileTest, TheBuiltInCharacterIsTheShippedFalter) {
    std::string problem;
    const auto shipped = LoadCharacterFile(ShippedData() + "/chars/falter.pwfigur", problem);
    ASSERT_TRUE(shipped) << problem;
    // BuiltInCharacter takes no file; it must match the shipped falter in name, picture count,
    // last picture and number of animations.
    const Character built_in = BuiltInCharacter();
    EXPECT_EQ(built_in.name, "Falter");
    ASSERT_EQ(built_in.pictures.size(), shipped->pictures.size());
    EXPECT_EQ(built_in.pictures.back(), shipped->pictures.back());
    EXPECT_EQ(built_in.animations.size(), shipped->animations.size());
}

TEST_F(CharacterFileTest, ListsTheCharacterFilesOfTheProgramFolderSorted) {
    // A folder without chars gives an empty list rather than a failure.
    EXPECT_TRUE(InstalledCharacterFiles(folder_.path()).empty());
    // A folder named like a character file and a .txt file are both left out; the rest come back
    // as full paths in name order, eule before zebra.
    QDir(folder_.path()).mkpath(QStringLiteral("chars/folder.pwfigur"));
    for (const char* name : {"zebra.pwfigur", "eule.pwfigur", "notes.txt"}) {
        QFile file(folder_.filePath(QStringLiteral("chars/") + QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(InstalledCharacterFiles(folder_.path()),
              (std::vector<QString>{folder_.filePath(QStringLiteral("chars/eule.pwfigur")),
                                    folder_.filePath(QStringLiteral("chars/zebra.pwfigur"))}));
}

TEST_F(CharacterFileTest, CutsThePicturesLeftToRightAndTopToBottom) {
    // Three columns, two rows, the last cell left empty.
    std::string problem;
    // 3 × 2 cells of 16 pixels make 48 × 32, but the table counts 5 pictures, so the sixth cell is
    // ignored.
    const auto character = LoadCharacterFile(Write(Png(Sheet(3, 2, 16), Table(16, 5))), problem);
    ASSERT_TRUE(character) << problem;
    EXPECT_EQ(character->name, "Probe");
    EXPECT_EQ(character->default_voice, "f3");
    EXPECT_EQ(character->picture_size, QSize(16, 16));
    ASSERT_EQ(character->pictures.size(), 5u);
    for (int cell = 0; cell < 5; ++cell) {
        const QImage& picture = character->pictures[static_cast<size_t>(cell)];
        EXPECT_EQ(picture.size(), QSize(16, 16));
        // Opposite corners of each picture carry its cell's colour, so each cut covers exactly one
        // cell without a shift.
        EXPECT_EQ(picture.pixel(0, 0), CellColour(cell).rgb()) << cell;
        EXPECT_EQ(picture.pixel(15, 15), CellColour(cell).rgb()) << cell;
    }
    const auto wave = character->animations.at("Wave");
    EXPECT_EQ(wave.frames, (std::vector<CharacterFrame>{{1, 80}, {0, 80}}));
}

// An editor may write its text chunks behind the pixel data.
TEST_F(CharacterFileTest, FindsTheTableBehindThePixels) {
    QByteArray bytes = Png(Sheet(2, 1, 8), QString());
    // A tEXt chunk holds the keyword, a NUL byte and the text.
    const QByteArray text = QByteArray(kCharacterTableKeyword) + '\0' + Table(8, 2).toLatin1();
    // IEND is the last 12 bytes, 4 of length, 4 of type, no data and 4 of CRC, so the table goes
    // right before it, after the pixel data.
    bytes.insert(bytes.size() - 12, Chunk("tEXt", text));  // before IEND
    std::string problem;
    const auto character = LoadCharacterFile(Write(bytes), problem);
    ASSERT_TRUE(character) << problem;
    EXPECT_EQ(character->pictures.size(), 2u);
}

// A PNG that claims 60000x60000 pixels but carries next to nothing: refused on its header,
// before anything is allocated for its pixels.
QByteArray ClaimsHugePicture() {
    // IHDR is 13 bytes: width and height big-endian, then bit depth and colour type; compression,
    // filter and interlace stay 0.
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(60000), header.data());
    qToBigEndian(static_cast<quint32>(60000), header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    const QByteArray text = QByteArray(kCharacterTableKeyword) + '\0' + Table(128, 1).toLatin1();
    // The 64 bytes of IDAT are no real pixel data, so only the header's size can get this file
    // refused.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("tEXt", text) +
           Chunk("IDAT", QByteArray(64, 'x')) + Chunk("IEND", {});
}

TEST_F(CharacterFileTest, RefusesFaultyFilesWithTheirReason) {
    QByteArray too_large("\x89PNG\r\n\x1a\n", 8);
    // The signature plus kMaxCharacterFileBytes zero bytes exceeds the limit by exactly 8 bytes.
    too_large.append(QByteArray(static_cast<int>(kMaxCharacterFileBytes), '\0'));
    // The 2 × 1 sheet of 8-pixel cells is 16 × 8: 6 × 6 pictures do not tile it, it holds 2
    // pictures and not 3, and scaling one pixel to 8193 wide passes the 8192 limit.
    const struct {
        const char* fault;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"larger than 16 MiB", too_large, "larger than 16 MiB"},
        {"not a PNG", QByteArray("GIF89a\x01\x00\x01\x00"), "not a PNG image"},
        {"PNG signature and then nothing usable", QByteArray("\x89PNG\r\n\x1a\nrubbish", 15),
         "cannot be read"},
        {"no table", Png(Sheet(2, 1, 8), QString()), "carries no table"},
        {"a table that is no table", Png(Sheet(2, 1, 8), QStringLiteral("Hallo")),
         "table is refused: line 1"},
        {"pictures of another size than the grid", Png(Sheet(2, 1, 8), Table(6, 2)),
         "16x8 is not a grid of whole pictures of 6x6"},
        {"more pictures than the sheet holds", Png(Sheet(2, 1, 8), Table(8, 3)),
         "holds 2 pictures of 8x8, the table counts 3"},
        {"a frame showing a picture that is not there", Png(Sheet(2, 1, 8), Table(8, 2, "2:80")),
         "shows picture 2, which does not exist"},
        {"a sheet wider than 8192", Png(Sheet(1, 1, 1).scaled(8193, 1), Table(1, 1, "0:80")),
         "8193x1 is larger than 8192x8192"},
        {"a header claiming 60000x60000", ClaimsHugePicture(), "60000x60000 is larger"},
    };
    for (const auto& faulty : cases) {
        SCOPED_TRACE(faulty.fault);
        std::string problem;
        // All cases write the same path, so each load reads only its own bytes.
        EXPECT_FALSE(LoadCharacterFile(Write(faulty.bytes), problem));
        EXPECT_NE(problem.find(faulty.reason), std::string::npos) << problem;
    }
    std::string problem;
    // A path that was never written is refused as no file.
    EXPECT_FALSE(LoadCharacterFile(folder_.filePath(QStringLiteral("missing.pwfigur")), problem));
    EXPECT_NE(problem.find("there is no file"), std::string::npos) << problem;
}

}  // namespace
}  // namespace planwarte
