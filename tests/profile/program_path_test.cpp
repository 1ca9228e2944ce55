/*
 * Checks the search of a colon-separated folder list for a program: only an executable regular
 * file named exactly as asked counts, in any of the listed folders.
 */
#include "adapters/profile/program_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/temp_folder.h"

namespace planwarte {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(ProgramPathTest, FindsOnlyExecutableFilesInThePathsFolders) {
    TempFolder root;
    fs::create_directories(root / "bin/folder-named-like-a-program");
    fs::create_directories(root / "more");
    for (const char* file : {"bin/programm", "bin/daten", "more/anderes"}) {
        std::ofstream(root / file) << "#!/bin/sh\n";
    }
    fs::permissions(root / "bin/programm", fs::perms::owner_exec, fs::perm_options::add);
    fs::permissions(root / "more/anderes", fs::perms::owner_exec, fs::perm_options::add);
    // The list starts with a folder that does not exist and an empty entry, so the search must go
    // on past both to the later folders.
    const std::string path = "/nonexistent::" + root / "bin" + ":" + root / "more";

    EXPECT_TRUE(IsOnSearchPath("programm", path));
    EXPECT_TRUE(IsOnSearchPath("anderes", path));
    EXPECT_FALSE(IsOnSearchPath("daten", path));  // not executable
    EXPECT_FALSE(IsOnSearchPath("folder-named-like-a-program", path));
    EXPECT_FALSE(IsOnSearchPath("fehlt", path));
    // A name with a slash is refused even where it leads to an executable file.
    EXPECT_FALSE(IsOnSearchPath("bin/programm", root.Path()));  // names are looked up only
    EXPECT_FALSE(IsOnSearchPath("", path));
}

}  // namespace
}  // namespace planwarte
