/*
 * Tests how the ical adapter turns a folder tree of calendar files into stores, folders and items,
 * each test writing files into a temporary root through the IcalStoreTest fixture and reading them
 * back through the session. They cover which directories become calendar or task folders and how
 * they nest, stable hexadecimal entry IDs and their lookup, default folders, opening and showing,
 * connection rules, and how empty, missing, broken or duplicate inputs are skipped and traced.
 * Session and factory are built lazily by the fixture, so anything it reads from its fields must
 * be set before the first call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "adapters/fake/fake_object_model.h"
#include "adapters/ical/ical_sources.h"
#include "ical_test_support.h"

namespace planwarte {
namespace {

using ical_testing::Calendar;
using ical_testing::Event;
using ical_testing::IcalStoreTest;
using ical_testing::ReadFixture;
using ical_testing::WriteFile;

// A whole calendar file holding a single task.
std::string Todo(const std::string& uid, const std::string& summary) {
    return Calendar({"BEGIN:VTODO", "UID:" + uid, "SUMMARY:" + summary, "END:VTODO"});
}

// A whole calendar file with one event; the start defaults to a fixed local time.
std::string SimpleEvent(const std::string& uid, const std::string& summary,
                        const std::string& start = "20041208T080000") {
    return Calendar({Event(uid, {"DTSTART:" + start, "SUMMARY:" + summary})});
}

class IcalLayoutTest : public IcalStoreTest {};

// Four kinds of collection: an event folder renamed by its displayname file, a task folder, a
// folder named and typed only by its props fixture, and an empty directory that still becomes an
// appointment folder.
TEST_F(IcalLayoutTest, CollectionsOfAVdirBecomeCalendarAndTaskFolders) {
    WriteItem("privat", "a.ics", SimpleEvent("a", "Zahnarzt"));
    WriteFile(CollectionPath("privat") + "/displayname", "Privat\n");
    WriteItem("todo", "t.ics", Todo("t", "Steuer"));
    WriteFile(CollectionPath("radicale-tasks") + "/.Radicale.props",
              ReadFixture("radicale_tasks.props"));
    std::filesystem::create_directories(CollectionPath("leer"));

    auto stores = Session()->Folders();
    // One store root gives exactly one store, whose top folder has no parent.
    ASSERT_EQ(stores->Count(), 1);
    auto top = stores->Item(1);
    EXPECT_EQ(top->Parent(), nullptr);
    auto folders = top->Folders();
    ASSERT_EQ(folders->Count(), 4);
    std::vector<std::tuple<std::string, int>> seen;
    // Folder and item collections are indexed from 1.
    for (int i = 1; i <= folders->Count(); ++i) {
        auto folder = folders->Item(i);
        seen.emplace_back(folder->Name(), folder->DefaultItemType());
        EXPECT_EQ(folder->Parent(), top);
        EXPECT_EQ(folder->StoreID(), top->StoreID());
    }
    // Sorted by folder name: leer, privat, radicale-tasks, todo.
    EXPECT_EQ(seen,
              (std::vector<std::tuple<std::string, int>>{{"leer", kItemTypeAppointment},
                                                         {"Privat", kItemTypeAppointment},
                                                         {"Einkauf übers Jahr", kItemTypeTask},
                                                         {"todo", kItemTypeTask}}));
}

// With the calendar file directly in the root, the root itself is the single collection.
TEST_F(IcalLayoutTest, ARootThatIsOneCollectionIsItsStoresOnlyFolder) {
    WriteFile(root_ / "a.ics", SimpleEvent("a", "Zahnarzt"));
    auto folders = Session()->Folders()->Item(1)->Folders();
    ASSERT_EQ(folders->Count(), 1);
    EXPECT_EQ(folders->Item(1)->Items()->Count(), 1);
}

// A folder whose props carry no tag holds collections and is nested as its own folder. The address
// book is left out, and a folder with only a dot-named file still appears, empty. The order
// follows directory names, so ignored precedes kalender although the latter shows as Annas
// Kalender.
TEST_F(IcalLayoutTest, FoldersHoldingCollectionsAreNestedAndAddressBooksLeftOut) {
    // Radicale keeps a folder per user with the collections inside.
    WriteFile(root_ / "anna/.Radicale.props", "{}");
    WriteFile(root_ / "anna/kalender/.Radicale.props",
              R"({"tag": "VCALENDAR", "D:displayname": "Annas Kalender"})");
    WriteFile(root_ / "anna/kalender/x.ics", SimpleEvent("x", "Yoga"));
    WriteFile(root_ / "anna/kontakte/.Radicale.props", R"({"tag": "VADDRESSBOOK"})");
    WriteFile(root_ / "anna/kontakte/c.vcf", "BEGIN:VCARD\r\nEND:VCARD\r\n");
    WriteFile(root_ / "anna/ignored/.hidden.ics", SimpleEvent("h", "versteckt"));

    auto users = Session()->Folders()->Item(1)->Folders();
    ASSERT_EQ(users->Count(), 1);
    auto anna = users->Item(1);
    EXPECT_EQ(anna->Name(), "anna");
    auto collections = anna->Folders();
    ASSERT_EQ(collections->Count(), 2);
    EXPECT_EQ(collections->Item(1)->Name(), "ignored");
    EXPECT_EQ(collections->Item(1)->Items()->Count(), 0);
    EXPECT_EQ(collections->Item(2)->Name(), "Annas Kalender");
    EXPECT_EQ(collections->Item(2)->Parent(), anna);
}

TEST_F(IcalLayoutTest, IdentitiesAreStableAcrossRestartsAndResolve) {
    WriteItem("privat", "a.ics", SimpleEvent("uid-a", "Zahnarzt"));
    WriteItem("privat", "b.ics", SimpleEvent("uid-b", "Friseur"));
    auto folder = Collection("privat");
    auto item = folder->Items()->Item(1);
    const std::string folder_id = folder->EntryID();
    const std::string store_id = folder->StoreID();
    const std::string item_id = item->EntryID();
    for (const std::string& id : {folder_id, store_id, item_id}) {
        // Every identity is 32 upper-case hexadecimal characters.
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
    }
    EXPECT_NE(item_id, folder->Items()->Item(2)->EntryID());

    // A second program run over the same files.
    IcalSources sources;
    sources.store_roots = {root_.Path()};
    IcalApplicationFactory again(sources);
    auto application = again.CreateApplication();
    application->Connect();
    auto session = application->GetNamespace("MAPI");
    EXPECT_EQ(session->GetFolderFromID(folder_id, store_id)->Name(), "privat");
    // An empty store ID is accepted; a malformed entry ID or store ID throws instead of returning
    // null.
    EXPECT_EQ(session->GetFolderFromID(folder_id, "")->EntryID(), folder_id);
    EXPECT_EQ(session->GetItemFromID(item_id, store_id)->Subject(), item->Subject());
    EXPECT_EQ(session->GetItemFromID(item_id, "")->EntryID(), item_id);
    EXPECT_THROW(session->GetItemFromID("00", ""), OutlookError);
    EXPECT_THROW(session->GetItemFromID(item_id, "0123"), OutlookError);
    EXPECT_THROW(session->GetFolderFromID("00", ""), OutlookError);
}

TEST_F(IcalLayoutTest, TheIdentityOfAnItemIsItsUidNotItsFileName) {
    WriteItem("privat", "a.ics", SimpleEvent("uid-a", "Zahnarzt"));
    const std::string before = Collection("privat")->Items()->Item(1)->EntryID();
    std::filesystem::rename(CollectionPath("privat") + "/a.ics",
                            CollectionPath("privat") + "/renamed.ics");
    // The rename is picked up only after the refresh; the entry ID stays the same because it
    // follows the UID.
    Factory().Refresh();
    EXPECT_EQ(Collection("privat")->Items()->Item(1)->EntryID(), before);
}

TEST_F(IcalLayoutTest, DefaultFolders) {
    WriteItem("a-tasks", "t.ics", Todo("t", "Steuer"));
    WriteItem("b-work", "w.ics", SimpleEvent("w", "Arbeit"));
    WriteItem("c-home", "h.ics", SimpleEvent("h", "Daheim"));
    // The task folder sorts first but is skipped, so the first appointment folder, b-work, becomes
    // the calendar.
    EXPECT_EQ(Session()->GetDefaultFolder(kDefaultFolderCalendar)->Name(), "b-work");

    // Without a given inbox there is still one, empty, and it resolves through its own ID.
    auto inbox = Session()->GetDefaultFolder(kDefaultFolderInbox);
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->Items()->Count(), 0);
    EXPECT_EQ(Session()->GetFolderFromID(inbox->EntryID(), "")->EntryID(), inbox->EntryID());
    // Any other folder kind gives null rather than throwing.
    EXPECT_EQ(Session()->GetDefaultFolder(4), nullptr);
}

TEST_F(IcalLayoutTest, TheChosenDefaultCalendarAndAGivenInbox) {
    WriteItem("b-work", "w.ics", SimpleEvent("w", "Arbeit"));
    WriteItem("c-home", "h.ics", SimpleEvent("h", "Daheim"));
    // Both fields are read only when the fixture first builds its factory, so they must be set
    // before the first Session call.
    default_calendar_ = CollectionPath("c-home");
    auto outlook = FakeOutlook::Create();
    auto mail = outlook->AddInbox("Posteingang");
    make_inbox_ = [mail] { return mail; };
    EXPECT_EQ(Session()->GetDefaultFolder(kDefaultFolderCalendar)->Name(), "c-home");
    EXPECT_EQ(Session()->GetDefaultFolder(kDefaultFolderInbox), mail);
}

// An item opens as its file; a collection is shown in the calendar program, never opened as a
// folder of files.
TEST_F(IcalLayoutTest, DisplayOpensTheItemsFileAndShowsTheCollection) {
    WriteItem("privat", "a.ics", SimpleEvent("a", "Zahnarzt"));
    auto folder = Collection("privat");
    // Collection fills shown_ through the fixture's Path lookup, so both records are cleared
    // before the calls under test.
    opened_.clear();
    shown_.clear();
    folder->Items()->Item(1)->Display();
    folder->Display();
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opened_[0]).filename(), "a.ics");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(std::filesystem::path(shown_[0]).filename(), "privat");
}

TEST_F(IcalLayoutTest, GetNamespaceNeedsAConnection) {
    auto application = Factory().CreateApplication();
    // Before Connect even a valid namespace name throws; after it an unknown name only gives null.
    EXPECT_THROW(application->GetNamespace("MAPI"), OutlookError);
    application->Connect();
    EXPECT_NE(application->GetNamespace("MAPI"), nullptr);
    EXPECT_EQ(application->GetNamespace("OTHER"), nullptr);
    EXPECT_EQ(application->ActiveInspector(), nullptr);
}

TEST_F(IcalLayoutTest, AnEmptyRootIsAnEmptyStoreUnlessKnownAsACollection) {
    // A store root given as a collection root yields one empty appointment folder even with no
    // files; the trailing slash must still match the root.
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known);
        const std::string fresh = root_ / (known ? "neu-bekannt" : "neu");
        std::filesystem::create_directories(fresh);
        IcalSources sources;
        sources.store_roots = {fresh};
        if (known) {
            sources.collection_roots = {fresh + "/"};
        }
        IcalApplicationFactory factory(sources);
        auto application = factory.CreateApplication();
        application->Connect();
        auto folders = application->GetNamespace("MAPI")->Folders()->Item(1)->Folders();
        ASSERT_EQ(folders->Count(), known ? 1 : 0);
        if (known) {
            EXPECT_EQ(folders->Item(1)->DefaultItemType(), kItemTypeAppointment);
            EXPECT_EQ(folders->Item(1)->Items()->Count(), 0);
        }
    }
}

TEST_F(IcalLayoutTest, AnEmptyTaskListOfTheToolsIsATaskFolder) {
    const std::string fresh = root_ / "einkauf";
    std::filesystem::create_directories(fresh);
    IcalSources sources;
    sources.store_roots = {fresh};
    sources.collection_roots = {fresh};
    // Listing the same root as a task list root turns the empty collection into a task folder
    // instead.
    sources.task_list_roots = {fresh};
    IcalApplicationFactory factory(sources);
    auto application = factory.CreateApplication();
    application->Connect();
    auto folders = application->GetNamespace("MAPI")->Folders()->Item(1)->Folders();
    ASSERT_EQ(folders->Count(), 1);
    EXPECT_EQ(folders->Item(1)->DefaultItemType(), kItemTypeTask);
}

TEST_F(IcalLayoutTest, AMissingRootIsAnEmptyStoreAndTraced) {
    IcalSources sources;
    sources.store_roots = {root_ / "gibt-es-nicht"};
    sources.trace = [this](const std::string& line) { traces_.push_back(line); };
    IcalApplicationFactory factory(sources);
    auto application = factory.CreateApplication();
    application->Connect();
    auto stores = application->GetNamespace("MAPI")->Folders();
    ASSERT_EQ(stores->Count(), 1);
    EXPECT_EQ(stores->Item(1)->Folders()->Count(), 0);
    // The missing path is traced, the store still exists, and no default calendar can be found.
    EXPECT_TRUE(Traced("gibt-es-nicht"));
    EXPECT_EQ(application->GetNamespace("MAPI")->GetDefaultFolder(kDefaultFolderCalendar), nullptr);
}

// ---- broken files ----

TEST_F(IcalLayoutTest, ABrokenFileIsSkippedAndTracedWithItsPath) {
    WriteItem("privat", "gut.ics", SimpleEvent("g", "Gut"));
    WriteItem("privat", "leer.ics", "");
    // This file has no END lines, so it is cut short.
    WriteItem("privat", "kaputt.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\n");
    // The length is given explicitly because the leading zero byte would otherwise end the string
    // at once.
    WriteItem("privat", "binaer.ics", std::string("\x00\x01\x02garbage", 10));
    auto items = Collection("privat")->Items();
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(items->Item(1)->Subject(), "Gut");
    for (const char* name : {"leer.ics", "kaputt.ics", "binaer.ics"}) {
        // Each rejected file is traced with its full path so it can be found.
        EXPECT_TRUE(Traced(CollectionPath("privat") + "/" + name)) << name;
    }
}

TEST_F(IcalLayoutTest, ASecondItemWithTheSameUidIsLeftOutAndTraced) {
    WriteItem("privat", "a.ics", SimpleEvent("same", "Erster"));
    WriteItem("privat", "b.ics", SimpleEvent("same", "Zweiter"));
    auto items = Collection("privat")->Items();
    ASSERT_EQ(items->Count(), 1);
    // The item from a.ics is kept and the one from b.ics dropped.
    EXPECT_EQ(items->Item(1)->Subject(), "Erster");
    EXPECT_TRUE(Traced("b.ics"));
}

}  // namespace
}  // namespace planwarte
