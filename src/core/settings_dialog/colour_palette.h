#pragma once

#include <string>
#include <vector>

#include "core/settings_dialog/dialog_services.h"

// The sixteen custom colours of the colour picker, kept in "vorlagen/colors.txt" beside the
// program so that they survive the dialog: lines "ColorA=BBGGRR" to "ColorP=BBGGRR" (six
// upper-case hexadecimal digits of the stored colour) among lines of any other kind, which are
// kept as they are.
namespace planwarte {

class FileSystem;

class ColourPalette {
  public:
    // The picker's own list, used until the file has been read once.
    ColourPalette();

    // Reads the file of the program folder (ending with "/"). When it cannot be read the
    // palette keeps what it held, at first the built-in list.
    void Load(const FileSystem& files, const std::string& program_folder);

    // Each letter's colour; -1 where the palette has no readable entry.
    CustomColours Colours() const;
    // Puts the colours in: an entry's line is replaced where it stands, a new one is appended.
    // A place without colour (-1) leaves its line as it is, so a palette the user never
    // filled stays as small as it was.
    void SetColours(const CustomColours& colours);

    // Writes the palette back to the file it was read from, in one step. False when it cannot
    // be written (or was never loaded).
    bool Save(FileSystem& files) const;

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    std::string path_;
    bool crlf_ = false;  // the file's own line ends
};

}  // namespace planwarte
