/*
 * Tests an editor that rewrites INI text in place. SetValue changes a key on the line where the
 * INI reader would find it, or inserts the key, and keeps comments, other sections, line endings
 * and a leading byte order mark. RemoveKeys drops the keys that a predicate accepts from one
 * section. Each SetValue result is read back through IniFile, which ties the editor to the reader.
 */
#include "core/common/ini_text_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/ini_file.h"

namespace planwarte {
namespace {

TEST(IniTextEditor, ChangesOnlyTheValuesLinesWhereTheReaderFindsThem) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // Section names match without regard to letter case. A new key goes at the end of the first
    // block of its section, before the blank line. Text with no line endings gets CR LF, while
    // text using LF keeps LF.
    for (const Case& c : std::vector<Case>{
             {"replaced in place, other letter case", "; c\n[a]\nX=1\nk = old\n[b]\nk=2\n",
              "; c\n[a]\nX=1\nk=new\n[b]\nk=2\n"},
             {"added at the end of the section's first block", "[A]\nx=1\n\n[b]\ny=2\n[a]\nz=3\n",
              "[A]\nx=1\nk=new\n\n[b]\ny=2\n[a]\nz=3\n"},
             {"found in the section's second block", "[a]\nx=1\n[b]\n[a]\nk=old\n",
              "[a]\nx=1\n[b]\n[a]\nk=new\n"},
             {"new section at the end", "[b]\ny=2", "[b]\ny=2\n\n[a]\nk=new\n"},
             {"empty text", "", "[a]\r\nk=new\r\n"},
             {"CR LF kept, byte order mark kept", "\xEF\xBB\xBF[a]\r\nk=old\r\n",
              "\xEF\xBB\xBF[a]\r\nk=new\r\n"},
         }) {
        SCOPED_TRACE(c.name);
        IniTextEditor editor(c.before);
        editor.SetValue("a", "k", "new");
        EXPECT_EQ(editor.Text(), c.after);
        // In the third case the first [a] block has no k, so the reader takes the second block's
        // line, and the read-back shows that this line was the one changed.
        EXPECT_EQ(IniFile(editor.Text()).Value("a", "k", ""), "new");
    }
}

TEST(IniTextEditor, AValueStaysOnItsLine) {
    IniTextEditor editor("[a]\n");
    editor.SetValue("a", "k", "eins\r\nzwei\n[b]");
    // Each line break character becomes one space, so "\r\n" gives two spaces, and "[b]" can never
    // start a section of its own.
    EXPECT_EQ(editor.Text(), "[a]\nk=eins  zwei [b]\n");
}

TEST(IniTextEditor, RemovesTheAcceptedKeysOfTheSectionOnly) {
    IniTextEditor editor("[a]\nTab0=x\nkeep=1\n[b]\nTab0=y\n[A]\nTab1=z\n");
    editor.RemoveKeys("a", [](std::string_view key) { return key.starts_with("Tab"); });
    // [A] counts as the same section as [a] and loses Tab1 as well, while [b] keeps its Tab0.
    EXPECT_EQ(editor.Text(), "[a]\nkeep=1\n[b]\nTab0=y\n[A]\n");
}

}  // namespace
}  // namespace planwarte
