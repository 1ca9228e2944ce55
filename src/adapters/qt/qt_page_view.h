#pragma once

#include <QByteArray>
#include <QPoint>
#include <QWebEngineView>
#include <functional>
#include <string>

#include "core/app/page_view.h"

class QWebChannel;
class QWebEngineProfile;

namespace planwarte {

class PageBridge;
class PageSchemeHandler;
struct PageScriptObjects;

// The embedded web view that shows the calendar page. The page text is served from memory
// under a scheme of its own, whatever its size, without a base address: its pictures come from
// the file addresses in it. The page's script finds the program's two objects as
// window.MKFAccess and window.OpenOutlookWindow; a right click asks for the program's menu,
// never the browser's. The page cannot navigate away, open windows or show dialogs.
class QtPageView : public QWebEngineView, public PageView {
  public:
    // The page's scheme; to be registered before the application object is made.
    static void RegisterScheme();

    using TraceSink = std::function<void(const std::string&)>;
    explicit QtPageView(TraceSink trace, QWidget* parent = nullptr);
    ~QtPageView() override;

    void ShowPage(const std::string& html) override;
    void ConnectScriptObjects(PageScriptObjects* objects) override;

    // Asked before each page: whether the key colour is to be see-through.
    void SetKeyColourSeeThroughCheck(std::function<bool()> see_through);
    // The right click on the page, with its position on the screen.
    void SetContextMenuHandler(std::function<void(QPoint)> handler);
    // Runs once, when the first page has finished loading.
    void SetFirstPageShownHandler(std::function<void()> handler);
    bool FirstPageShown() const { return first_page_shown_; }

  private:
    void LoadFinished(bool ok);
    void RendererEnded(int exit_code);
    void SetKeyColourSeeThrough(bool see_through);

    TraceSink trace_;
    QWebEngineProfile* profile_;
    PageSchemeHandler* scheme_handler_;
    QWebChannel* channel_;
    PageBridge* bridge_;
    std::function<bool()> key_colour_see_through_;
    bool key_colour_script_ = false;
    std::function<void(QPoint)> context_menu_;
    std::function<void()> first_page_shown_handler_;
    bool first_page_shown_ = false;
    int generation_ = 0;
    // The page whose renderer was started again after it ended.
    int restarted_generation_ = -1;
};

}  // namespace planwarte
