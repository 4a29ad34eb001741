// The six record lists against their golden tables: every cell text and every row order of
// each list over the stored values that other programs and older versions leave, through a
// run of header clicks with ties and repeated clicks; the row selected after each sort and
// what Enter then copies into the fields; and how many cells a list formats to open. The
// tables were recorded from the lists when they were first written; FURROWMARK_RECORD_GOLDEN=1
// writes them again from the lists of the build (look at the change before keeping it).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>
#include <map>
#include <memory>

#include "shell/frmMain.h"
#include "tests/shell/ListWindows.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

// What a stored column holds, for the sample records.
enum class Kind { Key, Text, Unit, Number, Amount, Date, Notes };

// One stored table to fill: its name in the program's folder, the text put before each record
// number, and its columns in insertion order, each with the kind that picks its sample values.
struct Table {
    const char* name;
    const char* prefix;  // of the record numbers
    // The first entry must be the record-number column, because storeSamples drops the unique
    // index named after it.
    std::vector<std::pair<QString, Kind>> columns;
};

// The seventeen columns shared by the seed, chemical and fertilizer tables. Six names carry the
// prefix k, so k = "Chem" gives ChemID, ChemType, ChemNumber, ChemAmount, ChemAmountType and
// ChemCost; the rest are the same for all three.
std::vector<std::pair<QString, Kind>> applicationColumns(const QString& k) {
    return {{k + "ID", Kind::Key},          {"FieldName", Kind::Text},
            {k + "Type", Kind::Text},       {k + "Number", Kind::Text},
            {"Manufacturer", Kind::Text},   {"Supplier", Kind::Text},
            {k + "Amount", Kind::Number},   {k + "AmountType", Kind::Unit},
            {k + "Cost", Kind::Amount},     {"FieldCrop", Kind::Text},
            {"Applicator", Kind::Text},     {"RatePerAcre", Kind::Amount},
            {"RatePerAcreQty", Kind::Unit}, {"AcresCovered", Kind::Number},
            {"Notes", Kind::Notes},         {"AppDate", Kind::Date},
            {"AddDate", Kind::Date}};
}

// Six tables, in the same order as kLists, built on the first call and kept for the whole run.
const std::vector<Table>& tables() {
    static const std::vector<Table> all{
        {"tblSeed", "SID-", applicationColumns("Seed")},
        {"tblChem", "CID-", applicationColumns("Chem")},
        {"tblFert", "FID-", applicationColumns("Fert")},
        {"tblExpense",
         "EID-",
         {{"ExpID", Kind::Key},
          {"Crop", Kind::Text},
          {"FieldName", Kind::Text},
          {"Seed", Kind::Amount},
          {"Chem", Kind::Amount},
          {"Fert", Kind::Amount},
          {"Fuel", Kind::Amount},
          {"Labor", Kind::Amount},
          {"Maint", Kind::Amount},
          {"Repairs", Kind::Amount},
          {"Utils", Kind::Amount},
          {"Parts", Kind::Amount},
          {"Other", Kind::Amount},
          {"Notes", Kind::Notes},
          {"AddDate", Kind::Date}}},
        {"tblSupplier",
         "S-",
         {{"SupplierID", Kind::Key},
          {"Supplier", Kind::Text},
          {"Address", Kind::Text},
          {"City", Kind::Text},
          {"State", Kind::Text},
          {"Zip", Kind::Number},
          {"Phone", Kind::Text},
          {"FAX", Kind::Text},
          {"Contact", Kind::Text},
          {"Email", Kind::Text},
          {"URL", Kind::Text},
          {"Notes", Kind::Notes},
          {"AddDate", Kind::Date}}},
        {"tblWeather",
         "W-",
         {{"WeatherID", Kind::Key},
          {"ListDate", Kind::Date},
          {"LowTemp", Kind::Number},
          {"HighTemp", Kind::Number},
          {"WindDir", Kind::Text},
          {"WindSpeed", Kind::Number},
          {"Sky", Kind::Text},
          {"Humidity", Kind::Text},
          {"GeneralCond", Kind::Text},
          {"Notes", Kind::Notes}}},
    };
    return all;
}

// Records 1 through 26 are stored in each table.
constexpr int kRecords = 26;
constexpr int kRepeated = 13;  // this record repeats the number of kRepeatsOf
// With these two values, tblSeed holds both record 4 and record 13 as SID-4.
constexpr int kRepeatsOf = 4;

