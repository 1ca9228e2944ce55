#pragma once

#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "adapters/qt/qt_character.h"
#include "core/assistant/character_stage.h"

namespace planwarte {

class QtCharacterWindow;

// The speaking character's stage on the desktop: one character window, carrying out what the
// speech service asks from its worker thread on the main thread, and waiting there for the
// animations to end. Made and destroyed on the main thread; the service must be gone first.
class QtCharacterStage : public QObject, public CharacterStage {
    Q_OBJECT

  public:
    // The character of a file: its look, or the built-in one with the reason in problem.
    using CharacterLoader =
        std::function<Character(const std::string& file_path, std::string& problem)>;

    QtCharacterStage(CharacterLoader load, std::function<void(const std::string&)> trace);
    ~QtCharacterStage() override;

    void SetEvents(CharacterStageEvents* events) override;
    std::string Load(int character_id, const std::string& file_path) override;
    void Unload(int character_id) override;
    std::vector<std::string> AnimationNames(int character_id) override;
    CharacterSize OriginalSize(int character_id) override;
    void SetSize(int character_id, CharacterSize size) override;
    void SetPosition(int character_id, ScreenPoint position) override;
    ScreenPoint Position(int character_id) override;
    void Show(int character_id, const std::atomic<bool>& cancelled) override;
    void Hide(int character_id, const std::atomic<bool>& cancelled) override;
    void Play(int character_id, const std::string& animation, const std::atomic<bool>& cancelled,
              const std::atomic<bool>& more_waiting) override;
    void CancelAnimation(int character_id) override;
    void RequestWaiting(int character_id) override;
    void BeginSpeech(int character_id, const std::string& text) override;
    void SpokenUpTo(int character_id, std::size_t text_offset) override;
    void EndSpeech(int character_id) override;

    // The window, for tests and screenshots; main thread only.
    QtCharacterWindow& Window() { return *window_; }

  private:
    // Runs the call on the main thread: at once there, else queued to it.
    void OnMainThread(std::function<void()> call);
    // Starts an animated operation on the main thread and waits until it calls done, or until
    // it is to end early (then it is stopped). On the main thread itself it only starts it.
    void RunAnimated(const std::function<void(std::function<void()> done)>& start,
                     const std::function<bool()>& ends_early);
    // Whether the operation is for the character on stage: under mutex_, and taking it.
    bool OnStage(int character_id) const;
    bool IsOnStage(int character_id) const;
    void WindowHidden();
    // What the user did, to the receiver of the events, for the character on stage.
    void Report(const std::function<void(CharacterStageEvents& events, int character_id)>& report);

    CharacterLoader load_;
    std::function<void(const std::string&)> trace_;
    // Main thread only.
    std::unique_ptr<QtCharacterWindow> window_;
    std::string speech_text_;
    bool hiding_ = false;

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    CharacterStageEvents* events_ = nullptr;
    int character_id_ = 0;
    std::vector<std::string> animation_names_;
    std::set<std::string> looping_animations_;
    CharacterSize original_size_;
    ScreenPoint position_;
};

}  // namespace planwarte
