/*
 * Builds a folder tree of iCalendar collections from the configured store roots and keeps it
 * current. EnsureLoaded makes one top folder per store and scans once. Refresh rescans under the
 * mutex, collecting add, change and remove events, and calls the folders' sinks only after
 * unlocking. Each collection rereads only the files whose modification time, size or inode
 * changed, then rebuilds its snapshot and compares it by entry id with the previous one. Folder
 * objects are kept by canonical path across rescans, and lookups by entry id search stores,
 * folders, collections and the inbox.
 */
#include "adapters/ical/ical_catalog.h"

#include <sys/stat.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "adapters/ical/ical_reader.h"
#include "adapters/ical/stable_ids.h"

namespace planwarte {

namespace fs = std::filesystem;

namespace {

// Larger files are no calendar items a person keeps; reading them would only stall the page.
constexpr long long kMaxFileSize = 32LL * 1024 * 1024;

// A failed stat yields a default stamp, which ReadCollection takes as a file gone since the folder
// was listed. The modification time is in nanoseconds: 1 s and 500 ns give 1000000500.
FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return {true, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            static_cast<long long>(info.st_size), static_cast<unsigned long long>(info.st_ino)};
}

// Maps a path to one key per folder: absolute, with links resolved as far as the path exists,
// normalised and without trailing slashes, so "/cal/./work/" becomes "/cal/work" when no link is
// involved. "/" stays as it is, and when the path cannot be made absolute it is returned as given.
std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) {
        return path;
    }
    fs::path canonical = fs::weakly_canonical(absolute, error);
    std::string text = (error ? absolute : canonical).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

std::string BaseName(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    // A path that ends in a separator has an empty file name; the whole path stands in for it
    // then.
    return name.empty() ? path : name;
}

// Lower-cases byte by byte before searching, so only ASCII letters fold; the words searched for
// are already lower case.
bool ContainsWord(std::string text, const char* word) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text.find(word) != std::string::npos;
}

// The kind of a collection: what its items are, else what its props declare, else what the
// calendar tool it comes from says, else its name.
int ItemTypeOf(const std::vector<std::shared_ptr<const ItemRecord>>& records,
               const CollectionMeta& meta, const std::string& path, bool known_task_list) {
    bool events = false;
    bool tasks = false;
    for (const auto& record : records) {
        events = events || record->event.has_value();
        tasks = tasks || record->task.has_value();
    }
    if (events) {
        return kItemTypeAppointment;
    }
    if (tasks) {
        return kItemTypeTask;
    }
    // The props' component list decides only when it names VTODO without VEVENT (task) or names
    // VEVENT (appointment); a list naming neither falls through to the later checks.
    if (!meta.components.empty()) {
        const bool declares_todo = meta.components.find("VTODO") != std::string::npos;
        const bool declares_event = meta.components.find("VEVENT") != std::string::npos;
        if (declares_todo && !declares_event) {
            return kItemTypeTask;
        }
        if (declares_event) {
            return kItemTypeAppointment;
        }
    }
    if (known_task_list) {
        return kItemTypeTask;
    }
    // A task word in the display name or in the folder name makes a task list; "Meine Aufgaben"
    // matches "aufgabe".
    for (const std::string& name : {meta.name, BaseName(path)}) {
        for (const char* word : {"task", "todo", "to-do", "aufgabe"}) {
            if (ContainsWord(name, word)) {
                return kItemTypeTask;
            }
        }
    }
    return kItemTypeAppointment;
}

}  // namespace

IcalCatalog::IcalCatalog(IcalSources sources) : sources_(std::move(sources)) {}

void IcalCatalog::Trace(const std::string& line) const {
    if (sources_.trace) {
        sources_.trace("ical: " + line);
    }
}

void IcalCatalog::EnsureLoaded() {
    std::lock_guard lock(mutex_);
    if (loaded_) {
        return;
    }
    for (const std::string& root : sources_.store_roots) {
        const std::string path = CanonicalPath(root);
        std::error_code error;
        // A missing root is only traced; it still gets a top folder, and each later scan lays it
        // out again.
        if (!fs::is_directory(path, error)) {
            Trace("the calendar folder " + path + " does not exist (yet)");
        }
        // The top folder's ids are derived from a fixed prefix and the canonical path alone.
        auto top = std::make_shared<IcalFolder>(
            path, StableHexId("store-folder", path), StableHexId("store", path), kItemTypeMail,
            std::weak_ptr<IcalFolder>(), sources_.open_path, sources_.show_collection);
        top->SetName(BaseName(path));
        const bool known_collection =
            std::any_of(sources_.collection_roots.begin(), sources_.collection_roots.end(),
                        [&](const std::string& known) { return CanonicalPath(known) == path; });
        stores_.push_back({path, std::move(top), known_collection});
    }
    Scan(nullptr);
    loaded_ = true;
}

