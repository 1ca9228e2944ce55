/*
 * Checks how a help context number maps to a topic name in both editions, with the English name
 * ending in "eng", and how a topic's file path is built in the help folder of the program folder.
 * Contexts 1 to 4 have their own topics; any other number, including 0 and negatives, gets the
 * design topic.
 */
#include "core/app/help_topics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planwarte {
namespace {

TEST(HelpTopics, EachHelpContextNamesItsTopicInBothEditions) {
    struct Case {
        int help_context;
        std::string german;
        std::string english;
    };
    const std::vector<Case> cases = {
        {1, "haupt", "haupteng"},
        {2, "msagent", "msagenteng"},
        {3, "probleme", "problemeeng"},
        {4, "einstellungen", "einstellungeneng"},
        // Every other context, also none or a negative one, is the design topic.
        {0, "Merkfalter", "Merkfaltereng"},
        {5, "Merkfalter", "Merkfaltereng"},
        {-1, "Merkfalter", "Merkfaltereng"},
    };
    for (const Case& c : cases) {
        // Labels a failure with its context number, so the failing row can be told apart.
        SCOPED_TRACE(c.help_context);
        EXPECT_EQ(HelpTopic(c.help_context, false), c.german);
        EXPECT_EQ(HelpTopic(c.help_context, true), c.english);
    }
}

// The program folder is given with its trailing slash and joined as it is; a space in the path
// stays unescaped, and context 9 falls through to the default topic.
TEST(HelpTopics, TopicFileLiesInTheHelpFolderOfTheProgramFolder) {
    EXPECT_EQ(HelpTopicPath("/opt/planwarte/", "probleme"),
              "/opt/planwarte/outl_mf_help/probleme.htm");
    EXPECT_EQ(HelpTopicPath("/home/a b/.local/share/planwarte/", HelpTopic(9, true)),
              "/home/a b/.local/share/planwarte/outl_mf_help/Merkfaltereng.htm");
}

}  // namespace
}  // namespace planwarte
