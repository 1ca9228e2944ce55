// The shipped help (data/outl_mf_help): every topic the program opens is there in German and in
// English, every file is UTF-8 with a title, and every link, stylesheet and picture the pages
// refer to inside the help folder is there, down to the anchor a link names.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "core/app/help_topics.h"
#include "core/common/utf8.h"

namespace planwarte {
namespace {

namespace fs = std::filesystem;
using testing_support::Slurp;
using testing_support::TempFolder;

// PLANWARTE_SOURCE_DIR comes from the build, so the test reads the help folder under the source
// tree's data folder.
fs::path ShippedHelpFolder() {
    return fs::path(PLANWARTE_SOURCE_DIR) / "data" / kHelpFolderName;
}

// Every topic a help context leads to, in both editions.
std::vector<std::string> BindingTopics() {
    std::vector<std::string> topics;
    for (const bool english : {false, true}) {
        // Help contexts 1 to 4 and 0 in each edition give ten entries, with the non-English
        // edition first.
        for (const int help_context : {1, 2, 3, 4, 0}) {
            topics.push_back(HelpTopic(help_context, english));
        }
    }
    return topics;
}

bool HasScheme(const std::string& address) {
    static const std::regex kScheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    return std::regex_search(address, kScheme);
}

// Only the exact text id="…" in double quotes counts; single-quoted ids or name attributes are not
// found.
bool HasId(const std::string& html, const std::string& id) {
    return html.find("id=\"" + id + "\"") != std::string::npos;
}

// What is wrong with one reference of `file`; empty when nothing is. Addresses with a scheme
// lead out of the help and are not looked at here.
std::string ReferenceProblem(const fs::path& folder, const fs::path& file,
                             const std::string& address) {
    const std::string where = file.filename().string() + ": \"" + address + "\" ";
    if (address.empty()) {
        return where + "is empty";
    }
    if (HasScheme(address)) {
        return {};
    }
    // Splits at the first #: "probleme.htm#nirgends" gives the path probleme.htm and the anchor
    // nirgends, while "#oben" leaves the path empty so the page itself is the target.
    const std::size_t hash = address.find('#');
    const std::string path = address.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : address.substr(hash + 1);
    fs::path target = file;
    if (!path.empty()) {
        const fs::path relative = fs::path(path).lexically_normal();
        // lexically_normal folds inner .. steps, so any path that still climbs out begins with ..;
        // "/etc/passwd" is absolute.
        if (relative.is_absolute() || *relative.begin() == "..") {
            return where + "leads out of the help folder";
        }
        // Paths are resolved against the help folder rather than the file's own folder; the two
        // agree because only top-level files are scanned.
        target = folder / relative;
    }
    if (!fs::is_regular_file(target)) {
        return where + "names no file";
    }
    if (!anchor.empty() && !HasId(Slurp(target.string()), anchor)) {
        return where + "names an anchor the file does not have";
    }
    return {};
}

// Every problem of the help folder, one line each.
std::vector<std::string> HelpProblems(const fs::path& folder) {
    std::vector<std::string> problems;
    for (const std::string& topic : BindingTopics()) {
        if (!fs::is_regular_file(folder / (topic + ".htm"))) {
            problems.push_back(topic + ".htm is missing");
        }
    }
    static const std::regex kHtmlReference(R"re((?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'))re",
                                           std::regex::icase);
    static const std::regex kCssReference(R"re(url\(\s*["']?([^"')]*)["']?\s*\))re",
                                          std::regex::icase);
    // The title must hold at least one non-blank character, so "<title> </title>" fails.
    static const std::regex kTitle(R"(<title>\s*[^<\s][^<]*</title>)", std::regex::icase);
    // Only the folder's top level is scanned, and the order of its entries is not fixed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        const std::string extension = file.extension().string();
        if (extension != ".htm" && extension != ".css") {
            continue;
        }
        const std::string text = Slurp(file.string());
        const std::string name = file.filename().string();
        if (!IsValidUtf8(text)) {
            problems.push_back(name + " is no UTF-8");
        }
        if (extension == ".htm" && !std::regex_search(text, kTitle)) {
            problems.push_back(name + " has no title");
        }
        // HTML pages are searched for href and src values and stylesheets for url() values; other
        // files were skipped above.
        const std::regex& reference = extension == ".htm" ? kHtmlReference : kCssReference;
        for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
            // Group 1 holds a double-quoted value and group 2 a single-quoted one.
            const std::string address = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            if (std::string problem = ReferenceProblem(folder, file, address); !problem.empty()) {
                problems.push_back(problem);
            }
        }
    }
    return problems;
}

