#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtTest>
#include <functional>
#include <optional>

#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"

class DatePicker;
class QAbstractItemView;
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

// A date as another program or an older version stored it, and what the windows make of
// it under `locale`: what the list shows and the day the picker shows. A save that leaves
// it untouched stores it back byte for byte, whatever its spelling.
struct Date {
    const char* name;
    QVariant stored;
    QString listed;
    QDate shownAs;  // none: the value names no day, and the picker shows today, marked
    QString locale = QStringLiteral("en_US");
};
// Every spelling of a day the windows read, in en_US and de_DE, days before the pickers'
// first days, and values that name no day.
QList<Date> storedDates();

// Stored dates that keys passing through the picker must leave as they are (a day before
// the pickers' first days, a time of day), and keys that choose no date.
QStringList datesKeptThroughKeys();
struct PickerKey {
    const char* name;
    Qt::Key key;
};
QList<PickerKey> keysChoosingNoDate();

// Clicks the row of `withDay`, stored as 2004-03-07, and then that of `withNone`, which
// holds no day: the picker shows the first day, then today, marked, in its own range from
// `firstDay`, and never the other record's date.
void expectNoDayAfterADay(QAbstractItemView* list, const QWidget* picker, const QString& withDay,
                          const QString& withNone, const QDate& firstDay);

struct Amount {
    const char* name;
    double stored;
    QString listed;  // as the list shows it, en_US
};
// Amounts with more than the two decimals that a list shows.
QList<Amount> preciseAmounts();

struct HalfAmount {
    double stored;
    const char* written;  // as the user wrote it, the shortest text of `stored`
    QString grouped;      // as a list's grouped cell shows it, en_US
    QString plain;        // as a list's plain cell shows it, en_US
};
// Amounts at the half of a cent, which a half away from zero rounds up in size as written,
// though in binary some lie just below the half (2.675 is 2.67499999...).
QList<HalfAmount> halfAmounts();

// A number typed by hand by a user of `locale`: the parts of `typed` with the keypad's
// decimal key between them. `meant`: the number stored; none: refused with the field's
// message. Never a thousand times what was meant: a first group of zeros is no group, the
// keypad's key types the locale's decimal mark, and a lone comma is a group separator only
// where the locale groups with one.
struct TypedDecimal {
    QString locale;
    QString name;
    QStringList typed;
    std::optional<double> meant;
};
// Under de_DE, es_ES, it_IT, nl_NL, en_US, de_CH, ar_EG and pl_PL: "0.500", "0,500",
// "0 500", "00.500", "1" keypad "005" and "1,500".
QList<TypedDecimal> typedDecimals();
void typedDecimalsTable();

// An edit the user makes in a notes box.
using NoteEdit = std::function<void(QTextEdit* box)>;
struct EditedNote {
    const char* name;
    QString stored;
    NoteEdit edit;
    QString edited;     // the note then stored
    bool saved = true;  // false: the next record is clicked without a save
};
// Notes with line breaks of other systems or Unicode separators, each edited in one place,
// and frame marks pasted or typed through an input method: what the user did not touch
// keeps its characters, and a new line break is written as the note writes its first one.
QList<EditedNote> editedNotes();

// Notes of one record after another in the same notes box: a typed and a pasted frame
// mark in one, the pasted last, and after it notes saved unchanged (one with CR LF), edited
// at the end, emptied and typed again; then the typed mark last, and more notes after it;
// then a pasted mark with the cursor moved beside it (Left, Right) and the next record
// clicked without a save, and that record saved unchanged.
// Nothing of a note may reach the next.
QList<EditedNote> notesInTurn();

// Characters of more than one UTF-16 unit that a box's limit must never split: an emoji, a
// flag, a family of emoji joined by zero-width joiners, a letter with two combining accents.
struct WholeCharacter {
    const char* name;
    QString text;
};
QList<WholeCharacter> wholeCharacters();
// A box of a window that cuts what the user enters at its limit (a one-line box, an
// editable combo box or a notes box), and the column that stores it.
struct LimitedBox {
    const char* name;
    const char* column;
    int limit;
};
// Every box with every character, pasted and typed: the columns "box", "column", "limit",
// "character" and "typed" (bool), added first; then a row each, its name after `prefix`,
// to which `more` may add a test's own columns' values; or the whole table at once.
void wholeCharactersColumns();
void wholeCharactersRows(const QString& prefix, const QList<LimitedBox>& boxes,
                         const std::function<void(QTestData&)>& more = {});
void wholeCharactersTable(const QList<LimitedBox>& boxes);

