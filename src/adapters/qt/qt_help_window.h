#pragma once

#include <QTextBrowser>
#include <string>

namespace planwarte {

// The program's own help viewer, for a desktop without a web browser: the topic file with its
// links between topics; links to the web go to whatever the desktop has for them.
class QtHelpWindow : public QTextBrowser {
  public:
    QtHelpWindow();
    void ShowTopic(const std::string& topic_file);
};

}  // namespace planwarte
