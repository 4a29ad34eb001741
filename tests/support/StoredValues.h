#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"

class QTextEdit;
class QWidget;

// Values that other programs, older versions or a long season leave in the records, which
// a record window must store back exactly as they are when the farmer clicks the row and
// saves without changing anything; and the read-back that proves it.
namespace storedvalues {

struct Text {
    const char* name;
    QString value;
};
// Notes that a text box would show otherwise than stored: line breaks of other systems,
// the Unicode separators, a no-break space.
QList<Text> hostileNotes();
// A combo box text longer than a line edit takes by default (32,767 characters).
QString longComboText(QChar fill);

struct Date {
    const char* name;
    QVariant stored;
    bool canBeKept;  // the store can write the same value back
    QDate shownAs;   // the day the picker shows; none: it stays as it was
};
// What a save of such an unchanged date that the store can't take back says.
inline const QString kUnshownDate =
    QStringLiteral("The stored date can't be saved back as it is. Choose a date! ");
// Stored dates that a date picker starting on 31 December 2006 or 1 January 2007 can't
// show, and one with a time of day that it shows without the time.
QList<Date> unshownDates();

struct Amount {
    const char* name;
    double stored;
    QString listed;  // as the list shows it, en_US
};
// Amounts with more than the two decimals that a list shows.
QList<Amount> preciseAmounts();

// An edit the user makes in a notes box.
using NoteEdit = std::function<void(QTextEdit* box)>;
struct EditedNote {
    const char* name;
    QString stored;
    NoteEdit edit;
    QString edited;  // the note then stored
};
// Notes with line breaks of other systems or Unicode separators, each edited in one place,
// and frame marks pasted or typed through an input method: what the user did not touch
// keeps its characters, and a new line break is written as the note writes its first one.
QList<EditedNote> editedNotes();

struct TextAmount {
    const char* name;
    QString stored;   // as text
    QString listed;   // as a list's grouped cell and its box show it, en_US
    QVariant number;  // what an unchanged save stores; none: the save is refused
};
// Amounts that another program stored as text, read by the user's number format or not.
QList<TextAmount> textAmounts();

// A test's data table of these values, a row each by the value's name: the columns
// "notes"; "stored", "canBeKept", "shownAs"; "amount", "listed"; "notes", "edit",
// "edited"; "stored", "listed", "number".
void hostileNotesTable();
void unshownDatesTable();
void preciseAmountsTable();
void editedNotesTable();
void textAmountsTable();

// Every column of one stored row as SQLite quotes it: the text byte for byte, the number
// with its type, NULL.
QVariantMap quotedRow(const testsupport::ProgramFolder& folder, const QString& table,
                      const QString& keyColumn, const QString& key);
// The same without the column that an update stamps.
QVariantMap quotedRowWithout(const testsupport::ProgramFolder& folder, const QString& table,
                             const QString& keyColumn, const QString& key,
                             const QString& stampColumn);

// A stored row by its key, and the column that an update stamps (empty: none).
struct StoredRow {
    QString table;
    QString keyColumn;
    QString key;
    QString stampColumn;
};
// The edit window in which the farmer clicks a stored row and saves it without changing it.
struct EditWindow {
    // Opens the window and clicks the row as the user does; gives the window, or null when
    // the row is not listed.
    std::function<QWidget*()> clickRow;
    QString recordNumber;  // the label that shows the clicked row's key
    QString datePicker;    // the picker of the row's date; empty: the row has none
    QString saveButton;
    QString updatedText;   // the box that says the row is updated: its text,
    QString updatedTitle;  // its title (each checked when given)
};
// Saves the row unchanged and checks that it is stored the same byte for byte, its update
// stamp aside. A date the picker can show is shown (`shownAs`); an unchanged date that the
// store can't write back as it is is `refused` with a message, the picker focused and
// nothing stored.
void expectSavedBackExactly(const testsupport::ProgramFolder& folder,
                            const testsupport::ScriptedMessages& messages, const StoredRow& row,
                            const EditWindow& window, const QDate& shownAs = {},
                            bool refused = false);

// Clicks the row, makes `edit` in its notes box `notesBox` and saves: the store then holds
// `edited` in `notesColumn`, and the rest of the row as it was, its update stamp aside.
void expectEditedNoteStored(const testsupport::ProgramFolder& folder,
                            const testsupport::ScriptedMessages& messages, const StoredRow& row,
                            const EditWindow& window, const QString& notesBox,
                            const QString& notesColumn, const NoteEdit& edit,
                            const QString& edited);

}  // namespace storedvalues

Q_DECLARE_METATYPE(storedvalues::NoteEdit)
