/*
 * Implements the speech service on the shared espeak-ng engine with one worker thread. Public
 * calls take mutex_ and check the character. Settings are changed at once; Show, Hide, Speak and
 * Play append a Request to queue_. Work pops the requests in order and passes each to CarryOut,
 * which drives the stage and, for speech, SpeakRequest. Reports go to the registered sinks under
 * sinks_mutex_, which is separate from mutex_. A stop reaches the running request through the
 * atomic cancel_running_, which the sample sink and the waits poll, and through the stage's
 * CancelAnimation. Character calls and RegisterSink throw SpeechError until Connect succeeds.
 */
#include "adapters/speech/espeak_speech_service.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

namespace planwarte {

namespace {

// The engine's voice names for the two languages; Queue appends a variant as "+id", giving e.g.
// "de+f3".
constexpr const char* kGermanVoice = "de";
constexpr const char* kEnglishVoice = "en";

// The animations the program plays; the character plays them all without anything to see,
// each as a moment of activity.
constexpr const char* kAnimationNames[] = {
    "Blink",      "GestureDown", "GetAtention", "GetAtentionReturn", "Read", "ReadContinued",
    "ReadReturn", "Surprised",   "Wave"};

// The byte offset in the UTF-8 text of the character at the position (counted in characters);
// the text's end for a position beyond it.
std::size_t Utf8Offset(const std::string& text, std::size_t character_position) {
    // Example: in "Äb" the "Ä" takes two bytes, so position 1 skips the continuation byte at
    // offset 1 and gives offset 2. An empty text gives 0.
    std::size_t characters = 0;
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
            continue;
        }
        if (characters == character_position) {
            return offset;
        }
        ++characters;
    }
    return text.size();
}

VoiceMode ModeOfVariant(const VoiceVariant& variant) {
    // The mode id is the bare variant id; SetVoice accepts it both bare and in braces.
    return {.mode_id = variant.id, .name = variant.name + " (espeak-ng)"};
}

std::string Unbraced(const std::string& mode_id) {
    // "{f3}" gives "f3" and "{}" gives an empty id. "f3" and a lone "{" are returned unchanged.
    if (mode_id.size() >= 2 && mode_id.front() == '{' && mode_id.back() == '}') {
        return mode_id.substr(1, mode_id.size() - 2);
    }
    return mode_id;
}

}  // namespace

// A null output is replaced by SilentOutput, so output_ is never null and SpeakRequest need not
// check it.
EspeakSpeechService::EspeakSpeechService(Options options)
    : output_(options.output ? std::move(options.output) : std::make_unique<SilentOutput>()),
      desktop_(options.desktop),
      choose_alternative_(std::move(options.choose_alternative)),
      trace_(std::move(options.trace)),
      stage_(options.stage) {
    if (stage_) {
        stage_->SetEvents(this);
    }
}

EspeakSpeechService::~EspeakSpeechService() {
    // The worker is stopped first, so no request still drives the stage when its event receiver is
    // cleared.
    Disconnect();
    if (stage_) {
        stage_->SetEvents(nullptr);
    }
}

// Idempotent while connected. The variants and the sample rate are copied from the engine once,
// and later calls use the copies.
bool EspeakSpeechService::Connect() {
    std::lock_guard lock(mutex_);
    if (connected_) {
        return true;
    }
    EspeakEngine& engine = EspeakEngine::Instance();
    if (!engine.Start()) {
        trace_("espeak-ng cannot start (voice data missing?)");
        return false;
    }
    variants_ = engine.Variants();
    sample_rate_ = engine.SampleRate();
    connected_ = true;
    quitting_ = false;
    // Starting idle means the first Speak or Play reports idle ended.
    idle_ = true;
    // The thread starts last, after the state it reads is set; mutex_ is held until Connect
    // returns.
    worker_ = std::thread([this] { Work(); });
    return true;
}

