// The espeak-ng speaker on real speech, spoken into memory instead of a sound device.
#include "adapters/speech/espeak_speech_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "speech/speech_test_support.h"

namespace planwarte {
namespace {

using testing_support::RecordingOutput;
using testing_support::RecordingSink;

// The short text to speak; the order and stop tests count on the long text below taking more than
// three times as many samples as this one.
constexpr const char* kShortText = "Eins.";
constexpr const char* kLongText =
    "Guten Morgen! Heute ist Donnerstag, der zehnte Dezember, und es stehen drei Termine an.";

// Each test gets a connected service with one loaded character. Its speech goes into a
// RecordingOutput rather than a sound device, and a chooser answers every question about
// alternatives with choice_.
class EspeakSpeechServiceTest : public ::testing::Test {
  protected:
    EspeakSpeechServiceTest() {
        // The fixture keeps a plain pointer to the output while the service takes ownership of it,
        // so output_ stays usable only as long as service_ lives.
        auto output = std::make_unique<RecordingOutput>();
        output_ = output.get();
        service_ = std::make_unique<EspeakSpeechService>(EspeakSpeechService::Options{
            .output = std::move(output),
            .desktop = {},
            .choose_alternative =
                [this](std::size_t count) {
                    // The chooser is handed the number of alternatives; asked_ keeps each count so
                    // a test can check whether, and with what count, it was consulted.
                    asked_.push_back(count);
                    return choice_;
                },
        });
    }

    void SetUp() override {
        // The character is loaded from an empty path, and the sink's registration id is kept so
        // tests can unregister it or name an id just beyond it.
        ASSERT_TRUE(service_->Connect());
        character_ = service_->LoadCharacter("");
        registration_ = service_->RegisterSink(&sink_);
    }

    std::string IdleStarted() const { return "Idle(" + std::to_string(character_) + ",started)"; }
    std::string IdleEnded() const { return "Idle(" + std::to_string(character_) + ",ended)"; }

    // Waits until the character has said everything asked of it so far.
    void WaitUntilIdle() {
        // Each call raises the count passed to WaitFor by one. This keeps the wait from ending on
        // an Idle report that an earlier request already produced.
        ++idle_reports_;
        ASSERT_TRUE(sink_.WaitFor(IdleStarted(), idle_reports_))
            << ::testing::PrintToString(sink_.Lines());
    }

    // The samples of the text, spoken on its own.
    std::vector<std::int16_t> Said(const std::string& text) {
        service_->Speak(character_, text);
        WaitUntilIdle();
        // Texts holds one entry per spoken text, in order; the last one belongs to the request
        // just finished, and an empty vector comes back when nothing was recorded.
        const auto texts = output_->Texts();
        return texts.empty() ? std::vector<std::int16_t>{} : texts.back().samples;
    }

    bool KnowsCharacter() {
        // Position throws SpeechError for a character the service does not know, so a caught throw
        // means the character is gone, as it is once a disconnect has begun.
        try {
            service_->Position(character_);
            return true;
        } catch (const SpeechError&) {
            return false;
        }
    }

