/*
 * Keeps the export's message list, made on first use, and adds file lines and panel error lines to
 * it, each under its own rule against repeats. It also appends export-information lines and counts
 * works left out in a counter that lives as long as the program.
 */
#include "cnc/export/export_messages.h"

#include <memory>

#include "base/tapi/host_status.h"

// Every function here reaches the shared message_list through this, so none meets it missing.
TInfos& export_messages() {
    if (!message_list) message_list = std::make_unique<TInfos>();
    return *message_list;
}

// Info gives a copy; the raised count takes effect only once Edit stores it back under the line's
// i_id.
void count_repeated_info(int index) {
    TInfo info = export_messages().Info(index);
    ++info.i_pcs;
    export_messages().Edit(info.i_id, info);
}

void add_file_message(IEntity& entity, const std::string& text, const std::string& file_name) {
    // Only the text is matched, so a line with the same text for another entity raises the first
    // line's count.
    const int existing = export_messages().ThatExists(text);
    if (existing >= 0) {
        count_repeated_info(existing);
        return;
    }
    const std::string uid = ole_get(ole_get(&entity, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    export_messages().AddLine(uid, ole_get(&entity, &IEntity::GetName), nullptr, text, isOK, ComPtr<IEntity>(&entity),
                              file_name, 1);
}

void add_export_information(std::string line) {
    if (!export_information_lines) export_information_lines = std::make_unique<rt::StringList>();
    export_information_lines->add(std::move(line));
}

namespace {

// Starts at zero at first use and runs on across exports until reset_works_left_out.
int32_t& left_out_count() {
    static int32_t count = 0;
    return count;
}

}  // namespace

void add_part_error(IEntity& part, const std::string& text) {
    // From the first message of the text on: most texts name their panel and are new, and a scan
    // of every message for each error would grow with the run.
    const std::vector<TInfo>& infos = export_messages().Infos();
    const int first = export_messages().ThatExists(text);
    // The scan starts at the first line with this text, or is empty when there is none. A line is
    // a repeat only when its entity is this same panel.
    for (std::size_t i = first < 0 ? infos.size() : static_cast<std::size_t>(first); i < infos.size(); ++i)
        if (infos[i].i_tekst == text && infos[i].i_trvkentity && same_object(infos[i].i_trvkentity.get(), &part))
            return;
    const std::string uid = ole_get(ole_get(&part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    export_messages().AddLine(uid, ole_get(&part, &IEntity::GetName), nullptr, text, isError_, ComPtr<IEntity>(&part),
                              "", 0);
}

void count_work_left_out(int32_t works) { left_out_count() += works; }
int32_t works_left_out() { return left_out_count(); }
void reset_works_left_out() { left_out_count() = 0; }
