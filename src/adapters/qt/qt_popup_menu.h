#pragma once

#include <QMenu>
#include <QPixmap>
#include <optional>
#include <vector>

#include "core/shell/popup_menu.h"

namespace planwarte {

// The program's popup menu: the entries as the core made them with the program's own
// pictures, and down the left edge of the top level a band with the product's name written
// upwards from the bottom. The band is composed once per opening and painted from then on.
class QtPopupMenu : public QMenu {
  public:
    explicit QtPopupMenu(const std::vector<MenuEntry>& entries);

    // Opens the menu above the pointer where there is room, else below it, and returns once it
    // is closed, with the chosen entry's command.
    std::optional<MenuCommand> ExecAtPointer();
    // For the returned command of a menu opened otherwise.
    std::optional<MenuCommand> Chosen() const { return chosen_; }
    // How often the band was composed since the menu was made.
    int SideBarCompositions() const { return side_bar_compositions_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries);
    void ComposeSideBar();

    std::optional<MenuCommand> chosen_;
    QPixmap side_bar_;
    bool side_bar_drawn_ = false;
    int side_bar_compositions_ = 0;
    int band_width_ = 0;
};

// The picture of an image-list index; a null icon for none.
QIcon MenuPicture(MenuImage image);

}  // namespace planwarte
