#include "adapters/qt/qt_page_view.h"

#include <QBuffer>
#include <QFile>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "adapters/qt/page_bridge.h"
#include "core/app/page_script_objects.h"

namespace planwarte {

namespace {

constexpr const char* kScheme = "planwarte";
constexpr const char* kKeyColourScriptName = "planwarte-key-colour";

QString Resource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QWebEngineScript PageScript(const QString& name, const QString& source) {
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The page's own script must see the objects, so they live in its world.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

// A page that stays what the program shows: it does not navigate away from its own scheme and
// shows no dialogs of its script (they would wait for a click nobody makes on a desktop).
class CalendarPage : public QWebEnginePage {
  public:
    CalendarPage(QWebEngineProfile* profile, QtPageView::TraceSink trace, QObject* parent)
        : QWebEnginePage(profile, parent), trace_(std::move(trace)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool is_main_frame) override {
        if (!is_main_frame || url.scheme() == QLatin1String(kScheme)) {
            return true;
        }
        trace_("the page tried to leave for " + url.toString().toStdString());
        return false;
    }
    void javaScriptAlert(const QUrl&, const QString& text) override {
        trace_("page script alert: " + text.toStdString());
    }
    bool javaScriptConfirm(const QUrl&, const QString& text) override {
        trace_("page script question left unanswered: " + text.toStdString());
        return false;
    }
    bool javaScriptPrompt(const QUrl&, const QString& text, const QString&, QString*) override {
        trace_("page script prompt left unanswered: " + text.toStdString());
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString&) override {
        if (level == ErrorMessageLevel) {
            trace_("page script error in line " + std::to_string(line) + ": " +
                   message.toStdString());
        }
    }

  private:
    QtPageView::TraceSink trace_;
};

}  // namespace

// Serves the page last shown, for whichever address of the scheme is asked for.
class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void SetPage(QByteArray page) { page_ = std::move(page); }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        auto* body = new QBuffer(job);
        body->setData(page_);
        body->open(QIODevice::ReadOnly);
        job->reply("text/html", body);
    }

  private:
    QByteArray page_;
};

void QtPageView::RegisterScheme() {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local like a file, and allowed to show the design's pictures from their files.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QtPageView::QtPageView(TraceSink trace, QWidget* parent)
    : QWebEngineView(parent),
      trace_(std::move(trace)),
      // Off the record: nothing of the page is kept on disk.
      profile_(new QWebEngineProfile(this)),
      scheme_handler_(new PageSchemeHandler(this)),
      channel_(new QWebChannel(this)),
      bridge_(new PageBridge(trace_, this)) {
    profile_->installUrlSchemeHandler(kScheme, scheme_handler_);
    auto* page = new CalendarPage(profile_, trace_, this);
    setPage(page);
    page->setBackgroundColor(Qt::transparent);

    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);

    channel_->registerObject(QStringLiteral("planwarte"), bridge_);
    page->setWebChannel(channel_);
    page->scripts().insert(PageScript(QStringLiteral("planwarte-bridge"),
                                      Resource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                                          QLatin1Char('\n') +
                                          Resource(QStringLiteral(":/planwarte/page_bridge.js"))));

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (context_menu_) {
            context_menu_(mapToGlobal(position));
        }
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) { LoadFinished(ok); });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int exit_code) {
                RendererEnded(exit_code);
            });
}

QtPageView::~QtPageView() {
    // The page goes before its profile.
    delete page();
}

void QtPageView::ShowPage(const std::string& html) {
    SetKeyColourSeeThrough(!key_colour_see_through_ || key_colour_see_through_());
    scheme_handler_->SetPage(QByteArray(html.data(), static_cast<qsizetype>(html.size())));
    // A new address for every page, so that the view loads it anew.
    ++generation_;
    load(QUrl(QStringLiteral("%1:page/%2").arg(QLatin1String(kScheme)).arg(generation_)));
}

void QtPageView::ConnectScriptObjects(PageScriptObjects* objects) {
    bridge_->Connect(objects);
}

void QtPageView::SetKeyColourSeeThroughCheck(std::function<bool()> see_through) {
    key_colour_see_through_ = std::move(see_through);
}

void QtPageView::SetKeyColourSeeThrough(bool see_through) {
    if (see_through == key_colour_script_) {
        return;
    }
    key_colour_script_ = see_through;
    QWebEngineScriptCollection& scripts = page()->scripts();
    for (const QWebEngineScript& script : scripts.find(QLatin1String(kKeyColourScriptName))) {
        scripts.remove(script);
    }
    if (see_through) {
        scripts.insert(PageScript(QLatin1String(kKeyColourScriptName),
                                  Resource(QStringLiteral(":/planwarte/key_colour.js"))));
    }
}

void QtPageView::SetContextMenuHandler(std::function<void(QPoint)> handler) {
    context_menu_ = std::move(handler);
}

void QtPageView::SetFirstPageShownHandler(std::function<void()> handler) {
    first_page_shown_handler_ = std::move(handler);
}

void QtPageView::RendererEnded(int exit_code) {
    const std::string what =
        "the page's renderer ended (exit code " + std::to_string(exit_code) + ")";
    // The page is shown again in a new renderer at once, so the desktop does not stay empty
    // until the next build; a page whose renderer ends again waits for the next build, so a
    // page that brings its renderer down cannot keep the program busy.
    if (restarted_generation_ == generation_) {
        trace_(what + " again; the next page starts a new one");
        return;
    }
    restarted_generation_ = generation_;
    trace_(what + "; the page is shown again in a new one");
    QTimer::singleShot(0, this, [this] { load(url()); });
}

void QtPageView::LoadFinished(bool ok) {
    if (!ok) {
        trace_("the page did not load");
    }
    if (!first_page_shown_) {
        first_page_shown_ = true;
        trace_("first page shown");
        if (first_page_shown_handler_) {
            first_page_shown_handler_();
        }
    }
}

}  // namespace planwarte
