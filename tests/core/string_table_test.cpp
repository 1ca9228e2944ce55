/*
 * Tests LoadStr, which returns a message text by its number and can fill one placeholder in that
 * text with a value.
 */
#include "core/common/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planwarte {
namespace {

TEST(StringTable, TextsByTheirNumbersAndNothingForAnUnknownNumber) {
    EXPECT_EQ(LoadStr(msg::kNewMailText), "Sie haben Post!");
    EXPECT_EQ(LoadStr(msg::kSundayName + 6), "Samstag");
    // A number with no text gives an empty string rather than an error, and so does the negative
    // one below.
    EXPECT_EQ(LoadStr(1211), "");
    EXPECT_EQ(LoadStr(-1), "");
}

// Only one substitution takes place, and the inserted value is not scanned again, so a value of
// "<FILE>" stays in the result as literal text. An empty value removes the placeholder without
// putting anything in its place. An empty placeholder, or one the text lacks, leaves the text
// unchanged. An unknown number gives "" whatever the arguments.
TEST(StringTable, PlaceholderFilledInWherePresent) {
    struct Case {
        std::string name;
        int id;
        std::string placeholder;
        std::string value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a path", msg::kFileNotWritable, "<FILE>", "/tmp/a b.htm",
         "Datei /tmp/a b.htm kann nicht geschrieben werden"},
        {"a value holding the placeholder is not filled in again", msg::kFileNotReadable, "<FILE>",
         "<FILE>", "Datei <FILE> kann nicht geöffnet werden"},
        {"an empty value", msg::kTemplateLineTooLong, "<LINE>", "", "Zeile zu lang in Zeile "},
        {"a placeholder the text does not have", msg::kLoadingDesign, "<FILE>", "x", "Load Design"},
        {"an empty placeholder leaves the text", msg::kTemplateLineTooLong, "", "x",
         "Zeile zu lang in Zeile <LINE>"},
        {"an unknown number", 1211, "<FILE>", "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three-argument form is called with every case, including the unknown number.
        EXPECT_EQ(LoadStr(c.id, c.placeholder, c.value), c.expected);
    }
}

}  // namespace
}  // namespace planwarte
