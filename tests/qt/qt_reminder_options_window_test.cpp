/*
 * Checks the Qt window for the reminder options dialog. Its controls show the stored cycle
 * settings, and every change is written to the settings at once. Opened modally, it centres on its
 * owner and closes with Ok. A memory settings store is seeded before the dialog's FormCreate reads
 * it.
 */
#include "adapters/qt/qt_reminder_options_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "adapters/fake/memory_settings_store.h"
#include "core/assistant/reminder_options.h"
#include "core/settings/setting_values.h"

namespace planwarte {
namespace {

// settings is declared before dialog so that the dialog is built on a ready store, and the seeds
// go in before FormCreate loads them.
struct ReminderWindowWorld {
    ReminderWindowWorld() {
        settings.SetInteger(kSettingsKeyPath, "ReminderZyklusLow", 12);
        settings.SetInteger(kSettingsKeyPath, "ReminderZyklisch", 1);
        dialog.FormCreate();
    }
    template <typename Widget>
    Widget* Find(QWidget& window, const char* name) {
        return window.findChild<Widget*>(QString::fromLatin1(name));
    }

    MemorySettingsStore settings;
    TfrmReminderOptions dialog{settings};
};

TEST(QtReminderOptionsWindowTest, ShowsTheDialogAndStoresEveryChangeAtOnce) {
    ReminderWindowWorld world;
    QtReminderOptionsWindow window(world.dialog, nullptr);
    EXPECT_EQ(window.windowTitle(), "ReminderOptions");
    auto* cyclic = world.Find<QCheckBox>(window, "chbReminderZyklisch");
    auto* low = world.Find<QSpinBox>(window, "CycleLow");
    auto* normal = world.Find<QSpinBox>(window, "CycleNormal");
    ASSERT_TRUE(cyclic && low && normal);
    EXPECT_TRUE(cyclic->isChecked());
    EXPECT_EQ(low->value(), 12);
    // ReminderZyklusNormal is not seeded, yet the spin box shows 5.
    EXPECT_EQ(normal->value(), 5);
    EXPECT_EQ(low->accessibleName(), QString::fromUtf8("Minuten bei Ereignisspriorität NIEDRIG"));
    EXPECT_EQ(low->minimum(), 1);
    EXPECT_EQ(low->maximum(), 60);

    // Each change is stored at once, with no Ok needed.
    normal->setValue(7);
    EXPECT_EQ(world.settings.IntegerValue(kSettingsKeyPath, "ReminderZyklusNormal"), 7);
    cyclic->click();
    EXPECT_EQ(world.settings.IntegerValue(kSettingsKeyPath, "ReminderZyklisch"), 0);
    // Unticking the cyclic box disables both minute fields.
    EXPECT_FALSE(low->isEnabled());
    EXPECT_FALSE(normal->isEnabled());
}

TEST(QtReminderOptionsWindowTest, OpensCentredOnItsOwnerAndOkClosesIt) {
    ReminderWindowWorld world;
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    QPoint centre;
    QString ok_hint;
    // The timer fires inside the modal loop of ShowReminderOptionsWindow, where the dialog is the
    // active modal widget, and clicking Ok ends that loop.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        centre = window->frameGeometry().center();
        auto* ok = window->findChild<QToolButton*>(QStringLiteral("Ok"));
        ASSERT_NE(ok, nullptr);
        ok_hint = ok->toolTip();
        ok->click();
    });
    ShowReminderOptionsWindow(world.dialog, &owner);
    // The window's centre must lie within 4 pixels of the owner's centre, counted as Manhattan
    // distance.
    EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 4);
    EXPECT_EQ(ok_hint, "Speichern und beenden");
}

}  // namespace
}  // namespace planwarte
