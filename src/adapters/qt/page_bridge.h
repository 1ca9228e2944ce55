#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

namespace planwarte {

struct PageScriptObjects;

// The one object the page's script talks to over the web channel. It hands each call on to
// the program's objects for the page, in the order the calls come.
class PageBridge : public QObject {
    Q_OBJECT

  public:
    using TraceSink = std::function<void(const std::string&)>;
    explicit PageBridge(TraceSink trace, QObject* parent = nullptr)
        : QObject(parent), trace_(std::move(trace)) {}

    // Null: calls are traced and dropped.
    void Connect(PageScriptObjects* objects) { objects_ = objects; }

    // A method of MKFAccess (argument empty) or a property write of OpenOutlookWindow.
    Q_INVOKABLE void call(const QString& name, const QString& argument);

  private:
    TraceSink trace_;
    PageScriptObjects* objects_ = nullptr;
};

}  // namespace planwarte