void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode writes the bytes unchanged, which the UTF-8 fault below needs.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ShippedHelp, EveryTopicInBothLanguagesWithItsLinksStylesheetsAndPictures) {
    // A missing folder fails here with its path shown, instead of throwing from the directory
    // scan.
    ASSERT_TRUE(fs::is_directory(ShippedHelpFolder())) << ShippedHelpFolder();
    for (const std::string& problem : HelpProblems(ShippedHelpFolder())) {
        ADD_FAILURE() << problem;
    }
}

// The checks above find what they look for: a help folder with one fault of each kind.
TEST(ShippedHelp, ChecksFindEachKindOfFault) {
    TempFolder folder;
    // One page with a stylesheet, a link to another topic's anchor, a same-page anchor and an
    // outside address. It passes because body carries id="oben", hilfe.css is written, and every
    // topic gets this same page.
    const std::string good_page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Hilfe</title>"
        "<link rel=\"stylesheet\" href=\"hilfe.css\"></head><body id=\"oben\">"
        "<a href=\"Merkfalter.htm#oben\">x</a> <a href=\"#oben\">y</a> "
        "<a href=\"https://example.org/\">z</a></body></html>";
    for (const std::string& topic : BindingTopics()) {
        WriteFile(folder / (topic + ".htm"), good_page);
    }
    WriteFile(folder / "hilfe.css", "body { color: black; }\n");
    ASSERT_TRUE(HelpProblems(folder.Path()).empty());

    // Each write below plants one or more faults, and each broken reference gives its own line in
    // the expected list.
    fs::remove(folder / "msagenteng.htm");
    WriteFile(folder / "haupt.htm",
              "<html><head><title>Hilfe</title><link rel='stylesheet' href='fehlt.css'></head>"
              "<body><img src=\"bild.png\"><a href=\"probleme.htm#nirgends\">a</a>"
              "<a href=\"#nirgends\">b</a><a href=\"../haupt.htm\">c</a>"
              "<a href=\"/etc/passwd\">d</a><a href=\"\">e</a></body></html>");
    WriteFile(folder / "probleme.htm", "<html><head><title> </title></head></html>");
    // \xC3 is a lead byte with no continuation byte after it, so the file is invalid UTF-8 even
    // though its title is fine.
    WriteFile(folder / "einstellungen.htm", "<title>Einstellungen \xC3</title>");
    WriteFile(folder / "hilfe.css", "h1 { background: url(\"kopf.png\"); }\n");

    std::vector<std::string> problems = HelpProblems(folder.Path());
    // Sorted because the directory scan yields files in no fixed order.
    std::sort(problems.begin(), problems.end());
    const std::vector<std::string> expected = {
        "einstellungen.htm is no UTF-8",
        "haupt.htm: \"\" is empty",
        "haupt.htm: \"#nirgends\" names an anchor the file does not have",
        "haupt.htm: \"../haupt.htm\" leads out of the help folder",
        "haupt.htm: \"/etc/passwd\" leads out of the help folder",
        "haupt.htm: \"bild.png\" names no file",
        "haupt.htm: \"fehlt.css\" names no file",
        "haupt.htm: \"probleme.htm#nirgends\" names an anchor the file does not have",
        "hilfe.css: \"kopf.png\" names no file",
        "msagenteng.htm is missing",
        "probleme.htm has no title",
    };
    EXPECT_EQ(problems, expected);
}

}  // namespace
}  // namespace planwarte