// Disconnect has a strict order: flag the stop under mutex_, wake the worker, join it without the
// lock (the worker takes mutex_ after each request), then unload the characters and finally drop
// the sinks.
void EspeakSpeechService::Disconnect() {
    {
        std::lock_guard lock(mutex_);
        if (!connected_) {
            return;
        }
        connected_ = false;
        quitting_ = true;
        queue_.clear();
        cancel_running_ = true;
        if (stage_ && running_request_ != 0) {
            // The worker may be waiting for an animation on the stage.
            stage_->CancelAnimation(running_character_);
        }
    }
    work_.notify_all();
    // Until the join returns, the worker may still report to the sinks, which are cleared only
    // afterwards.
    worker_.join();
    std::map<int, Character> unloaded;
    {
        std::lock_guard lock(mutex_);
        // The characters are swapped out so that the stage's Unload calls run without mutex_ held.
        unloaded.swap(characters_);
    }
    if (stage_) {
        for (const auto& [id, character] : unloaded) {
            stage_->Unload(id);
        }
    }
    std::lock_guard lock(sinks_mutex_);
    sinks_.clear();
}

void EspeakSpeechService::RequireConnected() const {
    if (!connected_) {
        throw SpeechError("espeak-ng: not connected");
    }
}

// Call with mutex_ held. The reference stays valid until the character is erased, because std::map
// never moves its elements.
EspeakSpeechService::Character& EspeakSpeechService::RequireCharacter(int character_id) {
    RequireConnected();
    const auto found = characters_.find(character_id);
    if (found == characters_.end()) {
        throw SpeechError("espeak-ng: no character with the identifier " +
                          std::to_string(character_id));
    }
    return found->second;
}

int EspeakSpeechService::LoadCharacter(const std::string& file_path) {
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        RequireConnected();
        // Identifiers start at 1 and are never reused, even across Disconnect and Connect.
        id = next_character_id_++;
        characters_[id] = Character{};
    }
    if (!stage_) {
        // Without a stage every character file gives the same speaker.
        return id;
    }
    // mutex_ is released across the stage's Load. An UnloadCharacter or Disconnect in between may
    // remove the character, hence the contains check below.
    const std::string voice = stage_->Load(id, file_path);
    std::lock_guard lock(mutex_);
    const bool known = std::ranges::any_of(
        variants_, [&voice](const VoiceVariant& offered) { return offered.id == voice; });
    // The stage's voice is kept only when the engine offers that variant; otherwise the language's
    // own voice stays.
    if (known && characters_.contains(id)) {
        characters_[id].variant = voice;
    }
    return id;
}

void EspeakSpeechService::UnloadCharacter(int character_id) {
    {
        std::lock_guard lock(mutex_);
        RequireCharacter(character_id);
        // The queued requests go first and the running one is cancelled before the erase, so the
        // worker never carries out a request for a character that is gone.
        std::erase_if(queue_, [character_id](const Request& request) {
            return request.character_id == character_id;
        });
        CancelRunning(character_id, 0);
        characters_.erase(character_id);
    }
    // Wakes the worker so that, with the queue now empty, it can report the pause.
    work_.notify_all();
    if (stage_) {
        stage_->Unload(character_id);
    }
}

int EspeakSpeechService::RegisterSink(SpeechNotificationSink* sink) {
    {
        std::lock_guard lock(mutex_);
        // The connection is checked under mutex_, while the sink is stored under sinks_mutex_
        // alone.
        RequireConnected();
    }
    if (!sink) {
        throw SpeechError("espeak-ng: no sink to register");
    }
    std::lock_guard lock(sinks_mutex_);
    const int id = next_registration_id_++;
    sinks_[id] = sink;
    return id;
}

void EspeakSpeechService::UnregisterSink(int registration_id) {
    std::lock_guard lock(sinks_mutex_);
    if (sinks_.erase(registration_id) == 0) {
        throw SpeechError("espeak-ng: no sink registered as " + std::to_string(registration_id));
    }
}

int EspeakSpeechService::Queue(int character_id, RequestKind kind, std::string text) {
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        const Character& character = RequireCharacter(character_id);
        id = next_request_id_++;
        // The voice is fixed when the request is queued. Language "en" with variant "f3" gives
        // "en+f3", and a later SetLanguage or SetVoice leaves queued speech unchanged.
        std::string voice = character.language;
        if (!character.variant.empty()) {
            voice += "+" + character.variant;
        }
        queue_.push_back({.id = id,
                          .character_id = character_id,
                          .kind = kind,
                          .text = std::move(text),
                          .voice = std::move(voice)});
        // While a request runs, a newcomer marks it as waited for, and the stage is told so that a
        // looping animation can yield.
        if (running_request_ != 0) {
            more_waiting_ = true;
            if (stage_) {
                stage_->RequestWaiting(running_character_);
            }
        }
    }
    work_.notify_all();
    return id;
}

