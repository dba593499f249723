#include "platform/runtime/qt/file_filter.h"

#include <QRegularExpression>

namespace rt {

QStringList qt_name_filters(std::string_view filter) {
    const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        // Every pair stays, so that a filter index counts as in the stored form.
        if (patterns.isEmpty()) patterns = "*";
        // Qt reads the patterns from the parentheses at the end, so the description's own ones go.
        static const QRegularExpression trailing_patterns(R"(\s*\([^()]*\)\s*$)");
        QString description = parts[i].trimmed().remove(trailing_patterns);
        if (description.isEmpty()) description = patterns;
        filters << description + " (" + patterns + ")";
    }
    return filters;
}

}  // namespace rt
