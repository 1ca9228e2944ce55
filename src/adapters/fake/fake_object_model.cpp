/*
 * Builds an in-memory calendar source whose stores, default folders and applications live in
 * FakeOutlook, while every fake object shares one FakeOutlookState for locking, call logging and
 * failure injection. The factory makes FakeApplications that hold the source strongly, and the
 * source keeps them only weakly, so applications the program drops vanish from Applications and
 * from event delivery. An application must Connect before GetNamespace or ActiveInspector work.
 * Namespaces then resolve default folders, stores and IDs through the source, and inspectors
 * answer the item set by OpenInspector. Program-facing calls such as GetNamespace go through
 * Enter, which logs them and may throw; the test-side helpers use Hold, which only locks.
 */
#include "adapters/fake/fake_object_model.h"

#include <algorithm>

namespace planwarte {

// ---- FakeOutlook ----

FakeOutlook::FakeOutlook() : state_(std::make_shared<FakeOutlookState>()) {}

// Built with new because the constructor is private; the shared_ptr ownership set up here is what
// Factory's shared_from_this needs.
std::shared_ptr<FakeOutlook> FakeOutlook::Create() {
    return std::shared_ptr<FakeOutlook>(new FakeOutlook());
}

std::shared_ptr<FakeFolder> FakeOutlook::AddStore(const std::string& name) {
    auto lock = state_->Hold();
    // A store has no parent folder and takes its StoreID from the shared counter that also numbers
    // entry IDs.
    auto store = std::make_shared<FakeFolder>(state_, name, state_->NewStoreID(), kItemTypeMail,
                                              std::weak_ptr<FakeFolder>());
    stores_.push_back(store);
    return store;
}

std::shared_ptr<FakeFolder> FakeOutlook::DefaultStore() {
    auto lock = state_->Hold();
    if (stores_.empty()) {
        // The lock is recursive, so AddStore can take it again here; with no store yet, this call
        // creates the default store.
        return AddStore("Persönliche Ordner");
    }
    return stores_.front();
}

std::shared_ptr<FakeFolder> FakeOutlook::AddCalendar(const std::string& name) {
    auto lock = state_->Hold();
    auto folder = DefaultStore()->AddFolder(name, kItemTypeAppointment);
    // try_emplace keeps an existing default, so only the first calendar becomes it, unless
    // SetDefaultFolder already set one.
    default_folders_.try_emplace(kDefaultFolderCalendar, folder);
    return folder;
}

std::shared_ptr<FakeFolder> FakeOutlook::AddTaskFolder(const std::string& name) {
    // Task folders are never registered as a default folder; a test that needs one uses
    // SetDefaultFolder.
    return DefaultStore()->AddFolder(name, kItemTypeTask);
}

std::shared_ptr<FakeFolder> FakeOutlook::AddInbox(const std::string& name) {
    auto lock = state_->Hold();
    auto folder = DefaultStore()->AddFolder(name, kItemTypeMail);
    default_folders_.try_emplace(kDefaultFolderInbox, folder);
    return folder;
}

void FakeOutlook::SetDefaultFolder(int folder_type, std::shared_ptr<FakeFolder> folder) {
    auto lock = state_->Hold();
    if (folder) {
        // Unlike AddCalendar and AddInbox, this replaces whatever default was registered for the
        // type.
        default_folders_[folder_type] = std::move(folder);
    } else {
        default_folders_.erase(folder_type);
    }
}

std::shared_ptr<FakeFolder> FakeOutlook::DefaultFolder(int folder_type) const {
    auto lock = state_->Hold();
    const auto found = default_folders_.find(folder_type);
    // Null when no folder of this type has been registered.
    return found == default_folders_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<FakeFolder>> FakeOutlook::Stores() const {
    auto lock = state_->Hold();
    return stores_;
}

std::shared_ptr<FakeFolder> FakeOutlook::StoreFor(const std::string& store_id) const {
    auto lock = state_->Hold();
    if (store_id.empty()) {
        // An empty StoreID stands for the first store added; with no stores it is null.
        return stores_.empty() ? nullptr : stores_.front();
    }
    for (const std::shared_ptr<FakeFolder>& store : stores_) {
        if (store->StoreID() == store_id) {
            return store;
        }
    }
    return nullptr;
}

std::vector<OlApplicationEvents*> FakeOutlook::EventSinks() const {
    std::vector<OlApplicationEvents*> sinks;
    // Applications and Events each lock and return copies, so the list of sinks is complete before
    // any sink runs.
    for (const std::shared_ptr<FakeApplication>& application : Applications()) {
        if (OlApplicationEvents* events = application->Events()) {
            sinks.push_back(events);
        }
    }
    return sinks;
}

// The sinks are called without the lock, as the events arrive from outside.
void FakeOutlook::RaiseNewMail() {
    for (OlApplicationEvents* events : EventSinks()) {
        events->NewMail();
    }
}

void FakeOutlook::RaiseReminder(const std::shared_ptr<OlItem>& item) {
    // Each live application with a sink gets the same item, in the order the applications were
    // made.
    for (OlApplicationEvents* events : EventSinks()) {
        events->Reminder(item);
    }
}

void FakeOutlook::OpenInspector(const std::shared_ptr<OlItem>& item) {
    // The state holds the item weakly: once its folder drops it, ActiveInspector answers null
    // again.
    state_->SetActiveItem(item);
}

void FakeOutlook::CloseInspector() {
    state_->SetActiveItem(nullptr);
}

std::shared_ptr<OlApplicationFactory> FakeOutlook::Factory() {
    // Each call makes a new factory holding this source strongly.
    return std::make_shared<FakeApplicationFactory>(shared_from_this());
}

std::vector<std::shared_ptr<FakeApplication>> FakeOutlook::Applications() const {
    auto lock = state_->Hold();
    std::vector<std::shared_ptr<FakeApplication>> alive;
    // Released applications are skipped here, but stay in the list until the next
    // CreateApplication prunes them.
    for (const std::weak_ptr<FakeApplication>& weak : applications_) {
        if (std::shared_ptr<FakeApplication> application = weak.lock()) {
            alive.push_back(std::move(application));
        }
    }
    return alive;
}

// ---- FakeApplicationFactory ----

FakeApplicationFactory::FakeApplicationFactory(std::shared_ptr<FakeOutlook> outlook)
    : outlook_(std::move(outlook)) {}

std::shared_ptr<OlApplication> FakeApplicationFactory::CreateApplication() {
    // Entered as CreateApplication, which a lost session does not block, so an application can
    // still be made after LoseSession unless a failure is injected for it.
    auto lock = outlook_->state_->Enter("CreateApplication", "CreateApplication");
    auto application = std::make_shared<FakeApplication>(outlook_);
    // Pruning expired entries on each creation keeps the list from growing with every application
    // the program drops.
    std::erase_if(outlook_->applications_,
                  [](const std::weak_ptr<FakeApplication>& weak) { return weak.expired(); });
    outlook_->applications_.push_back(application);
    return application;
}

// ---- FakeApplication ----

FakeApplication::FakeApplication(std::shared_ptr<FakeOutlook> outlook)
    : outlook_(std::move(outlook)) {}

bool FakeApplication::Connected() const {
    auto lock = outlook_->State().Hold();
    return connected_;
}

OlApplicationEvents* FakeApplication::Events() const {
    auto lock = outlook_->State().Hold();
    return events_;
}

// Called after Enter, so a call made while disconnected is still logged before it throws.
void FakeApplication::RequireConnected(const char* member) const {
    if (!connected_) {
        throw OutlookError(member, "the application is not connected");
    }
}

void FakeApplication::Connect() {
    auto lock = outlook_->State().Enter("Connect", "Connect");
    // If Enter throws an injected failure, the session stays lost and this application stays
    // disconnected; otherwise the session comes back for every object that shares the state.
    outlook_->State().RestoreSession();
    connected_ = true;
}

void FakeApplication::Disconnect() {
    auto lock = outlook_->State().Enter("Disconnect", "Disconnect");
    // Leaves the session alone; only this application stops answering.
    connected_ = false;
}

std::shared_ptr<OlNamespace> FakeApplication::GetNamespace(const std::string& type) {
    auto lock = outlook_->State().Enter("GetNamespace", "GetNamespace(" + type + ")");
    RequireConnected("GetNamespace");
    // The type is checked after RequireConnected, so an unconnected application throws even for a
    // type other than MAPI.
    if (type != "MAPI" || outlook_->State().AnswersNull("GetNamespace")) {
        return nullptr;
    }
    // Each call answers a new namespace on the same source.
    return std::make_shared<FakeNamespace>(outlook_);
}

std::shared_ptr<OlInspector> FakeApplication::ActiveInspector() {
    auto lock = outlook_->State().Enter("ActiveInspector", "ActiveInspector");
    RequireConnected("ActiveInspector");
    std::shared_ptr<OlItem> item = outlook_->State().ActiveItem();
    // Null both when no item window is open and when the open item has been destroyed since.
    if (!item || outlook_->State().AnswersNull("ActiveInspector")) {
        return nullptr;
    }
    // The inspector keeps its item strongly, so it still answers it after CloseInspector.
    return std::make_shared<FakeInspector>(outlook_->SharedState(), std::move(item));
}

void FakeApplication::SetEvents(OlApplicationEvents* events) {
    auto lock = outlook_->State().Hold();
    // Kept as a raw pointer that the fake neither owns nor checks; RaiseNewMail and RaiseReminder
    // call it for as long as it is set.
    events_ = events;
}

// ---- FakeNamespace ----

FakeNamespace::FakeNamespace(std::shared_ptr<FakeOutlook> outlook) : outlook_(std::move(outlook)) {}

void FakeNamespace::Logon(const std::string& profile, const std::string& password,
                          const std::string& show_dialog, const std::string& new_session) {
    // Does nothing beyond Enter: the call is logged with all four arguments, empty ones as bare
    // commas, and it can be made to fail.
    auto lock = outlook_->State().Enter(
        "Logon", "Logon(" + profile + "," + password + "," + show_dialog + "," + new_session + ")");
}

void FakeNamespace::Logoff() {
    auto lock = outlook_->State().Enter("Logoff", "Logoff");
}

std::shared_ptr<OlFolder> FakeNamespace::GetDefaultFolder(int folder_type) {
    auto lock = outlook_->State().Enter("GetDefaultFolder",
                                        "GetDefaultFolder(" + std::to_string(folder_type) + ")");
    if (outlook_->State().AnswersNull("GetDefaultFolder")) {
        return nullptr;
    }
    // Null when the test registered no folder of this type.
    return outlook_->DefaultFolder(folder_type);
}

std::shared_ptr<FakeFolder> FakeNamespace::Store(const char* member,
                                                 const std::string& store_id) const {
    // Resolves through StoreFor, so an empty StoreID means the default store, and an unknown one
    // throws under the calling member's name.
    std::shared_ptr<FakeFolder> store = outlook_->StoreFor(store_id);
    if (!store) {
        throw OutlookError(member, "no message store " + store_id);
    }
    return store;
}

std::shared_ptr<OlFolder> FakeNamespace::GetFolderFromID(const std::string& entry_id,
                                                         const std::string& store_id) {
    auto lock = outlook_->State().Enter("GetFolderFromID",
                                        "GetFolderFromID(" + entry_id + "," + store_id + ")");
    // The null answer is checked before any lookup, so it wins even for an unknown StoreID or
    // entry ID.
    if (outlook_->State().AnswersNull("GetFolderFromID")) {
        return nullptr;
    }
    // Only the resolved store is searched; an entry ID that lives in another store still throws.
    std::shared_ptr<FakeFolder> folder = Store("GetFolderFromID", store_id)->FindFolder(entry_id);
    if (!folder) {
        throw OutlookError("GetFolderFromID", "no folder " + entry_id);
    }
    return folder;
}

std::shared_ptr<OlItem> FakeNamespace::GetItemFromID(const std::string& entry_id,
                                                     const std::string& store_id) {
    auto lock = outlook_->State().Enter("GetItemFromID",
                                        "GetItemFromID(" + entry_id + "," + store_id + ")");
    // No null answer can be injected here: a missing store or item throws instead.
    std::shared_ptr<OlItem> item = Store("GetItemFromID", store_id)->FindItem(entry_id);
    if (!item) {
        throw OutlookError("GetItemFromID", "no item " + entry_id);
    }
    return item;
}

std::shared_ptr<OlFolders> FakeNamespace::Folders() {
    auto lock = outlook_->State().Enter("Folders", "Folders");
    if (outlook_->State().AnswersNull("Folders")) {
        return nullptr;
    }
    // The lambda holds the source weakly, so the collection does not keep it alive; once the
    // source is gone, it lists no stores.
    std::weak_ptr<FakeOutlook> outlook = outlook_;
    return std::make_shared<FakeFolders>(outlook_->SharedState(), [outlook] {
        std::shared_ptr<FakeOutlook> source = outlook.lock();
        // The stores are read each time the lambda runs, not when Folders is called.
        return source ? source->Stores() : std::vector<std::shared_ptr<FakeFolder>>();
    });
}

// ---- FakeInspector ----

FakeInspector::FakeInspector(std::shared_ptr<FakeOutlookState> state, std::shared_ptr<OlItem> item)
    : state_(std::move(state)), item_(std::move(item)) {}

std::shared_ptr<OlItem> FakeInspector::CurrentItem() {
    auto lock = state_->Enter("CurrentItem", "CurrentItem");
    if (state_->AnswersNull("CurrentItem")) {
        return nullptr;
    }
    // Answers the item this inspector was made with, whatever window is open now.
    return item_;
}

void FakeInspector::Activate() {
    // Only logs and can be made to fail; nothing else happens.
    auto lock = state_->Enter("Activate", "Activate");
}

}  // namespace planwarte