int EspeakSpeechService::Show(int character_id) {
    return Queue(character_id, RequestKind::Show);
}

int EspeakSpeechService::Hide(int character_id) {
    return Queue(character_id, RequestKind::Hide);
}

int EspeakSpeechService::Speak(int character_id, const std::string& text) {
    // The alternative is chosen once, here, not when the request is carried out.
    return Queue(character_id, RequestKind::Speak, SpokenAlternative(text, choose_alternative_));
}

int EspeakSpeechService::Play(int character_id, const std::string& animation) {
    return Queue(character_id, RequestKind::Play, animation);
}

// Call with mutex_ held. It only raises flags; the worker notices them in the sample sink, in
// WaitUntilOrCancelled, or in the stage.
void EspeakSpeechService::CancelRunning(int character_id, int request_id) {
    if (running_request_ != 0 && running_character_ == character_id &&
        (request_id == 0 || running_request_ == request_id)) {
        cancel_running_ = true;
        if (stage_) {
            stage_->CancelAnimation(character_id);
        }
    }
}

int EspeakSpeechService::Stop(int character_id, int request_id) {
    std::lock_guard lock(mutex_);
    RequireCharacter(character_id);
    // Only a queued request with that identifier is removed. A request_id of 0 matches no queued
    // request and cancels nothing.
    std::erase_if(queue_, [character_id, request_id](const Request& request) {
        return request.character_id == character_id && request.id == request_id;
    });
    if (request_id != 0) {
        CancelRunning(character_id, request_id);
    }
    work_.notify_all();
    // The stop is a request of its own, done as soon as it is made.
    return next_request_id_++;
}

void EspeakSpeechService::StopAll(int character_id) {
    std::lock_guard lock(mutex_);
    RequireCharacter(character_id);
    std::erase_if(queue_, [character_id](const Request& request) {
        return request.character_id == character_id;
    });
    // With the queue and the running request gone, the worker finds the queue empty and idle_
    // false, so it sets idle_ and reports the pause.
    CancelRunning(character_id, 0);
    // With nothing left, the worker reports the pause.
    work_.notify_all();
}

void EspeakSpeechService::SetLanguage(int character_id, int language_id) {
    std::lock_guard lock(mutex_);
    Character& character = RequireCharacter(character_id);
    // Only German and English are mapped; any other identifier throws and leaves the language
    // unchanged.
    if (language_id == kSpeechLanguageGerman) {
        character.language = kGermanVoice;
    } else if (language_id == kSpeechLanguageEnglish) {
        character.language = kEnglishVoice;
    } else {
        throw SpeechError("espeak-ng: no voice for the language " + std::to_string(language_id));
    }
}

void EspeakSpeechService::SetVoice(int character_id, const std::string& mode_id) {
    std::lock_guard lock(mutex_);
    Character& character = RequireCharacter(character_id);
    // "{f3}" and "f3" both select the f3 variant; either throws when the connection did not offer
    // it.
    const std::string variant = Unbraced(mode_id);
    const bool known = std::ranges::any_of(
        variants_, [&variant](const VoiceVariant& offered) { return offered.id == variant; });
    if (!known) {
        throw SpeechError("espeak-ng: no voice mode " + mode_id);
    }
    character.variant = variant;
}

CharacterSize EspeakSpeechService::OriginalSize(int character_id) {
    {
        std::lock_guard lock(mutex_);
        RequireCharacter(character_id);
    }
    // Without a stage the answer is the fixed kCharacterSize, not a size given to SetSize.
    return stage_ ? stage_->OriginalSize(character_id) : kCharacterSize;
}

void EspeakSpeechService::SetSize(int character_id, CharacterSize size) {
    {
        std::lock_guard lock(mutex_);
        RequireCharacter(character_id).size = size;
    }
    if (stage_) {
        stage_->SetSize(character_id, size);
    }
}

void EspeakSpeechService::SetPosition(int character_id, ScreenPoint position) {
    {
        std::lock_guard lock(mutex_);
        RequireCharacter(character_id).position = position;
    }
    if (stage_) {
        stage_->SetPosition(character_id, position);
    }
}

