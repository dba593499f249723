/*
 * Builds SettingBinding values that tie a Qt control to one IConfigCNC setting through
 * member-function pointers. Each binding holds a reader and a writer for the config, plus a way to
 * show a value in the control and a way to read it back. Text settings pass through collapsed for
 * folder forms before showing, while integer and check settings go through plain_binding
 * unchanged. store writes the control's value only when it is a valid QVariant.
 */
#include "cnc/dialogs/setting_binding.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <memory>
#include <utility>

#include "cnc/config/program_folders.h"

std::string collapsed(TextForm form, std::string_view text) {
    switch (form) {
        case TextForm::program_folder: return collapse_program_path(text);
        case TextForm::plugins_folder: return collapse_plugins_path(text);
        // Other forms keep the text unchanged.
        default: return std::string(text);
    }
}

std::string expanded(TextForm form, std::string_view text) {
    switch (form) {
        case TextForm::program_folder: return expand_program_path(text);
        case TextForm::plugins_folder: return expand_plugins_path(text);
        default: return std::string(text);
    }
}

void SettingBinding::store() const {
    if (const QVariant value = shown(); value.isValid()) set_setting(value);
}

SettingBinding text_binding(QLineEdit* edit, const ComPtr<IConfigCNC>& config, TextGetter get, TextSetter set,
                            TextForm form) {
    // Reading collapses folder paths for display.
    return {edit,
            [config, get, form] { return QVariant(QString::fromStdString(collapsed(form, (config.get()->*get)()))); },
            [config, set](const QVariant& v) { (config.get()->*set)(v.toString().toStdString()); },
            [edit](const QVariant& v) {
                edit->setText(v.toString());
                edit->setCursorPosition(0);  // a long template shows its start
            },
            [edit] { return QVariant(edit->text()); }};
}

namespace {

// A setting read and written as it is, with the control's own way to show it.
template <class T>
SettingBinding plain_binding(QWidget* control, const ComPtr<IConfigCNC>& config, T (IConfigCNC::*get)(),
                             void (IConfigCNC::*set)(T), std::function<void(const QVariant&)> show,
                             std::function<QVariant()> shown) {
    // The setting is converted through QVariant to and from T.
    return {control, [config, get] { return QVariant::fromValue((config.get()->*get)()); },
            [config, set](const QVariant& v) { (config.get()->*set)(v.value<T>()); }, std::move(show),
            std::move(shown)};
}

}  // namespace

SettingBinding integer_binding(QSpinBox* spin, const ComPtr<IConfigCNC>& config, int32_t (IConfigCNC::*get)(),
                               void (IConfigCNC::*set)(int32_t)) {
    // A stored value outside the field's range shows as the nearest the field takes; it is
    // written back as it was stored while the field still shows that.
    auto stored = std::make_shared<std::pair<int, int>>();  // (as stored, as shown)
    // Example: a stored 500 in a field whose maximum is 100 shows 100 and records {500, 100}. Left
    // at 100, the field writes 500 back; set to 90, it writes 90.
    return plain_binding(
        spin, config, get, set,
        [spin, stored](const QVariant& v) {
            // The shown value is read back after setValue, since the spin box clamps it to its
            // range.
            spin->setValue(v.toInt());
            *stored = {v.toInt(), spin->value()};
        },
        [spin, stored] { return QVariant(spin->value() == stored->second ? stored->first : spin->value()); });
}

SettingBinding check_binding(QAbstractButton* box, const ComPtr<IConfigCNC>& config, bool (IConfigCNC::*get)(),
                             void (IConfigCNC::*set)(bool)) {
    return plain_binding(
        box, config, get, set, [box](const QVariant& v) { box->setChecked(v.toBool()); },
        [box] { return QVariant(box->isChecked()); });
}

// Turns slashes into backslashes and adds a trailing backslash when it is missing: "C:/Work"
// becomes "C:\Work\".
std::string stored_folder(const QString& chosen) {
    std::string folder = chosen.toStdString();
    std::replace(folder.begin(), folder.end(), '/', '\\');
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}
