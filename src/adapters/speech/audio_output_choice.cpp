/*
 * Turns the user's output choice into an AudioOutput. Only the sound device output gets the trace
 * and tell_user callbacks; the silent and WAV outputs are built without them.
 */
#include "adapters/speech/audio_output_choice.h"

#include <utility>

#include "adapters/speech/sound_device_output.h"
#include "adapters/speech/wav_file_output.h"

namespace planwarte {

std::unique_ptr<AudioOutput> ChooseAudioOutput(const std::string& choice,
                                               std::function<void(const std::string&)> trace,
                                               std::function<void(const std::string&)> tell_user) {
    if (choice.empty()) {
        return std::make_unique<SoundDeviceOutput>(std::move(trace), std::move(tell_user));
    }
    // The comparison is exact, so "None" or " none" falls through and names a WAV file.
    if (choice == kSilentSpeechOutput) {
        return std::make_unique<SilentOutput>();
    }
    return std::make_unique<WavFileOutput>(choice);
}

}  // namespace planwarte
