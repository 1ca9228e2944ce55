/*
 * Works out the popup menu's side band from the check-mark width and the menu's height, cutting
 * the short name to one character per four pixels.
 */
#include "core/shell/menu_side_bar.h"

#include <algorithm>

#include "core/common/string_table.h"

namespace planwarte {

MenuSideBar MenuSideBarFor(int check_mark_width, int item_count, int item_height) {
    MenuSideBar bar;
    bar.width = check_mark_width + 10;
    bar.height = std::max(0, item_count * item_height);
    bar.caption_indent = check_mark_width + 15;
    // Example: 8 entries of 18 pixels give 144 pixels and 36 characters; a negative product is
    // clamped to 0 and leaves the text empty.
    const auto count = static_cast<std::size_t>(bar.height / 4);
    std::string text = LoadStr(msg::kMenuSideBarText) + std::string(count, ' ');
    text.resize(count);
    bar.text = std::move(text);
    return bar;
}

}  // namespace planwarte
