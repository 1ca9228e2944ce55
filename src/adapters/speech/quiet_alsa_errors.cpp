#include "adapters/speech/quiet_alsa_errors.h"

#include <dlfcn.h>

namespace planwarte {

namespace {

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// The sound library reaches ALSA by itself, and the program has no ALSA headers of its own to
// build with: the handler's setter is looked up among the libraries already loaded, and its
// signature is the one ALSA has kept since its first version.
QuietAlsaErrors::QuietAlsaErrors()
    : set_handler_(
          reinterpret_cast<SetErrorHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
    if (set_handler_) {
        set_handler_(&DropAlsaError);
    }
}

QuietAlsaErrors::~QuietAlsaErrors() {
    if (set_handler_) {
        // No handler is ALSA's own, which writes to standard error.
        set_handler_(nullptr);
    }
}

}  // namespace planwarte
