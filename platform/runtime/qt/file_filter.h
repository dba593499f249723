#pragma once
// File dialog filters: the stored form "Text files (*.txt)|*.txt|All files (*.*)|*.*" (pairs of
// a description and ";"-separated patterns) as Qt's name filters "Text files (*.txt)".
#include <QStringList>
#include <string_view>

namespace rt {

QStringList qt_name_filters(std::string_view filter);

}  // namespace rt
