#include "cnc/config/infos.h"

#include "cnc/config/message_form.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/float_text.h"

std::unique_ptr<TInfos> message_list;
std::unique_ptr<rt::StringList> export_information_lines;

namespace {

void check_position(int i, std::size_t count) {
    if (i < 0 || static_cast<std::size_t>(i) >= count)
        throw EListError("Message list index out of bounds (" + rt::int_to_str(i) + ")");
}

}  // namespace

TInfo TInfos::Add(TInfo _rec) {
    _rec.i_id = ++fRec;
    fRrrInfos.push_back(std::move(_rec));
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
    record = _newValue;
    record.i_id = _id;
}

void TInfos::Delete(int _i) {
    check_position(_i, fRrrInfos.size());
    fRrrInfos.erase(fRrrInfos.begin() + _i);
}

void TInfos::Clear() {
    fRrrInfos.clear();
    fRec = -1;
}

int TInfos::ThatExists(std::string_view tekst) const {
    for (std::size_t i = 0; i < fRrrInfos.size(); ++i)
        if (fRrrInfos[i].i_tekst == tekst) return static_cast<int>(i);
    return -1;
}

TInfo TInfos::GetRecById(int32_t _id) const {
    const int i = GetNrById(_id);
    return i < 0 ? TInfo{} : fRrrInfos[static_cast<std::size_t>(i)];
}

int TInfos::GetNrById(int32_t _id) const {
    for (std::size_t i = 0; i < fRrrInfos.size(); ++i)
        if (fRrrInfos[i].i_id == _id) return static_cast<int>(i);
    return -1;
}

TInfo TInfos::Info(int _i) const {
    check_position(_i, fRrrInfos.size());
    return fRrrInfos[static_cast<std::size_t>(_i)];
}

std::string TInfos::InformationsText() const {
    std::string text;
    std::int64_t pieces = 0;
    for (const TInfo& info : fRrrInfos) {
        if (info.i_state != isOK && info.i_state != isError_) continue;
        if (!info.i_trvkentity) {
            text += info.i_tekst + "\t\xCE\xA3 pcs - " + rt::int_to_str(pieces);
        } else if (info.i_state == isOK) {
            text += "OK\t" + info.i_tekst + "\tpcs - " + rt::int_to_str(info.i_pcs);
            pieces += info.i_pcs;
        } else {
            text += "ERROR\t" + info.i_tekst + "\t";
            if (info.i_entityCNC)
                text += "Plate name - " + info.i_plateName + "\tMachining name - " + info.i_entityCNC->get_name();
            else
                text += "\t";
        }
        text += '\n';
    }
    return text;
}

void TInfos::ShowInformations() const { show_message_form(InformationsText(), true, true); }
