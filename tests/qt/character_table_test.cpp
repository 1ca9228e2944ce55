/*
 * Tests the text format of a character's table: parsing accepts comments, blank lines, either line
 * end, free spacing and any order of fields, and refuses each fault with a readable reason, often
 * naming its line. Writing a parsed table and parsing that text again must give the same text. The
 * limits checked are picture sizes 1 to 1024, 1 to 512 pictures, frame times of 10 to 10000 ms and
 * at most 256 animations.
 */
#include "adapters/qt/character_table.h"

#include <gtest/gtest.h>

namespace planwarte {
namespace {

// Comments, blank lines, Windows line ends and an animation before the number of pictures.
constexpr const char* kTable =
    "# Eule, drawn by hand\r\n"
    "format = 1\r\n"
    "\r\n"
    "animation = Idle1_1, once, 3:80 2:10000\n"
    "name = Eule Erna\n"
    "voice = Mr serious\n"
    "  width=64\n"
    "height = 48\n"
    "pictures = 4\n"
    "rest = 2\n"
    "animation = ReadContinued , loop , 0:10\t1:100  \n";

TEST(CharacterTableTest, ReadsEveryFieldAndWritesThemBack) {
    std::string problem;
    const auto table = ParseCharacterTable(kTable, problem);
    ASSERT_TRUE(table) << problem;
    EXPECT_EQ(table->name, "Eule Erna");
    EXPECT_EQ(table->default_voice, "Mr serious");
    EXPECT_EQ(table->picture_width, 64);
    EXPECT_EQ(table->picture_height, 48);
    EXPECT_EQ(table->picture_count, 4);
    EXPECT_EQ(table->rest_picture, 2);
    ASSERT_EQ(table->animations.size(), 2u);
    // Idle1_1 names picture 3 on a line before pictures = 4, so frame numbers must be checked
    // against the count only after the whole text is read.
    EXPECT_FALSE(table->animations.at("Idle1_1").loops);
    EXPECT_EQ(table->animations.at("Idle1_1").frames,
              (std::vector<CharacterFrame>{{3, 80}, {2, 10000}}));
    EXPECT_TRUE(table->animations.at("ReadContinued").loops);
    // The tab between the frames and the trailing spaces are taken as separators, giving exactly
    // two frames.
    EXPECT_EQ(table->animations.at("ReadContinued").frames,
              (std::vector<CharacterFrame>{{0, 10}, {1, 100}}));

    // The written text must parse again, and writing that result must give the same text, so
    // writing neither loses nor changes a field.
    const auto again = ParseCharacterTable(WriteCharacterTable(*table), problem);
    ASSERT_TRUE(again) << problem;
    EXPECT_EQ(WriteCharacterTable(*again), WriteCharacterTable(*table));
    EXPECT_EQ(again->animations.at("ReadContinued").frames,
              table->animations.at("ReadContinued").frames);
}

// Leaving out rest gives picture 0 and leaving out voice an empty name; a table without animations
// is valid. Width 1024 and 512 pictures are the highest values allowed.
TEST(CharacterTableTest, TheRestPictureAndTheVoiceMayBeLeftOut) {
    std::string problem;
    const auto table = ParseCharacterTable(
        "format = 1\nname = Eule\nwidth = 1024\nheight = 1\npictures = 512\n", problem);
    ASSERT_TRUE(table) << problem;
    EXPECT_EQ(table->rest_picture, 0);
    EXPECT_EQ(table->default_voice, "");
    EXPECT_TRUE(table->animations.empty());
}

// Builds a valid one-picture table with count animations named A0, A1 and so on, to probe the
// limit on their number.
std::string ManyAnimations(int count) {
    std::string text = "format = 1\nname = Eule\nwidth = 8\nheight = 8\npictures = 1\n";
    for (int i = 0; i < count; ++i) {
        text += "animation = A" + std::to_string(i) + ", once, 0:80\n";
    }
    return text;
}

// Each case is a text with one fault; the reason only has to contain the expected fragment, so the
// wording around it may change.
TEST(CharacterTableTest, RefusesEachFaultWithItsReason) {
    const std::string head = "format = 1\nname = Eule\nwidth = 8\nheight = 8\npictures = 4\n";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "no \"format\""},
        {"format = 2\n", "line 1: format 2 is not known"},
        {"format = 1\nwidth = 8\nheight = 8\npictures = 4\n", "no \"name\""},
        {"format = 1\nname = Eule\nheight = 8\npictures = 4\n", "no \"width\""},
        {"format = 1\nname = Eule\nwidth = 8\npictures = 4\n", "no \"height\""},
        {"format = 1\nname = Eule\nwidth = 8\nheight = 8\n", "no \"pictures\""},
        {head + "Eule\n", "line 6: \"key = value\" expected"},
        {head + "widht = 8\n", "\"widht\" is not a key"},
        {head + "width = 16\n", "\"width\" is given twice"},
        {"format = 1\nname = \n", "name is empty"},
        {"format = 1\nname = Eu\x01le\n", "control character"},
        {"format = 1\nname = Eule\x7f\n", "control character"},
        {"format = 1\nname = Eu\xc2\x85le\n", "control character"},
        {head + "voice = ../../etc/passwd\n", "the voice is a variant's name"},
        {head + "voice = " + std::string(41, 'a') + "\n", "the voice is a variant's name"},
        {"format = 1\nname = Eule\nwidth = 0\n", "picture width must be 1 to 1024"},
        {"format = 1\nname = Eule\nheight = 1025\n", "picture height must be 1 to 1024"},
        {"format = 1\nname = Eule\nwidth = 8px\n", "picture width must be"},
        {"format = 1\nname = Eule\nwidth = 99999999999\n", "picture width must be"},
        {"format = 1\nname = Eule\npictures = 0\n", "number of pictures must be 1 to 512"},
        {"format = 1\nname = Eule\npictures = 513\n", "number of pictures must be 1 to 512"},
        {head + "rest = 4\n", "the rest picture 4 does not exist (there are pictures 0 to 3)"},
        {head + "rest = -1\n", "the rest picture -1 does not exist"},
        {head + "animation = Wave, once, 4:80\n", "\"Wave\" shows picture 4, which does not"},
        {head + "animation = Wave, once, -1:80\n", "shows picture -1"},
        {head + "animation = Wave, once, 0:9\n", "for 9 ms, not 10 to 10000"},
        {head + "animation = Wave, once, 0:10001\n", "for 10001 ms"},
        {head + "animation = Wave, once, 0-80\n", "\"0-80\" that is not picture:milliseconds"},
        {head + "animation = Wave, once, 0:\n", "that is not picture:milliseconds"},
        {head + "animation = Wave, once,\n", "\"Wave\" has no frames"},
        {head + "animation = Wave, sometimes, 0:80\n", "neither loops nor plays once"},
        {head + "animation = Wave 0:80\n", "an animation is \"name, loop or once"},
        {head + "animation = , once, 0:80\n", "an animation's name is empty"},
        {head + "animation = Wa\tve, once, 0:80\n", "holds a control character"},
        {head + "animation = Wave, once, 0:80\nanimation = Wave, loop, 1:80\n",
         "line 7: the animation \"Wave\" is given twice"},
        {ManyAnimations(257), "more than 256 animations"},
        {head + "# " + std::string(kMaxCharacterTableBytes, 'x') + "\n", "longer than 262144"},
    };
    for (const auto& faulty : cases) {
        // Only the first 200 characters name the case, since the oversized case holds more than
        // 262144.
        SCOPED_TRACE(faulty.text.substr(0, 200));
        std::string problem;
        EXPECT_FALSE(ParseCharacterTable(faulty.text, problem));
        EXPECT_NE(problem.find(faulty.reason), std::string::npos) << problem;
    }
    std::string problem;
    // 256 animations still parse, so the limit lies exactly between this and the 257 refused
    // above.
    EXPECT_TRUE(ParseCharacterTable(ManyAnimations(256), problem)) << problem;
}

}  // namespace
}  // namespace planwarte
