/*
 * Caches, across successive XML writes of one program, the text each element's start produced
 * along with what writing it changed, so that a later write can copy the text instead of
 * evaluating the element again. begin snapshots the variables other than the tool size. open
 * chooses, per element, between a copy and a fresh write, and leave unwinds the ancestor stack and
 * completes the recording of a top-level group. end frees the entries of elements this write never
 * reached. Entries live in a slot vector found through each element's written_slot, with a free
 * list; once _known turns false, nothing more is kept or copied in that write.
 */
#include "cnc/storage/written_elements.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/entity.h"
#include "cnc/storage/cnc_element_kind.h"
#include "cnc/storage/cnc_xml_writer.h"

namespace {

constexpr std::string_view size_name = "_TOOL_DIMENSION_";

using Variable = WrittenElements::Variable;

CalcVariables& variables() { return CalculCNC().VariableList(); }

// Unwritten lines compare by the bits of raw and number, so NaN and -0 match exactly; written
// lines compare by text.
bool same_line(const Variable& v, const CalcVariables::Line& line) {
    if (v.name != line.name || v.has_separator != line.has_separator || v.unwritten != line.unwritten()) return false;
    if (v.unwritten)
        return v.raw == std::bit_cast<std::uint64_t>(line.raw()) &&
               v.number == std::bit_cast<std::uint64_t>(line.number);
    return v.text == line.value();
}

// A negative index gives a Variable with present false, which stands for the size variable being
// absent.
Variable variable_at(const CalcVariables& vars, int index) {
    Variable v;
    if (index < 0) return v;
    const CalcVariables::Line& line = vars.line(index);
    v.present = true;
    v.index = index;
    v.name = line.name;
    v.has_separator = line.has_separator;
    v.unwritten = line.unwritten();
    if (v.unwritten) {
        v.raw = std::bit_cast<std::uint64_t>(line.raw());
        v.number = std::bit_cast<std::uint64_t>(line.number);
    } else {
        v.text = line.value();
    }
    return v;
}

// Where the tool size variable stands; looked up again only when lines come or go.
int size_index(const CalcVariables& vars) {
    // The lookup is redone while the stored generation is 0, because that is its starting value
    // and could otherwise match.
    static std::uint64_t generation = 0;
    static int index = -1;
    if (vars.generation() != generation || generation == 0) {
        index = vars.find(size_name);
        generation = vars.generation();
    }
    return index;
}

// The tool size variable is as v holds it.
bool size_is(const Variable& v) {
    const CalcVariables& vars = variables();
    const int index = size_index(vars);
    // An absent v matches only when no size line exists; otherwise the line must sit at the same
    // index and be equal.
    if (!v.present) return index < 0;
    return index == v.index && same_line(v, vars.line(index));
}

Variable current_size() {
    const CalcVariables& vars = variables();
    return variable_at(vars, size_index(vars));
}

// Sets the tool size variable as writing an element left it; false when that cannot be done
// exactly (the line would land elsewhere).
bool set_size(const Variable& v) {
    if (size_is(v)) return true;
    CalcVariables& vars = variables();
    if (!v.present) {
        vars.remove(size_name);
    } else if (v.unwritten) {
        vars.assign_number(v.name, std::bit_cast<double>(v.raw), std::bit_cast<double>(v.number));
    } else {
        vars.assign(v.name, v.text);
    }
    // Checked again after the assignment, because the line may have landed at another index, which
    // size_is treats as a mismatch.
    return size_is(v);
}

bool cacheable(CncElementKind kind) {
    switch (kind) {
        case CncElementKind::group:
        case CncElementKind::drill:
        case CncElementKind::helper:
        case CncElementKind::line:
        case CncElementKind::arc:
        case CncElementKind::bezier: return true;
        default: return false;
    }
}

// The tool appears in the element's text; asking for it sets what writing it sets.
bool has_tool(CncElementKind kind) { return kind != CncElementKind::group && kind != CncElementKind::helper; }

}  // namespace

void WrittenElements::clear() {
    _entries.assign(1, Entry());  // slot 0 stands for none
    _free.clear();
    _used = 0;
    _others.clear();
    _others_id = 0;
}

