#pragma once

namespace planwarte {

// While it lives, the ALSA library's error messages are dropped instead of written to standard
// error. Looking for a sound device on a machine without one makes ALSA print a dozen lines
// about its configuration; the sound device output reports the missing device itself, once.
// Where the process has no ALSA library loaded it does nothing. Only one may live at a time:
// the library has one handler for the whole process, which goes back to its default here.
class QuietAlsaErrors {
  public:
    QuietAlsaErrors();
    ~QuietAlsaErrors();

    QuietAlsaErrors(const QuietAlsaErrors&) = delete;
    QuietAlsaErrors& operator=(const QuietAlsaErrors&) = delete;

  private:
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
    using SetErrorHandler = int (*)(ErrorHandler);

    SetErrorHandler set_handler_ = nullptr;
};

}  // namespace planwarte
