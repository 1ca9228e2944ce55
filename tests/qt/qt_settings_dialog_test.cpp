// The settings dialog's window: however it is closed, the dialog learns it was hidden and every
// change is kept; the Outlook page's lists come with the folder timer; F1 asks for the help.
#include "adapters/qt/qt_settings_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "core/settings_dialog/settings_dialog.h"
#include "core/settings_dialog_world.h"

namespace planwarte {
namespace {

struct DialogWindowWorld : testing_support::SettingsDialogWorld {
    DialogWindowWorld() {
        dialog.FormCreate({.left = 0, .top = 0, .width = 600, .height = 600});
        window = std::make_unique<QtSettingsDialog>(dialog);
        window->ShowCreated();
        window->show();
    }

    std::vector<std::string> help_files;
    TEinstellungen dialog{
        context, SettingsDialogLinks{
                     .window = {},
                     .enumerate_folders =
                         [] {
                             FolderChoices folders;
                             folders.calendars.push_back({.caption = "Ordner => Privat",
                                                          .entry_id = "AB12",
                                                          .store_id = "CD34",
                                                          .used = false});
                             return folders;
                         },
                     .agent = assistant.Host(),
                     .speech = &assistant.speech,
                     .show_help = [this](const std::string& file) { help_files.push_back(file); },
                 }};
    std::unique_ptr<QtSettingsDialog> window;
};

TEST(QtSettingsDialog, ClosedByItsFrameTheDialogIsHiddenWithResultOneAndTheFoldersAreStored) {
    DialogWindowWorld world;
    auto* calendars = world.window->findChild<QListWidget*>(QStringLiteral("lstKalender"));
    ASSERT_NE(calendars, nullptr);
    EXPECT_EQ(calendars->count(), 0);
    // The folder lists come with the dialog's timer, and the page shows them.
    world.assistant.fakes.loop.AdvanceBy(TEinstellungen::kAfterShowMs);
    ASSERT_EQ(calendars->count(), 1);
    calendars->item(0)->setCheckState(Qt::Checked);

    world.window->close();
    EXPECT_EQ(world.window->result(), QDialog::Accepted);
    EXPECT_EQ(world.dialog.ModalResult(), 1);
    auto key =
        world.Settings().OpenKey(std::string(kSettingsKeyPath) + "\\UsedCalendars\\AB12", false);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->ReadBool("isUsed"));
    EXPECT_EQ(key->ReadString("SID"), "CD34");
}

TEST(QtSettingsDialog, ItsPagesAreAsLargeAsTheLargestAndF1OpensTheSettingsHelp) {
    DialogWindowWorld world;
    auto* pages = world.window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Microsoft® Agent "));
    // Every page is as large as the largest, so the dialog does not change its size.
    EXPECT_EQ(pages->widget(0)->minimumSize(), pages->widget(1)->minimumSize());
    QTest::keyClick(world.window.get(), Qt::Key_F1);
    ASSERT_EQ(world.help_files.size(), 1u);
    EXPECT_NE(world.help_files[0].find("einstellungen.htm"), std::string::npos);
}

}  // namespace
}  // namespace planwarte