    // Declared before the service, which reports to it until it is gone.
    RecordingSink sink_;
    // Owned by service_; set in the constructor before ownership moves.
    RecordingOutput* output_ = nullptr;
    std::vector<std::size_t> asked_;
    // Index the chooser answers with; tests set it before speaking a text with alternatives.
    std::size_t choice_ = 0;
    std::unique_ptr<EspeakSpeechService> service_;
    int character_ = 0;
    int registration_ = 0;
    // How many Idle-started reports WaitUntilIdle has waited for so far.
    int idle_reports_ = 0;
};

// The engine carries some of its state from one text to the next, so the same text is not
// the same samples twice; its length stays within a few percent.
bool AboutAsLong(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    // For example 1000 and 960 samples pass, since 960 >= 950, while 1000 and 940 do not; an empty
    // vector never passes because shorter must be above zero.
    const double longer = static_cast<double>(std::max(a.size(), b.size()));
    const double shorter = static_cast<double>(std::min(a.size(), b.size()));
    return shorter > 0 && shorter >= 0.95 * longer;
}

double RootMeanSquare(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (const std::int16_t sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    // An empty vector gives 0 rather than a division by zero.
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST_F(EspeakSpeechServiceTest, GermanTextBecomesAudibleSpeech) {
    // The German language constant is set before the long German sentence, so the German voice
    // speaks it.
    service_->SetLanguage(character_, kSpeechLanguageGerman);
    const std::vector<std::int16_t> samples = Said(kLongText);

    const int rate = output_->SampleRate();
    // Below 8000 samples a second the sample counts that follow would say little about seconds of
    // speech.
    ASSERT_GT(rate, 8000);
    // A sentence of fifteen words takes seconds to say, and it is not silence.
    EXPECT_GT(samples.size(), static_cast<std::size_t>(3 * rate));
    // Silence and near silence stay well under 300, so this shows real sound was written.
    EXPECT_GT(RootMeanSquare(samples), 300.0);
}

TEST_F(EspeakSpeechServiceTest, RequestsAreCarriedOutInTheirOrderBetweenOneIdleEndAndStart) {
    // With the gate closed the output holds the first text inside its write. The requests that
    // follow can only queue, and they run in one go once the gate opens.
    output_->CloseGate();
    service_->Speak(character_, kShortText);
    // The first text is being spoken while the others are queued behind it.
    ASSERT_TRUE(output_->WaitUntilWriting());
    service_->Show(character_);
    service_->Speak(character_, kLongText);
    service_->Play(character_, "Wave");
    service_->Speak(character_, kShortText);
    service_->Hide(character_);
    output_->OpenGate();
    WaitUntilIdle();

    const std::string id = std::to_string(character_);
    // One Idle-ended comes before the queue starts and one Idle-started after it empties; the play
    // and speak requests between add no lines of their own.
    EXPECT_EQ(sink_.Lines(),
              (std::vector<std::string>{IdleEnded(), "Visible(" + id + ",shown)",
                                        "Visible(" + id + ",hidden)", IdleStarted()}));
    const auto texts = output_->Texts();
    ASSERT_EQ(texts.size(), 3u);
    // Entries 0 and 2 are the two short texts and entry 1 is the long one; the Play request writes
    // no samples.
    EXPECT_TRUE(AboutAsLong(texts[0].samples, texts[2].samples));
    EXPECT_GT(texts[1].samples.size(), 3 * texts[0].samples.size());
}

TEST_F(EspeakSpeechServiceTest, EachPauseEndsWithIdleStartedAndTheNextRequestReportsItsEnd) {
    // Two separate pauses, each produced by waiting until idle before the next request.
    Said(kShortText);
    Said(kShortText);
    EXPECT_EQ(sink_.Lines(),
              (std::vector<std::string>{IdleEnded(), IdleStarted(), IdleEnded(), IdleStarted()}));
}

TEST_F(EspeakSpeechServiceTest, ShowingAndHidingAreNoActivityThatEndsAPause) {
    Said(kShortText);
    // The hide is waited for before Show, so the Visible lines come in a known order.
    service_->Hide(character_);
    const std::string hidden = "Visible(" + std::to_string(character_) + ",hidden)";
    ASSERT_TRUE(sink_.WaitFor(hidden));
    service_->Show(character_);
    Said(kShortText);

    // Hide and Show produce only Visible lines; the Idle-ended comes from the second Speak.
    EXPECT_EQ(sink_.Lines(),
              (std::vector<std::string>{IdleEnded(), IdleStarted(), hidden,
                                        "Visible(" + std::to_string(character_) + ",shown)",
                                        IdleEnded(), IdleStarted()}));
}

TEST_F(EspeakSpeechServiceTest, OneAlternativeIsSpokenAsIfItWereTheWholeText) {
    struct Case {
        std::string text;
        std::size_t choice;
        std::string alone;
        std::vector<std::size_t> asked;
    };
    // A bar separates alternatives and the chooser is asked with their count. The chosen index
    // picks one, and a text without a bar never asks, so its expected asked list is empty.
    const std::vector<Case> cases = {
        {"Eins.|Zwei und drei.", 0, "Eins.", {2}},
        {"Eins.|Zwei und drei.", 1, "Zwei und drei.", {2}},
        {"Eins.|Zwei.|Vier und fünf.", 2, "Vier und fünf.", {3}},
        {"Kein Strich.", 0, "Kein Strich.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " choice " + std::to_string(c.choice));
        choice_ = c.choice;
        asked_.clear();
        const auto chosen = Said(c.text);
        EXPECT_EQ(asked_, c.asked);
        // Said is called twice in one expression; the chosen text has been spoken before the lone
        // one, so both land in the recording in that order.
        EXPECT_TRUE(AboutAsLong(chosen, Said(c.alone)));
    }
}

TEST_F(EspeakSpeechServiceTest, StopDropsTheStoppedRequestOnly) {
    output_->CloseGate();
    service_->Speak(character_, kShortText);
    ASSERT_TRUE(output_->WaitUntilWriting());
    // Speak answers with the request's id, which Stop then names.
    const int long_text = service_->Speak(character_, kLongText);
    service_->Speak(character_, "Drei.");
    // The Stop call answers with an id other than the one it stops.
    EXPECT_NE(service_->Stop(character_, long_text), long_text);
    output_->OpenGate();
    WaitUntilIdle();

    const auto texts = output_->Texts();
    // The running short text and "Drei." remain; the stopped long text was dropped before it
    // began, so it left no recording.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FALSE(texts[0].discarded);
    // The second recording is compared with "Drei." spoken on its own.
    EXPECT_TRUE(AboutAsLong(texts[1].samples, Said("Drei.")));
}

TEST_F(EspeakSpeechServiceTest, StopAllEndsTheRunningTextAndDropsTheQueuedOnes) {
    output_->CloseGate();
    service_->Speak(character_, kLongText);
    ASSERT_TRUE(output_->WaitUntilWriting());
    service_->Speak(character_, kShortText);
    // StopAll comes while the long text is held at the gate and the short one waits in the queue.
    service_->StopAll(character_);
    output_->OpenGate();
    WaitUntilIdle();

    auto texts = output_->Texts();
    // Only the running long text was recorded, marked discarded; the queued short text never
    // reached the output.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].discarded);
    // The character speaks again afterwards.
    EXPECT_FALSE(Said(kShortText).empty());
    texts = output_->Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FALSE(texts[1].discarded);
}

// Zero crossings per sample: higher for a higher voice.
double CrossingRate(const std::vector<std::int16_t>& samples) {
    // Counts sign changes between neighbours; for {5, -3, 2, 4} there are two crossings over four
    // samples, a rate of 0.5.
    std::size_t crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    return samples.empty() ? 0
                           : static_cast<double>(crossings) / static_cast<double>(samples.size());
}

TEST_F(EspeakSpeechServiceTest, LanguageAndVoiceModeChangeTheVoice) {
    // A year is a long word in German and a short one in English.
    constexpr const char* kYear = "1997";
    const auto german = Said(kYear);
    // A voice mode is named by its id in braces; "{f3}" is one the service lists among VoiceModes.
    service_->SetVoice(character_, "{f3}");
    const auto german_female = Said(kYear);
    service_->SetLanguage(character_, kSpeechLanguageEnglish);
    const auto english_female = Said(kYear);
    service_->SetLanguage(character_, kSpeechLanguageGerman);
    const auto german_again = Said(kYear);

    EXPECT_GT(CrossingRate(german_female), 1.2 * CrossingRate(german));
    // The same year spoken in English must take under 85 percent of the German samples.
    EXPECT_LT(static_cast<double>(english_female.size()),
              0.85 * static_cast<double>(german_female.size()));
    // Switching back to German keeps the female voice: the voice mode outlives the language
    // change.
    EXPECT_TRUE(AboutAsLong(german_again, german_female));
    const auto modes = service_->VoiceModes();
    EXPECT_NE(std::find(modes.begin(), modes.end(), VoiceMode{"f3", "female3 (espeak-ng)"}),
              modes.end());
}

TEST_F(EspeakSpeechServiceTest, VoiceModesAreOfferedBeforeConnectingAndAllAreAccepted) {
    // Built from default options and never connected, yet it answers with the same list as the
    // connected service.
    EspeakSpeechService unconnected({});
    const auto modes = unconnected.VoiceModes();
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes, service_->VoiceModes());
    for (const VoiceMode& mode : modes) {
        SCOPED_TRACE(mode.mode_id);
        // Each offered mode, given back in braces, is accepted without a throw.
        EXPECT_NO_THROW(service_->SetVoice(character_, "{" + mode.mode_id + "}"));
    }
}

TEST_F(EspeakSpeechServiceTest, TheCharacterHasTheAnimationsTheProgramPlays) {
    const auto names = service_->AnimationNames(character_);
    for (const char* played : {"Blink", "Read", "ReadContinued", "ReadReturn", "Wave",
                               "GetAtention", "GetAtentionReturn", "Surprised", "GestureDown"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), played), names.end()) << played;
    }
    // An id one past the loaded character is unknown and throws.
    EXPECT_THROW(service_->AnimationNames(character_ + 1), SpeechError);
}

TEST_F(EspeakSpeechServiceTest, RequestsItCannotCarryOutThrow) {
    // Each case names a request the service refuses, and each must throw SpeechError.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"unknown voice mode", [&] { service_->SetVoice(character_, "{no such voice}"); }},
        {"language without a voice", [&] { service_->SetLanguage(character_, 3); }},
        {"unknown character", [&] { service_->Speak(character_ + 1, kShortText); }},
        {"unknown sink", [&] { service_->UnregisterSink(registration_ + 1); }},
        {"no chooser",
         [&] {
             // The service has no chooser window to show, so this request throws like the rest.
             service_->ShowCharacterChooser({0, 0}, true);
         }},
        {"no settings window", [&] { service_->ShowSettingsPage("Output"); }},
    };
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(request(), SpeechError);
    }
}