// Record i's value of column c: values that tie within a column and across records, and
// the stored values that other programs and older versions leave.
QVariant sampleValue(const Table& table, int i, int c, Kind kind) {
    // Adding the column index keeps the columns of one record from all drawing the same entry.
    // Each list's size sets how often values repeat down a column: the 11 texts, for example,
    // repeat every 11 records.
    const int n = i + c;
    switch (kind) {
        case Kind::Key:
            return QString::fromLatin1(table.prefix) +
                   QString::number(i == kRepeated ? kRepeatsOf : i);
        // The list holds two ways to be absent, a null QString and an invalid QVariant, beside
        // exact and case-only ties.
        case Kind::Text: {
            static const QVariantList texts{QStringLiteral("Barley"),
                                            QStringLiteral("Wheat"),
                                            QStringLiteral("Barley"),
                                            QStringLiteral("barley"),
                                            QStringLiteral("\u00C9cole quarter"),
                                            QString(),
                                            QStringLiteral("10 North"),
                                            QStringLiteral("9 North"),
                                            QVariant(),
                                            QStringLiteral("O\u2019Neil\u2019s \U0001F33E field"),
                                            QStringLiteral("Barley")};
            // For record 1 at column 1 (FieldName), n = 2 picks "Barley", the same text as at n =
            // 0 and n = 10, while n = 3 picks the lowercase "barley".
            return texts[n % texts.size()];
        }
        case Kind::Unit: {
            static const QVariantList units{QStringLiteral("Pounds"),
                                            QStringLiteral("Bags"),
                                            QStringLiteral("Pounds"),
                                            QStringLiteral("Gals"),
                                            QString(),
                                            QStringLiteral("Tons"),
                                            QStringLiteral("Qts"),
                                            QVariant()};
            // For tblSeed's SeedAmountType at column 7, record 1 gives n = 8, and 8 % 8 = 0 picks
            // "Pounds".
            return units[n % units.size()];
        }
        case Kind::Number: {
            // Integers, numeric texts, fractions, a negative and absent values are mixed in one
            // column, so the list must sort stored types that differ.
            static const QVariantList numbers{
                qlonglong(40), QStringLiteral("40"),   72.5,   qlonglong(-3), QStringLiteral("7"),
                QVariant(),    QStringLiteral("1000"), 0.0001, qlonglong(40), QString()};
            // For tblSeed's SeedAmount at column 6, record 1 gives n = 7, which picks 0.0001.
            return numbers[n % numbers.size()];
        }
        case Kind::Amount: {
            // The list is built anew on each call from the stored-amount sets. Five more values
            // follow: an absent value, an integer, and 1234.5 twice to make a tie.
            QVariantList amounts;
            for (const storedvalues::Amount& amount : storedvalues::preciseAmounts())
                amounts << amount.stored;
            for (const storedvalues::HalfAmount& amount : storedvalues::halfAmounts())
                amounts << amount.stored;
            for (const storedvalues::TextAmount& amount : storedvalues::textAmounts())
                amounts << amount.stored;
            amounts << QVariant() << qlonglong(7) << 1234.5 << 1234.5;
            // The list's length comes from the storedvalues sets, so which amount a record gets
            // depends on how long those sets are.
            return amounts[n % amounts.size()];
        }
        case Kind::Date: {
            const QList<storedvalues::Date> dates = storedvalues::storedDates();
            // Only the raw stored form of each date goes into the table.
            return dates[n % dates.size()].stored;
        }
        case Kind::Notes: {
            const QList<storedvalues::Text> notes = storedvalues::hostileNotes();
            return notes[n % notes.size()].value;
        }
    }
    // Reached only for a value outside the enumeration, and gives an invalid QVariant.
    return {};
}

// Fills every table in the folder with kRecords rows. It must run after the folder exists and
// before any window opens on it, as init does.
void storeSamples(const testsupport::ProgramFolder& folder) {
    for (const Table& table : tables()) {
        // Another program's file may repeat a record number.
        folder.query(QStringLiteral("DROP INDEX ux%1;").arg(table.columns.front().first));
        // One column name and one placeholder per column. For tblWeather this gives INSERT INTO
        // tblWeather (WeatherID,ListDate,...) VALUES (?,?,...) with ten marks.
        QStringList names;
        QStringList marks;
        for (const auto& column : table.columns) {
            names << column.first;
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                                   .arg(QLatin1String(table.name), names.join(QLatin1Char(',')),
                                        marks.join(QLatin1Char(',')));
        // Records start at 1, so both kRepeated and kRepeatsOf fall in range and the repeated
        // number is stored beside its original.
        for (int i = 1; i <= kRecords; ++i) {
            QVariantList values;
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                values << sampleValue(table, i, static_cast<int>(c), table.columns[c].second);
            // The values are passed as bound parameters, one per placeholder, in column order.
            folder.query(insert, values);
        }
    }
}

// A text as one line of the golden table: every character outside printable ASCII, and
// the separator, by its code.
QString escaped(const QString& text) {
    QString line;
    for (const char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '|')
            line += QChar(static_cast<char16_t>(c));
        else
            line += QStringLiteral("\\u{%1}").arg(static_cast<uint>(c), 0, 16);
    }
    return line;
}

