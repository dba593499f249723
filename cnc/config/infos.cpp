/*
 * Keeps the message list: records are appended with rising ids, found by id through a binary
 * search and by text through a map of first positions that is rebuilt lazily after an edit or
 * delete. Each Add also hands the installed listener the line that record would show at that
 * moment, and InformationsText joins such lines for the message window. The two globals are
 * defined here and start empty.
 */
#include "cnc/config/infos.h"

#include <algorithm>
#include <utility>

#include "cnc/config/message_form.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/float_text.h"

std::unique_ptr<TInfos> message_list;
std::unique_ptr<rt::StringList> export_information_lines;

namespace {

// Negatives are rejected before the cast, so -1 raises instead of wrapping to a huge unsigned
// index.
void check_position(int i, std::size_t count) {
    if (i < 0 || static_cast<std::size_t>(i) >= count)
        throw EListError("Message list index out of bounds (" + rt::int_to_str(i) + ")");
}

InformationListener& information_listener() {
    static InformationListener listener;
    return listener;
}

}  // namespace

InformationListener install_information_listener(InformationListener listener) {
    return std::exchange(information_listener(), std::move(listener));
}

TInfo TInfos::Add(TInfo _rec) {
    // The id is one above the last one given: after Clear sets fRec to -1 the next Add gets 0,
    // then 1.
    _rec.i_id = ++fRec;
    fRrrInfos.push_back(std::move(_rec));
    // try_emplace keeps an existing entry, so a repeated text keeps pointing at its first record;
    // a stale map is left alone and ThatExists rebuilds it.
    if (_first_of_text_valid)
        _first_of_text.try_emplace(fRrrInfos.back().i_tekst, static_cast<int>(fRrrInfos.size()) - 1);
    if (const InformationListener& listener = information_listener()) {
        const TInfo& added = fRrrInfos.back();
        // For a summary line, the pieces of every OK panel record in the list: OK 2, OK 3, then a
        // summary gives 5. The new record has no panel, so it never counts itself.
        std::int64_t pieces = 0;
        if (!added.i_trvkentity)  // only a summary line shows the pieces above it
            for (const TInfo& info : fRrrInfos)
                if (info.i_state == isOK && info.i_trvkentity) pieces += info.i_pcs;
        // What the window leaves out is shown too, and an error without panel as an error.
        const std::string line = added.i_state == isInforamtion                  ? added.i_tekst
                                 : added.i_state == isError_ && !added.i_trvkentity ? "ERROR\t" + added.i_tekst
                                                                                   : information_line(added, pieces);
        if (!line.empty()) listener(line);
    }
    return fRrrInfos.back();
}

TInfo TInfos::AddLine(const std::string& _plateId, const std::string& _plateName,
                      const ComPtr<IEntityCNC>& _entityCNC, const std::string& _tekst, TInfoState _state,
                      const ComPtr<IEntity>& _trvkentity, const std::string& _filename, int32_t _pcs) {
    return Add(TInfo{-1, _plateId, _plateName, _entityCNC, _tekst, _state, _trvkentity, _filename, _pcs});
}

void TInfos::Edit(int32_t _id, const TInfo& _newValue) {
    const int i = GetNrById(_id);
    if (i < 0) throw EListError("No message has the id " + rt::int_to_str(_id));
    TInfo& record = fRrrInfos[static_cast<std::size_t>(i)];
    // Only a changed text can move a first position, so an edit that keeps the text leaves the map
    // valid.
    if (record.i_tekst != _newValue.i_tekst) _first_of_text_valid = false;
    record = _newValue;
    // Restored after the copy, so the id in _newValue is ignored and the rising order GetNrById
    // searches stays intact.
    record.i_id = _id;
}

void TInfos::Delete(int _i) {
    check_position(_i, fRrrInfos.size());
    fRrrInfos.erase(fRrrInfos.begin() + _i);
    // Every record after _i moves down one place, so the stored positions are stale.
    _first_of_text_valid = false;
}

void TInfos::Clear() {
    fRrrInfos.clear();
    fRec = -1;
    _first_of_text.clear();
    _first_of_text_valid = true;
}

int TInfos::ThatExists(std::string_view tekst) const {
    if (!_first_of_text_valid) {
        _first_of_text.clear();
        for (std::size_t i = 0; i < fRrrInfos.size(); ++i)
            _first_of_text.try_emplace(fRrrInfos[i].i_tekst, static_cast<int>(i));
        _first_of_text_valid = true;
    }
    const auto found = _first_of_text.find(tekst);
    return found == _first_of_text.end() ? -1 : found->second;
}

TInfo TInfos::GetRecById(int32_t _id) const {
    const int i = GetNrById(_id);
    return i < 0 ? TInfo{} : fRrrInfos[static_cast<std::size_t>(i)];
}

int TInfos::GetNrById(int32_t _id) const {
    // Ids grow along the list (Add appends the next one, Edit keeps it, Delete keeps the order):
    // an export counts a repeated file in its message, and a scan would grow with the run.
    const auto found = std::lower_bound(fRrrInfos.begin(), fRrrInfos.end(), _id,
                                        [](const TInfo& info, int32_t id) { return info.i_id < id; });
    // lower_bound finds the first id not below _id; the equality test rejects a gap left by
    // Delete: for ids 1, 2, 4 a search for 3 lands on 4 and gives -1.
    return found != fRrrInfos.end() && found->i_id == _id ? static_cast<int>(found - fRrrInfos.begin()) : -1;
}

TInfo TInfos::Info(int _i) const {
    check_position(_i, fRrrInfos.size());
    return fRrrInfos[static_cast<std::size_t>(_i)];
}

std::string information_line(const TInfo& info, std::int64_t pieces) {
    if (info.i_state != isOK && info.i_state != isError_ && info.i_state != isWarning) return {};
    // An error without panel also takes this summary form here; only Add's listener gives it the
    // ERROR prefix instead.
    if (!info.i_trvkentity && info.i_state != isWarning)
        return info.i_tekst + "\t\xCE\xA3 pcs - " + rt::int_to_str(pieces);
    if (info.i_state == isOK) return "OK\t" + info.i_tekst + "\tpcs - " + rt::int_to_str(info.i_pcs);
    std::string line = (info.i_state == isWarning ? "WARNING\t" : "ERROR\t") + info.i_tekst + "\t";
    // Without a machining entity the line still ends in two TABs, so it has as many columns as one
    // with plate and machining names.
    if (info.i_entityCNC)
        line += "Plate name - " + info.i_plateName + "\tMachining name - " + info.i_entityCNC->get_name();
    else
        line += "\t";
    return line;
}

std::string TInfos::InformationsText() const {
    std::string text;
    std::int64_t pieces = 0;
    for (const TInfo& info : fRrrInfos) {
        const std::string line = information_line(info, pieces);
        if (line.empty()) continue;
        text += line + '\n';
        // Added after the line is built and never reset: with OK 2, summary, OK 3, summary, the
        // summaries show 2 and 5.
        if (info.i_state == isOK && info.i_trvkentity) pieces += info.i_pcs;
    }
    return text;
}

void TInfos::ShowInformations() const { show_message_form(InformationsText(), true, true); }
