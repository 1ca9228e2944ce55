/*
 * Carries out the speech service's character requests, arriving on its worker thread, on the Qt
 * main thread where the window lives. The loaded character's id, animation names, looping set,
 * size and position are mirrored under mutex_, so the worker's queries answer without waiting for
 * the main thread. Show, Hide and Play block the worker through RunAnimated until the window calls
 * done, or until the caller's flags say to end early. The window's signals come back as reports to
 * the events receiver, taken under the lock and called without it.
 */
#include "adapters/qt/qt_character_stage.h"

#include <QCoreApplication>
#include <QThread>

#include "adapters/qt/qt_character_window.h"

namespace planwarte {

namespace {

// Compares the calling thread with the application object's thread, the one the window was made
// on; it decides whether a call runs at once or is queued.
bool OnMainThreadNow() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Play consults this set, so only a looping animation is cut short when more is waiting.
std::set<std::string> LoopingOf(const Character& character) {
    std::set<std::string> names;
    for (const auto& [name, animation] : character.animations) {
        if (animation.loops) {
            names.insert(name);
        }
    }
    return names;
}

// The animations the character has, by name.
std::vector<std::string> NamesOf(const Character& character) {
    std::vector<std::string> names;
    names.reserve(character.animations.size());
    for (const auto& [name, animation] : character.animations) {
        names.push_back(name);
    }
    return names;
}

}  // namespace

// The window is made on the constructing thread, which must be the main thread; its three signals
// feed the user's actions back into the stage.
QtCharacterStage::QtCharacterStage(CharacterLoader load,
                                   std::function<void(const std::string&)> trace)
    : load_(std::move(load)),
      trace_(std::move(trace)),
      window_(std::make_unique<QtCharacterWindow>()) {
    connect(window_.get(), &QtCharacterWindow::hidden, this, [this] { WindowHidden(); });
    connect(window_.get(), &QtCharacterWindow::doubleClicked, this, [this] {
        Report([](CharacterStageEvents& events, int id) { events.DoubleClicked(id); });
    });
    // A drag updates the position that Position returns to the worker thread, so it is written
    // under the lock.
    connect(window_.get(), &QtCharacterWindow::moved, this, [this](QPoint position) {
        std::lock_guard lock(mutex_);
        position_ = {position.x(), position.y()};
    });
}

QtCharacterStage::~QtCharacterStage() = default;

void QtCharacterStage::SetEvents(CharacterStageEvents* events) {
    std::lock_guard lock(mutex_);
    events_ = events;
}

void QtCharacterStage::OnMainThread(std::function<void()> call) {
    if (OnMainThreadNow()) {
        call();
        return;
    }
    // Queued with the stage as context: dropped when the stage is gone.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

// Id 0 means nothing is loaded, so it never matches, even after Unload has reset character_id_ to
// 0. The caller holds mutex_.
bool QtCharacterStage::OnStage(int character_id) const {
    return character_id != 0 && character_id == character_id_;
}

bool QtCharacterStage::IsOnStage(int character_id) const {
    std::lock_guard lock(mutex_);
    return OnStage(character_id);
}

// The loader never fails outright: for a refused file it returns the built-in character and fills
// problem, which only reaches the trace.
std::string QtCharacterStage::Load(int character_id, const std::string& file_path) {
    std::string problem;
    Character character = load_(file_path, problem);
    if (!problem.empty() && trace_) {
        trace_("character " + file_path + " refused: " + problem + "; the built-in one is used");
    }
    // Read before the character is moved into the queued call below; reading it afterwards would
    // read a moved-from object.
    const std::string voice = character.default_voice;
    {
        // Set now, under the lock, so the worker's next queries see the new character even before
        // the main thread has it.
        std::lock_guard lock(mutex_);
        character_id_ = character_id;
        animation_names_ = NamesOf(character);
        looping_animations_ = LoopingOf(character);
        original_size_ = {character.picture_size.width(), character.picture_size.height()};
    }
    // The window is hidden before the new look is set, and stays hidden until Show.
    OnMainThread([this, character = std::move(character)]() mutable {
        window_->hide();
        window_->SetCharacter(std::move(character));
    });
    return voice;
}

void QtCharacterStage::Unload(int character_id) {
    {
        std::lock_guard lock(mutex_);
        if (!OnStage(character_id)) {
            return;
        }
        // The size and looping set stay as they are, but no id reaches them once character_id_ is
        // 0, because OnStage then fails.
        character_id_ = 0;
        animation_names_.clear();
    }
    // Gone at once, without its animation, and without telling anyone it was hidden.
    OnMainThread([this] {
        window_->StopAnimation();
        window_->CloseBalloon();
        window_->hide();
    });
}

std::vector<std::string> QtCharacterStage::AnimationNames(int character_id) {
    std::lock_guard lock(mutex_);
    return OnStage(character_id) ? animation_names_ : std::vector<std::string>{};
}

CharacterSize QtCharacterStage::OriginalSize(int character_id) {
    std::lock_guard lock(mutex_);
    return OnStage(character_id) ? original_size_ : CharacterSize{};
}

void QtCharacterStage::SetSize(int character_id, CharacterSize size) {
    if (!IsOnStage(character_id)) {
        return;
    }
    OnMainThread([this, size] { window_->SetPictureSize(QSize(size.width, size.height)); });
}

void QtCharacterStage::SetPosition(int character_id, ScreenPoint position) {
    {
        std::lock_guard lock(mutex_);
        if (!OnStage(character_id)) {
            return;
        }
        position_ = position;
    }
    OnMainThread([this, position] { window_->MoveCharacterTo(QPoint(position.x, position.y)); });
}

// Ignores the id and answers with the last position set or dragged to.
ScreenPoint QtCharacterStage::Position(int /*character_id*/) {
    std::lock_guard lock(mutex_);
    return position_;
}

// On the main thread it only starts the operation with an empty done, because waiting there would
// block the event loop that must play the animation.
void QtCharacterStage::RunAnimated(const std::function<void(std::function<void()> done)>& start,
                                   const std::function<bool()>& ends_early) {
    if (ends_early()) {
        return;
    }
    if (OnMainThreadNow()) {
        start([] {});
        return;
    }
    // Shared rather than on the stack: done may run after this call has returned early, and it
    // still needs the flag to write.
    auto finished = std::make_shared<bool>(false);
    OnMainThread([this, start, finished] {
        start([this, finished] {
            std::lock_guard lock(mutex_);
            *finished = true;
            finished_.notify_all();
        });
    });
    std::unique_lock lock(mutex_);
    // Woken by done, by CancelAnimation or by RequestWaiting. Each wake re-checks ends_early,
    // which reads the caller's atomic flags.
    finished_.wait(lock, [&] { return *finished || ends_early(); });
    // The operation ended early. The lock is released before the stop is queued, because the
    // stop's done takes mutex_ on the main thread.
    if (!*finished) {
        lock.unlock();
        OnMainThread([this] { window_->StopAnimation(); });
    }
}

void QtCharacterStage::Show(int character_id, const std::atomic<bool>& cancelled) {
    if (!IsOnStage(character_id)) {
        return;
    }
    RunAnimated([this](std::function<void()> done) { window_->ShowAnimated(std::move(done)); },
                [&cancelled] { return cancelled.load(); });
}

void QtCharacterStage::Hide(int character_id, const std::atomic<bool>& cancelled) {
    if (!IsOnStage(character_id)) {
        return;
    }
    RunAnimated(
        [this](std::function<void()> done) {
            // The program hides it: no report of the user's hiding.
            hiding_ = true;
            window_->HideAnimated([this, done = std::move(done)] {
                // Cleared in the completion, after hidden was emitted, so a later hide by the user
                // is reported again.
                hiding_ = false;
                done();
            });
        },
        [&cancelled] { return cancelled.load(); });
}

void QtCharacterStage::Play(int character_id, const std::string& animation,
                            const std::atomic<bool>& cancelled,
                            const std::atomic<bool>& more_waiting) {
    bool loops = false;
    {
        std::lock_guard lock(mutex_);
        if (!OnStage(character_id)) {
            return;
        }
        loops = looping_animations_.contains(animation);
    }
    // A looping animation ends only from outside. When more is waiting, RequestWaiting wakes the
    // wait and this predicate ends it. A one-shot animation runs to its end unless cancelled.
    RunAnimated([this, animation](
                    std::function<void()> done) { window_->Play(animation, std::move(done)); },
                [&] { return cancelled.load() || (loops && more_waiting.load()); });
}

// Wakes a waiting Play so it re-reads more_waiting; the caller sets that flag first.
void QtCharacterStage::RequestWaiting(int character_id) {
    std::lock_guard lock(mutex_);
    if (OnStage(character_id)) {
        finished_.notify_all();
    }
}

void QtCharacterStage::CancelAnimation(int character_id) {
    {
        std::lock_guard lock(mutex_);
        if (!OnStage(character_id)) {
            return;
        }
        // The caller has set its cancelled flag: the wait sees it now.
        finished_.notify_all();
    }
    OnMainThread([this] { window_->StopAnimation(); });
}

void QtCharacterStage::BeginSpeech(int character_id, const std::string& text) {
    if (!IsOnStage(character_id)) {
        return;
    }
    // speech_text_ is read and written only on the main thread, so it needs no lock.
    OnMainThread([this, text] {
        speech_text_ = text;
        window_->ShowBalloon(QString::fromStdString(text));
    });
}

void QtCharacterStage::SpokenUpTo(int character_id, std::size_t text_offset) {
    if (!IsOnStage(character_id)) {
        return;
    }
    // text_offset counts UTF-8 bytes. Converting the prefix gives the same place in QString units.
    // Example: "Grüß dich" at offset 7 ("Grüß " is 7 bytes) gives before.size() 5; there is no
    // later space, so end is 9 and the range is (5, 4).
    OnMainThread([this, text_offset] {
        // An offset past the text is ignored rather than cut.
        if (text_offset > speech_text_.size()) {
            return;
        }
        // The word that begins here is being said: the text up to its end stands as spoken.
        const QString before = QString::fromStdString(speech_text_.substr(0, text_offset));
        const QString text = QString::fromStdString(speech_text_);
        qsizetype end = text.indexOf(QLatin1Char(' '), before.size());
        if (end < 0) {
            end = text.size();
        }
        window_->SetSpokenRange(static_cast<int>(before.size()),
                                static_cast<int>(end - before.size()));
    });
}

void QtCharacterStage::EndSpeech(int character_id) {
    if (!IsOnStage(character_id)) {
        return;
    }
    OnMainThread([this] {
        speech_text_.clear();
        window_->CloseBalloon();
    });
}

// Reached for every hidden signal. Only a hide that the stage did not start itself is reported as
// the user's.
void QtCharacterStage::WindowHidden() {
    if (hiding_) {
        return;
    }
    Report([](CharacterStageEvents& events, int id) { events.HiddenByUser(id); });
}

void QtCharacterStage::Report(
    const std::function<void(CharacterStageEvents& events, int character_id)>& report) {
    CharacterStageEvents* events = nullptr;
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        events = events_;
        id = character_id_;
    }
    // Reported without the stage's lock: the receiver calls the stage back.
    if (events && id != 0) {
        report(*events, id);
    }
}

}  // namespace planwarte