ScreenPoint EspeakSpeechService::Position(int character_id) {
    ScreenPoint kept;
    {
        std::lock_guard lock(mutex_);
        // Without a stage this is the last SetPosition value, or a default ScreenPoint before the
        // first.
        kept = RequireCharacter(character_id).position;
    }
    // Where the user has dragged it to.
    return stage_ ? stage_->Position(character_id) : kept;
}

void EspeakSpeechService::ShowCharacterChooser(ScreenPoint /*position*/,
                                               bool /*use_default_position*/) {
    throw SpeechError("espeak-ng: there is no character chooser");
}

void EspeakSpeechService::ShowSettingsPage(const std::string& page) {
    throw SpeechError("espeak-ng: there is no settings window for " + page);
}

std::vector<VoiceMode> EspeakSpeechService::VoiceModes() {
    std::vector<VoiceVariant> variants;
    {
        std::lock_guard lock(mutex_);
        // The variants are copied under the lock; any engine start happens outside it.
        variants = variants_;
    }
    // An empty list makes the engine start and be asked anew, also while connected.
    if (variants.empty()) {
        // Not connected yet: the engine, which exists once for the process, knows them.
        EspeakEngine& engine = EspeakEngine::Instance();
        if (!engine.Start()) {
            throw SpeechError("espeak-ng cannot start (voice data missing?)");
        }
        variants = engine.Variants();
    }
    std::vector<VoiceMode> modes;
    modes.reserve(variants.size());
    for (const VoiceVariant& variant : variants) {
        modes.push_back(ModeOfVariant(variant));
    }
    return modes;
}

std::vector<std::string> EspeakSpeechService::AnimationNames(int character_id) {
    {
        std::lock_guard lock(mutex_);
        RequireCharacter(character_id);
    }
    if (stage_) {
        return stage_->AnimationNames(character_id);
    }
    return {std::begin(kAnimationNames), std::end(kAnimationNames)};
}

