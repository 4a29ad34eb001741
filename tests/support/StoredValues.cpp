/*
 * Supplies data tables and shared checks for tests that save awkward values through edit windows
 * and read them back: notes with odd line breaks and noncharacters, dates in many spellings,
 * amounts and multi-unit characters. Case lists become QTest rows through the *Table functions and
 * come back inside the test through the fetched* functions, so each pair must add and read the
 * same columns in the same order. Edits travel as callables (NoteEdit, DateChange) that drive a
 * widget with synthetic keys, clipboard pastes, input-method and drag events. The expect* checks
 * snapshot a row as typeof:quote text per column, click the row, run the edit, save, and compare
 * the row with the snapshot, the edited column and update stamp set aside. Most set the default
 * QLocale for the run and put the old one back with a scope guard.
 */
#include "tests/support/StoredValues.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <list>

#include "tests/support/FormDriver.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"

namespace storedvalues {

// Each case pairs a row name with a note that a text box could rewrite on the way back: CR LF, a
// lone CR, LF mixed with CR LF, the Unicode line and paragraph separators, the noncharacters
// U+FDD0 and U+FDD1, a trailing CR LF after a tab, and 300 letters followed by a break.
QList<Text> hostileNotes() {
    return {
        {"CR LF", QStringLiteral("First line\r\nSecond line")},
        {"lone CR", QStringLiteral("First line\rSecond line")},
        {"LF and CR LF mixed", QStringLiteral("One\nTwo\r\nThree\r\n\r\nFour")},
        {"no-break space", QStringLiteral("40\u00A0acres\u00A0")},
        {"line separator", QStringLiteral("Wet\u2028Cold")},
        {"paragraph separator", QStringLiteral("Wet\u2029Cold")},
        {"noncharacter FDD0", QStringLiteral("Before\uFDD0After")},
        {"noncharacter FDD1", QStringLiteral("Before\uFDD1After")},
        {"tab and trailing CR LF", QStringLiteral("Rows\t30 in\r\n")},
        {"longer than the box takes", QString(300, QLatin1Char('n')) + QStringLiteral("\r\nend")},
    };
}

// 40,004 characters in all: 40,000 copies of `fill` and then " end".
QString longComboText(QChar fill) { return QString(40000, fill) + QStringLiteral(" end"); }

// Each case gives a stored value, the text the list shows for it, the day the picker shows, and
// the locale the row runs under. Spellings read as a day are listed in that locale's short form,
// e.g. 4/10/2024 under en_US and 10.04.2024 under de_DE; values not read as a day keep their
// stored text in the list and have an invalid shownAs, which expectSavedBackExactly takes to mean
// the picker shows today instead. The US short form "4/10/24" names no day under de_DE.
QList<Date> storedDates() {
    const QDate april(2024, 4, 10);
    const QDate march(2004, 3, 7);
    const QString de = QStringLiteral("de_DE");
    QList<Date> dates{
        {"ISO date", QStringLiteral("2024-04-10"), "4/10/2024", april},
        {"midnight stamp", QStringLiteral("2024-04-10 00:00:00"), "4/10/2024", april},
        {"stamp", QStringLiteral("2024-04-10 08:30:00"), "4/10/2024", april},
        {"T stamp", QStringLiteral("2024-04-10T08:30:00"), "4/10/2024", april},
        {"T stamp with fraction", QStringLiteral("2024-04-10T08:30:00.000"), "4/10/2024", april},
        {"stamp with fraction", QStringLiteral("2024-04-10 17:05:09.250"), "4/10/2024", april},
        {"hours and minutes", QStringLiteral("2024-04-10 08:30"), "4/10/2024", april},
        {"T midnight, hours and minutes", QStringLiteral("2024-04-10T00:00"), "4/10/2024", april},
        {"blanks around", QStringLiteral("  2024-04-10  "), "4/10/2024", april},
        {"T stamp, Z", QStringLiteral("2024-04-10T08:30:00Z"), "4/10/2024", april},
        {"stamp with a zone", QStringLiteral("2024-04-10 08:30:00+02:00"), "4/10/2024", april},
        {"T stamp, fraction, zone without a colon", QStringLiteral("2024-04-10T08:30:00.250-0500"),
         "4/10/2024", april},
        {"one-digit hour", QStringLiteral("2024-04-10 8:30:00"), "4/10/2024", april},
        {"one-digit month", QStringLiteral("2024-4-10"), "4/10/2024", april},
        {"short form, two-digit year", QStringLiteral("4/10/24"), "4/10/2024", april},
        {"German short form, two-digit year", QStringLiteral("10.04.24"), "10.04.2024", april, de},
        {"short form", QStringLiteral("4/10/2024"), "4/10/2024", april},
        {"short form, two-digit month", QStringLiteral("04/10/2024"), "4/10/2024", april},
        {"short form with time", QStringLiteral("4/10/2024 8:30:00 AM"), "4/10/2024", april},
        {"short form, afternoon", QStringLiteral("4/10/2024 2:05 PM"), "4/10/2024", april},
        {"short form, midnight", QStringLiteral("4/10/2024 12:00:00 AM"), "4/10/2024", april},
        {"short form, 24-hour time", QStringLiteral("4/10/2024 14:05"), "4/10/2024", april},
        {"German short form", QStringLiteral("10.04.2024"), "10.04.2024", april, de},
        {"German short form with time", QStringLiteral("10.04.2024 08:30:00"), "10.04.2024", april,
         de},
        {"before the earliest date", QStringLiteral("2004-03-07"), "3/7/2004", march},
        {"before the earliest date, with a time", QStringLiteral("2004-03-07 10:15:00"), "3/7/2004",
         march},
        {"before the earliest, in the short form", QStringLiteral("3/7/2004"), "3/7/2004", march},
        {"the day before the earliest", QStringLiteral("2006-12-30"), "12/30/2006",
         QDate(2006, 12, 30)},
        {"another locale's form", QStringLiteral("10.04.2024"), "10.04.2024", {}},
        {"no such day", QStringLiteral("2023-02-30"), "2023-02-30", {}},
        {"no such time", QStringLiteral("2024-04-10 25:00:00"), "2024-04-10 25:00:00", {}},
        {"not a date", QStringLiteral("not a date"), "not a date", {}},
        {"empty", QStringLiteral(""), "", {}},
        {"Null", QVariant(), "", {}},
        // Other writers' spellings once more: a fraction of its own, and each under de_DE,
        // where the US short form names no day.
        {"T stamp with a fraction", QStringLiteral("2024-04-10T08:30:00.123"), "4/10/2024", april},
        {"T stamp, Z, de_DE", QStringLiteral("2024-04-10T08:30:00Z"), "10.04.2024", april, de},
        {"stamp with a zone, de_DE", QStringLiteral("2024-04-10 08:30:00+02:00"), "10.04.2024",
         april, de},
        {"one-digit hour, de_DE", QStringLiteral("2024-04-10 8:30:00"), "10.04.2024", april, de},
        {"one-digit month, de_DE", QStringLiteral("2024-4-10"), "10.04.2024", april, de},
        {"US short form, two-digit year, de_DE", QStringLiteral("4/10/24"), "4/10/24", {}, de},
        {"T stamp with a fraction, de_DE", QStringLiteral("2024-04-10T08:30:00.123"), "10.04.2024",
         april, de},
        {"ISO date, de_DE", QStringLiteral("2024-04-10"), "10.04.2024", april, de},
    };
    return dates;
}

// A bare date and a stamp with a time; keysThroughThePickerTable pairs each with every key of
// keysChoosingNoDate, giving 2 × 3 = 6 rows.
QStringList datesKeptThroughKeys() {
    return {QStringLiteral("2004-03-07"), QStringLiteral("2024-04-10 08:30:00")};
}

QList<PickerKey> keysChoosingNoDate() {
    return {{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Tab", Qt::Key_Tab}};
}

// Clicking the row `withDay` must show 3/7/2004 as a real date, and clicking `withNone` next must
// not keep that day: the picker then shows today, stands in, and still has `firstDay` as its
// earliest date.
void expectNoDayAfterADay(QAbstractItemView* list, const QWidget* picker, const QString& withDay,
                          const QString& withNone, const QDate& firstDay) {
    const auto* dates = qobject_cast<const DatePicker*>(picker);
    QVERIFY(dates);
    formdriver::clickRow(list, formdriver::row(list, withDay));
    QCOMPARE(dates->date(), QDate(2004, 3, 7));
    QVERIFY(!dates->standsIn());
    formdriver::clickRow(list, formdriver::row(list, withNone));
    QCOMPARE(dates->date(), QDate::currentDate());
    QVERIFY(dates->standsIn());
    QCOMPARE(dates->minimumDate(), firstDay);
}

// Amounts with more than two decimals and the grouped two-decimal text each is listed as. The half
// cases round away from zero at the written half, e.g. 0.125 to 0.13 and -2.675 to -2.68, even
// where the double lies just below the half, as 2.675 does.
QList<Amount> preciseAmounts() {
    return {
        {"three decimals", 0.125, QStringLiteral("0.13")},
        {"grouped, three decimals", 1234.567, QStringLiteral("1,234.57")},
        {"half a cent", 0.005, QStringLiteral("0.01")},
        {"negative, at the half", -2.675, QStringLiteral("-2.68")},
        {"many decimals", 12.3456789, QStringLiteral("12.35")},
    };
}

// Each amount sits on a half cent that a double cannot hold exactly, so rounding the raw binary
// value could come out a cent low; it is paired with its written text and two expected results,
// the second without grouping, which only differ for 1234.565 (1,234.57 against 1234.57).
QList<HalfAmount> halfAmounts() {
    return {
        {1.005, "1.005", QStringLiteral("1.01"), QStringLiteral("1.01")},
        {0.285, "0.285", QStringLiteral("0.29"), QStringLiteral("0.29")},
        {2.675, "2.675", QStringLiteral("2.68"), QStringLiteral("2.68")},
        {1.115, "1.115", QStringLiteral("1.12"), QStringLiteral("1.12")},
        {4.185, "4.185", QStringLiteral("4.19"), QStringLiteral("4.19")},
        {-2.675, "-2.675", QStringLiteral("-2.68"), QStringLiteral("-2.68")},
        {1234.565, "1234.565", QStringLiteral("1,234.57"), QStringLiteral("1234.57")},
    };
}

// One row per hostile note, tagged with the case name, in a single QString column "notes".
void hostileNotesTable() {
    QTest::addColumn<QString>("notes");
    for (const Text& note : hostileNotes()) QTest::newRow(note.name) << note.value;
}

// newDateRow and fetchedDate use these columns, so both must keep this order: stored, listed,
// shownAs, locale.
void storedDatesColumns() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QDate>("shownAs");
    QTest::addColumn<QString>("locale");
}

QTestData& newDateRow(const QString& name, const Date& date) {
    return QTest::newRow(qPrintable(name))
           << date.stored << date.listed << date.shownAs << date.locale;
}

void storedDatesTable() {
    storedDatesColumns();
    for (const Date& date : storedDates()) newDateRow(QString::fromLatin1(date.name), date);
}

// Every spelling is paired with every key, each row tagged "<day>, <key>", e.g. "2004-03-07, Tab",
// and the key is stored as an int.
void keysThroughThePickerTable() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("pressed");
    for (const QString& day : datesKeptThroughKeys())
        for (const PickerKey& key : keysChoosingNoDate())
            QTest::newRow(qPrintable(day + QStringLiteral(", ") + key.name)) << day << int(key.key);
}

// Reads the current row's four columns back into a Date named by its data tag; only meaningful
// inside a test whose data function built these columns.
Date fetchedDate() {
    QFETCH(QVariant, stored);
    QFETCH(QString, listed);
    QFETCH(QDate, shownAs);
    QFETCH(QString, locale);
    return {QTest::currentDataTag(), stored, listed, shownAs, locale};
}

void preciseAmountsTable() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("listed");
    for (const Amount& amount : preciseAmounts())
        QTest::newRow(amount.name) << amount.stored << amount.listed;
}

