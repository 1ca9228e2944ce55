// The install-help dialogs as windows: their texts, their link, how they close.
#include "adapters/qt/qt_install_help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>

#include "adapters/fake/recording_shell_launcher.h"
#include "adapters/fake/virtual_clock.h"
#include "adapters/fake/virtual_event_loop.h"
#include "adapters/qt/qt_install_help.h"
#include "adapters/qt/qt_web_page_opener.h"
#include "core/assistant/install_help_dialogs.h"

namespace planwarte {
namespace {

using DialogFactory = std::function<std::unique_ptr<InstallHelpDialog>(InstallHelpLinks)>;

// Turns a dialog type into a factory, so that the cases can hold different dialog types in a
// single array.
template <typename Dialog>
DialogFactory Make() {
    return [](InstallHelpLinks links) { return std::make_unique<Dialog>(links); };
}

struct LinkWorld {
    // A virtual clock and loop, so that any pause a link takes passes without real waiting; the
    // shell launcher records what would be opened.
    VirtualClock clock{DateTime(45000.5)};
    VirtualEventLoop loop{clock};
    RecordingShellLauncher shell;
    InstallHelpLinks Links() { return {.shell = shell, .loop = loop}; }
};

// The text as the window shows it, without the place holder of an embedded picture.
QString ShownText(QTextBrowser& text) {
    return text.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed();
}

// Clicks into the link's first word, as the user does.
void ClickLink(QTextBrowser& text) {
    const QTextCursor found =
        text.document()->find(QString::fromUtf8(InstallHelpDialog::kLinkText));
    ASSERT_FALSE(found.isNull());
    QTextCursor middle(text.document());
    // Two characters into the found text lands the click inside the link, clear of its edges.
    middle.setPosition(found.selectionStart() + 2);
    QTest::mouseClick(text.viewport(), Qt::LeftButton, {}, text.cursorRect(middle).center());
}

TEST(QtInstallHelpWindowTest, ShowsCaptionTextAndPictureAndOpensTheLinksPagesOutsideTheText) {
    struct Case {
        const char* name;
        DialogFactory make;
        bool fixed_size;
        bool picture;
    };
    const Case cases[] = {
        {"agent", Make<TFehlerMeldungAGENT>(), false, false},
        {"speech interface, with a dialog border", Make<TFehlerMeldungSAPI>(), true, false},
        {"engine, with the speaking picture", Make<TFehlerMeldungTTS>(), false, true},
        {"characters, with the sentence after the link", Make<TFehlerMeldungAGENTS>(), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWorld world;
        // Declared before the window, the dialog outlives the window that shows it.
        const std::unique_ptr<InstallHelpDialog> dialog = c.make(world.Links());
        QtInstallHelpWindow window(*dialog);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        const QString caption = QString::fromStdString(dialog->Caption());
        EXPECT_EQ(window.windowTitle(), caption);
        EXPECT_EQ(window.accessibleName(), caption);
        const QString text = QString::fromStdString(dialog->PlainText());
        EXPECT_EQ(ShownText(window.Text()), text);
        EXPECT_EQ(window.Text().accessibleName(), text);
        EXPECT_EQ(window.OkButton().text(), "Ok");
        // All of the text is seen without scrolling.
        EXPECT_GE(window.Text().viewport()->height(),
                  static_cast<int>(window.Text().document()->size().height()));
        // A fixed size shows as equal minimum and maximum sizes; only the speech-interface dialog
        // has one.
        EXPECT_EQ(window.minimumSize() == window.maximumSize(), c.fixed_size);
        // The picture is looked up as an image resource of the text's document, under the name the
        // dialog gives.
        const QVariant picture = window.Text().document()->resource(
            QTextDocument::ImageResource, QUrl(QString::fromStdString(dialog->Picture())));
        EXPECT_EQ(picture.isValid() && !picture.value<QImage>().isNull(), c.picture);

        ClickLink(window.Text());
        // The agent's second page waits its pause on the virtual clock.
        EXPECT_EQ(world.shell.Files(), dialog->LinkAddresses(dialog->Anchor()));
        EXPECT_TRUE(window.Text().source().isEmpty());
        EXPECT_EQ(ShownText(window.Text()), text);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dialog->ModalResult(), 0);
    }
}

TEST(QtInstallHelpWindowTest, TheLinkIsReachedAndOpenedWithTheKeyboard) {
    LinkWorld world;
    TFehlerMeldungSAPI dialog(world.Links());
    QtInstallHelpWindow window(dialog);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Text().setFocus();
    // Tab moves focus to the link inside the text, and Return opens it.
    QTest::keyClick(&window.Text(), Qt::Key_Tab);
    QTest::keyClick(&window.Text(), Qt::Key_Return);
    EXPECT_EQ(world.shell.Files(), dialog.LinkAddresses(dialog.Anchor()));
}

TEST(QtInstallHelpWindowTest, TheButtonTheFrameAndEscapeCloseWindowAndDialog) {
    // Each way of closing is expected to end with the cancel result and nothing passed to the
    // shell.
    const std::pair<const char*, std::function<void(QtInstallHelpWindow&)>> closings[] = {
        {"Ok", [](QtInstallHelpWindow& window) { window.OkButton().click(); }},
        {"window frame", [](QtInstallHelpWindow& window) { window.close(); }},
        {"Escape", [](QtInstallHelpWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        LinkWorld world;
        TFehlerMeldungTTS dialog(world.Links());
        QtInstallHelpWindow window(dialog);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        close(window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(dialog.ModalResult(), kModalResultCancel);
        EXPECT_TRUE(world.shell.starts.empty());
    }
}

TEST(QtInstallHelpTest, ShowsTheWindowModallyCentredAndNeverTwoAtOnce) {
    LinkWorld world;
    std::vector<std::string> traced;
    QtInstallHelp install_help([&traced](const std::string& line) { traced.push_back(line); });
    TFehlerMeldungAGENTS dialog(world.Links());
    TFehlerMeldungTTS meanwhile(world.Links());
    QWidget* shown = nullptr;
    QString title;
    QPoint centre;
    int meanwhile_result = 0;
    // Runs inside the modal window's loop, once ShowModal has the window open.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        centre = shown->frameGeometry().center();
        // An announcement starts the assistant again while the window is open.
        install_help.ShowModal(meanwhile);
        meanwhile_result = meanwhile.ModalResult();
        EXPECT_EQ(QApplication::activeModalWidget(), shown);
        // Clicking the window's Button1 ends the modal loop, and the outer ShowModal returns with
        // the cancel result.
        shown->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    install_help.ShowModal(dialog);

    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(title, QString::fromStdString(dialog.Caption()));
    EXPECT_EQ(dialog.ModalResult(), kModalResultCancel);
    EXPECT_EQ(meanwhile_result, kModalResultCancel);
    const QPoint screen_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The window's centre must lie within 4 px, by Manhattan length, of the centre of the screen's
    // available area.
    EXPECT_LE((centre - screen_centre).manhattanLength(), 4);
    EXPECT_EQ(traced, (std::vector<std::string>{
                          "install help shown: " + dialog.Caption(),
                          meanwhile.Caption() + " (the install help is open already)"}));
}

TEST(QtWebPageOpenerTest, OpensOnlyWebAddressesInTheBrowser) {
    struct Case {
        // The address, whether the browser call reports success, whether the address reaches that
        // call, and the trace lines expected.
        const char* address;
        bool browser_answers;
        bool opened;
        std::vector<std::string> traced;
    };
    // Only http and https addresses reach the browser call; a failed call is traced, and anything
    // else is traced and never passed on.
    const Case cases[] = {
        {"https://planwarte.invalid/dynlinks/index.php?go=Merlin.exe", true, true, {}},
        {"http://example.invalid/page", true, true, {}},
        {"https://planwarte.invalid/x",
         false,
         true,
         {"no web browser opened https://planwarte.invalid/x"}},
        {"SAPIINSTALL", true, false, {"not a web page, not opened: SAPIINSTALL"}},
        {"/etc/passwd", true, false, {"not a web page, not opened: /etc/passwd"}},
        {"file:///etc/passwd", true, false, {"not a web page, not opened: file:///etc/passwd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::vector<std::string> traced;
        std::vector<QUrl> opened;
        // The second function stands in for the browser, recording each address and answering as
        // the case says.
        QtWebPageOpener opener([&traced](const std::string& line) { traced.push_back(line); },
                               [&](const QUrl& address) {
                                   opened.push_back(address);
                                   return c.browser_answers;
                               });
        opener.Open(c.address, "", kShowNormal);
        EXPECT_EQ(opened, c.opened ? std::vector<QUrl>{QUrl(QString::fromUtf8(c.address))}
                                   : std::vector<QUrl>{});
        EXPECT_EQ(traced, c.traced);
    }
}

}  // namespace
}  // namespace planwarte
