#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include "shell/modGlobal.h"

// Small helpers for laying out forms from their designed measures (twips, points).
namespace formlayout {

inline QRect twipsRect(int left, int top, int width, int height) {
    using modGlobal::twips;
    return {twips(left), twips(top), twips(width), twips(height)};
}

// A missing family falls back to the system's nearest font.
inline QFont font(const QString& family, double points, bool bold) {
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    return result;
}

inline void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace formlayout
