#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// A box's limit, counted in UTF-16 units as the forms count characters, and cut only
// between whole characters as the user sees them (graphemes): never inside a surrogate
// pair, an emoji sequence or a letter with its accents. QLineEdit's own maxLength cuts
// inside them, so the boxes leave it open and keep their limit here.
namespace textlimit {

// The characters an editable combo box's line edit takes, as Qt's own limit.
inline constexpr int kComboLimit = 32767;

// The longest beginning of `text` that ends between two graphemes and has at most `room`
// UTF-16 units.
QString wholeCharacters(const QString& text, qsizetype room);

// `box` takes at most `limit` characters, whether typed, pasted, dropped or composed by
// an input method: what an edit adds is cut to whole characters that fit, and an edit of
// which none fits changes nothing. The program's own setText is held to it too, so set
// the limit first (FormLayout's setStoredText does).
void setLimit(QLineEdit* box, int limit);
// The same for an editable combo box's line edit.
void setLimit(QComboBox* box, int limit = kComboLimit);
// The box's limit; Qt's maxLength for a box that has none of its own.
int limit(const QLineEdit* box);

}  // namespace textlimit
