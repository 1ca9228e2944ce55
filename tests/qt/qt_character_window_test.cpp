/*
 * Tests QtCharacterWindow by driving its animations, balloon, menu, idle timer, drag and scaling.
 * Results are read back by grabbing the window and sampling its centre pixel, or with QSignalSpy.
 * The fixture gives each test a fresh window holding a four-picture character whose top left
 * stands at (300, 300). Most tests first wait for the Show animation to end, because Play on a
 * hidden window finishes at once. The last two tests check the free functions PictureShape and
 * PlaceBalloon on their own.
 */
#include "adapters/qt/qt_character_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <set>

#include "adapters/qt/qt_speech_balloon.h"
#include "qt/wait_until.h"

namespace planwarte {
namespace {

using testing_support::WaitUntil;

// Scaled by two thirds in the size test, this gives 20 x 16.
constexpr QSize kPictureSize(30, 24);
// Each picture is one plain colour, so the sampled centre pixel tells which picture is up; red is
// picture 0, the rest picture.
const QColor kRest(Qt::red);
const QColor kGreen(Qt::green);
const QColor kBlue(Qt::blue);
const QColor kYellow(Qt::yellow);

// Filled completely and opaquely, so any pixel of the drawn window shows this picture's colour.
QImage Picture(const QColor& colour) {
    QImage picture(kPictureSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    return picture;
}

// Four plain pictures, red at rest, and short animations of them.
Character TestCharacter() {
    Character character;
    character.name = "Testfigur";
    character.picture_size = kPictureSize;
    character.pictures = {Picture(kRest), Picture(kGreen), Picture(kBlue), Picture(kYellow)};
    character.rest_picture = 0;
    // Each entry is a name, a list of frames as picture index and milliseconds, and whether it
    // loops. Show shows green, Hide blue, IdleYawn yellow; Reading loops, 40 ms a round.
    character.animations = {
        {"Show", {{{1, 40}}, false}},          {"Hide", {{{2, 60}}, false}},
        {"Wave", {{{1, 40}, {2, 40}}, false}}, {"Reading", {{{3, 20}, {1, 20}}, true}},
        {"IdleYawn", {{{3, 40}}, false}},
    };
    return character;
}

class QtCharacterWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        window_.SetCharacter(TestCharacter());
        // The (300, 300) checked later as CharacterPosition, and the start of the drag that ends
        // at (345, 270).
        window_.MoveCharacterTo({300, 300});
    }

    void ShowAndWait() {
        bool shown = false;
        // The callback runs once the Show animation has ended, so after this the rest picture is
        // up.
        window_.ShowAnimated([&] { shown = true; });
        ASSERT_TRUE(WaitUntil([&] { return shown; }));
    }

    QColor ShownColour() {
        // grab() renders the widget itself, so a frame can be sampled with nothing on screen.
        const QImage image = window_.grab().toImage();
        return image.pixelColor(image.rect().center());
    }

    bool AnyTimerActive() const {
        // findChildren searches recursively, so timers of child widgets such as the balloon count
        // too.
        for (const QTimer* timer : window_.findChildren<QTimer*>()) {
            if (timer->isActive()) {
                return true;
            }
        }
        return false;
    }

