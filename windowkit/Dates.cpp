#include "windowkit/Dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace dates {

QDate fromStored(const QVariant& value) {
    if (value.isNull()) return {};
    const QString text = value.toString();
    // The date part alone: a stamp's time of day does not change its day.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QString shortFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format;
}

QString shortText(const QDate& date) {
    if (!date.isValid()) return {};
    return QLocale().toString(date, shortFormat());
}

QDateTime forStore(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

}  // namespace dates
