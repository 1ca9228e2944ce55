/*
 * Tests how ColourPalette reads colour entries from the palette file in the program's template
 * folder and writes them back. Each test fills an in-memory file system, calls Load with the
 * program folder, then checks Colours and Lines, or calls SetColours and Save and reads the file
 * back. Save writes to the path that Load found, so a palette that was never loaded has nowhere to
 * write.
 */
#include "core/settings_dialog/colour_palette.h"

#include <gtest/gtest.h>

#include <string>

#include "adapters/fake/memory_file_system.h"

namespace planwarte {
namespace {

constexpr const char* kProgramFolder = "/opt/planwarte/";
constexpr const char* kPaletteFile = "/opt/planwarte/vorlagen/colors.txt";

// Sets every place to -1, the value the tests expect wherever no readable entry gave a colour.
CustomColours NoColours() {
    CustomColours colours;
    colours.fill(-1);
    return colours;
}

TEST(ColourPaletteTest, ReadsTheLettersEntriesAndNothingElse) {
    struct Case {
        std::string content;
        std::size_t place;
        StoredColour colour;
    };
    // Each case gives one file text, the array place it should fill and the value expected there.
    // The letter gives the place: ColorA is 0 and ColorP is 15. The ColorQ case only checks that
    // place 0 stays -1.
    const Case cases[] = {
        {"ColorA=0000FF\n", 0, 0x0000FF},
        {"Transparent\r\nColorP=FFEEDD\r\n", 15, 0xFFEEDD},
        {"colorb=00ff00\n", 1, 0x00FF00},                 // names and digits in any case
        {"ColorC=A\n", 2, 0x00000A},                      // fewer digits
        {"ColorC=xyz\n", 2, -1},                          // no number
        {"ColorC=1234567\n", 2, -1},                      // wider than a colour
        {"ColorC=-00001\n", 2, -1},                       // no sign
        {"ColorC=\n", 2, -1},                             // empty
        {"ColorD=000001\nColorD=000002\n", 3, 0x000001},  // the first entry counts
        {"ColorQ=000001\n", 0, -1},                       // no such letter
    };
    for (const Case& c : cases) {
        // A fresh file system and palette for each case, so no entry read in an earlier case is
        // left over.
        MemoryFileSystem files;
        files.AddFile(kPaletteFile, c.content);
        ColourPalette palette;
        palette.Load(files, kProgramFolder);
        EXPECT_EQ(palette.Colours()[c.place], c.colour) << c.content;
    }
}

TEST(ColourPaletteTest, WithoutTheFileThePickersOwnListStaysAndUnreadableLoadsKeepWhatWasRead) {
    MemoryFileSystem files;
    ColourPalette palette;
    palette.Load(files, kProgramFolder);
    // Without a file, Lines holds the single line "Transparent" and every colour stays -1.
    EXPECT_EQ(palette.Lines(), std::vector<std::string>{"Transparent"});
    EXPECT_EQ(palette.Colours(), NoColours());

    files.AddFile(kPaletteFile, "ColorA=000001\n");
    palette.Load(files, kProgramFolder);
    MemoryFileSystem empty;
    // A load that finds no file leaves the colours of the earlier load alone, so place 0 still
    // holds 1.
    palette.Load(empty, kProgramFolder);
    EXPECT_EQ(palette.Colours()[0], 0x000001);
}

TEST(ColourPaletteTest, WritingReplacesEntriesInPlaceAppendsNewOnesAndKeepsTheRest) {
    MemoryFileSystem files;
    files.AddFile(kPaletteFile, "Transparent\r\nColorC=xyz\r\n; mine\r\nColorB=000001\r\n");
    ColourPalette palette;
    palette.Load(files, kProgramFolder);
    CustomColours colours = NoColours();
    colours[1] = 0xABCDEF;
    colours[0] = 0x000010;
    colours[4] = 0x00000F;
    // ColorB is rewritten where it stands. ColorA and ColorE are added at the end, A before E. In
    // this file they end in \r\n like the other lines.
    palette.SetColours(colours);  // C has no colour: its line stays
    ASSERT_TRUE(palette.Save(files));
    EXPECT_EQ(files.ReadFile(kPaletteFile),
              "Transparent\r\nColorC=xyz\r\n; mine\r\nColorB=ABCDEF\r\nColorA=000010\r\n"
              "ColorE=00000F\r\n");
}

TEST(ColourPaletteTest, TheFolderIsFoundInAnyLetterCaseAndAFailedWriteIsReported) {
    MemoryFileSystem files;
    files.AddFile("/opt/planwarte/Vorlagen/Colors.TXT", "ColorA=000001\n");
    ColourPalette palette;
    palette.Load(files, kProgramFolder);
    EXPECT_EQ(palette.Colours()[0], 0x000001);
    // With every place at -1, Save rewrites no entry, so the file text comes back unchanged.
    palette.SetColours(NoColours());
    ASSERT_TRUE(palette.Save(files));
    EXPECT_EQ(files.ReadFile("/opt/planwarte/Vorlagen/Colors.TXT"), "ColorA=000001\n");

    // Save reports a write that fails by returning false.
    files.MakeReadOnly("/opt/planwarte/Vorlagen");
    EXPECT_FALSE(palette.Save(files));
    EXPECT_FALSE(ColourPalette().Save(files));  // never loaded: no file to write
}

}  // namespace
}  // namespace planwarte
