/*
 * Tests the month view's body tags, as MonthBodyTags expands them for a page built on Wednesday, 8
 * December 2004. The tests cover weekday headers, month names, the cell width, weekend and today
 * colours, day numbers and a whole rendered month page. Each test sets settings through
 * PageFixture and calls Build so the context is prepared for today. It then expands tag text with
 * a handler made from that context; DATEOFFSET counts days from the first shown day.
 */
#include "core/page/month_body_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/page/page_renderer.h"
#include "core/page_fixture.h"

namespace planwarte {
namespace {

using testing_support::PageFixture;

// Settings hold a colour with its first HTML pair in the lowest byte, so 0xCCBBAA comes out as
// #AABBCC.
constexpr std::int32_t kDayColor = 0xCCBBAA;    // #AABBCC
constexpr std::int32_t kTodayColor = 0x332211;  // #112233

struct TagCase {
    std::string text;
    std::string expected;
};

// The month view built on Wednesday, 8 December 2004; with Monday first the page starts on
// Monday, 29 November.
class MonthBodyTagsTest : public PageFixture {
  protected:
    // View 0 is the month view.
    void SetUp() override { SetInteger("VORLAGE", 0); }
    void Build() { PrepareBuild(Today()); }
    void ExpectExpansions(const std::vector<TagCase>& cases) {
        // The handler is taken from the context as it is after the last Build.
        const TagHandler handler = MonthBodyTags(context);
        for (const TagCase& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(Expand(c.text, handler), c.expected);
        }
    }
};

TEST_F(MonthBodyTagsTest, WeekdayHeadersStartWithTheFirstDayOfTheWeek) {
    struct Case {
        int first_day_of_week;  // 0 Monday .. 6 Sunday
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "Montag Dienstag Mittwoch Donnerstag Freitag Samstag Sonntag"},
        {6, "Sonntag Montag Dienstag Mittwoch Donnerstag Freitag Samstag"},
        {2, "Mittwoch Donnerstag Freitag Samstag Sonntag Montag Dienstag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_day_of_week);
        SetInteger("FirstDayOfWeek", c.first_day_of_week);
        // Build runs again for each case so that the new first weekday is taken up.
        Build();
        EXPECT_EQ(
            Expand("<#WD1> <#WD2> <#WD3> <#WD4> <#WD5> <#WD6> <#WD7>", MonthBodyTags(context)),
            c.expected);
    }
    // Only WD1 to WD7 expand: out-of-range numbers, two digits and a lowercase tag name all give
    // empty text.
    ExpectExpansions({{"<#WD0>", ""}, {"<#WD8>", ""}, {"<#WD11>", ""}, {"<#wd1>", ""}});
}

TEST_F(MonthBodyTagsTest, MonthNamesAndCurrentDate) {
    Build();
    // DATUM ignores its offset and always shows today (offset 20 would be 19 December), while
    // MONTHTEXT follows the first shown day.
    ExpectExpansions({
        {"<#MONTH>", "Dezember 2004"},
        {"<#MONTHTEXT>", "November"},  // the month of the first shown day
        {"<#DATUM DATEOFFSET=20>", "Mittwoch, der 8 Dezember 2004"},
        {"<#FONTCOLOR>", "#000000"},
        {"<#NOSUCHTAG>", ""},
    });
}

TEST_F(MonthBodyTagsTest, CellWidthFromTheCalendarBox) {
    Build();
    struct Case {
        int box_width;
        std::string expected;
    };
    // The cases fit kal_w / 7 - 4 with division truncated toward zero: 790 / 7 = 112 gives 108, -5
    // / 7 = 0 gives -4, and -7 / 7 = -1 gives -5.
    const std::vector<Case> cases = {
        {790, "108"}, {34, "0"}, {0, "-4"}, {-5, "-4"},  // truncated toward zero
        {-7, "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box_width);
        // kal_w is 16 bits wide, so the widths tried here must fit in that range.
        context.kal_w = static_cast<std::int16_t>(c.box_width);
        EXPECT_EQ(Expand("<#WIDTH>", MonthBodyTags(context)), c.expected);
    }
}

// Saturdays and Sundays are red; every other day gets the FontColor setting. A missing offset
// counts as one day before the first shown day.
TEST_F(MonthBodyTagsTest, WeekendColourByTheTagsDay) {
    SetInteger("FontColor", 0x00FF00);
    Build();
    ExpectExpansions({
        {"<#FONTDATECOLOR DATEOFFSET=0>", "#00FF00"},  // Monday, 29 November
        {"<#FONTDATECOLOR DATEOFFSET=5>", "#FF0000"},  // Saturday, 4 December
        {"<#FONTDATECOLOR DATEOFFSET=6>", "#FF0000"},  // Sunday
        {"<#FONTDATECOLOR>", "#FF0000"},               // no offset: Sunday, 28 November
    });
}

TEST_F(MonthBodyTagsTest, BackgroundMarksTodaysWeekday) {
    SetInteger("BackgroundColorDays", kDayColor);
    SetInteger("BackgroundColorDaysTransparent", 0);
    SetInteger("BackgroundColorToday", kTodayColor);
    SetInteger("BackgroundColorTodayTransparent", 0);
    Build();
    // Any day on today's weekday gets the today colour: offset 2 is Wednesday, 1 December, and
    // offset 9 is 8 December. Every other day gets the day colour.
    ExpectExpansions({
        {"<#BGCOLOR DATEOFFSET=9>", "bgcolor=#112233"},  // today
        {"<#BGCOLOR DATEOFFSET=2>", "bgcolor=#112233"},  // another Wednesday
        {"<#BGCOLOR DATEOFFSET=3>", "bgcolor=#AABBCC"},
        {"<#BGCOLOR>", "bgcolor=#AABBCC"},
    });
    // With the days transparent, their attribute disappears, while the today colour stays.
    SetInteger("BackgroundColorDaysTransparent", 1);
    Build();
    ExpectExpansions(
        {{"<#BGCOLOR DATEOFFSET=3>", ""}, {"<#BGCOLOR DATEOFFSET=2>", "bgcolor=#112233"}});
}

TEST_F(MonthBodyTagsTest, DayOnlyWithANumber) {
    AddTemplate(context.templates.month_day_cell, "<#DAY>");
    Build();
    // A day number needs a numeric DATEOFFSET, quoted or not, and the attribute name may be in any
    // letter case. Offset 3 from Monday, 29 November, is 2 December.
    ExpectExpansions({
        {"<#DAY>", ""},
        {"<#DAY DATEOFFSET=abc>", ""},
        {"<#DAY DATEOFFSET=\"3\">", "2"},
        {"<#DAY dateoffset=3>", "2"},
    });
}

// The whole month page with tiny templates: six rows of seven cells.
TEST_F(MonthBodyTagsTest, PageOfDecember2004) {
    // Builds the month heading, the weekday row, and six rows of seven DAY tags with offsets 0 to
    // 41, separated by "|".
    std::string month = "<#MONTH>\n<#WD1>|<#WD2>|<#WD3>|<#WD4>|<#WD5>|<#WD6>|<#WD7>\n";
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            month += (column == 0 ? "" : "|") + std::string("<#DAY DATEOFFSET=") +
                     std::to_string(row * 7 + column) + ">";
        }
        month += "\n";
    }
    // The page template wraps KALENDER. The rendered page has CR LF endings even though the
    // templates use LF.
    AddTemplate(context.templates.haupt, "<html>\n<#KALENDER></html>\n");
    AddTemplate(context.templates.monat, month);
    AddTemplate(context.templates.month_day_cell, "<#DAY>");
    const std::string head =
        "<html>\r\nDezember "
        "2004\r\nMontag|Dienstag|Mittwoch|Donnerstag|Freitag|Samstag|Sonntag\r\n";
    const std::string middle =
        "6|7|8|9|10|11|12\r\n13|14|15|16|17|18|19\r\n20|21|22|23|24|25|26\r\n";
    struct Case {
        bool full_weeks;
        std::string expected;
    };
    // Without full weeks, days outside December stay empty cells: offsets 0 and 1 in the first
    // row, and offsets 40 and 41 and the whole sixth row at the end.
    const std::vector<Case> cases = {
        {false, head + "||1|2|3|4|5\r\n" + middle + "27|28|29|30|31||\r\n||||||\r\n</html>\r\n"},
        // With full weeks even the sixth row of January days is filled: January's month
        // number is not greater than December's.
        {true, head + "29|30|1|2|3|4|5\r\n" + middle +
                   "27|28|29|30|31|1|2\r\n3|4|5|6|7|8|9\r\n</html>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full_weeks);
        SetInteger("showFullWeeksInMonthView", c.full_weeks ? 1 : 0);
        // Each case sets the option and then renders the whole page for today in one call.
        EXPECT_EQ(RenderCalendarPage(context, Today()), c.expected);
    }
}

}  // namespace
}  // namespace planwarte