namespace {

// The box focused, the cursor at its end (`Left` keys back from there) or its start.
void focusAtEnd(QTextEdit* box, int left = 0) {
    box->setFocus(Qt::OtherFocusReason);
    box->moveCursor(QTextCursor::End);
    // The Left keys come after the jump to End, so left = 2 leaves the cursor two characters
    // before the end of the note.
    for (int i = 0; i < left; ++i) QTest::keyClick(box, Qt::Key_Left);
}

// Each NoteEdit factory captures its arguments by value, so the edit can sit in a table row and
// run later on whatever box the test opens.
NoteEdit typedAtEnd(const QString& keys) {
    return [keys](QTextEdit* box) {
        focusAtEnd(box);
        QTest::keyClicks(box, keys);
    };
}

// The cursor goes to the very start, so the typed text comes before the note's first line.
NoteEdit typedAtStart(const QString& keys) {
    return [keys](QTextEdit* box) {
        box->setFocus(Qt::OtherFocusReason);
        box->moveCursor(QTextCursor::Start);
        QTest::keyClicks(box, keys);
    };
}

// Return starts a new paragraph at the end before `keys` are typed; editedNotes holds which break
// each note is expected to store.
NoteEdit newLineAtEnd(const QString& keys) {
    return [keys](QTextEdit* box) {
        focusAtEnd(box);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, keys);
    };
}

// On "a", CR LF, "bc", CR LF, "d" with left = 2, End and two Left keys put the cursor right after
// "bc", so Backspace removes the "c" and the stored breaks must survive untouched.
NoteEdit backspaceBeforeEnd(int left) {
    return [left](QTextEdit* box) {
        focusAtEnd(box, left);
        QTest::keyClick(box, Qt::Key_Backspace);
    };
}

// The text goes through the system clipboard, replacing whatever it held, and in through the box's
// paste rather than key events.
NoteEdit pastedAtEnd(const QString& text) {
    return [text](QTextEdit* box) {
        focusAtEnd(box);
        QGuiApplication::clipboard()->setText(text);
        box->paste();
    };
}

// An input-method commit inserts `text` as a composing input method would, which reaches
// characters that key clicks cannot send.
NoteEdit composedAtEnd(const QString& text) {
    return [text](QTextEdit* box) {
        focusAtEnd(box);
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(box, &composed);
    };
}

// The case using this expects only `text` stored, so formdriver::type is relied on to replace the
// box's whole content.
NoteEdit emptiedAndTyped(const QString& text) {
    return [text](QTextEdit* box) {
        box->setFocus(Qt::OtherFocusReason);
        formdriver::type(box, text);
    };
}

// A frame mark typed as a key that writes it (QTest's keyClicks writes Latin-1 only).
void typeFrameMark(QTextEdit* box) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\uFDD0"));
    QApplication::sendEvent(box, &key);
}

// A frame mark typed and one pasted at the end, the one or the other last.
NoteEdit frameMarksTypedAndPasted(bool pastedLast) {
    // Both orders turn "Before" into "Before", U+FDD0, "pasted", U+FDD0: a typed mark then a
    // pasted "pasted" and mark, or a pasted mark and "pasted" then a typed mark.
    return [pastedLast](QTextEdit* box) {
        focusAtEnd(box);
        if (pastedLast) {
            typeFrameMark(box);
            pastedAtEnd(QStringLiteral("pasted\uFDD0"))(box);
        } else {
            pastedAtEnd(QStringLiteral("\uFDD0pasted"))(box);
            typeFrameMark(box);
        }
    };
}

// `text` pasted at the end, then Left and Right: the cursor stands beside what it pasted
// last and takes up its format.
NoteEdit pastedThenBeside(const QString& text) {
    return [text](QTextEdit* box) {
        pastedAtEnd(text)(box);
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Right);
    };
}

// An edit that changes nothing, for records that are saved exactly as they were loaded.
NoteEdit unchanged() {
    return [](QTextEdit*) {};
}

}  // namespace

// Run one after another in a single open window by expectNotesStoredInTurn, so order matters: each
// frame-mark case is followed by records saved unchanged or edited plainly, which must still store
// byte for byte what they hold. The case marked not saved gets its edit but no save, and must keep
// "Before".
QList<EditedNote> notesInTurn() {
    const QString marked = QStringLiteral("Before\uFDD0pasted\uFDD0");
    return {
        {"a frame mark pasted last", QStringLiteral("Before"), frameMarksTypedAndPasted(true),
         marked},
        {"saved unchanged", QStringLiteral("note two"), unchanged(), QStringLiteral("note two")},
        {"CR LF, saved unchanged", QStringLiteral("one\r\ntwo"), unchanged(),
         QStringLiteral("one\r\ntwo")},
        {"edited at its end", QStringLiteral("note three"), typedAtEnd(" more"),
         QStringLiteral("note three more")},
        {"emptied and typed again", QStringLiteral("note four"), emptiedAndTyped("new\nnote"),
         QStringLiteral("new\nnote")},
        {"a frame mark typed last", QStringLiteral("Before"), frameMarksTypedAndPasted(false),
         marked},
        {"saved unchanged after a typed mark", QStringLiteral("note five"), unchanged(),
         QStringLiteral("note five")},
        {"edited at its end after a typed mark", QStringLiteral("note six"), typedAtEnd("!"),
         QStringLiteral("note six!")},
        {"a frame mark pasted, the cursor moved beside it, not saved", QStringLiteral("Before"),
         pastedThenBeside(QStringLiteral("\uFDD0")), QStringLiteral("Before"), false},
        {"saved unchanged after the cursor stood beside a mark", QStringLiteral("note seven"),
         unchanged(), QStringLiteral("note seven")},
    };
}

