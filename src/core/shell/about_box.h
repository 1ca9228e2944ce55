#pragma once

#include <string>

namespace planwarte {

// The about box's text: the product's name, the program's version and a line of credit, white
// on the splash window's picture.
std::string AboutBoxText(const std::string& version);

}  // namespace planwarte