// The cells of one row or heading line, each escaped, joined by " | ".
QString joined(const QStringList& texts) {
    QStringList parts;
    for (const QString& text : texts) parts << escaped(text);
    return parts.join(QStringLiteral(" | "));
}

// What the window's fields show, each named control by its name.
QString fieldsShown(const QWidget* form) {
    // A sorted map, so the fields come out by name whatever order findChildren returns them in.
    // This keeps the golden line stable.
    std::map<QString, QString> shown;
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Unnamed widgets and Qt's own internal children, whose names begin with "qt_", are left
        // out.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        // The casts are tried in this order and the first match wins, so a date picker is reported
        // by its picker text.
        if (const auto* picker = qobject_cast<const DatePicker*>(widget))
            shown[name] =
                picker->standsIn() ? QStringLiteral("(today, standing in)") : picker->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            shown[name] = combo->currentText();
        else if (const auto* box = qobject_cast<const QLineEdit*>(widget))
            shown[name] = box->text();
        else if (const auto* notes = qobject_cast<const QTextEdit*>(widget))
            shown[name] = notes->toPlainText();
        else if (const auto* option = qobject_cast<const QAbstractButton*>(widget);
                 option && option->isCheckable())
            shown[name] = option->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        else if (const auto* label = qobject_cast<const QLabel*>(widget);
                 label && name.startsWith(QLatin1String("lblID")))
            shown[name] = label->text();
    }
    QStringList lines;
    // Each field is written as name=text with the text escaped, and the fields are joined by "; ".
    for (const auto& [name, text] : shown) lines << name + QStringLiteral("=") + escaped(text);
    return lines.join(QStringLiteral("; "));
}

struct ListWindow {
    const char* list;
    const char* menuItem;
    const char* form;
};

// The seed, chemical and fertilizer lists live in one window opened by one menu item, so three
// rows of the test open the same form and each checks a different list in it.
const QList<ListWindow> kLists{
    {"lvSeed", "mnuUtilsEditSeedChemFert", "frmEditSeedChem"},
    {"lvChem", "mnuUtilsEditSeedChemFert", "frmEditSeedChem"},
    {"lvFert", "mnuUtilsEditSeedChemFert", "frmEditSeedChem"},
    {"lvExp", "mnuUtilsEditExpenses", "frmEditExpenses"},
    {"lvSupplier", "mnuUtilsSuppliers", "frmSupplier"},
    {"lvWeather", "mnuUtilsEditWeather", "frmEditWeather"},
};

QString goldenPath(const QString& list) {
    // FURROWMARK_GOLDEN_DIR is joined to the literal at compile time, so the build must define it
    // as a string literal. lvSeed gives <dir>/lvSeed.txt.
    return QStringLiteral(FURROWMARK_GOLDEN_DIR "/%1.txt").arg(list);
}

}  // namespace

