/*
 * Runs the Qt page view inside a real desktop window on a real web engine and checks what reaches
 * the screen and the program. Key-coloured areas turn see-through, a large page loads, and the
 * page's script objects call the program in order. A right click asks for the program's menu, the
 * page can neither block nor navigate away, and a dead renderer is brought back once. Each test
 * loads its HTML with Show and then spins the event loop with WaitUntil, since loading, scripts
 * and painting finish asynchronously. The window writes its traces into trace_, and Traced
 * searches them for expected messages.
 */
#include "adapters/qt/qt_page_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <QTest>
#include <QWebEnginePage>
#include <string>
#include <vector>

#include "adapters/qt/qt_desktop_window.h"
#include "core/app/page_script_objects.h"
#include "qt/wait_until.h"

namespace planwarte {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::WaitUntil;

// What the page's script asked of the main window, in order.
class RecordingCommands : public PageCommands {
  public:
    // Each call is kept as one line, so the order and the arguments can be compared as a whole.
    void OpenOutlookItem(const std::string& folder, const std::string& item) override {
        calls.push_back("open " + folder + " " + item);
    }
    void ToggleWindowFrame() override { calls.emplace_back("frame"); }
    void GoHome() override { calls.emplace_back("home"); }
    void StepForward() override { calls.emplace_back("forward"); }
    void StepBack() override { calls.emplace_back("back"); }
    void DebugTrace(const std::string& text) override { calls.push_back("trace " + text); }

    std::vector<std::string> calls;
};

class QtPageViewTest : public ::testing::Test {
  protected:
    // A fixed 400 by 300 window keeps the pixel positions the tests probe inside the page.
    QtPageViewTest() { window_.MoveTo({0, 0, 400, 300}); }

    // Shows the page in the window and waits until it has loaded.
    void Show(const std::string& html) {
        window_.Page().ShowPage(html);
        window_.ShowBelow();
        // FirstPageShown turns true only once the load is through, so the helper fails if that
        // does not happen within WaitUntil's bound.
        ASSERT_TRUE(WaitUntil([this] { return window_.Page().FirstPageShown(); }));
    }

    QVariant Evaluate(const QString& script) {
        QVariant result;
        bool done = false;
        // runJavaScript answers through a callback on the event loop, so the result is captured by
        // reference and the loop is spun until done is set. On a timeout an empty QVariant is
        // returned.
        window_.Page().page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(WaitUntil([&] { return done; }));
        return result;
    }

