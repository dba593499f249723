/*
 * Records what plug-ins do to the host as (kind, subject, detail) entries while logging is on. It
 * reads them back either as lines of one kind or as all lines prefixed with their kind name.
 */
#include "platform/host/call_log.h"

namespace host {

std::string call_kind_name(CallKind kind) {
    switch (kind) {
        case CallKind::property:
            return "property";
        case CallKind::link:
            return "link";
        case CallKind::create:
            return "create";
        case CallKind::remove:
            // The remove kind is written as "delete".
            return "delete";
        case CallKind::parent:
            return "parent";
        case CallKind::modified:
            return "modified";
        case CallKind::selection:
            return "selection";
        case CallKind::toolbar:
            return "toolbar";
        case CallKind::progress:
            return "progress";
        case CallKind::views:
            return "views";
        case CallKind::docker:
            return "docker";
    }
    // Reached only by a value outside the listed kinds.
    return "?";
}

void CallLog::add(CallKind kind, std::string subject, std::string detail) {
    // While off, calls are dropped, and entries already recorded stay.
    if (!_on) return;
    _records.push_back({kind, std::move(subject), std::move(detail)});
}

namespace {
// An empty part leaves no stray space, so ("create", "") gives "create".
std::string joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " " + b;
}
}  // namespace

std::vector<std::string> CallLog::lines(CallKind kind) const {
    std::vector<std::string> out;
    for (const auto& r : _records)
        if (r.kind == kind) out.push_back(joined(r.subject, r.detail));
    return out;
}

std::vector<std::string> CallLog::lines() const {
    std::vector<std::string> out;
    for (const auto& r : _records) out.push_back(joined(call_kind_name(r.kind), joined(r.subject, r.detail)));
    return out;
}

}  // namespace host
