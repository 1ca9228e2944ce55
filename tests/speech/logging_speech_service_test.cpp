/*
 * Tests a LoggingSpeechService that sits in front of a FakeSpeechService and writes to a string
 * stream. Every request reaches the fake unchanged, but only what is seen or heard (Show, Play,
 * Speak, Hide) gets a log line. Newline, carriage return and backslash show as escapes in that
 * line. A failing request is still logged, and its error reaches the caller. Every answer, down to
 * request and registration ids, comes from the fake.
 */
#include "adapters/speech/logging_speech_service.h"

#include <gtest/gtest.h>

#include <sstream>

#include "adapters/fake/fake_speech_service.h"

namespace planwarte {
namespace {

// Connects through the logger and loads one character before each test.
class LoggingSpeechServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(logging_.Connect());
        character_ = logging_.LoadCharacter("/figuren/merlin.acs");
    }

    // The fake and the stream are declared before the logger, so they are built first and are
    // alive when the logger is constructed with references to them.
    FakeSpeechService inner_;
    std::ostringstream log_;
    LoggingSpeechService logging_{inner_, log_};
    int character_ = 0;
};

TEST_F(LoggingSpeechServiceTest, WritesWhatIsSeenOrHeardOneLineEachInOrder) {
    // Language, voice and position requests are passed on, but they produce no log line.
    logging_.SetLanguage(character_, kSpeechLanguageGerman);
    logging_.SetVoice(character_, "{f3}");
    logging_.SetPosition(character_, {10, 20});
    logging_.Show(character_);
    logging_.Play(character_, "Wave");
    logging_.Speak(character_, "Guten Morgen|Moin");
    // The text holds a newline, a carriage return and a backslash: the log shows them as \n, \r
    // and \\, while the fake receives the raw characters.
    const int request = logging_.Speak(character_, "Zeile eins\nZeile zwei\r\\ Ende");
    // Stop reaches the fake with the id Speak returned, but it is not logged.
    logging_.Stop(character_, request);
    logging_.Hide(character_);

    // One line per visible or audible request, in the order they were made.
    EXPECT_EQ(log_.str(),
              "Show\n"
              "Play(Wave)\n"
              "Speak(Guten Morgen|Moin)\n"
              "Speak(Zeile eins\\nZeile zwei\\r\\\\ Ende)\n"
              "Hide\n");
    // Everything reached the service behind it, unchanged.
    EXPECT_EQ(inner_.Log(),
              (std::vector<std::string>{"Connect", "LoadCharacter(/figuren/merlin.acs)",
                                        "SetLanguage(7)", "SetVoice({f3})", "SetPosition(10,20)",
                                        "Show", "Play(Wave)", "Speak(Guten Morgen|Moin)",
                                        "Speak(Zeile eins\nZeile zwei\r\\ Ende)",
                                        "Stop(" + std::to_string(request) + ")", "Hide"}));
}

TEST_F(LoggingSpeechServiceTest, AFailingRequestIsLoggedAndItsErrorPassedOn) {
    // The fake is told to fail its next Speak, so the logger's call throws.
    inner_.Fail("Speak");
    EXPECT_THROW(logging_.Speak(character_, "Hallo"), SpeechError);
    // The line is written even though the request behind it threw.
    EXPECT_EQ(log_.str(), "Speak(Hallo)\n");
}

TEST_F(LoggingSpeechServiceTest, AnswersComeFromTheServiceBehind) {
    // Values set on the fake are what the logger's query methods must return.
    inner_.original_size = {200, 100};
    inner_.desktop.screen_width = 1280;
    inner_.voice_modes = {{"f3", "Frau"}};
    inner_.animation_names = {"Wave"};
    EXPECT_EQ(logging_.VoiceModes(), (std::vector<VoiceMode>{{"f3", "Frau"}}));
    EXPECT_EQ(logging_.AnimationNames(character_), (std::vector<std::string>{"Wave"}));
    EXPECT_EQ(logging_.OriginalSize(character_), (CharacterSize{200, 100}));
    EXPECT_EQ(logging_.Desktop().screen_width, 1280);
    const int request = logging_.Show(character_);
    EXPECT_EQ(request, inner_.LastRequestId());
    // The registration id is also the fake's answer, passed through unchanged.
    EXPECT_EQ(logging_.RegisterSink(nullptr), 11);
}

}  // namespace
}  // namespace planwarte
