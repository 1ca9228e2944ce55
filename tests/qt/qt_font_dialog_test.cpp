/*
 * Tests the modal font dialog by scheduling a zero-delay timer that finds the active modal dialog
 * and acts on it while the dialog's own loop runs. It also checks the conversion between QColor
 * and the stored colour value.
 */
#include "adapters/qt/qt_font_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSpinBox>
#include <QTimer>

#include "adapters/qt/qt_stored_colour.h"

namespace planwarte {
namespace {

// Acts on the font dialog once it runs.
void WhenOpen(const std::function<void(QDialog&)>& act) {
    // A zero-delay timer fires only once an event loop runs, here the dialog's own, so this must
    // be called before RunFontDialog.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST(QtFontDialogTest, OkGivesTheChoiceCancelNothing) {
    WhenOpen([](QDialog& dialog) {
        auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("size"));
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->value(), 24);  // 30 is beyond the sizes offered
        EXPECT_EQ(size->accessibleName(), QStringLiteral("Schriftgrad:"));
        size->setValue(12);
        dialog.accept();
    });
    // The font name and colour come back unchanged; only the size set in the dialog, 12, replaces
    // the 30 passed in.
    EXPECT_EQ(RunFontDialog({"", 30, 0x0000FF}, nullptr), (FontChoice{"", 12, 0x0000FF}));

    WhenOpen([](QDialog& dialog) { dialog.reject(); });
    // Rejecting gives no choice at all, not the values passed in.
    EXPECT_EQ(RunFontDialog({"", 10, 0}, nullptr), std::nullopt);
}

TEST(QtStoredColourTest, BlueIsTheHighByte) {
    // 0x00332211 gives red 0x11 from the lowest byte, green 0x22, and blue 0x33 from the third
    // byte; the top byte stays zero.
    EXPECT_EQ(QColorOfStored(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(StoredOfQColor(QColor(0x11, 0x22, 0x33)), 0x00332211);
}

}  // namespace
}  // namespace planwarte