void WrittenElements::begin() {
    // Entries carry _writes in seen, so bumping it marks every entry as not yet reached in this
    // write.
    ++_writes;
    _copied = 0;
    _copied_whole = 0;
    _kept = 0;
    _ancestors.clear();
    _kinds.clear();
    _chain.clear();
    _recording.active = false;
    _opened_whole = false;
    const std::uint64_t settings = CalculCNC().Stamp().settings;
    // A new _others_id, drawn from a counter shared by all instances, makes every entry recorded
    // under the old snapshot fail the check in open.
    if (settings != _settings || _others_id == 0 || !others_unchanged()) {
        const CalcVariables& vars = variables();
        const int size_at = size_index(vars);
        _others.clear();
        for (int i = 0, n = static_cast<int>(vars.count()); i < n; ++i)
            if (i != size_at) _others.push_back(variable_at(vars, i));
        _settings = settings;
        static std::uint64_t last_id = 0;
        _others_id = ++last_id;
    }
    _known = true;
}

bool WrittenElements::others_unchanged() const {
    const CalcVariables& vars = variables();
    const int size_at = size_index(vars);
    const std::size_t count = vars.count() - (size_at >= 0 ? 1 : 0);
    if (count != _others.size()) return false;
    std::size_t k = 0;
    for (int i = 0, n = static_cast<int>(vars.count()); i < n; ++i) {
        if (i == size_at) continue;
        if (!same_line(_others[k++], vars.line(i))) return false;
    }
    return true;
}

bool WrittenElements::open(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity) {
    const CncElementKind kind = cnc_element_kind(entity);
    if (kind == CncElementKind::none) return false;
    CEntity* element = entity_object_of(entity);
    // An element is kept only directly under a group or the program root, and only when every
    // ancestor has an entity object, since the chain and the replay of error flags use each
    // ancestor.
    const bool keep = element && _known && cacheable(kind) && !_kinds.empty() &&
                      (_kinds.back() == CncElementKind::group || _kinds.back() == CncElementKind::cnc) &&
                      std::find(_ancestors.begin(), _ancestors.end(), nullptr) == _ancestors.end();
    // A top-level group: kept whole, or recorded for that as its elements are written.
    const bool top_group = keep && kind == CncElementKind::group && _ancestors.size() == 1;
    // The mark lets finish_recording later take the text of the whole group.
    XmlTextWriter::Mark mark{};
    if (top_group) mark = out.mark_element();
    bool done = false;
    _opened_whole = false;
    if (keep) {
        if (Entry* entry = entry_of(*element)) {
            // An entry is reused only if the element's revision, every ancestor's revision (the
            // chain), the snapshot of other variables and the starting tool size are all
            // unchanged.
            if (entry->revision == element->revision() && entry->others == _others_id && entry->chain == _chain &&
                size_is(entry->size_before)) {
                _opened_whole = top_group && copy_whole(out, *element, *entry);
                // copy_whole may clear _known while restoring the size, hence the second check.
                done = _opened_whole || (_known && copy(out, entity, *element, kind, *entry));
            }
            // The stale entry is freed here, so write below takes a fresh slot, possibly this same
            // one back from the free list.
            if (!done) drop(*element);
        }
    }
    if (!done) write(out, entity, element, kind, keep && _known);
    if (top_group && !_opened_whole) {
        // Kept whole again only if all below it is kept again.
        if (Entry* entry = entry_of(*element)) entry->whole.reset();
        // Recording starts for a top group that was written afresh or copied alone, and its
        // members are collected as they open.
        _recording.active = true;
        _recording.complete = true;
        _recording.mark = mark;
        _recording.group = element;
        _recording.members.clear();
    } else if (_recording.active && !_opened_whole) {
        const Entry* entry = element ? entry_of(*element) : nullptr;
        // A member counts only if it has an entry from this write, copied or newly kept; any other
        // member makes the group incomplete.
        if (entry && entry->seen == _writes)
            _recording.members.push_back(element);
        else
            _recording.complete = false;
    }
    _ancestors.push_back(element);
    _kinds.push_back(kind);
    // The program's own revision moves with every change below it: its elements do not depend on it.
    if (_ancestors.size() > 1) _chain.push_back(element ? element->revision() : 0);
    return true;
}

