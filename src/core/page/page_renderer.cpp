/*
 * Builds the calendar page text from the settings, the clock and the chosen design. It reads the
 * page values first, because the layout depends on their view kind and first weekday. It then
 * checks that the view's body template exists and expands the main template with the page tags.
 * The result always ends in CR LF line ends.
 */
#include "core/page/page_renderer.h"

#include "core/app/clock.h"
#include "core/app/file_system.h"
#include "core/common/string_table.h"
#include "core/page/body_template.h"
#include "core/page/main_page_tags.h"
#include "core/page/template_expander.h"

namespace planwarte {

std::string RenderCalendarPage(PageContext& context, DateTime build_date) {
    context.values = ReadPageValues(context.settings);
    context.now = context.clock.Now();
    context.layout = LayoutView(context.values.view_kind, build_date, context.values.first_weekday);
    // A view with a body slot cannot be built without its body file, so the build stops before any
    // expansion starts.
    if (context.layout.body != BodySlot::kNone &&
        !context.files.FileExists(BodyTemplatePath(context.templates, context.layout.body))) {
        throw MissingBodyTemplate(LoadStr(msg::kDesignIncomplete));
    }
    return WithCrLfLineEnds(
        ExpandTemplate(context.files, context.templates.haupt, MainPageTags(context)));
}

std::string WithCrLfLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        // A last line without a line end still gets CR LF, so "a\nb" gives "a\r\nb\r\n".
        if (end == std::string::npos) {
            result.append(text, start, std::string::npos);
            result += "\r\n";
            break;
        }
        result.append(text, start, end - start);
        result += "\r\n";
        start = end + 1;
        // CR followed by LF counts as one line end; a lone CR or a lone LF each becomes CR LF too.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return result;
}

}  // namespace planwarte