void IcalCatalog::Refresh() {
    std::vector<PendingEvent> events;
    {
        std::unique_lock lock(mutex_);
        if (!loaded_) {
            // The lock is released first because EnsureLoaded takes the same mutex itself.
            lock.unlock();
            EnsureLoaded();  // nobody can have advised a sink before the first reading
            return;
        }
        Scan(&events);
    }
    // Sinks are called after the mutex is released, so a handler that calls back into the catalog
    // does not wait on a lock held by Refresh.
    for (const PendingEvent& event : events) {
        const std::vector<OlItemsEvents*> sinks = event.folder->Sinks();
        if (sinks.empty()) {
            continue;
        }
        // One item object is made per event and shared by all of that folder's sinks; a removal
        // passes none.
        const std::shared_ptr<OlItem> item =
            event.kind == EventKind::Remove ? nullptr : event.folder->ItemObject(event.record);
        for (OlItemsEvents* sink : sinks) {
            try {
                switch (event.kind) {
                    case EventKind::Add:
                        sink->ItemAdd(item);
                        break;
                    case EventKind::Change:
                        sink->ItemChange(item);
                        break;
                    case EventKind::Remove:
                        sink->ItemRemove();
                        break;
                }
            } catch (const std::exception& error) {
                Trace(std::string("an item event handler failed: ") + error.what());
            }
        }
    }
}

void IcalCatalog::Scan(std::vector<PendingEvent>* events) {
    // collection_order_ is rebuilt on every scan to hold each collection placed this time, in tree
    // order; a present collection left out of it is retired afterwards.
    collection_order_.clear();
    for (Store& store : stores_) {
        store.top->SetChildren(
            PlaceFolders(StoreLayout(store.root, store.known_collection), store.top, events));
    }
    const std::set<std::string> placed(collection_order_.begin(), collection_order_.end());
    for (auto& [path, collection] : collections_) {
        if (collection.present && !placed.count(path)) {
            Trace("the collection " + path + " is gone");
            Retire(collection, events);
        }
    }
}

std::vector<std::shared_ptr<IcalFolder>> IcalCatalog::PlaceFolders(
    const std::vector<FolderLayout>& layouts, const std::shared_ptr<IcalFolder>& parent,
    std::vector<PendingEvent>* events) {
    std::vector<std::shared_ptr<IcalFolder>> placed;
    for (const FolderLayout& layout : layouts) {
        const std::string path = CanonicalPath(layout.path);
        // Keying by canonical path reuses the folder object made on an earlier scan, so the same
        // object and its sinks are kept; its ids, parent and first item type are fixed when it is
        // first made.
        std::shared_ptr<IcalFolder>& folder = folders_[path];
        if (!folder) {
            folder = std::make_shared<IcalFolder>(
                path, StableHexId("folder", path), parent->StoreID(),
                layout.is_collection ? kItemTypeAppointment : kItemTypeMail, parent,
                sources_.open_path, sources_.show_collection);
        }
        if (layout.is_collection) {
            if (std::find(collection_order_.begin(), collection_order_.end(), path) !=
                collection_order_.end()) {
                continue;  // reached twice through a link
            }
            Collection& collection = collections_[path];
            collection.folder = folder;
            collection.present = true;
            ReadCollection(collection, events);
            collection_order_.push_back(path);
        } else {
            // A plain folder takes its name from the collection props found in it, and its
            // children are placed recursively.
            folder->SetName(ReadCollectionMeta(path).name);
            folder->SetChildren(PlaceFolders(layout.children, folder, events));
        }
        placed.push_back(folder);
    }
    return placed;
}

