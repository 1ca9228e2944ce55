#pragma once

#include "core/app/host_services.h"

namespace planwarte {

// Messages for the user in a message box over the desktop, and the system's beep.
class QtNotice : public UserNotice {
  public:
    void ShowMessage(const std::string& text) override;
    void Beep() override;
};

}  // namespace planwarte
