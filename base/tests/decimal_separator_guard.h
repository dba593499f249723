#pragma once
// Sets the process's decimal separator for one test and puts the old one back.
#include <string>

#include "platform/runtime/format_settings.h"

class DecimalSeparatorGuard {
public:
    explicit DecimalSeparatorGuard(std::string separator)
        : _saved(rt::current_format_settings().decimal_separator) {
        rt::current_format_settings().decimal_separator = std::move(separator);
    }
    ~DecimalSeparatorGuard() { rt::current_format_settings().decimal_separator = _saved; }
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;

private:
    std::string _saved;
};