    // Returns true when any trace line contains part as a substring, so a test can match a piece
    // of a message.
    bool Traced(const std::string& part) const {
        for (const std::string& line : trace_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared before window_ so that it is built before the window's trace callback can use it,
    // and it outlives the window.
    std::vector<std::string> trace_;
    QtDesktopWindow window_{[this](const std::string& line) { trace_.push_back(line); }};
};

TEST_F(QtPageViewTest, TheKeyColourIsSeeThroughAndTheCardsAreOpaque) {
    Show(R"(<!DOCTYPE html><html><head><style>
        body { margin: 0 }
        .card { background: #3366cc; width: 100px; height: 100px; }
        .keyed { background: #080000; width: 100px; height: 100px; }
        </style></head>
        <body bgcolor="#080000"><div class="card"></div><div class="keyed"></div></body></html>)");
    QImage image;
    // The first frame may still be on its way after the load.
    ASSERT_TRUE(WaitUntil([&] {
        // Grabbing again on each round catches the frame once the card's blue has been painted.
        image = window_.grab().toImage();
        return image.pixelColor(50, 50) == QColor(0x33, 0x66, 0xcc);
    }));
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 255);
    // The body's background from its attribute, and a block's from the style sheet.
    EXPECT_EQ(image.pixelColor(300, 200).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 150).alpha(), 0);
}

TEST_F(QtPageViewTest, LoadsAPageOfFiveMegabytes) {
    std::string html = "<!DOCTYPE html><html><body><!--";
    // 5 * 1024 * 1024 gives 5,242,880 characters inside an HTML comment, so the end paragraph
    // after them exists only if the whole text arrived.
    html.append(5 * 1024 * 1024, 'x');
    html += "--><p id=\"end\">Ende</p></body></html>";
    Show(html);
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('end').textContent")).toString(),
              QStringLiteral("Ende"));
}

TEST_F(QtPageViewTest, ThePagesScriptReachesTheProgramsObjectsInItsOrder) {
    RecordingCommands commands;
    PageScriptObjects objects(commands);
    // Connected before Show so that the objects are there while the page's own script runs during
    // loading.
    window_.Page().ConnectScriptObjects(&objects);
    // Made while the page is read, before the channel to the program is up.
    Show(R"(<!DOCTYPE html><html><body><script>
        window.MKFAccess.ForwardClicked();
        var opener = window.OpenOutlookWindow;
        opener.EntryID = "item-1";
        opener.FolderEntryID = "folder-1";
        window.MKFAccess.BackClicked();
        document.title = JSON.stringify([opener.EntryID, typeof window.MKFAccess.Resize]);
        </script></body></html>)");
    ASSERT_TRUE(WaitUntil([&] { return commands.calls.size() >= 3; }));
    // Setting the two ids leads to one open call, with the folder first and then the item, placed
    // between the forward and back clicks.
    EXPECT_THAT(commands.calls, ElementsAre("forward", "open folder-1 item-1", "back"));
    // Reading a property gives the empty text.
    EXPECT_EQ(window_.Page().title(), QStringLiteral(R"(["","function"])"));
    // Disconnecting before objects goes out of scope leaves the page holding no pointer to it.
    window_.Page().ConnectScriptObjects(nullptr);
}

TEST_F(QtPageViewTest, ARightClickAsksForTheProgramsMenu) {
    std::vector<QPoint> requests;
    window_.Page().SetContextMenuHandler([&](QPoint at) { requests.push_back(at); });
    Show("<!DOCTYPE html><html><body style=\"height:100%\"><p>Termin</p></body></html>");
    // The focus proxy takes the page's input and may still be null right after the load, hence the
    // wait.
    ASSERT_TRUE(WaitUntil([&] { return window_.Page().focusProxy() != nullptr; }));
    QTest::mouseClick(window_.Page().focusProxy(), Qt::RightButton, {}, QPoint(40, 20));
    ASSERT_TRUE(WaitUntil([&] { return !requests.empty(); }));
    // The handler gets the click in global screen coordinates, not in the view's own coordinates.
    EXPECT_EQ(requests.front(), window_.Page().mapToGlobal(QPoint(40, 20)));
}

TEST_F(QtPageViewTest, ThePageCannotLeaveOrWaitForAnAnswer) {
    Show(R"(<!DOCTYPE html><html><body><script>
        alert("Hallo");
        confirm("Weiter?");
        location.href = "https://example.invalid/";
        </script></body></html>)");
    // The navigation comes last in the script, so by the time it is traced the alert's trace is
    // expected as well.
    ASSERT_TRUE(WaitUntil([&] { return Traced("tried to leave"); }));
    EXPECT_TRUE(Traced("alert: Hallo"));
    // The URL keeps its planwarte scheme, so the page did not leave.
    EXPECT_EQ(window_.Page().url().scheme(), QStringLiteral("planwarte"));
}

TEST_F(QtPageViewTest, EveryNewPageReplacesTheShownOne) {
    Show("<!DOCTYPE html><html><body><p id=\"n\">1</p></body></html>");
    bool loaded = false;
    // Connected after the first page has loaded, so only the replacement's load sets the flag.
    QObject::connect(&window_.Page(), &QWebEngineView::loadFinished, [&] { loaded = true; });
    window_.Page().ShowPage("<!DOCTYPE html><html><body><p id=\"n\">2</p></body></html>");
    ASSERT_TRUE(WaitUntil([&] { return loaded; }));
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('n').textContent")).toString(),
              QStringLiteral("2"));
}

// A renderer that dies (killed, out of memory, a crash in the engine) is traced and the page
// comes up again in a new one; when that one dies too, the page waits for the next build, so a
// page that brings its renderer down cannot keep the program busy.
TEST_F(QtPageViewTest, APageWhoseRendererDiedComesUpAgainOnce) {
    Show("<!DOCTYPE html><html><body><p id=\"n\">1</p></body></html>");
    int loads = 0;
    // Counts only the loads after the first page: the reload after the first death and the page
    // shown after the second.
    QObject::connect(&window_.Page(), &QWebEngineView::loadFinished, [&] { ++loads; });
    const auto kill_renderer = [this] {
        const qint64 renderer = window_.Page().page()->renderProcessPid();
        ASSERT_GT(renderer, 0);
        // SIGKILL's number, 9, is the exit code the trace reports for the ended renderer.
        ASSERT_EQ(::kill(static_cast<pid_t>(renderer), SIGKILL), 0);
    };

    kill_renderer();
    ASSERT_TRUE(WaitUntil([&] { return loads == 1; }));
    EXPECT_TRUE(Traced("renderer ended (exit code 9); the page is shown again"));
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('n').textContent")).toString(),
              QStringLiteral("1"));

    kill_renderer();
    // After the second death nothing reloads on its own; only the next ShowPage starts a renderer,
    // which takes loads to 2.
    ASSERT_TRUE(WaitUntil([&] { return Traced("again; the next page starts a new one"); }));
    window_.Page().ShowPage("<!DOCTYPE html><html><body><p id=\"n\">2</p></body></html>");
    ASSERT_TRUE(WaitUntil([&] { return loads == 2; }));
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('n').textContent")).toString(),
              QStringLiteral("2"));
}

}  // namespace
}  // namespace planwarte
