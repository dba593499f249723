#pragma once
// A spin edit of lengths: the value is in metres, the text in the units of a format (the
// process's default format until another is given). A step is the smallest digit the format
// shows. The value shown stays exact until the user types; a text that does not show the value
// within one step is marked with " < " in front.
#include "bandedit/windows/event_port.h"
#include "bandedit/windows/float_spin_edit.h"
#include "base/format_settings.h"

class TUnitSpinEdit : public TAbstractFloatSpinEdit {
    Q_OBJECT
public:
    explicit TUnitSpinEdit(QWidget* parent = nullptr);
    ~TUnitSpinEdit() override;

    IFormatSettings* format_settings() const { return _settings.get(); }
    // The edit follows the changes of the format and shows its value again in it.
    void set_format_settings(ComPtr<IFormatSettings> settings);

    bool isValidValue() override;

protected:
    double text_to_value() override;
    void value_to_text(double value) override;
    double step_size(bool paging) override;
    bool accepts(QChar) const override { return true; }

private:
    void settings_changed();
    void show_text(const QString& text);

    double _lastValue = 0;
    bool _lastValueValid = false;
    bool _lock = false;
    ComPtr<IFormatSettings> _settings;
    ComPtr<CEventPort> _port;
};
