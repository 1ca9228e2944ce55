/*
 * Looks for a bare program name in each folder of a $PATH-style list, in order, and answers true
 * at the first regular file there that the process may execute.
 */
#include "adapters/profile/program_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

namespace planwarte {

bool IsOnSearchPath(const std::string& program, const std::string& search_path) {
    // A name holding '/' is a path, not a name to look up, so it is refused rather than checked.
    if (program.empty() || program.find('/') != std::string::npos) {
        return false;
    }
    std::istringstream folders(search_path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) {
            continue;
        }
        const std::string file = folder + "/" + program;
        struct stat status {};
        if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(file.c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace planwarte