TEST_F(EspeakSpeechServiceTest, AnUnregisteredSinkHearsNothingMore) {
    RecordingSink second;
    service_->RegisterSink(&second);
    // The fixture's sink is unregistered after the second one is added, so only the second hears
    // the speech.
    service_->UnregisterSink(registration_);
    service_->Speak(character_, kShortText);
    ASSERT_TRUE(second.WaitFor(IdleStarted()));
    EXPECT_EQ(sink_.Lines(), std::vector<std::string>{});
    // The local sink dies at the end of the test while service_ lives on, so the service is
    // disconnected first.
    service_->Disconnect();
}

TEST_F(EspeakSpeechServiceTest, CharacterKeepsItsPlaceAndSize) {
    EXPECT_EQ(service_->OriginalSize(character_), EspeakSpeechService::kCharacterSize);
    service_->SetPosition(character_, {886, 500});
    EXPECT_EQ(service_->Position(character_), (ScreenPoint{886, 500}));
}

TEST_F(EspeakSpeechServiceTest, DisconnectEndsTheSpeechAndLaterRequestsFail) {
    output_->CloseGate();
    // Five long texts are queued behind a closed gate; the first one is held in the output's
    // write.
    for (int i = 0; i < 5; ++i) {
        service_->Speak(character_, kLongText);
    }
    ASSERT_TRUE(output_->WaitUntilWriting());
    // The first text goes on only once the disconnect has begun, which the service shows by
    // no longer knowing its character.
    std::thread opener([this] {
        // Polls once a millisecond until the character is no longer known, then opens the gate so
        // the held write can return.
        while (KnowsCharacter()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        output_->OpenGate();
    });
    service_->Disconnect();
    // The thread is joined before the recordings are read, so the gate has been opened.
    opener.join();
    auto texts = output_->Texts();
    // Only the first long text reached the output, and it was ended early; the four queued ones
    // were dropped.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].discarded);
    EXPECT_THROW(service_->Speak(character_, kShortText), SpeechError);

    // A new connection speaks again.
    ASSERT_TRUE(service_->Connect());
    character_ = service_->LoadCharacter("");
    service_->RegisterSink(&sink_);
    // The count restarts at zero for the new character's reports.
    idle_reports_ = 0;
    EXPECT_FALSE(Said(kShortText).empty());
}

TEST_F(EspeakSpeechServiceTest, UnloadedCharacterSaysNothingOfWhatWasQueued) {
    output_->CloseGate();
    service_->Speak(character_, kLongText);
    ASSERT_TRUE(output_->WaitUntilWriting());
    service_->Speak(character_, kLongText);
    // Unloading happens while one long text is held at the gate and a second waits behind it.
    service_->UnloadCharacter(character_);
    output_->OpenGate();
    // Once unloaded, the old id is unknown and requests for it throw.
    EXPECT_THROW(service_->Show(character_), SpeechError);

    const int next = service_->LoadCharacter("");
    service_->Speak(next, kShortText);
    ASSERT_TRUE(sink_.WaitFor("Idle(" + std::to_string(next) + ",started)"));
    const auto texts = output_->Texts();
    // The held long text, marked discarded, and the new character's short text; the queued long
    // text was never spoken.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].discarded);
}

}  // namespace
}  // namespace planwarte