// The expected notes keep each break as it was and show how new breaks are written: after CR LF
// text a new line is CR LF ("First", "Second", "Third"), after a lone CR it is CR, but "One", LF,
// "Two", CR LF, "Three" gets an LF before "Four", as does a note with a paragraph separator. A
// pasted LF and CR LF into a CR LF note both come out CR LF.
QList<EditedNote> editedNotes() {
    return {
        {"CR LF, typed at the end", QStringLiteral("First\r\nSecond"), typedAtEnd(" line"),
         QStringLiteral("First\r\nSecond line")},
        {"CR LF, typed at the start", QStringLiteral("First\r\nSecond"), typedAtStart("The "),
         QStringLiteral("The First\r\nSecond")},
        {"CR LF, a new line", QStringLiteral("First\r\nSecond"), newLineAtEnd("Third"),
         QStringLiteral("First\r\nSecond\r\nThird")},
        {"CR LF, a letter deleted between breaks", QStringLiteral("a\r\nbc\r\nd"),
         backspaceBeforeEnd(2), QStringLiteral("a\r\nb\r\nd")},
        {"LF before CR LF, a new line", QStringLiteral("One\nTwo\r\nThree"), newLineAtEnd("Four"),
         QStringLiteral("One\nTwo\r\nThree\nFour")},
        {"lone CR, typed at the end", QStringLiteral("Wet\rCold"), typedAtEnd("er"),
         QStringLiteral("Wet\rColder")},
        {"lone CR, a new line", QStringLiteral("Wet\rCold"), newLineAtEnd("Windy"),
         QStringLiteral("Wet\rCold\rWindy")},
        {"line separator", QStringLiteral("Wet\u2028Cold"), typedAtEnd("er"),
         QStringLiteral("Wet\u2028Colder")},
        {"paragraph separator, a new line", QStringLiteral("Wet\u2029Cold"), newLineAtEnd("Windy"),
         QStringLiteral("Wet\u2029Cold\nWindy")},
        {"stored FDD0, typed at the end", QStringLiteral("Before\uFDD0After"), typedAtEnd("!"),
         QStringLiteral("Before\uFDD0After!")},
        {"pasted FDD0", QStringLiteral("Before"), pastedAtEnd(QStringLiteral("\uFDD0After")),
         QStringLiteral("Before\uFDD0After")},
        {"pasted line breaks into a CR LF note", QStringLiteral("One\r\nTwo"),
         pastedAtEnd(QStringLiteral("\nThree\r\nFour")),
         QStringLiteral("One\r\nTwo\r\nThree\r\nFour")},
        {"FDD1 from an input method", QStringLiteral("Rows"),
         composedAtEnd(QStringLiteral("\uFDD1 30 in")), QStringLiteral("Rows\uFDD1 30 in")},
    };
}

namespace {

// A failed compare returns from this helper only; expectEditStored checks QTest::currentTestFailed
// after the whole edit, before any save.
void focusPicker(DatePicker* picker) {
    picker->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(picker));
}

// Ctrl+A selects the picker's whole text, so what is typed or pasted next replaces every part of
// the date.
void selectAll(DatePicker* picker) { QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier); }

