/*
 * Plays speech samples through the sound library's audio object, which is created at the first
 * Write and opened at that write's sample rate; a later write at another rate closes and reopens
 * the stream. open_rate_ is zero whenever no stream is open, and the destructor, Finish and
 * Discard touch the stream only when it is not. A failure to create, open or write goes through
 * GiveUp, which sets unavailable_; from then on Open refuses at once, so the reason is traced and
 * told the user at most once, and later samples are dropped.
 */
#include "adapters/speech/sound_device_output.h"

#include <pcaudiolib/audio.h>

#include <utility>

#include "adapters/speech/quiet_alsa_errors.h"

namespace planwarte {

namespace {

constexpr const char* kApplicationName = "Planwarte";
constexpr const char* kStreamDescription = "Sprachausgabe";
constexpr const char* kNoDevice = "no sound device";

}  // namespace

SoundDeviceOutput::SoundDeviceOutput(std::function<void(const std::string&)> trace,
                                     std::function<void(const std::string&)> tell_user)
    : trace_(std::move(trace)), tell_user_(std::move(tell_user)) {}

SoundDeviceOutput::~SoundDeviceOutput() {
    // device_ can exist without an open stream (the open failed or a failed write closed it), so
    // it is closed only when a rate is recorded, but destroyed either way.
    if (device_) {
        if (open_rate_ != 0) {
            audio_object_close(device_);
        }
        audio_object_destroy(device_);
    }
}

void SoundDeviceOutput::GiveUp(const std::string& what, const std::string& why) {
    unavailable_ = true;
    trace_("speech without sound output: " + what + " (" + why + ")");
    tell_user_(what + " (" + why + "): the speech is not heard from now on");
}

bool SoundDeviceOutput::Open(int sample_rate) {
    if (unavailable_) {
        return false;
    }
    // A stream already open at this rate is reused: 22050 after 22050 does nothing, while 16000
    // after 22050 closes and reopens.
    if (open_rate_ == sample_rate) {
        return true;
    }
    // Whether there is a device shows in the answers; what ALSA writes on the way is not
    // for the terminal.
    const QuietAlsaErrors quiet;
    if (!device_) {
        // The object is created once and kept across reopenings at other rates.
        device_ = create_audio_device_object(nullptr, kApplicationName, kStreamDescription);
        if (!device_) {
            GiveUp(kNoDevice, "the sound library offers none");
            return false;
        }
    }
    // Reset before the new open, so a failed open leaves no stream counted as open for the
    // destructor, Finish or Discard.
    if (open_rate_ != 0) {
        audio_object_close(device_);
        open_rate_ = 0;
    }
    const int error = audio_object_open(device_, AUDIO_OBJECT_FORMAT_S16LE,
                                        static_cast<uint32_t>(sample_rate), 1);
    if (error != 0) {
        GiveUp(kNoDevice, audio_object_strerror(device_, error));
        return false;
    }
    open_rate_ = sample_rate;
    return true;
}

void SoundDeviceOutput::Write(const std::int16_t* samples, std::size_t count, int sample_rate) {
    if (!Open(sample_rate)) {
        return;
    }
    // count is in samples, the library takes bytes: 512 samples are 1024 bytes.
    const int error = audio_object_write(device_, samples, count * sizeof(std::int16_t));
    if (error != 0) {
        // A device that went away (unplugged, sound server ended) is not tried again.
        audio_object_close(device_);
        // Reset before giving up, so Finish, Discard and the destructor leave the closed stream
        // alone.
        open_rate_ = 0;
        GiveUp("the sound device failed", audio_object_strerror(device_, error));
    }
}

void SoundDeviceOutput::Finish() {
    if (open_rate_ != 0) {
        // Without an open stream (before the first Write or after a failure) there is nothing to
        // drain or flush.
        audio_object_drain(device_);
    }
}

void SoundDeviceOutput::Discard() {
    if (open_rate_ != 0) {
        audio_object_flush(device_);
    }
}

}  // namespace planwarte
