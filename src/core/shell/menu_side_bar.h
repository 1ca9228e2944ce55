#pragma once

#include <string>

// The band down the left edge of the popup menu: a picture with the product's short name
// written upwards from the bottom.
namespace planwarte {

struct MenuSideBar {
    int width = 0;
    int height = 0;
    // The first characters of the short name padded with blanks: as many as a quarter of the
    // band's height in pixels, so a short menu shows only the start of the name.
    std::string text;
    // How far the entries' captions move right to clear the band.
    int caption_indent = 0;
};

// The band for a menu of item_count entries of item_height pixels each, whose check marks are
// check_mark_width pixels wide.
MenuSideBar MenuSideBarFor(int check_mark_width, int item_count, int item_height);

}  // namespace planwarte
