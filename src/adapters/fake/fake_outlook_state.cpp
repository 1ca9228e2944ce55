/*
 * Implements the state shared by every fake object: one recursive mutex guards the call log, the
 * failure rules, the null-answer set, the session flag, the ID counter and the weak active item.
 * Enter is the gate each fake member passes, and its steps come in order: quiet reads skip
 * everything, then the call is logged, then a lost session or a failure rule may throw, so failed
 * calls still show in the log.
 */
#include "adapters/fake/fake_outlook_state.h"

#include <cstdio>

#include "core/outlook/object_model.h"

namespace planwarte {

namespace {

std::string Hex8(unsigned value) {
    char text[9];
    // Eight upper-case hex digits, so a counter of 26 gives 0000001A.
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

}  // namespace

FakeOutlookState::Lock FakeOutlookState::Enter(const std::string& member,
                                               const std::string& logged) {
    Lock lock(mutex_);
    // Reads inside Quietly neither log nor fail; no other thread can enter meanwhile, because
    // Quietly holds the lock.
    if (quiet_ > 0) {
        return lock;
    }
    if (!logged.empty()) {
        log_.push_back(logged);
    }
    // A lost source is started afresh by a new application or a new Connect.
    if (session_lost_ && member != "Connect" && member != "CreateApplication") {
        throw OutlookError(member, "the server is not available");
    }
    // Example: FailCall("Find", 2) stores 2; the next Find counts down to 1 and passes, the one
    // after counts down to 0, removes the rule and throws, and later Finds pass again.
    const auto failure = failures_.find(member);
    if (failure != failures_.end()) {
        Failure& rule = failure->second;
        // A count of 0 is the FailEveryCall rule, which stays until StopFailing.
        if (rule.calls_left == 0) {
            throw OutlookError(member, rule.reason);
        }
        if (--rule.calls_left == 0) {
            // Copied before erase, because erase destroys the rule that holds the reason.
            const std::string reason = rule.reason;
            failures_.erase(failure);
            throw OutlookError(member, reason);
        }
    }
    return lock;
}

void FakeOutlookState::FailCall(const std::string& member, int nth, const std::string& reason) {
    Lock lock(mutex_);
    // Counts below 1 become 1, because a count of 0 would mean every call.
    failures_[member] = Failure{nth < 1 ? 1 : nth, reason};
}

void FakeOutlookState::FailEveryCall(const std::string& member, const std::string& reason) {
    Lock lock(mutex_);
    failures_[member] = Failure{0, reason};
}

void FakeOutlookState::StopFailing(const std::string& member) {
    Lock lock(mutex_);
    failures_.erase(member);
}

void FakeOutlookState::AnswerNull(const std::string& member, bool answer_null) {
    Lock lock(mutex_);
    if (answer_null) {
        null_answers_.insert(member);
    } else {
        null_answers_.erase(member);
    }
}

bool FakeOutlookState::AnswersNull(const std::string& member) const {
    Lock lock(mutex_);
    return null_answers_.count(member) != 0;
}

void FakeOutlookState::LoseSession() {
    Lock lock(mutex_);
    session_lost_ = true;
}

void FakeOutlookState::RestoreSession() {
    Lock lock(mutex_);
    session_lost_ = false;
}

std::vector<std::string> FakeOutlookState::CallLog() const {
    Lock lock(mutex_);
    return log_;
}

void FakeOutlookState::ClearCallLog() {
    Lock lock(mutex_);
    log_.clear();
}

std::string FakeOutlookState::NewEntryID() {
    Lock lock(mutex_);
    // A fixed prefix plus the counter; entry and store IDs draw from the same counter, so each ID
    // gets a different number.
    return "00000000"
           "9A8B7C6D" +
           Hex8(next_id_++);
}

std::string FakeOutlookState::NewStoreID() {
    Lock lock(mutex_);
    return "0000000038A1BB1005E5101AA1BB0800" + Hex8(next_id_++);
}

void FakeOutlookState::SetActiveItem(const std::shared_ptr<OlItem>& item) {
    Lock lock(mutex_);
    active_item_ = item;
}

std::shared_ptr<OlItem> FakeOutlookState::ActiveItem() const {
    Lock lock(mutex_);
    return active_item_.lock();
}

}  // namespace planwarte