// A way the user changes a date picker.
using DateChange = std::function<void(DatePicker* picker)>;
struct ChangedDate {
    const char* name;
    QVariant stored;
    DateChange change;
    QDate shown;       // the day the picker then shows
    QVariant written;  // what the save then stores; Null: the save is refused, and says why
    QString locale = QStringLiteral("en_US");
    bool firstDay = false;  // the picker shows and the save stores the first day of its range
    QString text = {};      // where the save is refused: the text the picker then shows
};
// Paste, the context menu's Paste, a drop, Undo, Delete and typing again, typing over the
// whole text or from its start, steps, and the calendar by the keyboard: to another day,
// which is stored, and back to the stored one, which keeps the stored date and its time of
// day; a day before the range, from which a change goes only to the first day or back; a
// year of two digits, a pasted ISO date or one with a line break; and for a value that
// names no day, a way back to today standing in for it keeps it, a way to another day
// stores that day. A day outside the range, or a text that names no day, is shown as typed
// and refused by the save.
QList<ChangedDate> changedDates();
// Dates typed over the whole text, each also after an Up, over a stored day before the
// range, one in it and a value that names no day: a day in the range (or the stored day
// itself) is stored as typed; a day of a two-digit year outside the range, a text that names
// no day is refused. Also the first day over a stored day before it.
QList<ChangedDate> typedDates();

// A way back to what a date picker showed for the stored value, or to a date kept.
struct DateShownAgain {
    const char* name;
    QVariant stored;
    DateChange change;
    QString written;  // the date column after the save, as SQLite quotes it, with its type
    QString locale;
};
// Over a value that names no day (Null, an empty text) and a stored day with a time of day,
// under en_US and de_DE: a date typed over the whole text and undone with Ctrl+Z, and the
// calendar opened with Alt+Down and closed with Enter (either key) on the day it shows,
// each keep the stored value byte for byte; a date typed, undone and done again, and a
// date typed and kept, are stored as that day.
QList<DateShownAgain> datesShownAgain();

// A day later than today here, as a program in a zone ahead of this one stores it (a record
// added in Pacific/Auckland on its 9 March and opened in America/Los_Angeles on its 8th),
// and what the user then does in the picker, besides an edit of the notes.
struct LaterDay {
    const char* name;
    QVariant stored;
    DateChange change;  // none: the date untouched
    bool refused;       // the save refused with the window's message for a later date
};
// Tomorrow stored, as a day and with a time of day, untouched, and typed away and back: it
// is the stored date, which goes back byte for byte; tomorrow typed over another stored day
// is a date the user chose, and refused.
QList<LaterDay> laterDays();

// A date box emptied, and given a text that names no day, as the user types them, with the
// whole refusal a save then gives in a picker whose first day is `firstDay` (en_US).
struct UnreadableDate {
    const char* name;
    QString typed;
    QString message;
};
QList<UnreadableDate> unreadableDates(const QString& firstDay);

struct TextAmount {
    const char* name;
    QString stored;   // as text
    QString listed;   // as a list's grouped cell and its box show it, en_US
    QVariant number;  // what an unchanged save stores; none: the save is refused
};
// Amounts that another program stored as text, read as a number or not.
QList<TextAmount> textAmounts();

// A test's data table of these values, a row each by the value's name: the columns
// "notes"; "amount", "listed"; "notes", "edit", "edited"; "stored", "listed", "number".
void hostileNotesTable();
void preciseAmountsTable();
// The same for the stored dates: the columns of a Date, added first; a row of them, to
// which a test may add its own columns' values; and the current row's date.
void storedDatesColumns();
QTestData& newDateRow(const QString& name, const Date& date);
void storedDatesTable();
Date fetchedDate();
// A table of every kept date with every such key: the columns "day" and "pressed" (int).
void keysThroughThePickerTable();
// The same for the changed dates: the columns "stored", "change", "shown", "written",
// "locale", "firstDay", "text"; a row; the whole table (or that of typedDates()); the
// current row's change.
void changedDatesColumns();
QTestData& newChangedDateRow(const QString& name, const ChangedDate& date);
void changedDatesTable();
void typedDatesTable();
ChangedDate fetchedChangedDate();
// The same for the dates shown again: the columns "stored", "change", "written", "locale".
void datesShownAgainTable();
DateShownAgain fetchedDateShownAgain();
void editedNotesTable();
void textAmountsTable();
// The same for the later days: the columns "stored", "change", "refused"; a row; the whole
// table.
void laterDaysColumns();
QTestData& newLaterDayRow(const QString& name, const LaterDay& day);
void laterDaysTable();

// Every column of one stored row as SQLite quotes it: the text byte for byte, the number
// with its type, NULL.
QVariantMap quotedRow(const testsupport::ProgramFolder& folder, const QString& table,
                      const QString& keyColumn, const QString& key);
// Every row of `table` in the order it was stored, each its columns quoted so, joined by '|'.
QStringList quotedRows(const testsupport::ProgramFolder& folder, const QString& table);
// The same without the column that an update stamps.
QVariantMap quotedRowWithout(const testsupport::ProgramFolder& folder, const QString& table,
                             const QString& keyColumn, const QString& key,
                             const QString& stampColumn);

