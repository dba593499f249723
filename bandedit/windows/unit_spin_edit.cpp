/*
 * Converts between a length in metres and its text in a format's units for the float spin edit.
 * value_to_text formats the value and caches it. text_to_value returns the cache while it is valid
 * and otherwise parses the text. Any text change not made through show_text drops the cache,
 * because show_text sets _lock. A CEventPort connected to the current settings calls
 * settings_changed, which shows the current value again in the changed format.
 */
#include "bandedit/windows/unit_spin_edit.h"

#include <cmath>

#include "base/conversion_manager.h"
#include "base/event_registry.h"

namespace {

constexpr TFormatExponent length = 1;

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TUnitSpinEdit::TUnitSpinEdit(QWidget* parent) : TAbstractFloatSpinEdit(parent), _port(make_object<CEventPort>()) {
    _port->on_format_change = [this](IFormatSettings*) { settings_changed(); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!_lock) _lastValueValid = false;
    });
    set_format_settings(DefaultConversionManager()->getDefaultSettings());
}

// The port is disconnected from the settings before it is closed, so format changes no longer call
// into this edit.
TUnitSpinEdit::~TUnitSpinEdit() {
    if (_settings) DisconnectEventTarget(_settings.get(), _port->identity());
    _port->close();
}

void TUnitSpinEdit::set_format_settings(ComPtr<IFormatSettings> settings) {
    // The value is read before the swap, so the text is parsed in the old format and then shown in
    // the new one.
    const double shown = text_to_value();
    if (_settings) DisconnectEventTarget(_settings.get(), _port->identity());
    _settings = std::move(settings);
    if (_settings) ConnectEventTarget(_settings.get(), _port->identity(), "format -> TUnitSpinEdit");
    if (!text().isEmpty()) value_to_text(shown);
}

void TUnitSpinEdit::settings_changed() {
    // _lock keeps the text written here from dropping the cached value, and blocks re-entry.
    if (_lock || text().isEmpty()) return;
    _lock = true;
    value_to_text(text_to_value());
    _lock = false;
}

void TUnitSpinEdit::show_text(const QString& text) {
    const bool locked = _lock;
    _lock = true;
    setText(text);
    _lock = locked;
}

double TUnitSpinEdit::text_to_value() {
    if (!_settings) return 0;
    if (_lastValueValid) return _lastValue;
    return _settings->parseDef(text().toStdString(), _lastValue);
}

void TUnitSpinEdit::value_to_text(double value) {
    _lastValue = value;
    _lastValueValid = true;
    if (!_settings) return show_text(QString());
    const std::string text = _settings->format(value, length);
    // Parsing the formatted text back tells whether it shows the value within one step. If not, "
    // < " is put in front.
    const bool shown_exactly = std::fabs(_settings->parseDef(text, value) - value) <= _settings->getStep(false);
    show_text(shown_exactly ? qt(text) : QStringLiteral(" < ") + qt(text));
}

double TUnitSpinEdit::step_size(bool paging) {
    if (!_settings) return TAbstractFloatSpinEdit::step_size(paging);
    const double step = _settings->getStep(false);
    return paging ? step * 10 : step;
}

bool TUnitSpinEdit::isValidValue() {
    if (!_settings) return text().isEmpty();
    // The text is valid only if it is exactly the format of its own clamped value: "2.54x" fails,
    // and "2.5 mm" passes.
    const double parsed = limits().clamp(_settings->parseDef(text().toStdString(), _lastValue));
    return text() == qt(_settings->format(parsed, length));
}
