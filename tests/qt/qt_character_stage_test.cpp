// The character's stage as the speech service's worker uses it: the animated requests wait
// for their animation on the main thread and end early when cancelled, the words reach the
// balloon, and the user's hiding and double click come back as events.
#include "adapters/qt/qt_character_stage.h"

#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <thread>

#include "adapters/qt/qt_character_window.h"
#include "adapters/qt/qt_speech_balloon.h"
#include "qt/wait_until.h"

namespace planwarte {
namespace {

using testing_support::WaitUntil;

QImage Picture(Qt::GlobalColor colour) {
    QImage picture(QSize(40, 30), QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    return picture;
}

Character StageCharacter() {
    Character character;
    character.name = "Bühnenfigur";
    character.default_voice = "f3";
    character.picture_size = QSize(40, 30);
    character.pictures = {Picture(Qt::red), Picture(Qt::green), Picture(Qt::blue)};
    character.animations = {{"Show", {{{1, 30}}, false}},
                            {"Hide", {{{2, 30}}, false}},
                            {"Wave", {{{1, 200}, {2, 200}}, false}},
                            {"Read", {{{1, 20}, {2, 20}}, true}}};
    return character;
}

struct RecordingEvents : CharacterStageEvents {
    void DoubleClicked(int id) override { lines.push_back("double click " + std::to_string(id)); }
    void HiddenByUser(int id) override { lines.push_back("hidden " + std::to_string(id)); }
    std::vector<std::string> lines;
};

class QtCharacterStageTest : public testing::Test {
  protected:
    QtCharacterStageTest()
        : stage_(
              [this](const std::string& path, std::string& problem) {
                  loaded_ = path;
                  if (path == "/kaputt.pwfigur") {
                      problem = "no table";
                  }
                  return StageCharacter();
              },
              [this](const std::string& line) { traces_.push_back(line); }) {
        stage_.SetEvents(&events_);
    }

    // Runs the call on a thread of its own, as the service's worker does, while the main
    // thread goes on with its events; true once it has returned.
    bool OnWorker(const std::function<void()>& call) {
        std::atomic<bool> returned = false;
        std::thread worker([&] {
            call();
            returned = true;
        });
        const bool in_time = WaitUntil([&] { return returned.load(); });
        worker.join();
        return in_time;
    }

    std::atomic<bool> never_cancelled_ = false;
    std::atomic<bool> nothing_waiting_ = false;
    RecordingEvents events_;
    std::string loaded_;
    std::vector<std::string> traces_;
    QtCharacterStage stage_;
};

TEST_F(QtCharacterStageTest, TheCharacterOfAFileOrTheBuiltInOneWithTheReasonTraced) {
    EXPECT_EQ(stage_.Load(7, "/kaputt.pwfigur"), "f3");
    EXPECT_EQ(loaded_, "/kaputt.pwfigur");
    ASSERT_EQ(traces_.size(), 1u);
    EXPECT_NE(traces_[0].find("no table"), std::string::npos);
    EXPECT_EQ(stage_.OriginalSize(7), (CharacterSize{40, 30}));
    EXPECT_EQ(stage_.AnimationNames(7).size(), 4u);
    // Another character's requests find nothing on stage.
    EXPECT_TRUE(stage_.AnimationNames(8).empty());
}

TEST_F(QtCharacterStageTest, AnimatedRequestsFromTheWorkerWaitForTheirAnimation) {
    stage_.Load(1, "");
    stage_.SetPosition(1, {200, 150});
    ASSERT_TRUE(OnWorker([&] { stage_.Show(1, never_cancelled_); }));
    EXPECT_TRUE(stage_.Window().isVisible());
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(OnWorker([&] { stage_.Play(1, "Wave", never_cancelled_, nothing_waiting_); }));
    // Two frames of 200 ms each.
    EXPECT_GE(elapsed.elapsed(), 350);
    ASSERT_TRUE(OnWorker([&] { stage_.Hide(1, never_cancelled_); }));
    EXPECT_FALSE(stage_.Window().isVisible());
    // The program's own hiding is not the user's.
    EXPECT_TRUE(events_.lines.empty());
}

TEST_F(QtCharacterStageTest, ACancelEndsAnAnimationThatWouldLoopForever) {
    stage_.Load(1, "");
    ASSERT_TRUE(OnWorker([&] { stage_.Show(1, never_cancelled_); }));
    std::atomic<bool> cancelled = false;
    std::atomic<bool> returned = false;
    std::thread worker([&] {
        stage_.Play(1, "Read", cancelled, nothing_waiting_);
        returned = true;
    });
    QTest::qWait(100);
    EXPECT_FALSE(returned);
    cancelled = true;
    stage_.CancelAnimation(1);
    EXPECT_TRUE(WaitUntil([&] { return returned.load(); }));
    worker.join();
}

TEST_F(QtCharacterStageTest, ALoopingAnimationGivesWayWhenAnotherRequestWaits) {
    stage_.Load(1, "");
    ASSERT_TRUE(OnWorker([&] { stage_.Show(1, never_cancelled_); }));
    std::atomic<bool> more_waiting = false;
    std::atomic<bool> returned = false;
    std::thread worker([&] {
        stage_.Play(1, "Read", never_cancelled_, more_waiting);
        returned = true;
    });
    QTest::qWait(100);
    EXPECT_FALSE(returned);
    more_waiting = true;
    stage_.RequestWaiting(1);
    EXPECT_TRUE(WaitUntil([&] { return returned.load(); }));
    worker.join();
    // A waiting request does not cut a once-played animation short.
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(OnWorker([&] { stage_.Play(1, "Wave", never_cancelled_, more_waiting); }));
    EXPECT_GE(elapsed.elapsed(), 350);
}

TEST_F(QtCharacterStageTest, TheWordsSpokenSoFarStandInTheBalloon) {
    stage_.Load(1, "");
    ASSERT_TRUE(OnWorker([&] { stage_.Show(1, never_cancelled_); }));
    const std::string text = "Schöne Grüße aus Bonn";
    ASSERT_TRUE(OnWorker([&] {
        stage_.BeginSpeech(1, text);
        stage_.SpokenUpTo(1, text.find("Grüße"));
    }));
    ASSERT_TRUE(WaitUntil([&] { return stage_.Window().Balloon().isVisible(); }));
    EXPECT_EQ(stage_.Window().Balloon().accessibleName(), QString::fromStdString(text));
    ASSERT_TRUE(OnWorker([&] { stage_.EndSpeech(1); }));
    EXPECT_TRUE(WaitUntil([&] { return !stage_.Window().Balloon().isVisible(); }));
}

TEST_F(QtCharacterStageTest, TheUsersHidingAndDoubleClickAreReported) {
    stage_.Load(4, "");
    ASSERT_TRUE(OnWorker([&] { stage_.Show(4, never_cancelled_); }));
    QTest::mouseDClick(&stage_.Window(), Qt::LeftButton, {}, QPoint(10, 10));
    // The window's menu entry "Ausblenden" and the window manager's close do the same.
    stage_.Window().close();
    ASSERT_TRUE(WaitUntil([&] { return events_.lines.size() == 2; }));
    EXPECT_EQ(events_.lines[0], "double click 4");
    EXPECT_EQ(events_.lines[1], "hidden 4");
    // The user dragged it: where it stands now is what the service reads.
    stage_.Window().MoveCharacterTo({320, 240});
    emit stage_.Window().moved({320, 240});
    EXPECT_EQ(stage_.Position(4), (ScreenPoint{320, 240}));
}

}  // namespace
}  // namespace planwarte
