#pragma once
// One setting of the settings dialog tied to the control that shows it. The value travels as the
// control shows it (a folder with its placeholder, a key as stored), so the same value can be
// written back, kept to put back later, and compared.
#include <QVariant>
#include <functional>
#include <string>
#include <string_view>

#include "base/interface.h"
#include "cnc/config/config_interface.h"

class QAbstractButton;
class QLineEdit;
class QSpinBox;
class QWidget;

struct SettingBinding {
    QWidget* control = nullptr;
    std::function<QVariant()> setting;                 // read through the getter
    std::function<void(const QVariant&)> set_setting;  // written through the setter
    std::function<void(const QVariant&)> show;         // into the control
    std::function<QVariant()> shown;                   // from the control; invalid: keep the setting

    // Writes what the control shows, unless it shows nothing that could be written.
    void store() const;
};

using TextGetter = std::string (IConfigCNC::*)();
using TextSetter = void (IConfigCNC::*)(const std::string&);

// How a text setting is shown: as stored, or a folder with the CNC plug-in folder (or the host's
// plug-in folder) replaced by its placeholder.
enum class TextForm { as_stored, program_folder, plugins_folder };
// The text as the dialog shows it, and as a path of the file system's folders.
std::string collapsed(TextForm form, std::string_view text);
std::string expanded(TextForm form, std::string_view text);

SettingBinding text_binding(QLineEdit* edit, const ComPtr<IConfigCNC>& config, TextGetter get, TextSetter set,
                            TextForm form = TextForm::as_stored);
SettingBinding integer_binding(QSpinBox* spin, const ComPtr<IConfigCNC>& config, int32_t (IConfigCNC::*get)(),
                               void (IConfigCNC::*set)(int32_t));
SettingBinding check_binding(QAbstractButton* box, const ComPtr<IConfigCNC>& config, bool (IConfigCNC::*get)(),
                             void (IConfigCNC::*set)(bool));

// A folder as the settings store it: "\" as the separator and a trailing one.
std::string stored_folder(const QString& chosen);
