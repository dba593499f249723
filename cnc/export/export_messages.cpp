#include "cnc/export/export_messages.h"

#include <memory>

#include "base/tapi/host_status.h"

TInfos& export_messages() {
    if (!message_list) message_list = std::make_unique<TInfos>();
    return *message_list;
}

void count_repeated_info(int index) {
    TInfo info = export_messages().Info(index);
    ++info.i_pcs;
    export_messages().Edit(info.i_id, info);
}

void add_file_message(IEntity& entity, const std::string& text, const std::string& file_name) {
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
