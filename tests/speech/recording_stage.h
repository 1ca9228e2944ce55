#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "core/assistant/character_stage.h"

namespace planwarte::testing_support {

// A stage that writes down what it is asked: "load 1 /x.pwfigur", "show 1", "play 1 Wave",
// "speak 1 Eins.", "word 1 5", "end speech 1", "hide 1", "unload 1". An animation named
// "Endless" runs until it is cancelled, one named "Looping" until another request waits;
// every other one ends at once.
class RecordingStage : public CharacterStage {
  public:
    void SetEvents(CharacterStageEvents* events) override {
        std::lock_guard lock(mutex_);
        events_ = events;
    }
    std::string Load(int id, const std::string& file_path) override {
        Add("load " + std::to_string(id) + " " + file_path);
        return voice;
    }
    void Unload(int id) override { Add("unload " + std::to_string(id)); }
    std::vector<std::string> AnimationNames(int /*id*/) override { return {"Wave", "Endless"}; }
    CharacterSize OriginalSize(int /*id*/) override { return {96, 120}; }
    void SetSize(int id, CharacterSize size) override {
        Add("size " + std::to_string(id) + " " + std::to_string(size.width) + "x" +
            std::to_string(size.height));
    }
    void SetPosition(int /*id*/, ScreenPoint point) override {
        std::lock_guard lock(mutex_);
        position = point;
    }
    ScreenPoint Position(int /*id*/) override {
        std::lock_guard lock(mutex_);
        return position;
    }
    void Show(int id, const std::atomic<bool>& /*cancelled*/) override {
        Add("show " + std::to_string(id));
    }
    void Hide(int id, const std::atomic<bool>& /*cancelled*/) override {
        Add("hide " + std::to_string(id));
    }
    void Play(int id, const std::string& animation, const std::atomic<bool>& cancelled,
              const std::atomic<bool>& more_waiting) override {
        Add("play " + std::to_string(id) + " " + animation);
        if (animation != "Endless" && animation != "Looping") {
            return;
        }
        const bool loops = animation == "Looping";
        std::unique_lock lock(mutex_);
        woken_.wait(lock, [&] { return cancelled.load() || (loops && more_waiting.load()); });
        lines_.push_back((cancelled ? "cancelled " : "gave way ") + std::to_string(id));
        changed_.notify_all();
    }
    void CancelAnimation(int /*id*/) override {
        std::lock_guard lock(mutex_);
        woken_.notify_all();
    }
    void RequestWaiting(int /*id*/) override {
        std::lock_guard lock(mutex_);
        woken_.notify_all();
    }
    void BeginSpeech(int id, const std::string& text) override {
        Add("speak " + std::to_string(id) + " " + text);
    }
    void SpokenUpTo(int id, std::size_t offset) override {
        Add("word " + std::to_string(id) + " " + std::to_string(offset));
    }
    void EndSpeech(int id) override { Add("end speech " + std::to_string(id)); }

    // The user's actions, reported as the stage's window would report them.
    void UserDoubleClicks(int id) { Events()->DoubleClicked(id); }
    void UserHides(int id) { Events()->HiddenByUser(id); }

    // True once the line has been written.
    bool WaitFor(const std::string& line) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] {
            return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
        });
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    // What Load answers as the character's voice.
    std::string voice;
    ScreenPoint position;

  private:
    CharacterStageEvents* Events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    void Add(const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable woken_;
    std::vector<std::string> lines_;
    CharacterStageEvents* events_ = nullptr;
};

}  // namespace planwarte::testing_support