    QtCharacterWindow window_;
};

TEST_F(QtCharacterWindowTest, PlayShowsTheFramesAndCallsDoneAtTheEnd) {
    ShowAndWait();
    EXPECT_EQ(ShownColour(), kRest);
    int done = 0;
    window_.Play("Wave", [&] { ++done; });
    std::set<QRgb> seen;
    // Samples once per poll, collecting each colour seen until done runs; at 40 ms per frame, both
    // green and blue are expected among them.
    ASSERT_TRUE(WaitUntil([&] {
        seen.insert(ShownColour().rgb());
        return done > 0;
    }));
    EXPECT_TRUE(seen.contains(kGreen.rgb()));
    EXPECT_TRUE(seen.contains(kBlue.rgb()));
    EXPECT_EQ(ShownColour(), kRest);
    // Waits past the animation's 80 ms to show that done runs only once.
    QTest::qWait(100);
    EXPECT_EQ(done, 1);
}

TEST_F(QtCharacterWindowTest, WhatCannotPlayEndsAtOnce) {
    struct Case {
        const char* name;
        bool shown;
    };
    // Hidden first: the window stays shown once shown.
    for (const Case& c : {Case{"Wave", false}, Case{"Dance", true}, Case{"", true}}) {
        SCOPED_TRACE(c.name);
        if (c.shown) {
            ShowAndWait();
        }
        bool done = false;
        // Each case is expected to call done before Play returns and leave red up: a known
        // animation on a hidden window, an unknown name, and an empty name.
        window_.Play(c.name, [&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_EQ(ShownColour(), kRest);
    }
}

TEST_F(QtCharacterWindowTest, StopEndsALoopingAnimation) {
    ShowAndWait();
    int done = 0;
    window_.Play("Reading", [&] { ++done; });
    // Many times its length.
    QTest::qWait(200);
    EXPECT_EQ(done, 0);
    // Stopping calls done before returning and puts the rest picture back.
    window_.StopAnimation();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ShownColour(), kRest);
}

TEST_F(QtCharacterWindowTest, ANewAnimationEndsTheOneBefore) {
    ShowAndWait();
    std::vector<std::string> ended;
    window_.Play("Reading", [&] { ended.push_back("Reading"); });
    // Starting Wave ends Reading within the call: Reading's done has already run, and Wave's first
    // frame, green, is up with no wait.
    window_.Play("Wave", [&] { ended.push_back("Wave"); });
    EXPECT_EQ(ended, std::vector<std::string>{"Reading"});
    EXPECT_EQ(ShownColour(), kGreen);
    ASSERT_TRUE(WaitUntil([&] { return ended.size() == 2; }));
}

TEST_F(QtCharacterWindowTest, ShowPlaysItsAnimationAndHideItsOwnBeforeTheWindowGoes) {
    bool shown = false;
    // The window becomes visible at once with Show's green frame up; the callback comes only after
    // the animation.
    window_.ShowAnimated([&] { shown = true; });
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(ShownColour(), kGreen);
    ASSERT_TRUE(WaitUntil([&] { return shown; }));
    EXPECT_EQ(ShownColour(), kRest);

    QSignalSpy hidden(&window_, &QtCharacterWindow::hidden);
    bool done = false;
    // The window stays visible through Hide's blue frame; only when the animation ends is it
    // hidden and hidden emitted.
    window_.HideAnimated([&] { done = true; });
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(ShownColour(), kBlue);
    EXPECT_EQ(hidden.count(), 0);
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_FALSE(window_.isVisible());
    EXPECT_EQ(hidden.count(), 1);

    // Hidden already: nothing more goes.
    done = false;
    // On an already hidden window, done runs at once and no second hidden signal is emitted.
    window_.HideAnimated([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(QtCharacterWindowTest, ShowingDuringTheHideLeavesTheWindowShown) {
    ShowAndWait();
    QSignalSpy hidden(&window_, &QtCharacterWindow::hidden);
    window_.HideAnimated();
    bool shown = false;
    // Showing mid-hide completes the pending hide first, since hidden has fired once by the time
    // ShowAnimated returns; the show then leaves the window visible.
    window_.ShowAnimated([&] { shown = true; });
    EXPECT_EQ(hidden.count(), 1);
    ASSERT_TRUE(WaitUntil([&] { return shown; }));
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(QtCharacterWindowTest, TheContextMenuHidesTheCharacter) {
    ShowAndWait();
    QSignalSpy hidden(&window_, &QtCharacterWindow::hidden);
    QString entry;
    // The menu runs its own modal loop, so this zero-delay timer fires inside it while the menu is
    // open; sendEvent below returns only after the menu has closed.
    QTimer::singleShot(0, &window_, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        entry = menu->actions()[0]->text();
        menu->actions()[0]->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, window_.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&window_, &event);
    EXPECT_EQ(entry, QStringLiteral("Ausblenden"));
    // Waits because the menu entry hides through the Hide animation.
    ASSERT_TRUE(WaitUntil([&] { return hidden.count() == 1; }));
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(QtCharacterWindowTest, NoTimerRunsWhileHiddenAndIdleAnimationsPlayWhileShown) {
    EXPECT_FALSE(AnyTimerActive());
    ShowAndWait();
    auto* idle = window_.findChild<QTimer*>(QStringLiteral("idle"));
    ASSERT_NE(idle, nullptr);
    ASSERT_TRUE(idle->isActive());
    // Right after showing, the next idle animation is at least nine seconds away.
    EXPECT_GE(idle->remainingTime(), 9000);

    // Its time come early: the idle animation plays, and the next wait begins after it.
    idle->start(1);
    ASSERT_TRUE(WaitUntil([&] { return ShownColour() == kYellow; }));
    ASSERT_TRUE(WaitUntil([&] { return ShownColour() == kRest; }));
    EXPECT_TRUE(idle->isActive());

    // Not while speaking.
    window_.ShowBalloon(QStringLiteral("Hallo"));
    EXPECT_FALSE(idle->isActive());
    window_.CloseBalloon();
    EXPECT_TRUE(idle->isActive());

    bool done = false;
    window_.HideAnimated([&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    // Once hidden, no timer of the window or its children runs.
    EXPECT_FALSE(AnyTimerActive());
}

TEST_F(QtCharacterWindowTest, TheBalloonShowsTheTextAndGreysWhatIsStillToBeSaid) {
    ShowAndWait();
    const QString text = QStringLiteral("Guten Morgen! Heute stehen drei Termine an.");
    window_.ShowBalloon(text);
    const QtSpeechBalloon& balloon = window_.Balloon();
    ASSERT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.accessibleName(), text);
    EXPECT_EQ(window_.accessibleDescription(), text);
    EXPECT_EQ(window_.CharacterPosition(), QPoint(300, 300));
    // The balloon is placed beside the character, not over it.
    EXPECT_FALSE(balloon.geometry().intersects(window_.geometry()));

    const auto dark_pixels = [&] {
        const QImage image = const_cast<QtSpeechBalloon&>(balloon).grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // Counts nearly opaque, near-black pixels, the text drawn as spoken;
                // still-unspoken text is greyed and falls outside this count.
                dark += colour.alpha() > 200 && qGray(colour.rgb()) < 60;
            }
        }
        return dark;
    };
    const int unspoken = dark_pixels();
    window_.SetSpokenRange(0, 5);
    const int first_word = dark_pixels();
    // 37 + 7 = 44 runs one past the 43 characters of the text, and the spoken end is expected at
    // 43.
    window_.SetSpokenRange(37, 7);
    const int all = dark_pixels();
    EXPECT_LT(unspoken, first_word);
    EXPECT_LT(first_word, all);
    EXPECT_EQ(balloon.SpokenEnd(), text.size());

    window_.CloseBalloon();
    EXPECT_FALSE(balloon.isVisible());
    EXPECT_TRUE(window_.accessibleDescription().isEmpty());
}

TEST_F(QtCharacterWindowTest, TheBalloonFollowsTheDraggedCharacter) {
    ShowAndWait();
    window_.ShowBalloon(QStringLiteral("Hallo"));
    const QPoint balloon_before = window_.Balloon().pos();
    QSignalSpy moved(&window_, &QtCharacterWindow::moved);

    const QPoint local(10, 10);
    const QPoint start = window_.mapToGlobal(local);
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, window_.mapFromGlobal(global), global, button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&window_, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Two moves and one release; moved is expected to fire only once for the whole drag, carrying
    // the final position.
    send(QEvent::MouseMove, start + QPoint(20, 5), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(45, -30), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(45, -30), Qt::LeftButton, Qt::NoButton);

    // (300, 300) moved by (45, -30) gives (345, 270); the balloon shifts by the same offset.
    EXPECT_EQ(window_.CharacterPosition(), QPoint(345, 270));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toPoint(), QPoint(345, 270));
    EXPECT_EQ(window_.Balloon().pos(), balloon_before + QPoint(45, -30));
}

TEST_F(QtCharacterWindowTest, ADoubleClickIsReported) {
    ShowAndWait();
    QSignalSpy double_clicked(&window_, &QtCharacterWindow::doubleClicked);
    QSignalSpy moved(&window_, &QtCharacterWindow::moved);
    // A double click reports itself and is not taken for a drag, so moved stays silent.
    QTest::mouseDClick(&window_, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(double_clicked.count(), 1);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(QtCharacterWindowTest, TheCharacterIsDrawnAtTheSizeAsked) {
    ShowAndWait();
    // 30 * 2 / 3 = 20 and 24 * 2 / 3 = 16.
    const QSize two_thirds(kPictureSize.width() * 2 / 3, kPictureSize.height() * 2 / 3);
    window_.SetPictureSize(two_thirds);
    EXPECT_EQ(window_.PictureSize(), QSize(20, 16));
    const QImage image = window_.grab().toImage();
    EXPECT_EQ(image.size(), two_thirds);
    // Red at both corners shows the picture is scaled to fill the smaller window, which keeps its
    // position.
    EXPECT_EQ(image.pixelColor(0, 0), kRest);
    EXPECT_EQ(image.pixelColor(19, 15), kRest);
    EXPECT_EQ(window_.CharacterPosition(), QPoint(300, 300));
}

TEST_F(QtCharacterWindowTest, TheWindowCarriesTheCharactersName) {
    // The name comes from the character alone, before the window is ever shown.
    EXPECT_EQ(window_.accessibleName(), QStringLiteral("Testfigur"));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(PictureShapeTest, TheOpaquePixelsAtTheDrawnSize) {
    QImage half(10, 10, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 5; ++x) {
            half.setPixelColor(x, y, Qt::red);
        }
    }
    // The left 5 of 10 columns are opaque; drawn at 20 x 12, this scales to the left 10 columns at
    // the full 12 rows.
    EXPECT_EQ(PictureShape(half, {20, 12}), QRegion(0, 0, 10, 12));
    QImage without_alpha(10, 10, QImage::Format_RGB32);
    without_alpha.fill(Qt::red);
    // An image without an alpha channel gives the whole drawn rectangle.
    EXPECT_EQ(PictureShape(without_alpha, {6, 6}), QRegion(0, 0, 6, 6));
}

// Where the balloon goes, on a screen of 800 x 600 with a character of 100 x 100.
TEST(PlaceBalloonTest, AboveWhereThereIsRoomElseBelowAndAlwaysOnTheScreen) {
    const QRect area(0, 0, 800, 600);
    const QSize balloon(200, 80);
    // The character's top left, the balloon's expected top left, whether it goes above, and the
    // tail's x within the balloon.
    struct Case {
        QPoint character;
        QPoint balloon;
        bool above;
        int tail_x;
    };
    for (const Case& c : {
             // Centred above it, the tail at the character's middle.
             Case{{300, 300}, {250, 218}, true, 100},
             // Too near the top: below it.
             Case{{300, 50}, {250, 152}, false, 100},
             // At the left edge: kept on the screen, the tail still towards the character.
             Case{{0, 300}, {0, 218}, true, 50},
             // Partly over the right edge, the tail as far over as the rounded corner lets it.
             Case{{780, 300}, {600, 218}, true, 183},
         }) {
        // Names the case by its position, e.g. 300300 for (300, 300).
        SCOPED_TRACE(c.character.x() * 1000 + c.character.y());
        const BalloonPlacement placement =
            PlaceBalloon(balloon, QRect(c.character, QSize(100, 100)), area);
        EXPECT_EQ(placement.window, QRect(c.balloon, balloon));
        EXPECT_EQ(placement.above, c.above);
        EXPECT_EQ(placement.tail_x, c.tail_x);
    }
}

}  // namespace
}  // namespace planwarte