// Each text pasted over the whole date with Ctrl+V, then `undos` times Ctrl+Z, then Tab.
DateChange pasted(const QStringList& texts, int undos = 0) {
    return [texts, undos](DatePicker* picker) {
        focusPicker(picker);
        for (const QString& text : texts) {
            QGuiApplication::clipboard()->setText(text);
            selectAll(picker);
            QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
        }
        // The undos go back paste by paste: pasting 5/20/2024 and then 6/1/2024 with one undo
        // leaves 5/20/2024, and one paste with one undo gives back the stored day.
        for (int i = 0; i < undos; ++i) QTest::keyClick(picker, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// Pasted over the whole date with the Paste of the box's context menu.
DateChange pastedFromMenu(const QString& text) {
    // The context-menu helper must report success, so a menu without a working Paste fails the row
    // rather than passing on the stored day.
    return [text](DatePicker* picker) {
        focusPicker(picker);
        QGuiApplication::clipboard()->setText(text);
        selectAll(picker);
        QVERIFY(formdriver::pasteFromContextMenu(picker));
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// Dropped on the date as the desktop delivers a drop.
DateChange dropped(const QString& text) {
    // Enter, move and drop are sent in the order a desktop drag delivers them, at the picker's
    // centre with a copy action; the case using this expects the stored day kept.
    return [text](DatePicker* picker) {
        focusPicker(picker);
        QMimeData data;
        data.setText(text);
        const QPointF at(picker->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(picker, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(picker, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(picker, &drop);
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// The year selected from the end with Shift+Left, deleted with Delete, and `year` typed.
DateChange yearRetyped(const QString& year) {
    // End and four Shift+Left keys select the four year digits of a short date such as 4/10/2024,
    // so Delete leaves "4/10/" and `year` completes it.
    return [year](DatePicker* picker) {
        focusPicker(picker);
        QTest::keyClick(picker, Qt::Key_End);
        for (int i = 0; i < 4; ++i) QTest::keyClick(picker, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(picker, Qt::Key_Delete);
        QTest::keyClicks(picker, year);
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// Where each typed text starts: over a Ctrl+A selection of the whole date, or at the Home
// position.
enum class From { WholeText, Home };

// Each text typed over the whole date (Ctrl+A) or from its start (Home), then Tab.
DateChange typed(const QStringList& texts, From from = From::WholeText) {
    return [texts, from](DatePicker* picker) {
        focusPicker(picker);
        for (const QString& text : texts) {
            if (from == From::WholeText)
                selectAll(picker);
            else
                QTest::keyClick(picker, Qt::Key_Home);
            QTest::keyClicks(picker, text);
        }
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// Up and Down in the year, the part at the end.
DateChange stepped(const QList<Qt::Key>& keys) {
    // End puts the cursor in the year, so each key steps the year: one Down from 4/10/2024 gives
    // 4/10/2023. No Tab follows, so steppedThenPasted can go on from here.
    return [keys](DatePicker* picker) {
        focusPicker(picker);
        QTest::keyClick(picker, Qt::Key_End);
        for (Qt::Key key : keys) QTest::keyClick(picker, key);
    };
}

// Up and Down in the month, the part at the start.
DateChange steppedAtStart(const QList<Qt::Key>& keys) {
    // Home puts the cursor in the month; from 3/7/2004, one Up is expected to move the date to the
    // picker's first day.
    return [keys](DatePicker* picker) {
        focusPicker(picker);
        QTest::keyClick(picker, Qt::Key_Home);
        for (Qt::Key key : keys) QTest::keyClick(picker, key);
    };
}

// A step in the year, then `text` pasted over the whole date, then Tab.
DateChange steppedThenPasted(Qt::Key key, const QString& text) {
    // The step and the paste are one change; the paste focuses again and ends with Tab. Up from
    // 3/7/2004 and then pasting 3/7/2004 expects the stored value written back.
    return [key, text](DatePicker* picker) {
        stepped({key})(picker);
        pasted({text})(picker);
    };
}

// The calendar opened and closed again by Alt and `arrow`, the date never stepped.
DateChange calendarToggled(Qt::Key arrow) {
    // The second Alt+arrow goes to the calendar's day table, since the popup is open; the date
    // must not have moved while it opened and closed.
    return [arrow](DatePicker* picker) {
        focusPicker(picker);
        const QDate shown = picker->date();
        QTest::keyClick(picker, arrow, Qt::AltModifier);
        QCalendarWidget* calendar = picker->calendarWidget();
        QVERIFY(calendar->isVisible());
        QTest::keyClick(calendar->findChild<QTableView*>(), arrow, Qt::AltModifier);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(picker->date(), shown);
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// The calendar opened by a key, on the shown day and with the date not stepped; then a day
// picked from it, or a move to the next day and Escape.
DateChange byCalendar(Qt::Key opener, Qt::KeyboardModifiers modifiers,
                      const std::optional<QDate>& pick) {
    // The popup must open on the shown day without stepping it. With no pick, Right in the day
    // table moves the picker's date at once, and Escape must close the popup and give the first
    // day back, as the rows using it expect the stored value kept.
    return [opener, modifiers, pick](DatePicker* picker) {
        focusPicker(picker);
        const QDate shown = picker->date();
        QTest::keyClick(picker, opener, modifiers);
        QCalendarWidget* calendar = picker->calendarWidget();
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), shown);
        QCOMPARE(picker->date(), shown);
        if (pick) {
            formdriver::pickFromCalendar(picker, *pick);
        } else {
            auto* days = calendar->findChild<QTableView*>();
            QTest::keyClick(days, Qt::Key_Right);
            QCOMPARE(picker->date(), shown.addDays(1));
            QTest::keyClick(days, Qt::Key_Escape);
        }
        QVERIFY(!calendar->isVisible());
    };
}

}  // namespace

// Each case names a stored value, a change, the day the picker should show, the value written, and
// optionally the locale, the firstDay flag and the text left shown. A change that ends on the
// stored day writes the stored value itself, so the morning stamp keeps its time; any other day
// writes its ISO date. A Null written value with a text marks a refused save, and rows flagged
// firstDay expect the window's first day.
QList<ChangedDate> changedDates() {
    const QVariant morning(QStringLiteral("2024-04-10 08:30:00"));
    const QVariant noDay(QStringLiteral("not a date"));
    const QDate april(2024, 4, 10);
    const QDate may20(2024, 5, 20);
    const QDate may11(2024, 5, 11);
    const QDate today = QDate::currentDate();
    // Today in en_US short form, for the rows that type or paste today over "not a date"; the day
    // matches what is already shown, so the stored text is expected unchanged.
    const QString todayShown = QLocale(QStringLiteral("en_US")).toString(today, "M/d/yyyy");
    const QString de = QStringLiteral("de_DE");
    const QString en = QStringLiteral("en_US");
    // 2004-03-07 lies before the first day of the windows' range: steps up are expected to land on
    // the first day, pasting 3/8/2004 is refused with that text left shown, and a step down leaves
    // the stored value.
    const QVariant early(QStringLiteral("2004-03-07"));
    const QDate march7(2004, 3, 7);
    return {
        {"pasted", morning, pasted({"5/20/2024"}), may20, "2024-05-20"},
        {"pasted, the stored day", morning, pasted({"4/10/2024"}), april, morning},
        {"the context menu's Paste", morning, pastedFromMenu("5/20/2024"), may20, "2024-05-20"},
        {"dropped (the picker takes no drop)", morning, dropped("5/20/2024"), april, morning},
        {"Ctrl+Z to another day", morning, pasted({"5/20/2024", "6/1/2024"}, 1), may20,
         "2024-05-20"},
        {"Ctrl+Z back to the stored day", morning, pasted({"5/20/2024"}, 1), april, morning},
        {"Delete, then another year typed", morning, yearRetyped("2023"), QDate(2023, 4, 10),
         "2023-04-10"},
        {"Delete, then the same year typed", morning, yearRetyped("2024"), april, morning},
        {"typed away and back", morning, typed({"4/11/2024", "4/10/2024"}), april, morning},
        {"typed over the whole text", morning, typed({"5/11/2024"}), may11, "2024-05-11"},
        {"typed from Home", morning, typed({"5/11/2024"}, From::Home), may11, "2024-05-11"},
        {"typed over the whole text, de_DE", morning, typed({"11.05.2024"}), may11, "2024-05-11",
         de},
        {"typed from Home, de_DE", morning, typed({"11.05.2024"}, From::Home), may11, "2024-05-11",
         de},
        {"a step down", morning, stepped({Qt::Key_Down}), QDate(2023, 4, 10), "2023-04-10"},
        {"a step down and up again", morning, stepped({Qt::Key_Down, Qt::Key_Up}), april, morning},
        {"Alt+Down, a move, Escape", morning, byCalendar(Qt::Key_Down, Qt::AltModifier, {}), april,
         morning},
        {"F4, a move, Escape", morning, byCalendar(Qt::Key_F4, {}, {}), april, morning},
        {"F4, then a pick", morning, byCalendar(Qt::Key_F4, {}, QDate(2024, 5, 2)),
         QDate(2024, 5, 2), "2024-05-02"},
        {"Alt+Down, then a pick of the stored day", morning,
         byCalendar(Qt::Key_Down, Qt::AltModifier, april), april, morning},
        {"a day before the first, the next day pasted (refused)",
         early,
         pasted({"3/8/2004"}),
         march7,
         {},
         en,
         false,
         "3/8/2004"},
        {"a day before the first, a step up", early, stepped({Qt::Key_Up}), {}, {}, en, true},
        {"a day before the first, a step up at the month",
         early,
         steppedAtStart({Qt::Key_Up}),
         {},
         {},
         en,
         true},
        {"a day before the first, a step down (refused)", early, stepped({Qt::Key_Down}), march7,
         early},
        {"a day before the first, a step up and down",
         early,
         stepped({Qt::Key_Up, Qt::Key_Down}),
         {},
         {},
         en,
         true},
        {"a day before the first, a step up, the stored day pasted", early,
         steppedThenPasted(Qt::Key_Up, "3/7/2004"), march7, early},
        {"a day before the first, the next day picked",
         early,
         byCalendar(Qt::Key_F4, {}, march7.addDays(1)),
         {},
         {},
         en,
         true},
        {"Alt+Up, a move, Escape", morning, byCalendar(Qt::Key_Up, Qt::AltModifier, {}), april,
         morning},
        {"Alt+Up, then a pick", morning, byCalendar(Qt::Key_Up, Qt::AltModifier, QDate(2024, 5, 2)),
         QDate(2024, 5, 2), "2024-05-02"},
        {"Alt+Up opens and closes", morning, calendarToggled(Qt::Key_Up), april, morning},
        {"Alt+Down opens and closes", morning, calendarToggled(Qt::Key_Down), april, morning},
        {"a two-digit year typed", QStringLiteral("2023-04-10"), typed({"5/11/24"}), may11,
         "2024-05-11"},
        {"a two-digit year typed, de_DE", QStringLiteral("2023-04-10"), typed({"11.05.24"}), may11,
         "2024-05-11", de},
        {"a two-digit year before the range, refused as a four-digit one",
         morning,
         typed({"5/11/98"}),
         april,
         {},
         en,
         false,
         "5/11/98"},
        {"a four-digit year before the range, refused",
         morning,
         typed({"5/11/1998"}),
         april,
         {},
         en,
         false,
         "5/11/1998"},
        {"pasted as yyyy-MM-dd", morning, pasted({"2024-05-20"}), may20, "2024-05-20"},
        {"pasted as yyyy-MM-dd, de_DE", morning, pasted({"2024-05-20"}), may20, "2024-05-20", de},
        {"pasted with a line break", morning, pasted({"5/20/2024\n"}), may20, "2024-05-20"},
        {"pasted with CR LF and blanks", morning, pasted({" 5/20/2024\r\n"}), may20, "2024-05-20"},
        {"pasted with a two-digit year and a line break", morning, pasted({"5/20/24\n"}), may20,
         "2024-05-20"},
        {"pasted as yyyy-MM-dd with a line break", morning, pasted({"2024-05-20\n"}), may20,
         "2024-05-20"},
        {"no day, typed today", noDay, typed({todayShown}), today, noDay},
        {"no day, pasted today", noDay, pasted({todayShown}), today, noDay},
        {"no day, F4, then a pick of today", noDay, byCalendar(Qt::Key_F4, {}, today), today,
         noDay},
        {"no day, a step down and up again", noDay, stepped({Qt::Key_Down, Qt::Key_Up}), today,
         noDay},
        {"no day, a step down", noDay, stepped({Qt::Key_Down}), today.addYears(-1),
         today.addYears(-1).toString(Qt::ISODate)},
        {"no day, Alt+Down, a move, Escape", noDay, byCalendar(Qt::Key_Down, Qt::AltModifier, {}),
         today, noDay},
        {"no day, Alt+Up, a move, Escape", noDay, byCalendar(Qt::Key_Up, Qt::AltModifier, {}),
         today, noDay},
    };
}

namespace {

// `text` typed over the whole text, after an Up first where `up` says so, then Tab.
DateChange typedOver(const QString& text, bool up) {
    // The optional Up steps the date before Ctrl+A, so each typing is checked both with and
    // without an earlier step.
    return [text, up](DatePicker* picker) {
        focusPicker(picker);
        if (up) QTest::keyClick(picker, Qt::Key_Up);
        selectAll(picker);
        QTest::keyClicks(picker, text);
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// The first day of the picker's own range typed over the whole text, then Tab.
DateChange firstDayTyped() {
    // The picker's own first day in short form, so the row holds for whichever window the test
    // opens.
    return [](DatePicker* picker) {
        focusPicker(picker);
        selectAll(picker);
        QTest::keyClicks(picker, dates::shortText(picker->firstDay()));
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

}  // namespace

// Three stored values times six typings, each with and without an Up, give 3 × 6 × 2 = 36 rows,
// plus one row for the first day. The names are built at run time, so they are kept in a static
// std::list, whose nodes never move, and the rows point into it.
QList<ChangedDate> typedDates() {
    // The names live as long as the table: a row's name is a C string.
    static std::list<QByteArray> names;
    const QString en = QStringLiteral("en_US");
    struct Stored {
        const char* name;
        QVariant value;
        QString itself;  // the stored day typed, or for no day its text
        QDate day;       // none: no day
    };
    // `itself` is how the stored value is typed back; typing exactly it is the case where the
    // stored value must be written unchanged.
    const QList<Stored> storedValues{
        {"before the range", QStringLiteral("2001-03-04"), QStringLiteral("3/4/2001"),
         QDate(2001, 3, 4)},
        {"in the range", QStringLiteral("2024-04-10 08:30:00"), QStringLiteral("4/10/2024"),
         QDate(2024, 4, 10)},
        {"no day", QStringLiteral("not a date"), QStringLiteral("not a date"), {}},
    };
    struct Typed {
        QString text;
        QDate day;  // none: refused
    };
    QList<ChangedDate> rows;
    for (const Stored& stored : storedValues) {
        const QList<Typed> typings{
            {QStringLiteral("5/20/2024"), QDate(2024, 5, 20)},
            {QStringLiteral("1/2/2010"), QDate(2010, 1, 2)},
            {QStringLiteral("2/29/00"), {}},     // 29 February 2000: before the range
            {QStringLiteral("12/31/99"), {}},    // 1999: before the range
            {QStringLiteral("13/45/2024"), {}},  // no such day
            {stored.itself, stored.day},         // the stored day: kept as stored
        };
        // Each typing is tried as is and after an Up; both are expected to end the same way.
        for (const bool up : {false, true}) {
            for (const Typed& typing : typings) {
                names.push_back(QStringLiteral("%1, %2%3")
                                    .arg(QString::fromLatin1(stored.name), typing.text,
                                         up ? QStringLiteral(" after Up") : QString())
                                    .toUtf8());
                // Compared as text: for "not a date" the typed words match too, but with no day
                // the save is refused.
                const bool itself = typing.text == stored.itself;
                // A refused typing writes Null, the stored day typed back writes the stored value
                // (for example 2024-04-10 08:30:00 with its time), and any other day its ISO date,
                // such as 2024-05-20.
                const QVariant written = !typing.day.isValid() ? QVariant()
                                         : itself              ? stored.value
                                                  : QVariant(typing.day.toString(Qt::ISODate));
                // A refused typing carries its own text, which the check expects the picker to
                // still show; none of these rows is a first-day row.
                rows.append({names.back().constData(), stored.value, typedOver(typing.text, up),
                             typing.day, written, en, false,
                             typing.day.isValid() ? QString() : typing.text});
            }
        }
    }
    // The first day of the range typed while a stored day before it is shown.
    rows.append({"the first day typed over a stored day before it",
                 QStringLiteral("2006-12-30"),
                 firstDayTyped(),
                 {},
                 {},
                 en,
                 true});
    return rows;
}

namespace {

// `day` typed over the whole text and undone with Ctrl+Z, which shows again what was shown;
// done again with Redo where `redone` says so; then Tab.
DateChange typedThenUndone(const QDate& day, bool redone) {
    // One Ctrl+Z must restore the whole shown text and Redo the typed one. Undone, the save must
    // keep the stored value; redone, it writes the typed day.
    return [day, redone](DatePicker* picker) {
        focusPicker(picker);
        const QString shown = picker->text();
        const QString typed = dates::shortText(day);
        selectAll(picker);
        QTest::keyClicks(picker, typed);
        QCOMPARE(picker->text(), typed);
        QTest::keyClick(picker, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(picker->text(), shown);
        if (redone) {
            QTest::keySequence(picker, QKeySequence::Redo);
            QCOMPARE(picker->text(), typed);
        }
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// The calendar opened with Alt+Down on the shown day and closed with `enter` on it, then Tab.
DateChange calendarClosedOnTheShownDay(Qt::Key enter) {
    // Return or Enter on the already selected day must close the popup and leave the text exactly
    // as shown, including the text shown for a Null or empty value.
    return [enter](DatePicker* picker) {
        focusPicker(picker);
        const QString shown = picker->text();
        const QDate day = picker->date();
        QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
        QCalendarWidget* calendar = picker->calendarWidget();
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), day);
        QTest::keyClick(calendar->findChild<QTableView*>(), enter);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(picker->text(), shown);
        QTest::keyClick(picker, Qt::Key_Tab);
    };
}

// `day` typed over the whole text, then Tab.
DateChange typedAndKept(const QDate& day) {
    // The date is compared after Tab, so the picker must still hold the typed day once the focus
    // has left it.
    return [day](DatePicker* picker) {
        focusPicker(picker);
        selectAll(picker);
        QTest::keyClicks(picker, dates::shortText(day));
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(picker->date(), day);
    };
}

// A stored value as SQLite's typeof and quote write it.
QString quotedValue(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("null:NULL");
    QString text = value.toString();
    return QStringLiteral("text:'%1'").arg(text.replace(QLatin1Char('\''), QStringLiteral("''")));
}

}  // namespace

// Two locales, three stored values (Null, empty, a stamp) and five ways give 2 × 3 × 5 = 30 rows.
// Ways that end on the text shown before expect the stored value kept in quoted form; typing May
// 20 and keeping or redoing it expects text:'2024-05-20'.
QList<DateShownAgain> datesShownAgain() {
    // The names live as long as the table: a row's name is a C string.
    static std::list<QByteArray> names;
    struct Stored {
        const char* name;
        QVariant value;
    };
    const QList<Stored> storedValues{
        {"Null", QVariant()},
        {"empty", QStringLiteral("")},
        {"a stamp", QStringLiteral("2024-04-10 08:30:00")},
    };
    const QDate may20(2024, 5, 20);
    const QString may20Stored = quotedValue(may20.toString(Qt::ISODate));
    QList<DateShownAgain> rows;
    for (const char* locale : {"en_US", "de_DE"}) {
        for (const Stored& stored : storedValues) {
            const QString kept = quotedValue(stored.value);
            const QList<std::pair<const char*, std::pair<DateChange, QString>>> ways{
                {"a date typed, then undone", {typedThenUndone(may20, false), kept}},
                {"the calendar closed by Return",
                 {calendarClosedOnTheShownDay(Qt::Key_Return), kept}},
                {"the calendar closed by Enter",
                 {calendarClosedOnTheShownDay(Qt::Key_Enter), kept}},
                {"a date typed, undone and redone", {typedThenUndone(may20, true), may20Stored}},
                {"a date typed and kept", {typedAndKept(may20), may20Stored}},
            };
            for (const auto& [way, what] : ways) {
                names.push_back(
                    QStringLiteral("%1, %2, %3").arg(stored.name, way, locale).toUtf8());
                rows.append({names.back().constData(), stored.value, what.first, what.second,
                             QString::fromLatin1(locale)});
            }
        }
    }
    return rows;
}

// Rows stored as tomorrow, left alone or typed away and back, are expected to save; typing
// tomorrow over another day is expected to be refused. The typed text for tomorrow is made by
// dates::shortText when the change runs, under the locale then set.
QList<LaterDay> laterDays() {
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const QString day = tomorrow.toString(Qt::ISODate);
    // Typed as the window's locale writes tomorrow, once the window is open.
    const auto typedTomorrow = [tomorrow](const QStringList& before) -> DateChange {
        return [tomorrow, before](DatePicker* picker) {
            typed(before + QStringList{dates::shortText(tomorrow)})(picker);
        };
    };
    return {
        {"tomorrow, untouched", day, {}, false},
        {"tomorrow with a time of day, untouched", day + QStringLiteral(" 06:30:00"), {}, false},
        {"tomorrow, typed away and back", day, typedTomorrow({QStringLiteral("5/20/2024")}), false},
        {"tomorrow typed over another day", QStringLiteral("2024-04-10"), typedTomorrow({}), true},
    };
}

// Amounts stored as text, each with its listed text and the number read from it: "12,50" is read
// as 12.5 and listed 12.50, and "about ten" gives a Null number and is listed as stored.
QList<TextAmount> textAmounts() {
    return {
        {"grouped", QStringLiteral("1,234.50"), QStringLiteral("1,234.50"), 1234.5},
        {"currency sign", QStringLiteral("$12.50"), QStringLiteral("12.50"), 12.5},
        {"negative, currency sign", QStringLiteral("-$3.10"), QStringLiteral("-3.10"), -3.1},
        {"blanks, three decimals", QStringLiteral(" $0.125 "), QStringLiteral("0.13"), 0.125},
        {"words", QStringLiteral("about ten"), QStringLiteral("about ten"), QVariant()},
        {"another locale's decimal comma", QStringLiteral("12,50"), QStringLiteral("12.50"), 12.5},
    };
}

// Six typings for each of eight locales, 48 rows, each with the value it means or none when
// refused. The comma cases follow the locale's own separators: where the comma is the decimal
// mark, "1,500" means 1.5; where it groups, 1500; otherwise refused. "0 500" is always refused,
// and the keypad row types "1" and "005" as two parts meaning 1.005.
QList<TypedDecimal> typedDecimals() {
    const std::optional<double> half(0.5);
    const std::optional<double> refused;
    QList<TypedDecimal> cases;
    for (const char* name :
         {"de_DE", "es_ES", "it_IT", "nl_NL", "en_US", "de_CH", "ar_EG", "pl_PL"}) {
        const QString locale = QString::fromLatin1(name);
        // Separators come from QLocale at run time, so the expectations follow the locale data in
        // use.
        const bool decimalComma = QLocale(locale).decimalPoint() == QLatin1String(",");
        const bool groupComma = QLocale(locale).groupSeparator() == QLatin1String(",");
        const std::optional<double> commaHalf = decimalComma ? half : refused;
        const std::optional<double> oneComma500 =
            decimalComma ? std::optional<double>(1.5)
                         : (groupComma ? std::optional<double>(1500) : refused);
        cases << TypedDecimal{locale, QStringLiteral("zero, point"), {"0.500"}, half}
              << TypedDecimal{locale, QStringLiteral("zero, comma"), {"0,500"}, commaHalf}
              << TypedDecimal{locale, QStringLiteral("zero, blank"), {"0 500"}, refused}
              << TypedDecimal{locale, QStringLiteral("zeros, point"), {"00.500"}, half}
              << TypedDecimal{locale,
                              QStringLiteral("keypad's decimal key"),
                              {"1", "005"},
                              std::optional<double>(1.005)}
              << TypedDecimal{locale, QStringLiteral("one comma"), {"1,500"}, oneComma500};
    }
    return cases;
}

// Rows are tagged "<locale> <case>", e.g. "de_DE one comma".
void typedDecimalsTable() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<std::optional<double>>("meant");
    for (const TypedDecimal& typed : typedDecimals())
        QTest::addRow("%s %s", qPrintable(typed.locale), qPrintable(typed.name))
            << typed.locale << typed.typed << typed.meant;
}

void editedNotesTable() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<NoteEdit>("edit");
    QTest::addColumn<QString>("edited");
    for (const EditedNote& note : editedNotes())
        QTest::newRow(note.name) << note.stored << note.edit << note.edited;
}

// Shared by changedDatesTable and typedDatesTable and read back by fetchedChangedDate in this same
// order, so a new column must be added in all three.
void changedDatesColumns() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<DateChange>("change");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("firstDay");
    QTest::addColumn<QString>("text");
}

QTestData& newChangedDateRow(const QString& name, const ChangedDate& date) {
    return QTest::newRow(qPrintable(name))
           << date.stored << date.change << date.shown << date.written << date.locale
           << date.firstDay << date.text;
}

void changedDatesTable() {
    changedDatesColumns();
    for (const ChangedDate& date : changedDates())
        newChangedDateRow(QString::fromLatin1(date.name), date);
}

void typedDatesTable() {
    changedDatesColumns();
    for (const ChangedDate& date : typedDates())
        newChangedDateRow(QString::fromLatin1(date.name), date);
}

// The DateChange callable is copied out of the row, so the test can run it on the window it opens.
ChangedDate fetchedChangedDate() {
    QFETCH(QVariant, stored);
    QFETCH(DateChange, change);
    QFETCH(QDate, shown);
    QFETCH(QVariant, written);
    QFETCH(QString, locale);
    QFETCH(bool, firstDay);
    QFETCH(QString, text);
    return {QTest::currentDataTag(), stored, change, shown, written, locale, firstDay, text};
}

void datesShownAgainTable() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<DateChange>("change");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("locale");
    for (const DateShownAgain& date : datesShownAgain())
        QTest::newRow(date.name) << date.stored << date.change << date.written << date.locale;
}

DateShownAgain fetchedDateShownAgain() {
    QFETCH(QVariant, stored);
    QFETCH(DateChange, change);
    QFETCH(QString, written);
    QFETCH(QString, locale);
    return {QTest::currentDataTag(), stored, change, written, locale};
}

// The refusal texts for an emptied date and for 4/31/2024, each followed by the range sentence,
// which names `firstDay` as the earliest date and 12/31/9999 as the last.
QList<UnreadableDate> unreadableDates(const QString& firstDay) {
    const QString range =
        QStringLiteral(" Type a date from %1 to 12/31/9999, or choose one from the calendar. ")
            .arg(firstDay);
    return {{"emptied", QString(), QStringLiteral("No date is given.") + range},
            {"no such day", QStringLiteral("4/31/2024"),
             QStringLiteral("\"4/31/2024\" is not a date.") + range}};
}

void laterDaysColumns() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<DateChange>("change");
    QTest::addColumn<bool>("refused");
}

QTestData& newLaterDayRow(const QString& name, const LaterDay& day) {
    return QTest::newRow(qPrintable(name)) << day.stored << day.change << day.refused;
}

void laterDaysTable() {
    laterDaysColumns();
    for (const LaterDay& day : laterDays()) newLaterDayRow(QString::fromLatin1(day.name), day);
}

void textAmountsTable() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QVariant>("number");
    for (const TextAmount& amount : textAmounts())
        QTest::newRow(amount.name) << amount.stored << amount.listed << amount.number;
}

namespace {

// The columns of `table`, and each as an expression of its kind and its exact value.
std::pair<QStringList, QStringList> quotedColumns(const testsupport::ProgramFolder& folder,
                                                  const QString& table) {
    db::ResultSet names = folder.query(QStringLiteral("PRAGMA table_info(%1);").arg(table));
    QStringList columns;
    QStringList quoted;
    for (names.moveFirst(); !names.eof(); names.moveNext()) {
        const QString name = names.value(QStringLiteral("name")).toString();
        columns << name;
        quoted << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(name);
    }
    return {columns, quoted};
}

}  // namespace

// An empty map when no row has the key; otherwise each column name mapped to its typeof:quote text
// from the first row returned.
QVariantMap quotedRow(const testsupport::ProgramFolder& folder, const QString& table,
                      const QString& keyColumn, const QString& key) {
    const auto [columns, quoted] = quotedColumns(folder, table);
    db::ResultSet row = folder.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                                         .arg(quoted.join(QLatin1Char(',')), table, keyColumn),
                                     {key});
    QVariantMap result;
    if (row.isEmpty()) return result;
    for (int i = 0; i < columns.size(); ++i) result[columns[i]] = row.valueAt(i);
    return result;
}

// Every row in ID order as its quoted cells joined by '|', so a whole table compares as one list;
// the table needs an ID column.
QStringList quotedRows(const testsupport::ProgramFolder& folder, const QString& table) {
    const QStringList quoted = quotedColumns(folder, table).second;
    db::ResultSet rows = folder.query(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY ID;").arg(quoted.join(QLatin1Char(',')), table));
    QStringList result;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QStringList cells;
        for (int i = 0; i < quoted.size(); ++i) cells << rows.valueAt(i).toString();
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

// The stamp column is dropped because a save may rewrite it, leaving the rest to compare before
// and after.
QVariantMap quotedRowWithout(const testsupport::ProgramFolder& folder, const QString& table,
                             const QString& keyColumn, const QString& key,
                             const QString& stampColumn) {
    QVariantMap row = quotedRow(folder, table, keyColumn, key);
    row.remove(stampColumn);
    return row;
}

// Opens the row, checks how its date is listed and shown when `date` is given, saves without any
// change, and expects exactly one box and every value, the date in its stored spelling included,
// as before; with a stamp column it also expects the stamp set. The default locale is switched to
// the date's for the run and restored by the scope guard, even when a check returns early.
void expectSavedBackExactly(const testsupport::ProgramFolder& folder,
                            const testsupport::ScriptedMessages& messages, const StoredRow& row,
                            const EditWindow& window, const std::optional<Date>& date) {
    const bool stamps = !row.stampColumn.isEmpty();
    const auto image = [&] {
        return stamps ? quotedRowWithout(folder, row.table, row.keyColumn, row.key, row.stampColumn)
                      : quotedRow(folder, row.table, row.keyColumn, row.key);
    };
    const auto stamped = [&] {
        const QVariantMap stored = quotedRow(folder, row.table, row.keyColumn, row.key);
        // The stamp counts as set when its quoted form does not begin with null:, whatever else it
        // holds.
        return !stored.value(row.stampColumn).toString().startsWith(QLatin1String("null:"));
    };
    const QLocale locale;
    const auto restoreLocale = qScopeGuard([locale] { QLocale::setDefault(locale); });
    if (date) QLocale::setDefault(QLocale(date->locale));
    const QVariantMap before = image();
    QVERIFY(!before.isEmpty());
    QWidget* form = window.clickRow();
    QVERIFY(form);
    QCOMPARE(formdriver::control<QLabel>(form, window.recordNumber)->text(), row.key);
    // Only read when `date` is given.
    DatePicker* picker = window.datePicker.isEmpty()
                             ? nullptr
                             : formdriver::control<DatePicker>(form, window.datePicker);
    if (date) {
        if (!window.list.isEmpty()) {
            const auto* list = formdriver::control<QAbstractItemView>(form, window.list);
            const int listed = formdriver::currentRow(list);
            QVERIFY(listed >= 0);
            QCOMPARE(formdriver::text(list, listed, window.dateCell), date->listed);
        }
        // A value not read as a day must show today, as today's short text, with the picker
        // standing in.
        const bool day = date->shownAs.isValid();
        QCOMPARE(picker->date(), day ? date->shownAs : QDate::currentDate());
        QCOMPARE(picker->text(), day ? date->listed : dates::shortText(QDate::currentDate()));
        QCOMPARE(picker->standsIn(), !day);
    }
    formdriver::click(form, qPrintable(window.saveButton));
    // The save must raise exactly one box, the update notice; its text and title are checked only
    // where the window names them.
    QCOMPARE(messages.shown().size(), 1);
    const ui::Message& box = messages.shown().first();
    if (!window.updatedText.isEmpty()) QCOMPARE(box.text, window.updatedText);
    if (!window.updatedTitle.isEmpty()) QCOMPARE(box.title, window.updatedTitle);
    if (stamps) QVERIFY(stamped());
    // Every value as it was stored, the date in whatever spelling it had.
    QCOMPARE(image(), before);
}

namespace {

// Clicks the row, makes `edit` in the window and saves: the store then holds `expected` in
// `column` and the rest of the row as it was, its update stamp aside. A Null `expected`:
// the save is refused with `refusal` (as the edit left it), and the row stays as it was.
void expectEditStored(const testsupport::ProgramFolder& folder,
                      const testsupport::ScriptedMessages& messages, const StoredRow& row,
                      const EditWindow& window, const QString& column,
                      const std::function<void(QWidget* form)>& edit, const QVariant& expected,
                      const QString* refusal = nullptr) {
    // Leaves out both the stamp and the edited column, so it covers exactly what the edit must not
    // touch.
    const auto rest = [&] {
        QVariantMap stored =
            quotedRowWithout(folder, row.table, row.keyColumn, row.key, row.stampColumn);
        stored.remove(column);
        return stored;
    };
    // The whole row, stamp included, is kept for the refused case, where nothing at all may
    // change.
    const QVariantMap whole = quotedRow(folder, row.table, row.keyColumn, row.key);
    const QVariantMap before = rest();
    QVERIFY(!before.isEmpty());
    QWidget* form = window.clickRow();
    QVERIFY(form);
    edit(form);
    // An edit that failed a check stops here, before a save could change the row.
    if (QTest::currentTestFailed()) return;
    formdriver::click(form, qPrintable(window.saveButton));
    QCOMPARE(messages.shown().size(), 1);
    // A Null expected value means a refused save: the single box must be the critical one with
    // `refusal` as its only text.
    if (expected.isNull()) {
        QVERIFY(refusal && !refusal->isEmpty());
        QCOMPARE(messages.texts(), QStringList{*refusal});
        QCOMPARE(messages.shown().first().icon, ui::Icon::Critical);
        QCOMPARE(quotedRow(folder, row.table, row.keyColumn, row.key), whole);
        return;
    }
    const ui::Message& box = messages.shown().first();
    if (!window.updatedText.isEmpty()) QCOMPARE(box.text, window.updatedText);
    if (!window.updatedTitle.isEmpty()) QCOMPARE(box.title, window.updatedTitle);
    const db::ResultSet value = folder.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;").arg(column, row.table, row.keyColumn),
        {row.key});
    QVERIFY(!value.isEmpty());
    // Compared as plain text, so `expected` is the column's stored text, not its quoted form.
    QCOMPARE(value.valueAt(0).toString(), expected.toString());
    QCOMPARE(rest(), before);
}

}  // namespace

// Runs `edit` on the notes box; every other column must stay as stored.
void expectEditedNoteStored(const testsupport::ProgramFolder& folder,
                            const testsupport::ScriptedMessages& messages, const StoredRow& row,
                            const EditWindow& window, const QString& notesBox,
                            const QString& notesColumn, const NoteEdit& edit,
                            const QString& edited) {
    const auto editNote = [&](QWidget* form) {
        edit(formdriver::control<QTextEdit>(form, notesBox));
    };
    expectEditStored(folder, messages, row, window, notesColumn, editNote, edited);
}

// Appends "!" to the stored note under the date's locale. Since expectEditStored compares every
// other column, the date must be written back in its exact stored spelling even though the picker
// reads and shows it in that locale.
void expectDateKeptThroughANotesEdit(const testsupport::ProgramFolder& folder,
                                     const testsupport::ScriptedMessages& messages,
                                     const StoredRow& row, const EditWindow& window,
                                     const QString& notesBox, const QString& notesColumn,
                                     const Date& date) {
    const QLocale locale;
    const auto restoreLocale = qScopeGuard([locale] { QLocale::setDefault(locale); });
    QLocale::setDefault(QLocale(date.locale));
    const db::ResultSet notes = folder.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                                                 .arg(notesColumn, row.table, row.keyColumn),
                                             {row.key});
    QVERIFY(!notes.isEmpty());
    // The rest of the row, the date among it, is compared byte for byte.
    expectEditedNoteStored(folder, messages, row, window, notesBox, notesColumn, typedAtEnd("!"),
                           notes.valueAt(0).toString() + QStringLiteral("!"));
}

// Characters longer than one UTF-16 unit: one emoji (two units), a flag of two regional indicators
// (four units), a family of three emoji joined by two zero-width joiners (eight units), and e with
// two combining accents (three units).
QList<WholeCharacter> wholeCharacters() {
    return {
        {"emoji", QStringLiteral("\U0001F33D")},
        {"flag", QStringLiteral("\U0001F1E8\U0001F1E6")},
        {"family with joiners", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"letter with two accents", QStringLiteral("e\u0301\u0302")},
    };
}

void wholeCharactersColumns() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("typed");
}

// Each box, character and typed or pasted way makes one row tagged "<prefix><box>, <character>,
// typed" or "pasted"; `more` appends values for any extra columns a caller added after
// wholeCharactersColumns.
void wholeCharactersRows(const QString& prefix, const QList<LimitedBox>& boxes,
                         const std::function<void(QTestData&)>& more) {
    for (const LimitedBox& box : boxes) {
        for (const WholeCharacter& character : wholeCharacters()) {
            for (const bool typed : {false, true}) {
                const QString name =
                    prefix + QStringLiteral("%1, %2, %3")
                                 .arg(QString::fromLatin1(box.name),
                                      QString::fromLatin1(character.name),
                                      typed ? QStringLiteral("typed") : QStringLiteral("pasted"));
                QTestData& row = QTest::newRow(qPrintable(name))
                                 << QString::fromLatin1(box.name) << QString::fromLatin1(box.column)
                                 << box.limit << character.text << typed;
                if (more) more(row);
            }
        }
    }
}

void wholeCharactersTable(const QList<LimitedBox>& boxes) {
    wholeCharactersColumns();
    // No extra columns, so `more` is empty and skipped.
    wholeCharactersRows({}, boxes);
}

namespace {

// The box that takes the keys: a combo box's line edit, focused and emptied.
QWidget* emptiedBox(QWidget* form, const QString& name) {
    // Keys go to a combo box's line edit, not to the combo itself; Ctrl+A and Delete empty it.
    auto* box = formdriver::control<QWidget>(form, name);
    if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    return box;
}

void pasteInto(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// One key that writes `text`, as a keyboard layout or a character picker sends it.
void typeAsOneKey(QWidget* box, const QString& text) {
    // Press and release carry the whole string as one key's text, which can hold a surrogate pair
    // or several code points that key clicks cannot send.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

// Any box that is not a line edit is read as a QTextEdit.
QString shownText(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    return qobject_cast<const QTextEdit*>(box)->toPlainText();
}

}  // namespace

void expectWholeCharactersStored(const testsupport::ProgramFolder& folder,
                                 const testsupport::ScriptedMessages& messages,
                                 const StoredRow& row, const EditWindow& window) {
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(int, limit);
    QFETCH(QString, character);
    QFETCH(bool, typed);
    // Fills the box to one unit under `limit`: for a limit of 50 and the two-unit emoji, 47
    // letters plus the emoji make 49 units, so another copy of the character cannot fit and must
    // be dropped whole rather than split.
    const QString letters(limit - 1 - character.size(), QLatin1Char('a'));
    const QString expected = letters + character;
    const auto enter = [&](QWidget* form) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form->window()));
        QWidget* keys = emptiedBox(form, box);
        if (typed) {
            pasteInto(keys, expected);
            QCOMPARE(shownText(keys), expected);
            typeAsOneKey(keys, character);
        } else {
            // Pasted one character too long, the text must be cut at the whole character, leaving
            // exactly `expected`.
            pasteInto(keys, expected + character);
            // The cut paste is one edit of the box: undone and done again whole.
            QCOMPARE(shownText(keys), expected);
            QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(shownText(keys), QString());
            QTest::keySequence(keys, QKeySequence::Redo);
        }
        QCOMPARE(shownText(keys), expected);
    };
    expectEditStored(folder, messages, row, window, column, enter, expected);
}

void expectChangedDateStored(const testsupport::ProgramFolder& folder,
                             const testsupport::ScriptedMessages& messages, const StoredRow& row,
                             const EditWindow& window, const ChangedDate& date) {
    const QLocale locale;
    const auto restoreLocale = qScopeGuard([locale] { QLocale::setDefault(locale); });
    // The change runs under the row's locale, so typed and shown texts follow it; the guard
    // restores the default afterwards.
    QLocale::setDefault(QLocale(date.locale));
    QVariant written = date.written;
    QString refusal;
    const auto change = [&](QWidget* form) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form->window()));
        auto* picker = formdriver::control<DatePicker>(form, window.datePicker);
        date.change(picker);
        // Rows flagged firstDay expect the window's first day, which is only known once the window
        // is open, so the written value is worked out here.
        if (date.firstDay) {
            // Each window's range has a first day of its own.
            QVERIFY(picker->firstDay() > QDate(2006, 1, 1));
            QCOMPARE(picker->date(), picker->firstDay());
            QCOMPARE(picker->text(), dates::shortText(picker->firstDay()));
            written = picker->firstDay().toString(Qt::ISODate);
        } else if (written.isNull()) {
            // The text as the user left it, and why the save refuses it: the picker's range.
            QCOMPARE(picker->text(), date.text);
            // Read from the picker and required to name both ends of its range; expectEditStored
            // then expects it as the text of the refusal box.
            refusal = picker->refusal();
            QVERIFY2(refusal.contains(dates::shortText(picker->firstDay())) &&
                         refusal.contains(dates::shortText(picker->maximumDate())),
                     qPrintable(refusal));
        } else {
            QCOMPARE(picker->date(), date.shown);
            QCOMPARE(picker->text(), dates::shortText(date.shown));
        }
    };
    expectEditStored(folder, messages, row, window, row.dateColumn, change, written, &refusal);
}

void expectDateShownAgainStored(const testsupport::ProgramFolder& folder,
                                const testsupport::ScriptedMessages& messages, const StoredRow& row,
                                const EditWindow& window, const QString& notesBox,
                                const QString& notesColumn, const DateShownAgain& date) {
    const QLocale locale;
    const auto restoreLocale = qScopeGuard([locale] { QLocale::setDefault(locale); });
    QLocale::setDefault(QLocale(date.locale));
    const auto image = [&] {
        return quotedRowWithout(folder, row.table, row.keyColumn, row.key, row.stampColumn);
    };
    const auto notes = [&] {
        const db::ResultSet stored = folder.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                                                      .arg(notesColumn, row.table, row.keyColumn),
                                                  {row.key});
        return stored.isEmpty() ? QString() : stored.valueAt(0).toString();
    };
    QVariantMap expected = image();
    QVERIFY(!expected.isEmpty());
    // Before any edit, the row must hold the case's stored value, compared in quoted form.
    QCOMPARE(expected.value(row.dateColumn).toString(), quotedValue(date.stored));
    const QString note = notes() + QStringLiteral("!");
    QWidget* form = window.clickRow();
    QVERIFY(form);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form->window()));
    // The note changes first so the save has something to write; then the date change runs, and
    // the date column must come out as date.written, the stored value itself for the ways that
    // show the old text again.
    typedAtEnd(QStringLiteral("!"))(formdriver::control<QTextEdit>(form, notesBox));
    date.change(formdriver::control<DatePicker>(form, window.datePicker));
    if (QTest::currentTestFailed()) return;
    formdriver::click(form, qPrintable(window.saveButton));
    QCOMPARE(messages.shown().size(), 1);
    const ui::Message& box = messages.shown().first();
    if (!window.updatedText.isEmpty()) QCOMPARE(box.text, window.updatedText);
    if (!window.updatedTitle.isEmpty()) QCOMPARE(box.title, window.updatedTitle);
    QCOMPARE(notes(), note);
    // Date and notes are checked on their own, so both are removed from each image before the rest
    // is compared.
    QVariantMap saved = image();
    QCOMPARE(saved.take(row.dateColumn).toString(), date.written);
    saved.remove(notesColumn);
    expected.remove(row.dateColumn);
    expected.remove(notesColumn);
    QCOMPARE(saved, expected);
}

// A row stored as tomorrow must show tomorrow and save with its note when untouched or typed back;
// typed over another day, the save must be refused with `later` and the row stay unchanged.
void expectLaterDayKeptOrRefused(const testsupport::ProgramFolder& folder,
                                 const testsupport::ScriptedMessages& messages,
                                 const StoredRow& row, const EditWindow& window,
                                 const QString& notesBox, const QString& notesColumn,
                                 const QString& later) {
    QFETCH(QVariant, stored);
    QFETCH(DateChange, change);
    QFETCH(bool, refused);
    const QLocale locale;
    const auto restoreLocale = qScopeGuard([locale] { QLocale::setDefault(locale); });
    // en_US is forced because the typed texts, such as 5/20/2024, are in its short form.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const db::ResultSet notes = folder.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                                                 .arg(notesColumn, row.table, row.keyColumn),
                                             {row.key});
    QVERIFY(!notes.isEmpty());
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const auto edit = [&](QWidget* form) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form->window()));
        auto* picker = formdriver::control<DatePicker>(form, window.datePicker);
        QCOMPARE(picker->date(), dates::fromStored(stored));
        typedAtEnd(QStringLiteral("!"))(formdriver::control<QTextEdit>(form, notesBox));
        // Untouched rows have no change; every row must end with tomorrow shown.
        if (change) change(picker);
        QCOMPARE(picker->text(), dates::shortText(tomorrow));
    };
    // The rest of the row, the date among it, is compared byte for byte.
    expectEditStored(folder, messages, row, window, notesColumn, edit,
                     refused ? QVariant() : QVariant(notes.valueAt(0).toString() + "!"), &later);
}

