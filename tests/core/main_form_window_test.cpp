// The main window's start, frame and close as the desktop window sees them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/fake/fake_window_surface.h"
#include "common/fake_services.h"
#include "core/app/main_form.h"
#include "core/app/page_view.h"
#include "core/settings/setting_values.h"
#include "core/window/desktop_window_control.h"

namespace planwarte {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::FakeServices;

// Keeps only the newest page and how many pages were shown.
class LastPageView : public PageView {
  public:
    void ShowPage(const std::string& html) override {
        last_page = html;
        ++shown;
    }
    std::string last_page;
    int shown = 0;
};

class MainFormWindowTest : public ::testing::Test {
  protected:
    // The template prints BGCOLOR and the calendar box's KALW x KALH, so the page text reveals its
    // colour and size.
    MainFormWindowTest() {
        // A frame template that shows the page's background colour and its size.
        fakes_.files.AddFile(std::string(testing_support::kProgramFolder) + "vorlagen/haupt.mkf",
                             "<body bgcolor=\"<#BGCOLOR>\"><#KALW>x<#KALH>\n");
        fakes_.settings.CreateKey(kSettingsKeyPath);
        // View 0 with a stored month top of 33 and no other rectangle values.
        fakes_.settings.SetInteger(kSettingsKeyPath, "VORLAGE", 0);
        fakes_.settings.SetInteger(kSettingsKeyPath, "FormPosTopMonth", 33);
        services_ = std::make_unique<Services>(fakes_.Desktop());
        services_->page_view = &view_;
        services_->window = &surface_;
        form_ = std::make_unique<TForm1>(*services_, StartMode::Desktop, std::vector<std::string>{},
                                         nullptr);
    }

    FakeServices fakes_;
    LastPageView view_;
    // A 1280x1024 screen whose frame has sides of 5 and a caption of 20.
    FakeWindowSurface surface_{{1280, 1024}, {.side = 5, .caption = 20}};
    std::unique_ptr<Services> services_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(MainFormWindowTest, StartPlacesTheWindowBuildsThePageForItAndShowsItBelowSeeThrough) {
    form_->FormCreate();
    // The window is first placed at top 0, hidden, made frameless and shown below other windows,
    // and only then moved to the stored top of 33.
    EXPECT_THAT(surface_.Requests(), ElementsAre("move 20,0 1130x984", "hide", "frameless",
                                                 "show below", "move 20,33 1130x984"));
    EXPECT_TRUE(surface_.Visible());
    // One opacity is set, 240, which makes the window see-through.
    EXPECT_THAT(surface_.Opacities(), ElementsAre(240));
    EXPECT_EQ(view_.shown, 1);
    // Laid out for the window's client area, on the see-through key colour.
    EXPECT_THAT(view_.last_page, HasSubstr("#080000"));
    // The client area is 10 narrower and 40 shorter than the 1130x984 window.
    EXPECT_THAT(view_.last_page, HasSubstr("1120x944"));
}

// Each frame toggle rebuilds the page. The framed page is white, and the unframed page goes back
// to the key colour "#080000".
TEST_F(MainFormWindowTest, TheFrameRebuildsThePageOnAWhiteBackground) {
    form_->FormCreate();
    form_->Fensterrahmensichtbar1Click();
    EXPECT_TRUE(form_->WindowControl()->Framed());
    EXPECT_EQ(view_.shown, 2);
    EXPECT_THAT(view_.last_page, HasSubstr("#FFFFFF"));
    // The framed window's client area is smaller by the frame.
    EXPECT_THAT(view_.last_page, HasSubstr("1110x919"));
    form_->Fensterrahmensichtbar1Click();
    EXPECT_EQ(view_.shown, 3);
    EXPECT_THAT(view_.last_page, HasSubstr("#080000"));
}

TEST_F(MainFormWindowTest, TheCloseCommandRemovesTheFrameASecondLaterAndTheProgramRuns) {
    form_->FormCreate();
    form_->Fensterrahmensichtbar1Click();
    form_->SystemFrameOffCommand();
    // At 999 ms the frame is still there; it goes at exactly 1000 ms, and the window stays
    // visible, so the program keeps running.
    fakes_.loop.AdvanceBy(999);
    EXPECT_TRUE(form_->WindowControl()->Framed());
    fakes_.loop.AdvanceBy(1);
    EXPECT_FALSE(form_->WindowControl()->Framed());
    EXPECT_TRUE(surface_.Visible());
}

// View 0 makes each close write the rectangle under the Month names. The second close overwrites
// the first with the moved rectangle 40, 50, 600, 700.
TEST_F(MainFormWindowTest, EveryCloseRequestSavesTheRectangle) {
    form_->FormCreate();
    form_->FormClose();
    EXPECT_EQ(fakes_.settings.IntegerValue(kSettingsKeyPath, "FormPosTopMonth"), 33);
    EXPECT_EQ(fakes_.settings.IntegerValue(kSettingsKeyPath, "FormPosWidthMonth"), 1130);
    surface_.MoveTo({40, 50, 600, 700});
    form_->FormClose();
    EXPECT_EQ(fakes_.settings.IntegerValue(kSettingsKeyPath, "FormPosLeftMonth"), 40);
    EXPECT_EQ(fakes_.settings.IntegerValue(kSettingsKeyPath, "FormPosHeightMonth"), 700);
}

}  // namespace
}  // namespace planwarte
