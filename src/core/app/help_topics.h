#pragma once

#include <string>

// The program's help: one HTML file per topic in a folder beside the program. The settings
// dialog's controls name their topic by a help context.
namespace planwarte {

// The help's folder in the program folder, named after the help file (string 1308) without
// its extension.
inline constexpr const char* kHelpFolderName = "outl_mf_help";

// The topic of a help context: 1 "haupt", 2 "msagent", 3 "probleme", 4 "einstellungen", any
// other "Merkfalter"; the English edition's topics carry "eng" at the end.
std::string HelpTopic(int help_context, bool english_edition);

// The topic's file: "<program folder>outl_mf_help/<topic>.htm". The program folder ends with a
// separator.
std::string HelpTopicPath(const std::string& program_folder, const std::string& topic);

}  // namespace planwarte