// Runs each note's edit on one open form, record after record. Saved rows are checked right after
// their save; unsaved rows are checked at the end to still hold their note. Notes are compared as
// UTF-8 hex, so a changed line break or noncharacter shows byte by byte.
void expectNotesStoredInTurn(const testsupport::ProgramFolder& folder,
                             testsupport::ScriptedMessages& messages, const StoredRow& table,
                             QWidget* form, const std::function<void(const QString&)>& clickRecord,
                             const QString& saveButton, const QString& notesBox,
                             const QString& notesColumn, const QStringList& keys,
                             const QList<EditedNote>& notes) {
    QCOMPARE(keys.size(), notes.size());
    auto* box = formdriver::control<QTextEdit>(form, notesBox);
    // Each note as stored, byte for byte.
    const auto expectStored = [&](qsizetype i) {
        const db::ResultSet note = folder.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?;")
                                                    .arg(notesColumn, table.table, table.keyColumn),
                                                {keys[i]});
        QVERIFY(!note.isEmpty());
        QCOMPARE(note.valueAt(0).toString().toUtf8().toHex(' '),
                 notes[i].edited.toUtf8().toHex(' '));
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        clickRecord(keys[i]);
        notes[i].edit(box);
        if (!notes[i].saved) continue;
        // An answer is queued before each save's click, in case the save asks Yes or No.
        messages.answer(ui::Answer::Yes);
        formdriver::click(form, qPrintable(saveButton));
        expectStored(i);
        if (QTest::currentTestFailed()) return;
    }
    const auto saved = std::count_if(notes.begin(), notes.end(),
                                     [](const EditedNote& note) { return note.saved; });
    // One box per saved note: an unsaved edit must raise none, not even when the next record is
    // clicked.
    QCOMPARE(messages.shown().size(), saved);
    // A note left unsaved is stored as it was.
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!notes[i].saved) expectStored(i);
}

}  // namespace storedvalues