void IcalCatalog::ReadFile(const std::string& collection_path, const std::string& file,
                           const FileStamp& before, FileEntry& entry) {
    // The stamp is stored even for a skipped file, so an unchanged oversized or unreadable file is
    // not read again on every scan.
    entry.modified_ns = before.modified_ns;
    entry.size = before.size;
    entry.inode = before.inode;
    if (before.size > kMaxFileSize) {
        Trace("skipped " + file + ": larger than " + std::to_string(kMaxFileSize) + " bytes");
        entry.records.clear();
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Only a failure before end of file counts; reaching eof is the normal end of reading.
    if (!in.good() && !in.eof()) {
        Trace("skipped " + file + ": it cannot be read");
        entry.records.clear();
        return;
    }
    if (!(StampOf(file) == before)) {
        // Being written just now: the old contents stand until the next reading.
        Trace(file + " changed while it was read; read again next time");
        // A modification time of -1 matches no stamp, so the next scan reads the file again; the
        // records carried in from the old entry stay until then.
        entry.modified_ns = -1;
        return;
    }
    const ReadResult result = ReadCalendarText(content.str());
    for (const std::string& note : result.notes) {
        Trace(file + ": " + note);
    }
    entry.records.clear();
    if (!result.error.empty()) {
        Trace("skipped " + file + ": " + result.error);
        return;
    }
    const std::string file_name = BaseName(file);
    for (const ItemRecord& read : result.items) {
        auto record = std::make_shared<ItemRecord>(read);
        record->file_path = file;
        // The UID names an item wherever its file lies; one without a UID has only its file.
        const bool unnamed = !read.uid.empty() && read.uid.front() == '#';
        record->entry_id = StableHexId(
            "item", collection_path + '\n' + (unnamed ? file_name + read.uid : read.uid));
        entry.records.push_back(std::move(record));
    }
}

void IcalCatalog::ReadCollection(Collection& collection, std::vector<PendingEvent>* events) {
    const std::string& path = collection.folder->Path();
    const CollectionMeta meta = ReadCollectionMeta(path);
    collection.folder->SetName(meta.name);
    bool changed = false;
    std::map<std::string, FileEntry> files;
    for (const std::string& file : CalendarFiles(path)) {
        const FileStamp stamp = StampOf(file);
        if (!stamp.ok) {
            continue;  // gone since the folder was listed
        }
        auto old = collection.files.find(file);
        // A file whose modification time, size and inode all match its stored entry keeps its
        // records without being read.
        if (old != collection.files.end() && old->second.modified_ns == stamp.modified_ns &&
            old->second.size == stamp.size && old->second.inode == stamp.inode) {
            files.emplace(file, std::move(old->second));
            continue;
        }
        changed = true;
        FileEntry entry;
        // The old records are carried into the new entry, so a file caught while being written
        // keeps its previous items.
        if (old != collection.files.end()) {
            entry.records = std::move(old->second.records);
        }
        ReadFile(path, file, stamp, entry);
        files.emplace(file, std::move(entry));
    }
    // A file deleted since the last reading leaves no stamp to differ, so a change in the file
    // count counts as a change too.
    changed = changed || files.size() != collection.files.size();
    collection.files = std::move(files);
    // An unchanged collection keeps its snapshot, except on its first reading, which must build
    // one.
    if (!changed && collection.read_once) {
        return;
    }
    collection.read_once = true;

    std::vector<std::shared_ptr<const ItemRecord>> records;
    std::set<std::string> ids;
    // Files are visited in path order, so of two items with the same entry id the one in the file
    // whose path sorts first is kept.
    for (const auto& [file, entry] : collection.files) {
        for (const auto& record : entry.records) {
            if (!ids.insert(record->entry_id).second) {
                Trace(file + ": a second item with UID " + record->uid + " is left out");
                continue;
            }
            records.push_back(record);
        }
    }
    const bool known_task_list =
        std::any_of(sources_.task_list_roots.begin(), sources_.task_list_roots.end(),
                    [&](const std::string& known) { return CanonicalPath(known) == path; });
    const int item_type = ItemTypeOf(records, meta, path, known_task_list);
    std::size_t left_out = 0;
    auto snapshot = MakeSnapshot(item_type, records, &left_out);
    if (left_out > 0) {
        Trace(path + ": " + std::to_string(left_out) + " item(s) of the other kind left out");
    }
    const auto old = collection.folder->Snapshot();
    // The new listing is compared with the old one by entry id: a new id is an add, a known id
    // whose record pointer differs is a change, and an id no longer listed is a remove. Unchanged
    // files hand over the same record pointers, so their items report no change.
    if (events != nullptr) {
        for (const auto& record : snapshot->listing) {
            const auto before = old->by_entry_id.find(record->entry_id);
            if (before == old->by_entry_id.end()) {
                events->push_back({collection.folder, EventKind::Add, record});
            } else if (old->listing[before->second] != record) {
                events->push_back({collection.folder, EventKind::Change, record});
            }
        }
        for (const auto& record : old->listing) {
            if (!snapshot->by_entry_id.count(record->entry_id)) {
                events->push_back({collection.folder, EventKind::Remove, record});
            }
        }
    }
    collection.folder->SetItemType(item_type);
    collection.folder->SetSnapshot(std::move(snapshot));
}

// Marks a vanished collection absent, empties it and reports each listed item as removed. The
// folder object stays in folders_ with its item type, and clearing read_once makes a returning
// collection build its snapshot in full.
void IcalCatalog::Retire(Collection& collection, std::vector<PendingEvent>* events) {
    collection.present = false;
    collection.read_once = false;
    collection.files.clear();
    const auto old = collection.folder->Snapshot();
    if (events != nullptr) {
        for (const auto& record : old->listing) {
            events->push_back({collection.folder, EventKind::Remove, record});
        }
    }
    collection.folder->SetSnapshot(MakeSnapshot(old->item_type, {}, nullptr));
}

std::vector<std::string> IcalCatalog::WatchedPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const Store& store : stores_) {
        paths.push_back(store.root);
    }
    // Folders of collections that are gone are left out; plain folders are listed whether or not
    // the last scan placed them.
    for (const auto& [path, folder] : folders_) {
        const auto collection = collections_.find(path);
        if (collection == collections_.end() || collection->second.present) {
            paths.push_back(path);
        }
    }
    return paths;
}

