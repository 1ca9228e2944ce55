#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "core/assistant/speech_service.h"

// Where a speaking character is seen: its window on the desktop, with its animations and the
// balloon its words appear in. The speech service carries its requests out on the stage.
namespace planwarte {

// What the user does to a character on the stage. The stage reports without holding any lock of
// its own, since the receiver may call the stage back.
class CharacterStageEvents {
  public:
    virtual ~CharacterStageEvents() = default;
    virtual void DoubleClicked(int character_id) = 0;
    // The user hid the character (its own menu); the stage has hidden it already.
    virtual void HiddenByUser(int character_id) = 0;
};

// Every operation may be called from any thread. The animated ones (Show, Hide, Play) return
// once the animation has ended, or as soon as their cancelled flag is true: the caller sets it
// and then calls CancelAnimation, which wakes the wait. The others return at once.
class CharacterStage {
  public:
    virtual ~CharacterStage() = default;

    // Receives the user's actions until it is set to null; it must outlive that.
    virtual void SetEvents(CharacterStageEvents* events) = 0;

    // The character's look from its file, or the stage's own character for the empty path or
    // a file that cannot be used (the reason is traced). Answers the voice variant the
    // character speaks with by default ("" for the engine's own).
    virtual std::string Load(int character_id, const std::string& file_path) = 0;
    virtual void Unload(int character_id) = 0;

    virtual std::vector<std::string> AnimationNames(int character_id) = 0;
    virtual CharacterSize OriginalSize(int character_id) = 0;
    virtual void SetSize(int character_id, CharacterSize size) = 0;
    // The top left corner of the character's picture on the screen.
    virtual void SetPosition(int character_id, ScreenPoint position) = 0;
    virtual ScreenPoint Position(int character_id) = 0;

    virtual void Show(int character_id, const std::atomic<bool>& cancelled) = 0;
    // Also when the character is shown nowhere, it ends hidden.
    virtual void Hide(int character_id, const std::atomic<bool>& cancelled) = 0;
    // An animation the character lacks ends at once. A looping one (reading, waiting) plays
    // until more_waiting is true: another request waits behind it.
    virtual void Play(int character_id, const std::string& animation,
                      const std::atomic<bool>& cancelled,
                      const std::atomic<bool>& more_waiting) = 0;
    // Ends the animation that runs now, if any, and wakes the wait for it.
    virtual void CancelAnimation(int character_id) = 0;
    // The caller has set more_waiting: wakes the wait for a looping animation, which ends.
    virtual void RequestWaiting(int character_id) = 0;

    // The text being spoken appears in the balloon; the words up to the offset (in bytes of
    // the UTF-8 text) have been said.
    virtual void BeginSpeech(int character_id, const std::string& text) = 0;
    virtual void SpokenUpTo(int character_id, std::size_t text_offset) = 0;
    virtual void EndSpeech(int character_id) = 0;
};

}  // namespace planwarte
