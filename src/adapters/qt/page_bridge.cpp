/*
 * Dispatches calls from the page's script, by member name, to the program's script objects. The
 * navigation and resize calls go to the access object; the entry IDs, with their argument, go to
 * the opener. A call that comes before the objects exist, names an unknown member or fails is
 * traced only.
 */
#include "adapters/qt/page_bridge.h"

#include "core/app/page_script_objects.h"

namespace planwarte {

void PageBridge::call(const QString& name, const QString& argument) {
    const std::string method = name.toStdString();
    // objects_ may still be null when the page's script calls, and such a call is not dispatched.
    if (!objects_) {
        trace_("page script call " + method + " before the program's objects are there");
        return;
    }
    ScriptCallResult result;
    if (method == "HomeClicked") {
        result = objects_->access.HomeClicked();
    } else if (method == "ForwardClicked") {
        result = objects_->access.ForwardClicked();
    } else if (method == "BackClicked") {
        result = objects_->access.BackClicked();
    } else if (method == "Resize") {
        result = objects_->access.Resize();
    } else if (method == "EntryID") {
        result = objects_->opener.SetEntryID(argument.toStdString());
    } else if (method == "FolderEntryID") {
        result = objects_->opener.SetFolderEntryID(argument.toStdString());
    } else {
        trace_("page script call of an unknown member " + method);
        return;
    }
    // Only failures are traced; a call that succeeds leaves no trace.
    if (!result.Succeeded()) {
        trace_("page script call " + method + " failed: " + result.description);
    }
}

}  // namespace planwarte