void WrittenElements::leave(XmlTextWriter& out) {
    _opened_whole = false;
    // Depth 2 means the program and the top group, so it is the group that is being closed.
    if (_recording.active && _ancestors.size() == 2) finish_recording(out);
    if (_ancestors.size() > 1) _chain.pop_back();
    _ancestors.pop_back();
    _kinds.pop_back();
}

bool WrittenElements::copy(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity, CEntity& element,
                           CncElementKind kind, Entry& entry) {
    // A changed tool could leave a different size, so the copy is refused after putting the size
    // back where the element started.
    if (entry.has_tool && !(query<ILeafCNC>(entity)->get_tool() == entry.tool)) {
        if (!set_size(entry.size_before)) _known = false;
        return false;
    }
    if (!set_size(entry.size_after)) {
        // If even the starting size cannot be restored, the variables match no entry any more, so
        // _known follows the result.
        _known = set_size(entry.size_before);
        return false;
    }
    if (entry.raised[0]) element.set_has_error(true);
    // raised[i] belongs to the i-th ancestor counting up from the parent; the last one is the
    // program.
    for (std::size_t i = 1; i < entry.raised.size(); ++i)
        if (entry.raised[i]) _ancestors[_ancestors.size() - i]->set_has_error(true);
    out.open_copied(cnc_element_name(kind), *entry.text);
    entry.seen = _writes;
    ++_copied;
    ++_kept;
    return true;
}

bool WrittenElements::copy_whole(XmlTextWriter& out, CEntity& element, Entry& entry) {
    const Whole* whole = entry.whole.get();
    if (!whole || whole->subtree_revision != element.subtree_revision()) return false;
    // The checks of copy for each element below the group, in order. Their revisions and error
    // flags are as their writing left them (a change of one would have moved the subtree
    // revision); each started from the tool size the one before left, so only the last size is
    // set, and only the program's error flag needs raising again.
    for (const Whole::Member& member : whole->members) {
        const Entry& kept = _entries[member.slot];
        if (kept.element != member.element || kept.others != _others_id ||
            (kept.has_tool && !(kept.leaf->get_tool() == kept.tool))) {
            if (!set_size(entry.size_before)) _known = false;
            return false;
        }
    }
    if (!set_size(whole->size_after)) {
        _known = set_size(entry.size_before);
        return false;
    }
    if (whole->raises_program) _ancestors.front()->set_has_error(true);
    for (const Whole::Member& member : whole->members) _entries[member.slot].seen = _writes;
    entry.seen = _writes;
    const int count = static_cast<int>(whole->members.size()) + 1;
    _copied += count;
    _kept += count;
    ++_copied_whole;
    out.open_copied(cnc_element_name(CncElementKind::group), whole->text);
    return true;
}

// Every element below the group was kept, each starting from the tool size the one before
// left: copying them one after another would pass, so the group is kept whole.
void WrittenElements::finish_recording(XmlTextWriter& out) {
    _recording.active = false;
    Entry* entry = entry_of(*_recording.group);
    // The group itself must have an entry from this write, and no member may have been missed and
    // _known must still hold.
    if (!entry || !_recording.complete || !_known || entry->seen != _writes) return;
    auto whole = std::make_shared<Whole>();
    whole->members.reserve(_recording.members.size());
    const Variable* size = &entry->size_after;
    bool raises_program = entry->raised.back();
    for (CEntity* member : _recording.members) {
        const Entry& kept = *entry_of(*member);
        // Each member must start from the size the one before left, beginning with the group's own
        // size_after; any break leaves the group without a Whole.
        if (kept.others != entry->others || !(kept.size_before == *size)) return;
        size = &kept.size_after;
        // raised.back() is the program's flag, since flagged lists the ancestors with the program
        // last.
        raises_program = raises_program || kept.raised.back();
        whole->members.push_back({member, member->written_slot});
    }
    whole->subtree_revision = _recording.group->subtree_revision();
    // Everything written since the group's mark, its members included.
    whole->text = out.text_since(_recording.mark);
    whole->size_after = *size;
    whole->raises_program = raises_program;
    entry->whole = std::move(whole);
}