// A stored row by its key, the column that an update stamps (empty: none) and the row's
// date column.
struct StoredRow {
    QString table;
    QString keyColumn;
    QString key;
    QString stampColumn;
    QString dateColumn;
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
    QString list;          // the list of the rows,
    int dateCell = -1;     // and its column of the dates
};
// Saves the row unchanged and checks that it is stored the same byte for byte, its update
// stamp aside. With the row's `date`: the window is opened under the date's locale, the
// list shows the date as `listed` and the picker `shownAs` (or today, marked as standing in
// for the stored value); the date too is stored back as it was, byte for byte.
void expectSavedBackExactly(const testsupport::ProgramFolder& folder,
                            const testsupport::ScriptedMessages& messages, const StoredRow& row,
                            const EditWindow& window, const std::optional<Date>& date = {});

// Clicks the row, makes `edit` in its notes box `notesBox` and saves: the store then holds
// `edited` in `notesColumn`, and the rest of the row as it was, its update stamp aside.
void expectEditedNoteStored(const testsupport::ProgramFolder& folder,
                            const testsupport::ScriptedMessages& messages, const StoredRow& row,
                            const EditWindow& window, const QString& notesBox,
                            const QString& notesColumn, const NoteEdit& edit,
                            const QString& edited);

// Under `date`'s locale, clicks the row, types "!" at the end of its notes box `notesBox`
// and saves: the notes column holds the note with "!", and the rest of the row, the date
// byte for byte, is as it was, its update stamp aside.
void expectDateKeptThroughANotesEdit(const testsupport::ProgramFolder& folder,
                                     const testsupport::ScriptedMessages& messages,
                                     const StoredRow& row, const EditWindow& window,
                                     const QString& notesBox, const QString& notesColumn,
                                     const Date& date);

// Clicks the row, makes `date`'s change in its picker under the date's locale and saves: the
// picker shows the day `date` names, and the store then holds `written` in the row's date
// column and the rest of the row as it was, its update stamp aside; or the picker shows the
// text typed, the save is refused with a message that names the picker's range, and
// nothing is stored.
void expectChangedDateStored(const testsupport::ProgramFolder& folder,
                             const testsupport::ScriptedMessages& messages, const StoredRow& row,
                             const EditWindow& window, const ChangedDate& date);

// Under `date`'s locale, clicks the row, types "!" at the end of its notes box `notesBox`,
// makes `date`'s change in its picker and saves: the notes column holds the note with "!",
// the date column `date.written`, and the rest of the row is as it was, its update stamp
// aside.
void expectDateShownAgainStored(const testsupport::ProgramFolder& folder,
                                const testsupport::ScriptedMessages& messages, const StoredRow& row,
                                const EditWindow& window, const QString& notesBox,
                                const QString& notesColumn, const DateShownAgain& date);

// Under en_US, clicks the row, types "!" at the end of its notes box `notesBox`, makes the
// current row's change of the later days in its picker and saves: the notes column holds the
// note with "!", and the rest of the row is as it was, the date byte for byte, its update
// stamp aside; or the save is refused with `later`, the window's message for a date later
// than today, and nothing is stored.
void expectLaterDayKeptOrRefused(const testsupport::ProgramFolder& folder,
                                 const testsupport::ScriptedMessages& messages,
                                 const StoredRow& row, const EditWindow& window,
                                 const QString& notesBox, const QString& notesColumn,
                                 const QString& later);

// In the open window `form`, clicks the row of each of `keys` in turn (by `clickRecord`),
// makes the note's edit in `notesBox` and saves, answering to go on: each row then holds
// its edited note in `notesColumn`, byte for byte.
void expectNotesStoredInTurn(const testsupport::ProgramFolder& folder,
                             testsupport::ScriptedMessages& messages, const StoredRow& table,
                             QWidget* form, const std::function<void(const QString&)>& clickRecord,
                             const QString& saveButton, const QString& notesBox,
                             const QString& notesColumn, const QStringList& keys,
                             const QList<EditedNote>& notes);

// Clicks the row and fills the current row's box to its limit: pasted, letters and the
// character twice, where the limit falls inside the second (Undo gives back the empty box,
// Redo the cut paste); typed, letters and the character pasted to one unit short of the
// limit, and then the character typed as one key. The save says the row is updated and
// stores the letters and one whole character.
void expectWholeCharactersStored(const testsupport::ProgramFolder& folder,
                                 const testsupport::ScriptedMessages& messages,
                                 const StoredRow& row, const EditWindow& window);

}  // namespace storedvalues

Q_DECLARE_METATYPE(storedvalues::NoteEdit)
Q_DECLARE_METATYPE(storedvalues::DateChange)
Q_DECLARE_METATYPE(std::optional<double>)
