/*
 * Maps a view's body slot to the template path the loaded design holds for it; kNone, used by the
 * month view and unknown kinds, yields an empty path.
 */
#include "core/page/body_template.h"

namespace planwarte {

std::string BodyTemplatePath(const TemplateSet& templates, BodySlot body) {
    switch (body) {
        case BodySlot::kWeek:
            return templates.woche;
        case BodySlot::kXDays:
            return templates.xtage;
        case BodySlot::kToday:
            return templates.heute;
        case BodySlot::kTwoWeeks:
            return templates.zwei_wochen;
        case BodySlot::kThreeWeeks:
            return templates.drei_wochen;
        case BodySlot::kNone:
            break;
    }
    return {};
}

}  // namespace planwarte