void WrittenElements::write(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity, CEntity* element,
                            CncElementKind kind, bool keep) {
    auto& calc = CalculCNC();
    const CalcStamp stamp = calc.Stamp();
    // When nothing is kept, only the effect matters: if the write changed the other variables,
    // later entries cannot rely on the snapshot.
    if (!keep) {
        open_entity_element(out, entity);
        if (!(calc.Stamp() == stamp) && !others_unchanged()) _known = false;
        return;
    }
    // Which error flags the writing raises: each is cleared for it and put back after.
    std::vector<CEntity*> flagged{element};
    // The element comes first, then the ancestors from the parent up to the program: for a drill
    // in a group under the program, flagged is {drill, group, program}.
    for (std::size_t i = _ancestors.size(); i-- > 0;) flagged.push_back(_ancestors[i]);
    std::vector<bool> was(flagged.size());
    for (std::size_t i = 0; i < flagged.size(); ++i) {
        was[i] = flagged[i]->get_has_error();
        flagged[i]->clear_has_error();
    }
    Entry entry;
    entry.size_before = current_size();
    const XmlTextWriter::Mark mark = out.mark_element();
    open_entity_element(out, entity);
    entry.raised.resize(flagged.size());
    for (std::size_t i = 0; i < flagged.size(); ++i) {
        entry.raised[i] = flagged[i]->get_has_error();
        // Flags that were set before are restored, so each flag ends up as it was or raised by
        // this write.
        if (was[i]) flagged[i]->set_has_error(true);
    }
    // A write that changed a variable other than the tool size cannot be replayed, so keeping
    // stops for the rest of this write.
    if (!(calc.Stamp() == stamp) && !others_unchanged()) {
        _known = false;
        return;
    }
    if (!out.open_holds_elements()) return;
    entry.size_after = current_size();
    entry.has_tool = has_tool(kind);
    if (entry.has_tool) {
        const ComPtr<ILeafCNC> leaf = query<ILeafCNC>(entity);
        entry.leaf = leaf.get();
        entry.tool = leaf->get_tool();
        // Reading the tool sets the size as writing does; if that gives another size, the size is
        // put back and no entry is kept.
        if (!size_is(entry.size_after)) {
            _known = set_size(entry.size_after);
            return;
        }
    }
    entry.revision = element->revision();
    entry.chain = _chain;
    entry.others = _others_id;
    entry.text = std::make_shared<const std::string>(out.text_since(mark));
    entry.seen = _writes;
    entry.element = element;
    ++_kept;
    // A valid existing slot is overwritten in place; otherwise one is taken from the free list or
    // appended.
    std::uint32_t slot = element->written_slot;
    if (!entry_of(*element)) {
        if (_free.empty()) {
            slot = static_cast<std::uint32_t>(_entries.size());
            _entries.emplace_back();
        } else {
            slot = _free.back();
            _free.pop_back();
        }
        element->written_slot = slot;
        ++_used;
    }
    _entries[slot] = std::move(entry);
}

WrittenElements::Entry* WrittenElements::entry_of(const CEntity& element) {
    const std::uint32_t slot = element.written_slot;
    // The back-pointer check stops a slot reused for another element, or a written_slot beyond a
    // cleared vector, from matching.
    if (slot == 0 || slot >= _entries.size() || _entries[slot].element != &element) return nullptr;
    return &_entries[slot];
}

void WrittenElements::drop(CEntity& element) {
    const std::uint32_t slot = element.written_slot;
    _entries[slot] = Entry();
    _free.push_back(slot);
    --_used;
}

void WrittenElements::end() {
    if (_used == _kept) return;  // no element went away
    for (std::uint32_t slot = 1; slot < _entries.size(); ++slot) {
        Entry& entry = _entries[slot];
        // Entries not reached in this write belong to elements that were removed or not kept this
        // time, and are freed.
        if (entry.element && entry.seen != _writes) {
            entry = Entry();
            _free.push_back(slot);
            --_used;
        }
    }
}
