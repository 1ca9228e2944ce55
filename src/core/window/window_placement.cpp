/*
 * Reads and writes the window's rectangle in the settings key. The stored VORLAGE picks between
 * the month view's value names and the ones shared by the other views. PlacedWindow and
 * PlacedWindowTop only read, falling back to defaults. SaveWindowGeometry writes all four values
 * and stores VORLAGE first when it is absent, so that later reads pick the same names.
 */
#include "core/window/window_placement.h"

#include "core/settings/setting_values.h"
#include "core/settings/settings_store.h"

namespace planwarte {

namespace {

constexpr int kFallbackTop = 10;
// Stored for an absent view kind; also what a view kind that cannot be read counts as.
constexpr int kNormalViews = static_cast<int>(ViewKind::kWeek);

struct GeometryNames {
    const char* top;
    const char* left;
    const char* width;
    const char* height;
};

constexpr GeometryNames kMonthNames{"FormPosTopMonth", "FormPosLeftMonth", "FormPosWidthMonth",
                                    "FormPosHeightMonth"};
constexpr GeometryNames kNormalNames{"FormPosTopNormal", "FormPosLeftNormal", "FormPosWidthNormal",
                                     "FormPosHeightNormal"};

// Every view kind but the month view maps to the normal names.
const GeometryNames& NamesOf(ViewKind view_kind) {
    return view_kind == ViewKind::kMonth ? kMonthNames : kNormalNames;
}

ViewKind StoredViewKind(SettingsKey& key) {
    return ViewKindFromSetting(ReadIntegerOr(key, "VORLAGE", kNormalViews));
}

}  // namespace

WindowRect PlacedWindow(SettingsStore& settings, PixelSize screen, int top) {
    // A key that cannot be opened gives the week view's defaults.
    auto key = settings.OpenKey(kSettingsKeyPath, true);
    const ViewKind view_kind = key ? StoredViewKind(*key) : ViewKind::kWeek;
    if (key) {
        try {
            const GeometryNames& names = NamesOf(view_kind);
            return {.left = key->ReadInteger(names.left),
                    .top = top,
                    .width = key->ReadInteger(names.width),
                    .height = key->ReadInteger(names.height)};
        } catch (const SettingsError&) {
            // A rectangle is only used whole.
        }
    }
    const PixelSize size = DefaultWindowSize(view_kind, screen);
    // Example: on a 1920-pixel-wide screen the other views stand at left 960, and the month view
    // at left 20.
    const int left = view_kind == ViewKind::kMonth ? 20 : screen.width / 2;
    return {.left = left, .top = top, .width = size.width, .height = size.height};
}

int PlacedWindowTop(SettingsStore& settings) {
    auto key = settings.OpenKey(kSettingsKeyPath, true);
    if (!key) {
        return kFallbackTop;
    }
    try {
        // Unlike PlacedWindow, an unreadable VORLAGE here gives the fallback top, not the normal
        // names.
        const int top =
            key->ReadInteger(NamesOf(ViewKindFromSetting(key->ReadInteger("VORLAGE"))).top);
        return top < 0 ? kFallbackTop : top;
    } catch (const SettingsError&) {
        return kFallbackTop;
    }
}

void SaveWindowGeometry(SettingsStore& settings, const WindowRect& frame) {
    auto key = settings.OpenKey(kSettingsKeyPath, true);
    if (!key) {
        return;
    }
    // Written before it is read back, so the rectangle lands under the names that later reads use.
    if (!key->ValueExists("VORLAGE")) {
        key->WriteInteger("VORLAGE", kNormalViews);
    }
    const GeometryNames& names = NamesOf(StoredViewKind(*key));
    key->WriteInteger(names.top, frame.top);
    key->WriteInteger(names.left, frame.left);
    key->WriteInteger(names.width, frame.width);
    key->WriteInteger(names.height, frame.height);
}

}  // namespace planwarte
