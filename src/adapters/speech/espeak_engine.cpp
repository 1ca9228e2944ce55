/*
 * Wraps the process-wide espeak-ng library in a mutex-guarded singleton. Start initialises it once
 * in synchronous retrieval mode and installs OnSamples as its only callback. Synthesize points the
 * file-level sink pointers at the caller's sinks for the length of one espeak_ng_Synthesize call,
 * and OnSamples forwards samples and word starts through them. Because every method takes mutex_,
 * those pointers belong to exactly one text at a time, and the library's cached voice stays in
 * step with current_voice_.
 */
#include "adapters/speech/espeak_engine.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace planwarte {

namespace {

// Milliseconds of speech the library hands back at a time: short, so that a stop is quick.
constexpr int kSampleBufferMs = 100;

// The sink of the text being made. The library has one callback for the whole process; it is
// set only while the engine's mutex is held.
const EspeakEngine::SampleSink* current_sink = nullptr;
const EspeakEngine::WordSink* current_word_sink = nullptr;

// Called by the library from inside espeak_ng_Synthesize, on the synthesizing thread, while
// Synthesize holds the mutex.
int OnSamples(short* samples, int count, espeak_EVENT* events) {
    // The words that begin in these samples are reported before the samples are heard.
    for (const espeak_EVENT* event = events;
         event != nullptr && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        // The library counts text_position from 1, so 1 becomes character 0. A position of 0
        // carries no word start and is skipped, as is a WordSink pointer to an empty
        // std::function.
        if (event->type == espeakEVENT_WORD && current_word_sink != nullptr && *current_word_sink &&
            event->text_position > 0) {
            (*current_word_sink)(static_cast<std::size_t>(event->text_position - 1));
        }
    }
    // An event-only call, or one made outside a Synthesize call, still answers 0 so that the text
    // goes on.
    if (samples == nullptr || count <= 0 || current_sink == nullptr) {
        return 0;
    }
    // A non-zero answer makes the library stop the text.
    return (*current_sink)(samples, static_cast<std::size_t>(count)) ? 0 : 1;
}

}  // namespace

// A function-local static: built on first call, with thread-safe initialisation, and destroyed at
// process exit.
EspeakEngine& EspeakEngine::Instance() {
    static EspeakEngine engine;
    return engine;
}

// Terminate only what Start brought up; an engine that never started has nothing to release.
EspeakEngine::~EspeakEngine() {
    if (started_) {
        espeak_ng_Terminate();
    }
}

// Idempotent: once started, later calls return true at once. After a failure nothing stays
// started, so a later call tries again.
bool EspeakEngine::Start() {
    std::lock_guard lock(mutex_);
    if (started_) {
        return true;
    }
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    // The error context is released whatever the status, so a failed start leaks none.
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) {
        return false;
    }
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kSampleBufferMs, nullptr) != ENS_OK) {
        // Undo the successful initialisation so that started_ false and the library's state agree.
        espeak_ng_Terminate();
        return false;
    }
    espeak_SetSynthCallback(&OnSamples);
    sample_rate_ = espeak_ng_GetSampleRate();
    // Forces the first Synthesize to call espeak_ng_SetVoiceByName even if the voice string
    // matches the last one set.
    current_voice_.clear();
    started_ = true;
    return true;
}

int EspeakEngine::SampleRate() {
    std::lock_guard lock(mutex_);
    return sample_rate_;
}

int EspeakEngine::VoiceCount() {
    std::lock_guard lock(mutex_);
    int count = 0;
    if (!started_) {
        return count;
    }
    // espeak_ListVoices returns a null-terminated array; a null array counts as 0.
    for (const espeak_VOICE** voice = espeak_ListVoices(nullptr); voice && *voice; ++voice) {
        ++count;
    }
    return count;
}

std::vector<VoiceVariant> EspeakEngine::Variants() {
    std::lock_guard lock(mutex_);
    std::vector<VoiceVariant> variants;
    if (!started_) {
        return variants;
    }
    espeak_VOICE selector{};
    selector.languages = "variant";
    constexpr const char* kVariantFolder = "!v/";
    for (const espeak_VOICE** voice = espeak_ListVoices(&selector); voice && *voice; ++voice) {
        const char* identifier = (*voice)->identifier;
        // Only entries in the variant folder are kept, with the folder stripped: an identifier
        // "!v/f3" named "female3" gives {"f3", "female3"}.
        if (identifier && std::strncmp(identifier, kVariantFolder, 3) == 0 && (*voice)->name) {
            variants.push_back({identifier + 3, (*voice)->name});
        }
    }
    return variants;
}

bool EspeakEngine::Synthesize(const std::string& voice, const std::string& text,
                              const SampleSink& sink, const WordSink& word_sink) {
    std::lock_guard lock(mutex_);
    if (!started_) {
        return false;
    }
    // The voice is set only when it differs from the last one set successfully.
    if (voice != current_voice_) {
        if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) {
            // Cleared on failure, so the next call sets its voice anew even if it names the
            // previous one.
            current_voice_.clear();
            return false;
        }
        current_voice_ = voice;
    }
    // These point at the caller's objects, which live on the caller's stack; they are valid only
    // until this call returns.
    current_sink = &sink;
    current_word_sink = &word_sink;
    // The size includes the terminating zero, and synthesis starts at character position 0.
    const espeak_ng_STATUS status =
        espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    // Reset before returning, so no later callback reaches the caller's objects after they are
    // gone.
    current_sink = nullptr;
    current_word_sink = nullptr;
    return status == ENS_OK;
}

}  // namespace planwarte
