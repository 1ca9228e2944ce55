#include "adapters/qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <stdexcept>
#include <utility>

namespace planwarte {

namespace {

// Ticks through a QTimer. Qt never delivers a timer again while its handler runs, also not
// to a nested loop, which the core's timers promise.
class QtTimer : public Timer {
  public:
    QtTimer(int interval_ms, std::function<void()> on_tick) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(interval_ms);
        QObject::connect(&timer_, &QTimer::timeout, [handler = std::move(on_tick)] { handler(); });
    }

    void SetInterval(int milliseconds) override {
        // QTimer restarts a running timer when its interval is set, as the core expects.
        timer_.setInterval(milliseconds);
    }
    int Interval() const override { return timer_.interval(); }
    void SetEnabled(bool enabled) override {
        if (enabled) {
            if (!timer_.isActive()) {
                timer_.start();
            }
        } else {
            timer_.stop();
        }
    }
    bool Enabled() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

// Runs the handler through a socket notifier for reading, which Qt activates again and again
// while the descriptor stays readable. The notifier is off while the handler runs, so that
// nested message processing does not run it again. Qt lets a notifier be destroyed inside its
// own activation, so the watch may end in its handler.
class QtDescriptorWatch : public DescriptorWatch {
  public:
    QtDescriptorWatch(int descriptor, std::function<void()> on_readable)
        : notifier_(descriptor, QSocketNotifier::Read), watching_(std::make_shared<bool>(true)) {
        QObject::connect(
            &notifier_, &QSocketNotifier::activated, &notifier_,
            [notifier = &notifier_, watching = watching_, handler = std::move(on_readable)] {
                notifier->setEnabled(false);
                const OnAgainAfterwards again(*notifier, *watching);
                handler();
            });
    }

    ~QtDescriptorWatch() override { *watching_ = false; }

  private:
    // Turns the notifier on again when the handler returns or throws, unless the handler
    // ended the watch and with it the notifier.
    class OnAgainAfterwards {
      public:
        OnAgainAfterwards(QSocketNotifier& notifier, const bool& watching)
            : notifier_(notifier), watching_(watching) {}
        ~OnAgainAfterwards() {
            if (watching_) {
                notifier_.setEnabled(true);
            }
        }
        OnAgainAfterwards(const OnAgainAfterwards&) = delete;
        OnAgainAfterwards& operator=(const OnAgainAfterwards&) = delete;

      private:
        QSocketNotifier& notifier_;
        const bool& watching_;
    };

    QSocketNotifier notifier_;
    // Shared with the notifier's handler, which outlives the watch when it ends the watch.
    std::shared_ptr<bool> watching_;
};

// A call queued for the main thread by a waiting worker. If the loop drops it unrun, the
// worker hears so instead of waiting forever.
class PendingCall {
  public:
    explicit PendingCall(std::function<void()> call) : call_(std::move(call)) {}
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;
    ~PendingCall() {
        if (!done_) {
            done_ = true;
            result_.set_exception(
                std::make_exception_ptr(std::runtime_error("the event loop has ended")));
        }
    }

    std::future<void> Result() { return result_.get_future(); }
    void Run() {
        done_ = true;
        try {
            call_();
            result_.set_value();
        } catch (...) {
            result_.set_exception(std::current_exception());
        }
    }

  private:
    std::function<void()> call_;
    std::promise<void> result_;
    bool done_ = false;
};

}  // namespace

QtEventLoop::QtEventLoop() : main_thread_(std::this_thread::get_id()) {}

QtEventLoop::~QtEventLoop() = default;

std::unique_ptr<Timer> QtEventLoop::CreateTimer(int interval_ms, std::function<void()> on_tick) {
    return std::make_unique<QtTimer>(interval_ms, std::move(on_tick));
}

std::unique_ptr<DescriptorWatch> QtEventLoop::WatchReadable(int descriptor,
                                                            std::function<void()> on_readable) {
    if (descriptor < 0) {
        throw std::invalid_argument("no descriptor to watch");
    }
    return std::make_unique<QtDescriptorWatch>(descriptor, std::move(on_readable));
}

void QtEventLoop::Post(std::function<void()> message) {
    QMetaObject::invokeMethod(&context_, std::move(message), Qt::QueuedConnection);
}

void QtEventLoop::ProcessPendingMessages() {
    // Qt's event dispatcher does not deliver posted events again inside their own delivery, so
    // a handler that processes messages would not see those posted before it; they are sent
    // here first, in order, and the rest (timers, input, painting) follows.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::ProcessMessagesFor(int milliseconds) {
    QCoreApplication::sendPostedEvents();
    QEventLoop nested;
    QTimer::singleShot(milliseconds, &nested, &QEventLoop::quit);
    nested.exec();
}

void QtEventLoop::Synchronize(std::function<void()> call) {
    if (OnMainThread()) {
        call();
        return;
    }
    auto pending = std::make_shared<PendingCall>(std::move(call));
    std::future<void> result = pending->Result();
    Post([pending] { pending->Run(); });
    pending.reset();
    result.get();
}

void QtEventLoop::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int QtEventLoop::Run() {
    if (early_quit_code_) {
        return *early_quit_code_;
    }
    running_ = true;
    const int exit_code = QCoreApplication::exec();
    running_ = false;
    return exit_code;
}

void QtEventLoop::Quit(int exit_code) {
    if (!OnMainThread()) {
        Post([this, exit_code] { Quit(exit_code); });
        return;
    }
    if (running_) {
        QCoreApplication::exit(exit_code);
    } else {
        early_quit_code_ = exit_code;
    }
}

}  // namespace planwarte
