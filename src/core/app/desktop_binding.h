#pragma once

namespace planwarte {

class TForm1;

// The platform's windows of a desktop start. Their events (a close command, a resize, a right
// click on the page) go to the main window from when it exists until just before it goes.
class DesktopBinding {
  public:
    virtual ~DesktopBinding() = default;
    virtual void Attach(TForm1& form) = 0;
    virtual void Detach() = 0;
};

}  // namespace planwarte
