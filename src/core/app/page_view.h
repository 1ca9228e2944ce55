#pragma once

#include <string>

namespace planwarte {

struct PageScriptObjects;

// The embedded HTML view that fills the main window. It loads the page text from memory; the
// page has no base address of its own.
class PageView {
  public:
    virtual ~PageView() = default;
    virtual void ShowPage(const std::string& html) = 0;
    // The objects the page's script reaches the program through; null disconnects them. A view
    // that runs no script has nothing to connect.
    virtual void ConnectScriptObjects(PageScriptObjects* objects) { (void)objects; }
};

}  // namespace planwarte
