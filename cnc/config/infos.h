#pragma once
// The message list: what an export or a check has to tell the user, one record per exported
// panel, per error and per summary line, shown together when the run is over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/tapi/type_library.h"
#include "cnc/model/entity_interfaces.h"
#include "platform/runtime/string_list.h"

// isWarning: something the user should look at in a file that was written as asked (a work
// written without a tool); its panel is still OK.
enum TInfoState : int { isEmpty, isOK, isInforamtion, isError_, isWarning };

struct TInfo {
    int32_t i_id = -1;  // given by the list
    std::string i_plateId;
    std::string i_plateName;
    ComPtr<IEntityCNC> i_entityCNC;
    std::string i_tekst;
    TInfoState i_state = isEmpty;
    ComPtr<IEntity> i_trvkentity;  // the host panel
    std::string i_filename;
    int32_t i_pcs = 0;  // pieces the record stands for
};

// Records are found by id (given by the list, kept by Edit) or by position (changed by
// Delete): to change a record found by position, pass Info(position).i_id to Edit.
class TInfos {
public:
    const std::vector<TInfo>& Infos() const { return fRrrInfos; }

    // Appends a copy with the next id (the given one is replaced); the stored copy.
    TInfo Add(TInfo _rec);
    TInfo AddLine(const std::string& _plateId, const std::string& _plateName, const ComPtr<IEntityCNC>& _entityCNC,
                  const std::string& _tekst, TInfoState _state, const ComPtr<IEntity>& _trvkentity,
                  const std::string& _filename, int32_t _pcs);
    // Replaces the record of that id, keeping the id. EListError when no record has it.
    void Edit(int32_t _id, const TInfo& _newValue);
    // EListError for a position outside the list.
    void Delete(int _i);
    // Empties the list; the ids start again at 0.
    void Clear();

    // Position of the first record of exactly that text, -1 when none.
    int ThatExists(std::string_view tekst) const;
    // The empty record and -1 when no record has the id.
    TInfo GetRecById(int32_t _id) const;
    int GetNrById(int32_t _id) const;
    // EListError for a position outside the list.
    TInfo Info(int _i) const;

    // One line per OK or error record, each ended by LF; summary records (without host
    // panel) show the pieces of all OK records above them.
    std::string InformationsText() const;
    // Shows InformationsText in the message window with its save and folder buttons.
    void ShowInformations() const;

private:
    // Hashes a text as std::string or string_view alike, so a lookup copies nothing.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    int32_t fRec = 0;  // the id given last
    std::vector<TInfo> fRrrInfos;
    // Position of the first record of each text: an export asks once per panel, so a scan
    // would grow with the square of the panels. Rebuilt after a change that moves records or
    // their texts.
    mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> _first_of_text;
    mutable bool _first_of_text_valid = true;
};

// The line of one record in the message window, pieces being the sum of the pieces of the OK
// lines above it: "OK", TAB, text, TAB, "pcs - n" for a panel's OK record; "ERROR", TAB, text ...
// for a panel's error; text, TAB, "Σ pcs - " and pieces for a record without panel; "WARNING",
// TAB, text ... for a warning, as for an error. Empty for the records the window leaves out
// (information and empty records).
std::string information_line(const TInfo& info, std::int64_t pieces);

// Told of every record as it is added to any list, with its line as the window would show it at
// that moment; an information record gives its text alone and an error without panel "ERROR",
// TAB and its text. An empty function stops it.
using InformationListener = std::function<void(const std::string& line)>;
// Returns the listener that was installed.
InformationListener install_information_listener(InformationListener listener);

// The plug-in's message list: made at initialisation, cleared before every export.
extern std::unique_ptr<TInfos> message_list;
// One line per exported panel, made or emptied at the start of an export run; released when
// a message window closes.
extern std::unique_ptr<rt::StringList> export_information_lines;