void EspeakSpeechService::Work() {
    for (;;) {
        Request request;
        bool was_idle = false;
        {
            std::unique_lock lock(mutex_);
            // The !idle_ term wakes the worker once more after the last request, so that the pause
            // gets reported.
            work_.wait(lock, [this] { return quitting_ || !queue_.empty() || !idle_; });
            if (quitting_) {
                return;
            }
            if (queue_.empty()) {
                // Everything asked is done, or what was left has been stopped: a pause.
                idle_ = true;
                const int character_id = last_character_;
                // The report runs without mutex_, so a sink that calls back into the service
                // (which takes mutex_) is not blocked.
                lock.unlock();
                ReportIdle(character_id, true);
                continue;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
            running_request_ = request.id;
            running_character_ = request.character_id;
            // Each request starts uncancelled, so an earlier stop does not carry over to it.
            cancel_running_ = false;
            more_waiting_ = !queue_.empty();
            // Showing and hiding are no activity of the character: a hidden character that
            // reported a pause around its hiding would never be unloaded for being idle.
            if (request.kind == RequestKind::Speak || request.kind == RequestKind::Play) {
                // Example: Speak, then Speak queued. The first pops with idle_ true and reports
                // idle ended; the second finds idle_ false and reports nothing. Then the empty
                // queue with idle_ false reports idle started for last_character_.
                was_idle = std::exchange(idle_, false);
            }
        }
        if (was_idle) {
            ReportIdle(request.character_id, false);
        }
        // Carried out without mutex_, so callers can queue and cancel while it runs.
        CarryOut(request);
        std::lock_guard lock(mutex_);
        running_request_ = 0;
        running_character_ = 0;
        last_character_ = request.character_id;
    }
}

void EspeakSpeechService::CarryOut(const Request& request) {
    switch (request.kind) {
        case RequestKind::Show:
            if (stage_) {
                // The stage is told whether the request was cancelled before it ran. The
                // visibility report follows in any case, with or without a stage.
                stage_->Show(request.character_id, cancel_running_);
            }
            ReportVisible(request.character_id, true);
            break;
        case RequestKind::Hide:
            if (stage_) {
                stage_->Hide(request.character_id, cancel_running_);
            }
            ReportVisible(request.character_id, false);
            break;
        case RequestKind::Speak:
            SpeakRequest(request);
            break;
        case RequestKind::Play:
            // Without a stage an animation ends as soon as it starts.
            if (stage_) {
                stage_->Play(request.character_id, request.text, cancel_running_, more_waiting_);
            }
            break;
    }
}

void EspeakSpeechService::SpeakRequest(const Request& request) {
    // An empty text reaches neither the engine nor the stage and leaves output_ untouched.
    if (request.text.empty()) {
        return;
    }
    // On a stage the words stand in the balloon as long as they take to say, also where the
    // output does not play them (no sound device, or none wanted).
    const auto started = std::chrono::steady_clock::now();
    std::size_t written = 0;
    // Captured by reference; the engine uses it only during the Synthesize call below. Answering
    // false makes OnSamples stop the text.
    const EspeakEngine::SampleSink sink = [&](const std::int16_t* samples, std::size_t count) {
        if (cancel_running_) {
            return false;
        }
        output_->Write(samples, count, sample_rate_);
        written += count;
        if (stage_ && sample_rate_ > 0) {
            // Paces output to real time on a stage. At 22050 samples per second, 2205 samples
            // written wait until 100 ms after the start.
            WaitUntilOrCancelled(
                started +
                std::chrono::milliseconds(written * 1000 / static_cast<std::size_t>(sample_rate_)));
        }
        return !cancel_running_;
    };
    EspeakEngine::WordSink word_sink;
    if (stage_) {
        stage_->BeginSpeech(request.character_id, request.text);
        // Turns the engine's character position into the byte offset the stage expects.
        word_sink = [this, &request](std::size_t character_position) {
            stage_->SpokenUpTo(request.character_id, Utf8Offset(request.text, character_position));
        };
    }
    const bool spoken =
        EspeakEngine::Instance().Synthesize(request.voice, request.text, sink, word_sink);
    if (stage_) {
        // The balloon is closed whether the speech finished, failed or was cancelled.
        stage_->EndSpeech(request.character_id);
    }
    if (cancel_running_) {
        // A cancelled text is discarded, not finished, and a failure is not traced.
        output_->Discard();
        return;
    }
    if (!spoken) {
        trace_("espeak-ng cannot speak: " + request.text);
    }
    // Finish also runs after a failed synthesis, for whatever samples were written.
    output_->Finish();
}

void EspeakSpeechService::WaitUntilOrCancelled(std::chrono::steady_clock::time_point until) {
    // A cancel is noticed within one 20 ms step; the last sleep is shortened so it never passes
    // the target time.
    constexpr auto kStep = std::chrono::milliseconds(20);
    for (auto now = std::chrono::steady_clock::now(); now < until && !cancel_running_;
         now = std::chrono::steady_clock::now()) {
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(until - now, kStep));
    }
}

void EspeakSpeechService::ReportIdle(int character_id, bool started) {
    // Delivered under sinks_mutex_, so UnregisterSink waits until a running report ends.
    std::lock_guard lock(sinks_mutex_);
    for (const auto& [id, sink] : sinks_) {
        sink->Idle(character_id, started);
    }
}

void EspeakSpeechService::ReportDoubleClick(int character_id) {
    std::lock_guard lock(sinks_mutex_);
    for (const auto& [id, sink] : sinks_) {
        sink->DoubleClick(character_id);
    }
}

bool EspeakSpeechService::Knows(int character_id) const {
    // Call with mutex_ held; after Disconnect no character is known.
    return connected_ && characters_.contains(character_id);
}

void EspeakSpeechService::DoubleClicked(int character_id) {
    {
        std::lock_guard lock(mutex_);
        // Stage events for an unknown character, or after Disconnect, are dropped.
        if (!Knows(character_id)) {
            return;
        }
    }
    ReportDoubleClick(character_id);
}

void EspeakSpeechService::HiddenByUser(int character_id) {
    {
        std::lock_guard lock(mutex_);
        if (!Knows(character_id)) {
            return;
        }
        // A hidden character says nothing more of what it was asked.
        std::erase_if(queue_, [character_id](const Request& request) {
            return request.character_id == character_id;
        });
        CancelRunning(character_id, 0);
    }
    work_.notify_all();
    ReportVisible(character_id, false);
}

void EspeakSpeechService::ReportVisible(int character_id, bool visible) {
    std::lock_guard lock(sinks_mutex_);
    for (const auto& [id, sink] : sinks_) {
        sink->VisibleState(character_id, visible);
    }
}

}  // namespace planwarte
