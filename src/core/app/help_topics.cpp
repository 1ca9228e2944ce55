/*
 * Maps the settings dialog's help contexts to topic names and builds a topic's file path in the
 * help folder.
 */
#include "core/app/help_topics.h"

namespace planwarte {

std::string HelpTopic(int help_context, bool english_edition) {
    std::string topic;
    switch (help_context) {
        case 1:
            topic = "haupt";
            break;
        case 2:
            topic = "msagent";
            break;
        case 3:
            topic = "probleme";
            break;
        case 4:
            topic = "einstellungen";
            break;
        default:
            topic = "Merkfalter";
            break;
    }
    // In the English edition context 2 gives "msagenteng" and an unknown context "Merkfaltereng".
    return english_edition ? topic + "eng" : topic;
}

std::string HelpTopicPath(const std::string& program_folder, const std::string& topic) {
    // Plain concatenation without an added separator: program folder "p/" and topic "haupt" give
    // "p/outl_mf_help/haupt.htm".
    return program_folder + kHelpFolderName + "/" + topic + ".htm";
}

}  // namespace planwarte
