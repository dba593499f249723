#pragma once
// What the plug-ins did to the host through its interfaces, in order, so that tests and the
// command line can see it: properties and links written, entities made, filed and deleted,
// the project's modified flag, selection changes, toolbar states, progress and view updates.
// A selection change is logged as what it did ("{UID} add", "clear"), never as the whole
// selection: a selection built one entity at a time would log its square.
// The host's own commands and project loading are not logged.
#include <string>
#include <vector>

namespace host {

enum class CallKind { property, link, create, remove, parent, modified, selection, toolbar, progress, views, docker };

std::string call_kind_name(CallKind kind);

struct CallRecord {
    CallKind kind;
    std::string subject;  // the entity's uid, the button ("button 3"), ...
    std::string detail;   // "key=value", "enabled=false", ...
};

class CallLog {
public:
    // A log that is off keeps nothing: for a command line run, which never reads it.
    explicit CallLog(bool on = true) : _on(on) {}
    bool on() const { return _on; }

    void add(CallKind kind, std::string subject, std::string detail);
    const std::vector<CallRecord>& records() const { return _records; }
    // "subject detail" of every record of one kind, in order.
    std::vector<std::string> lines(CallKind kind) const;
    // "kind subject detail" of every record.
    std::vector<std::string> lines() const;
    void clear() { _records.clear(); }

private:
    bool _on;
    std::vector<CallRecord> _records;
};

}  // namespace host
