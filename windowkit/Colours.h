#pragma once

#include <QColor>

class QWidget;

// The colours the program sets. A window whose design fixes its colours (a white form, the
// grey About box) looks so on every desktop, every control on it included; the others take
// the desktop's. A colour set comes with its partner: a background with its text, a text
// with the background it stands on.
namespace colours {

// What small text needs against its background (WCAG 2).
inline constexpr double kReadableContrast = 4.5;

// WCAG 2's relative luminance of a colour, and the contrast ratio of two (1 to 21).
double luminance(const QColor& colour);
double contrast(const QColor& one, const QColor& other);

// `from` moved toward `to` by `share` (0 to 1).
QColor mixed(const QColor& from, const QColor& to, float share);

// `colour` moved toward `toward` in tenths until small text in it reads on `background`;
// `toward` itself when no step does.
QColor readable(const QColor& colour, const QColor& background, const QColor& toward);

// The colours of `widget` and of every control on it are fixed, whatever the desktop's:
// its own texts in `text` on `background`, and its boxes, lists, headers, buttons,
// selection, tooltips and disabled state in a light set that goes with them. A part of a
// fixed window with a background of its own (a frame, a caption) is fixed the same way.
void fix(QWidget* widget, const QColor& background, const QColor& text = Qt::black);

// A caption's text colour on the background it stands on (its own or its window's), which
// goes with it; a colour too pale there for small text is darkened until it reads.
void setText(QWidget* widget, const QColor& colour);

}  // namespace colours
