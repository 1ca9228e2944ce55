// The espeak-ng speaker with a stage where its character is seen: the requests are carried out
// there in their order, the words reach the balloon as they are spoken, the user's actions come
// back as reports, and a stop or the end of the connection never waits for an animation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "adapters/speech/espeak_speech_service.h"
#include "speech/recording_stage.h"
#include "speech/speech_test_support.h"

namespace planwarte {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;
using testing_support::RecordingSink;
using testing_support::RecordingStage;

class EspeakStageTest : public ::testing::Test {
  protected:
    EspeakStageTest() {
        service_ = std::make_unique<EspeakSpeechService>(EspeakSpeechService::Options{
            .output = nullptr,
            .desktop = {},
            .stage = &stage_,
        });
    }

    void SetUp() override {
        ASSERT_TRUE(service_->Connect());
        character_ = service_->LoadCharacter("/chars/eule.pwfigur");
        service_->RegisterSink(&sink_);
    }

    std::string Line(const std::string& what) const {
        return what + " " + std::to_string(character_);
    }
    std::string Report(const std::string& what) const {
        return what + "(" + std::to_string(character_) + ")";
    }

    // Declared before the service, which reports to both until it is gone.
    RecordingSink sink_;
    RecordingStage stage_;
    std::unique_ptr<EspeakSpeechService> service_;
    int character_ = 0;
};

TEST_F(EspeakStageTest, ShowPlayAndHideHappenOnTheStageInTheirOrderAndAreReported) {
    service_->Show(character_);
    service_->Play(character_, "Wave");
    service_->Hide(character_);
    ASSERT_TRUE(sink_.WaitFor("Visible(" + std::to_string(character_) + ",hidden)"));
    EXPECT_THAT(stage_.Lines(), ElementsAre(Line("load") + " /chars/eule.pwfigur", Line("show"),
                                            Line("play") + " Wave", Line("hide")));
    EXPECT_THAT(service_->AnimationNames(character_), ElementsAre("Wave", "Endless"));
    EXPECT_EQ(service_->OriginalSize(character_), (CharacterSize{96, 120}));
}

TEST_F(EspeakStageTest, TheWordsReachTheBalloonAsTheyAreSpoken) {
    const std::string text = "Guten Morgen, schöne Grüße.";
    service_->Speak(character_, text);
    ASSERT_TRUE(stage_.WaitFor(Line("end speech")));
    std::vector<std::string> words;
    for (const std::string& line : stage_.Lines()) {
        if (line.starts_with(Line("word"))) {
            words.push_back(line.substr(Line("word").size() + 1));
        }
    }
    // Byte offsets of the UTF-8 text: "Grüße" begins after the two bytes of "ö".
    EXPECT_THAT(words, IsSupersetOf(
                           std::vector<std::string>{"0", "6", std::to_string(text.find("Grüße"))}));
    EXPECT_THAT(stage_.Lines(), Contains(Line("speak") + " " + text));
}

TEST_F(EspeakStageTest, AStopEndsAnAnimationThatWouldRunForever) {
    service_->Play(character_, "Endless");
    ASSERT_TRUE(stage_.WaitFor(Line("play") + " Endless"));
    service_->StopAll(character_);
    EXPECT_TRUE(stage_.WaitFor(Line("cancelled")));
    EXPECT_TRUE(sink_.WaitFor("Idle(" + std::to_string(character_) + ",started)"));
}

TEST_F(EspeakStageTest, ALoopingAnimationGivesWayToTheNextRequest) {
    service_->Play(character_, "Looping");
    ASSERT_TRUE(stage_.WaitFor(Line("play") + " Looping"));
    service_->Speak(character_, "Eins.");
    EXPECT_TRUE(stage_.WaitFor(Line("gave way")));
    EXPECT_TRUE(stage_.WaitFor(Line("end speech")));
    // Queued before it began: it gives way at once.
    service_->Play(character_, "Looping");
    service_->Play(character_, "Wave");
    EXPECT_TRUE(stage_.WaitFor(Line("play") + " Wave"));
}

TEST_F(EspeakStageTest, TheConnectionEndsWhileAnAnimationRuns) {
    service_->Play(character_, "Endless");
    ASSERT_TRUE(stage_.WaitFor(Line("play") + " Endless"));
    service_->Disconnect();
    EXPECT_THAT(stage_.Lines(), Contains(Line("unload")));
}

TEST_F(EspeakStageTest, TheUsersDoubleClickAndHidingAreReportedAndHidingDropsWhatWasAsked) {
    stage_.UserDoubleClicks(character_);
    EXPECT_TRUE(sink_.WaitFor(Report("DoubleClick")));
    service_->Play(character_, "Endless");
    service_->Speak(character_, "Das wird nicht mehr gesagt.");
    ASSERT_TRUE(stage_.WaitFor(Line("play") + " Endless"));
    stage_.UserHides(character_);
    EXPECT_TRUE(sink_.WaitFor("Visible(" + std::to_string(character_) + ",hidden)"));
    EXPECT_TRUE(stage_.WaitFor(Line("cancelled")));
    EXPECT_TRUE(sink_.WaitFor("Idle(" + std::to_string(character_) + ",started)"));
    for (const std::string& line : stage_.Lines()) {
        EXPECT_THAT(line, ::testing::Not(StartsWith(Line("speak"))));
    }
}

TEST_F(EspeakStageTest, PlaceAndSizeAreTheStages) {
    service_->SetSize(character_, {64, 80});
    service_->SetPosition(character_, {300, 200});
    // The user dragged it elsewhere.
    stage_.SetPosition(character_, {420, 260});
    EXPECT_EQ(service_->Position(character_), (ScreenPoint{420, 260}));
    EXPECT_THAT(stage_.Lines(), Contains(Line("size") + " 64x80"));
}

}  // namespace
}  // namespace planwarte