// Each data row opens one list window on fresh sample tables, builds its text table, and then
// either compares that table with the golden file or writes it there.
class RecordListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    // Destroyed first in cleanup, before the messages and the folder it ran with.
    std::unique_ptr<frmMain> m_main;

    QWidget* open(const ListWindow& window) {
        return shelltests::openRecordWindow(m_main, window.menuItem, window.form);
    }

    // The list's table as it stands now: its row order, the selected row, and what Enter
    // then copies into the fields.
    static QStringList afterSort(QWidget* form, QAbstractItemView* list) {
        QStringList lines;
        lines << QStringLiteral("order: ") + joined(formdriver::keys(list));
        // A row of -1 means nothing is selected, and the parentheses are then left empty.
        const int selected = formdriver::selectedRow(list);
        lines << QStringLiteral("selected: row %1 (%2), current row %3")
                     .arg(selected)
                     .arg(selected < 0 ? QString() : escaped(formdriver::text(list, selected, 0)))
                     .arg(formdriver::currentRow(list));
        // The list takes the focus before Enter, so the key is handled with the list focused, as
        // when a user presses it there.
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Return);
        lines << QStringLiteral("Enter copies: ") + fieldsShown(form);
        return lines;
    }

    // The golden table of one list, made from the window open in front.
    QStringList table(QWidget* form, QAbstractItemView* list) {
        QStringList lines;
        // The RecordList child is read for the sort key, the sort order and the count of formatted
        // cells.
        const auto* records = list->findChild<RecordList*>();
        lines << QStringLiteral("list %1: %2 rows, %3 columns")
                     .arg(list->objectName())
                     .arg(formdriver::rowCount(list))
                     .arg(formdriver::columnCount(list));
        // One screenful formatted, none beyond.
        lines << QStringLiteral("formatted at open: %1 cells").arg(records->formattedCells());
        QStringList headings;
        for (int c = 0; c < formdriver::columnCount(list); ++c)
            headings << list->model()->headerData(c, Qt::Horizontal).toString();
        lines << QStringLiteral("headings: ") + joined(headings);
        for (int row = 0; row < formdriver::rowCount(list); ++row)
            lines << QStringLiteral("row %1: ").arg(row) + joined(formdriver::cells(list, row));

        // A row chosen first, which each sort then carries along.
        formdriver::clickRow(list, 3);
        lines << QStringLiteral("clicked row 3: ") + fieldsShown(form);
        // Every column once, the date and text columns with their ties; then the same
        // header again and again, each click flipping the one direction.
        QList<int> clicks;
        for (int c = 0; c < formdriver::columnCount(list); ++c) clicks << c;
        // For the 17-column seed list this makes 22 clicks. Each click adds four lines: the sort
        // line and the three from afterSort.
        clicks << 1 << 1 << 1 << 0 << 0;
        for (const int column : clicks) {
            formdriver::clickHeader(list, column);
            lines << QStringLiteral("header %1 clicked: sorted by %2, %3")
                         .arg(column)
                         .arg(records->sortKey())
                         .arg(records->sortOrder() == Qt::AscendingOrder
                                  ? QStringLiteral("ascending")
                                  : QStringLiteral("descending"));
            lines << afterSort(form, list);
        }
        return lines;
    }

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        // A fixed US English locale keeps the formatted numbers and dates in the tables the same
        // on any machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The tables hold the day that the panels a row does not fill show: today, held
        // to the day they were recorded on.
        dates::setToday(QDate(2026, 12, 16));
    }

    void init() {
        m_folder = std::make_unique<WindowFolder>();
        QVERIFY(m_folder->isValid());
        // The program is pointed at the new folder before the samples are stored and before any
        // window opens.
        modGlobal::programFolder() = m_folder->path();
        // The program's end hook becomes a lambda that does nothing, so a call to it during a test
        // cannot end the run.
        modGlobal::setProgramEnd([] {});
        storeSamples(*m_folder);
        m_messages = std::make_unique<ScriptedMessages>();
    }

    void cleanup() {
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void everyListKeepsItsGoldenTable_data() {
        QTest::addColumn<int>("window");
        // Each row is named by its list's object name, such as lvSeed, and carries its index into
        // kLists.
        for (int i = 0; i < kLists.size(); ++i) QTest::newRow(kLists[i].list) << i;
    }
    void everyListKeepsItsGoldenTable() {
        QFETCH(int, window);
        const ListWindow& w = kLists[window];
        QWidget* form = open(w);
        QVERIFY(form);
        auto* list = formdriver::control<QAbstractItemView>(form, QString::fromLatin1(w.list));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QStringList made = table(form, list);
        // No message may have been raised while the table was made.
        QCOMPARE(m_messages->texts(), QStringList());

        QFile golden(goldenPath(QString::fromLatin1(w.list)));
        // In writing mode the file is replaced with the lines just made and the test returns
        // without comparing, so it passes whatever the lists produce.
        if (qEnvironmentVariableIntValue("FURROWMARK_RECORD_GOLDEN") == 1) {
            QDir().mkpath(QFileInfo(golden).path());
            QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
            golden.write((made.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            return;
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        // SkipEmptyParts drops the empty piece after the final newline that writing adds, along
        // with any blank lines.
        const QStringList expected =
            QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Lines are compared one by one first, so a failure names the first differing line with
        // both texts. The size check afterwards catches a table that is only longer or shorter.
        for (qsizetype i = 0; i < std::min(made.size(), expected.size()); ++i)
            QVERIFY2(made[i] == expected[i],
                     qPrintable(QStringLiteral("line %1 of %2\n  made:     %3\n  expected: %4")
                                    .arg(i + 1)
                                    .arg(golden.fileName(), made[i], expected[i])));
        QCOMPARE(made.size(), expected.size());
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs the slots above. The moc
// include is needed because Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(RecordListsTest)
#include "test_record_lists.moc"
