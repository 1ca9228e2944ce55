/*
 * Builds the about box's text as an HTML fragment: two centred, white Tahoma paragraphs, first the
 * product line from the string table, then the given version and a fixed tagline.
 */
#include "core/shell/about_box.h"

#include "core/common/string_table.h"

namespace planwarte {

std::string AboutBoxText(const std::string& version) {
    return "<P align=\"center\"><FONT color=\"#FFFFFF\" face=\"Tahoma\" FONT size=\"10\">" +
           LoadStr(msg::kAboutProductLine) + "</b></FONT></P>" +
           "<P align=\"center\"><FONT color=\"#FFFFFF\" face=\"Tahoma\" FONT size=\"8\"> " +
           "Version: " + version + "<br>" + "Termine und Aufgaben auf dem Desktop</FONT></P>";
}

}  // namespace planwarte
