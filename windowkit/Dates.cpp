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

std::optional<QDateTime> asWritten(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QString text = value.toString();
    static const QString dayForm = QStringLiteral("yyyy-MM-dd");
    static const QString stampForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDate day = QDate::fromString(text, dayForm);
    if (day.isValid() && day.toString(dayForm) == text) return forStore(day);
    const QDateTime stamp = QDateTime::fromString(text, stampForm);
    if (stamp.isValid() && stamp.time() != QTime(0, 0) && stamp.toString(stampForm) == text)
        return stamp;
    return std::nullopt;
}

QDateTime forStore(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

}  // namespace dates