std::vector<std::shared_ptr<IcalFolder>> IcalCatalog::StoreFolders() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<IcalFolder>> tops;
    for (const Store& store : stores_) {
        tops.push_back(store.top);
    }
    return tops;
}

std::shared_ptr<OlFolder> IcalCatalog::DefaultFolder(int folder_type) {
    EnsureLoaded();
    std::lock_guard lock(mutex_);
    if (folder_type == kDefaultFolderInbox) {
        // The inbox is made once, by the configured factory when there is one, else as an empty
        // folder named Posteingang.
        if (!inbox_ && sources_.make_inbox) {
            inbox_ = sources_.make_inbox();
        }
        if (!inbox_) {
            auto empty = std::make_shared<IcalFolder>(
                std::string(), StableHexId("inbox", "empty"), StableHexId("store", "inbox"),
                kItemTypeMail, std::weak_ptr<IcalFolder>(), OpenPath(), OpenPath());
            empty->SetName("Posteingang");
            inbox_ = std::move(empty);
        }
        return inbox_;
    }
    if (folder_type != kDefaultFolderCalendar) {
        return nullptr;
    }
    // A configured default calendar is used while its collection is present; else the first
    // appointment collection in tree order is used, and with none the result is null.
    if (!sources_.default_calendar.empty()) {
        const auto chosen = collections_.find(CanonicalPath(sources_.default_calendar));
        if (chosen != collections_.end() && chosen->second.present) {
            return chosen->second.folder;
        }
    }
    for (const std::string& path : collection_order_) {
        const Collection& collection = collections_.at(path);
        if (collection.folder->DefaultItemType() == kItemTypeAppointment) {
            return collection.folder;
        }
    }
    return nullptr;
}

std::shared_ptr<OlFolder> IcalCatalog::FolderFromID(const std::string& entry_id,
                                                    const std::string& store_id) {
    EnsureLoaded();
    {
        std::lock_guard lock(mutex_);
        const auto in_store = [&](const OlFolder& folder) {
            return store_id.empty() || folder.StoreID() == store_id;
        };
        for (const Store& store : stores_) {
            if (store.top->EntryID() == entry_id && in_store(*store.top)) {
                return store.top;
            }
        }
        // Retired collections keep their folders in folders_, so they can still be found by id
        // here.
        for (const auto& [path, folder] : folders_) {
            if (folder->EntryID() == entry_id && in_store(*folder)) {
                return folder;
            }
        }
    }
    // The inbox is checked last and outside the lock, because DefaultFolder takes the mutex itself
    // and may create the inbox.
    std::shared_ptr<OlFolder> inbox = DefaultFolder(kDefaultFolderInbox);
    if (inbox && inbox->EntryID() == entry_id &&
        (store_id.empty() || inbox->StoreID() == store_id)) {
        return inbox;
    }
    throw OutlookError("GetFolderFromID", "no folder has the EntryID " + entry_id);
}

std::shared_ptr<OlItem> IcalCatalog::ItemFromID(const std::string& entry_id,
                                                const std::string& store_id) {
    EnsureLoaded();
    std::lock_guard lock(mutex_);
    // Only collections placed in the last scan are searched, in tree order; the first snapshot
    // that holds the id answers.
    for (const std::string& path : collection_order_) {
        const Collection& collection = collections_.at(path);
        if (!store_id.empty() && collection.folder->StoreID() != store_id) {
            continue;
        }
        const auto snapshot = collection.folder->Snapshot();
        const auto found = snapshot->by_entry_id.find(entry_id);
        if (found != snapshot->by_entry_id.end()) {
            return collection.folder->ItemObject(snapshot->listing[found->second]);
        }
    }
    throw OutlookError("GetItemFromID", "no item has the EntryID " + entry_id);
}

}  // namespace planwarte
