/*
 * Drives the window kit's number reader and formatters, date reader and picker, record list,
 * typing limits, notes box, Enter-key chain, fixed colours, validation and save helpers through Qt
 * Test, checking what a user would see and what a save would store. Many slots first make another
 * locale the default, since the reader, the formatters and the date parsers follow QLocale's
 * default; cleanup sets en_US back and drops modGlobal::objRecordStore so neither leaks into the
 * next slot. Data-driven slots pair a _data table with a body that fetches each column by name and
 * runs once per row. Slots that reach the store point modGlobal::programFolder at a ProgramFolder,
 * create the instance with newRecordStore, then call fill, refill or the save helpers, with
 * ScriptedMessages recording each message shown and supplying scripted answers.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "platform/Figures.h"
#include "platform/report/Format.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoredValues.h"
#include "windowkit/Colours.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/EnterKeyChain.h"
#include "windowkit/FormLayout.h"
#include "windowkit/NotesBox.h"
#include "windowkit/NumberBox.h"
#include "windowkit/Numbers.h"
#include "windowkit/PickList.h"
#include "windowkit/RecordList.h"
#include "windowkit/RecordSave.h"
#include "windowkit/TextLimit.h"
#include "windowkit/Validation.h"
#include "windowkit/modGlobal.h"

using testsupport::ProgramFolder;
using testsupport::ScriptedMessages;

// QTest keeps each data-table cell in a QVariant, so these types must be registered metatypes
// before addColumn and QFETCH can carry them: the optional int is wholeNumber's expected result,
// and the two recordsave enums are the outcome and the closing choice fed to afterSave.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(recordsave::Saved)
Q_DECLARE_METATYPE(recordsave::WhenDone)

namespace {

// Four list columns in the field order rows() builds: a heading, a width, an alignment, the
// result-set field the cell reads, and for Cost and Date a cell format. The three alignments
// differ so the alignment test can tell the columns apart, and Cost's grouped format is why its
// cells show 1,234.50 rather than the stored 1234.5.
const std::vector<ListColumn> kColumns{
    {QStringLiteral("ID"), 800, Qt::AlignLeft, QStringLiteral("SupplierID")},
    {QStringLiteral("Name"), 2000, Qt::AlignHCenter, QStringLiteral("Supplier")},
    {QStringLiteral("Cost"), 1000, Qt::AlignRight, QStringLiteral("Cost"), CellFormat::Grouped},
    {QStringLiteral("Date"), 1200, Qt::AlignHCenter, QStringLiteral("AddDate"),
     CellFormat::ShortDate},
};

// Reads one column's shown texts in the view's current row order through formdriver, so a
// comparison made after a sort or a refill sees exactly what the user sees; an empty view gives an
// empty list.
QStringList column(const QAbstractItemView& view, int index) {
    QStringList texts;
    for (int i = 0; i < formdriver::rowCount(&view); ++i)
        texts << formdriver::text(&view, i, index);
    return texts;
}

// Lays the records end to end into one cell vector under the four field names of kColumns. The
// cells carry no row breaks, so each record is expected to hold exactly four values; a shorter
// record would shift every later value into the wrong field.
db::ResultSet rows(const QList<QVariantList>& records) {
    std::vector<QVariant> cells;
    for (const QVariantList& record : records)
        cells.insert(cells.end(), record.begin(), record.end());
    return db::ResultSet({"SupplierID", "Supplier", "Cost", "AddDate"}, std::move(cells));
}

// From half a cent to 99 thousand billion, either way: a few values of every number of
// digits, each the shortest text of itself.
QList<double> writtenMagnitudes() {
    // Seventeen powers, four mantissas and two signs give 136 values. For example the sign "-",
    // the mantissa "1.25" and the power -3 build the text "-1.25e-3", which reads as -0.00125.
    // Building each value from its text makes it the double nearest that short decimal.
    QList<double> values;
    for (int power = -3; power <= 13; ++power)
        for (const char* mantissa : {"1", "5", "9.9", "1.25"})
            for (const char* sign : {"", "-"})
                values << QStringLiteral("%1%2e%3").arg(sign, mantissa).arg(power).toDouble();
    return values;
}

// A shown, active form with a date picker whose own range begins in 2007, showing `stored`.
struct PickerForm {
    // The picker is created as the form's child in its member initialiser, so the form must be
    // declared before it; the form then owns the picker and deletes it.
    QWidget form;
    DatePicker* picker = new DatePicker(QDate::currentDate(), &form);
    // A constructor can't fail a test, so whether the window became active is kept here for the
    // caller to QVERIFY before it types or clicks.
    bool active = false;

    // The range is set before showStored, so a stored day earlier than 2007 meets the picker's own
    // first day; the stored value is shown only after the window is active, as a form loading a
    // record would show it.
    explicit PickerForm(const QVariant& stored) {
        picker->setDateRange(QDate(2007, 1, 1), QDate(9999, 12, 31));
        form.show();
        active = QTest::qWaitForWindowActive(&form);
        picker->showStored(stored);
    }
};

}  // namespace

// Each private slot is one test. QTest runs initTestCase before all of them and cleanup after each
// one, and a slot whose name ends in _data fills the table its namesake then runs once per row.
class TestWindowKit : public QObject {
    Q_OBJECT

  private slots:
    // Starting in en_US makes expected texts such as 4/10/2024 and 1,234.50 independent of the
    // machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Many slots make another locale the default, not all of them set it back, and several create
    // a store instance. Resetting both here keeps a slot that checks the no-instance path, or
    // expects en_US texts, from inheriting another slot's state.
    void cleanup() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        modGlobal::objRecordStore.reset();
    }

    // Each row names the locale made default, the text as typed, and the number figures::read
    // should give, or none where the reader must refuse the text.
    void numbersReadTheUsersFormat_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("number");
        // An empty optional marks a text the reader refuses, as opposed to reading it as zero.
        const std::optional<double> none;
        QTest::newRow("fraction") << "en_US"
                                  << "12.5" << std::optional<double>(12.5);
        QTest::newRow("negative") << "en_US"
                                  << "-3" << std::optional<double>(-3);
        QTest::newRow("grouped") << "en_US"
                                 << "1,000" << std::optional<double>(1000);
        QTest::newRow("list text") << "en_US"
                                   << "1,234.56" << std::optional<double>(1234.56);
        QTest::newRow("blanks around") << "en_US"
                                       << "  7 " << std::optional<double>(7);
        // Exponent notation is taken, so 1e3 reads as 1000, just as the written thousand does.
        QTest::newRow("exponent") << "en_US"
                                  << "1e3" << std::optional<double>(1000);
        QTest::newRow("zero") << "en_US"
                              << "0" << std::optional<double>(0);
        QTest::newRow("letters") << "en_US"
                                 << "12a" << none;
        QTest::newRow("two points") << "en_US"
                                    << "1.2.3" << none;
        QTest::newRow("empty") << "en_US"
                               << "" << none;
        QTest::newRow("blanks") << "en_US"
                                << "   " << none;
        // Not-a-number and the infinities are refused in every spelling, as is an exponent too
        // large for a double, so no field receives a value it could not store.
        QTest::newRow("NaN") << "en_US"
                             << "NaN" << none;
        QTest::newRow("nan") << "en_US"
                             << "nan" << none;
        QTest::newRow("inf") << "en_US"
                             << "inf" << none;
        QTest::newRow("-inf") << "en_US"
                              << "-inf" << none;
        QTest::newRow("overflowing exponent") << "en_US"
                                              << "1e999" << none;
        QTest::newRow("German grouping") << "de_DE"
                                         << "1.234,5" << std::optional<double>(1234.5);
        QTest::newRow("German decimal") << "de_DE"
                                        << "0,05" << std::optional<double>(0.05);
        // The currency sign before or after the number, with or without a blank; a sign of
        // the number before or after the currency sign. Another currency's sign, a second
        // sign of either kind or a sign alone is refused.
        QTest::newRow("dollars") << "en_US"
                                 << "$12.50" << std::optional<double>(12.5);
        QTest::newRow("grouped dollars") << "en_US"
                                         << "$1,234.56" << std::optional<double>(1234.56);
        QTest::newRow("dollar sign, blank") << "en_US"
                                            << " $ 12.50 " << std::optional<double>(12.5);
        QTest::newRow("negative dollars") << "en_US"
                                          << "-$12.50" << std::optional<double>(-12.5);
        QTest::newRow("dollar exponent") << "en_US"
                                         << "$1e3" << std::optional<double>(1000);
        QTest::newRow("dollar sign after") << "en_US"
                                           << "12.50$" << std::optional<double>(12.5);
        QTest::newRow("dollar sign after, blank") << "en_US"
                                                  << "12.50 $" << std::optional<double>(12.5);
        QTest::newRow("sign after the dollar") << "en_US"
                                               << "$-12.50" << std::optional<double>(-12.5);
        QTest::newRow("blank between sign and dollar")
            << "en_US"
            << "- $12.50" << std::optional<double>(-12.5);
        // en_US writes a negative amount of money in parentheses.
        QTest::newRow("dollars in parentheses") << "en_US"
                                                << "($12.50)" << std::optional<double>(-12.5);
        QTest::newRow("parentheses and a sign") << "en_US"
                                                << "(-$12.50)" << none;
        QTest::newRow("half a parenthesis") << "en_US"
                                            << "($12.50" << none;
        QTest::newRow("dollar sign alone") << "en_US"
                                           << "$" << none;
        QTest::newRow("sign alone") << "en_US"
                                    << "-" << none;
        QTest::newRow("two dollar signs") << "en_US"
                                          << "$$12" << none;
        QTest::newRow("dollar signs both sides") << "en_US"
                                                 << "$12$" << none;
        QTest::newRow("two signs") << "en_US"
                                   << "-$-12" << none;
        QTest::newRow("sign after the number") << "en_US"
                                               << "12.50-" << none;
        QTest::newRow("euro sign in en_US") << "en_US"
                                            << "€12.50" << none;
        QTest::newRow("dollars and letters") << "en_US"
                                             << "$12a" << none;
        // In en_US a comma must start a group of three digits, so 12,50 is refused instead of
        // being read as 12.5 or as 1250.
        QTest::newRow("group of two") << "en_US"
                                      << "12,50" << none;
        // A comma after the decimal point has no place in en_US, so this German-looking text is
        // refused rather than read in another locale's form.
        QTest::newRow("group after the point") << "en_US"
                                               << "1.234,5" << none;
        QTest::newRow("euros") << "de_DE"
                               << "12,50 €" << std::optional<double>(12.5);
        QTest::newRow("euros, no blank") << "de_DE"
                                         << "12,50€" << std::optional<double>(12.5);
        QTest::newRow("euros as the locale writes them")
            << "de_DE"
            << "1.234,56\u00A0€" << std::optional<double>(1234.56);
        QTest::newRow("negative euros") << "de_DE"
                                        << "-12,50 €" << std::optional<double>(-12.5);
        QTest::newRow("euro sign before") << "de_DE"
                                          << "€12,50" << std::optional<double>(12.5);
        QTest::newRow("euro sign before, blank") << "de_DE"
                                                 << "€ 12,50" << std::optional<double>(12.5);
        QTest::newRow("euro sign alone") << "de_DE"
                                         << "€" << none;
        QTest::newRow("two euro signs") << "de_DE"
                                        << "12,50 € €" << none;
        QTest::newRow("dollar sign in de_DE") << "de_DE"
                                              << "$12,50" << none;
        // The C form, after the user's: the point where de_DE groups with one.
        QTest::newRow("C form in de_DE") << "de_DE"
                                         << "72.5" << std::optional<double>(72.5);
        // Where both forms could take the text, the locale's own form comes first: a point before
        // three digits is a de_DE group mark, so 1.005 reads as 1005, while 72.5 above has too few
        // digits after its point for a group and falls to the C form.
        QTest::newRow("de_DE grouping first") << "de_DE"
                                              << "1.005" << std::optional<double>(1005);
        // As users of other locales write by hand, and as their locales write numbers.
        QTest::newRow("rupees, sign after the sign") << "hi_IN"
                                                     << "₹-12.50" << std::optional<double>(-12.5);
        QTest::newRow("Indian grouping") << "hi_IN"
                                         << "12,34,567.89" << std::optional<double>(1234567.89);
        QTest::newRow("reais, sign after a blank") << "pt_BR"
                                                   << "R$ -12,50" << std::optional<double>(-12.5);
        QTest::newRow("pounds, sign after the sign") << "en_GB"
                                                     << "£-12.50" << std::optional<double>(-12.5);
        QTest::newRow("rials, currency first") << "fa_IR"
                                               << "ریال ۳۱۰" << std::optional<double>(310);
        QTest::newRow("rials as the locale writes them")
            << "fa_IR"
            << "\u200Eریال\u00A0۳۱۰" << std::optional<double>(310);
        QTest::newRow("Persian minus and mark")
            << "fa_IR"
            << "\u200E\u2212۱٬۲۵۰٫۵۰" << std::optional<double>(-1250.5);
        QTest::newRow("Arabic minus and mark")
            << "ar_EG"
            << "\u061C-١٬٢٥٠٫٥٠" << std::optional<double>(-1250.5);
        QTest::newRow("Egyptian pounds") << "ar_EG"
                                         << "١٢٫٥٠ ج.م.\u200F" << std::optional<double>(12.5);
        QTest::newRow("Western digits in ar_EG") << "ar_EG"
                                                 << "-1250.50" << std::optional<double>(-1250.5);
        QTest::newRow("French groups, narrow no-break space")
            << "fr_FR"
            << "1\u202F000" << std::optional<double>(1000);
        QTest::newRow("French groups, no-break space")
            << "fr_FR"
            << "1\u00A0000" << std::optional<double>(1000);
        QTest::newRow("French groups, blank") << "fr_FR"
                                              << "1 234 567,5" << std::optional<double>(1234567.5);
        QTest::newRow("French euros") << "fr_FR"
                                      << "-1 250,50 €" << std::optional<double>(-1250.5);
        // A French group must also have three digits, so 12 50 is refused.
        QTest::newRow("French groups of two") << "fr_FR"
                                              << "12 50" << none;
        // Typed by hand: ASCII look-alikes of the locale's marks, ASCII digits or the
        // locale's with an ASCII point where the locale groups with something else, and a
        // first group as long as Qt writes it (pl_PL, es_ES, pt_PT: 1000 000,25) or shorter.
        const std::optional<double> swiss(1234.5);
        QTest::newRow("de_CH apostrophe") << "de_CH"
                                          << "1'234.5" << swiss;
        QTest::newRow("de_CH apostrophes") << "de_CH"
                                           << "1'234'567.5" << std::optional<double>(1234567.5);
        QTest::newRow("de_CH apostrophe, cents") << "de_CH"
                                                 << "100'000.50" << std::optional<double>(100000.5);
        QTest::newRow("de_CH blank") << "de_CH"
                                     << "100 000.50" << std::optional<double>(100000.5);
        QTest::newRow("de_CH as the locale writes") << "de_CH"
                                                    << "1\u2019234.5" << swiss;
        // Two digits after an apostrophe can't be a group, so the text is refused.
        QTest::newRow("de_CH apostrophe, group of two") << "de_CH"
                                                        << "1'23.5" << none;
        QTest::newRow("French ASCII blank") << "fr_FR"
                                            << "1 234,5" << swiss;
        QTest::newRow("French point") << "fr_FR"
                                      << "1 234.5" << swiss;
        QTest::newRow("Swedish hyphen") << "sv_SE"
                                        << "-12,5" << std::optional<double>(-12.5);
        QTest::newRow("Swedish minus") << "sv_SE"
                                       << "\u221212,5" << std::optional<double>(-12.5);
        QTest::newRow("Arabic digits, ASCII point")
            << "ar_EG"
            << "\u0661\u0662.\u0665" << std::optional<double>(12.5);
        QTest::newRow("Arabic grouping, ASCII point")
            << "ar_EG"
            << "\u0661\u066C\u0662\u0663\u0664.\u0665" << swiss;
        QTest::newRow("Persian minus, ASCII digits")
            << "fa_IR"
            << "\u221212.5" << std::optional<double>(-12.5);
        QTest::newRow("Persian digits, ASCII point")
            << "fa_IR"
            << "\u06F1\u06F2.\u06F5" << std::optional<double>(12.5);
        // The value behind every row with Indian grouping; the same number grouped in threes is
        // accepted too, but the two groupings mixed in one text are not.
        const std::optional<double> lakhs(1234567.5);
        QTest::newRow("hi_IN Indian grouping") << "hi_IN"
                                               << "12,34,567.5" << lakhs;
        QTest::newRow("hi_IN Western grouping") << "hi_IN"
                                                << "1,234,567.5" << lakhs;
        QTest::newRow("en_IN Indian grouping") << "en_IN"
                                               << "12,34,567.5" << lakhs;
        QTest::newRow("bn_BD Indian grouping, Bengali digits")
            << "bn_BD"
            << "\u09E7\u09E8,\u09E9\u09EA,\u09EB\u09EC\u09ED.\u09EB" << lakhs;
        QTest::newRow("bn_BD Western grouping, Bengali digits")
            << "bn_BD"
            << "\u09E7,\u09E8\u09E9\u09EA,\u09EB\u09EC\u09ED.\u09EB" << lakhs;
        // Two digits, then four, matches neither grouping, so the text is refused.
        QTest::newRow("hi_IN mixed grouping") << "hi_IN"
                                              << "1,23,4567.5" << none;
        // One million and a quarter. In pl_PL and pt_PT a first group of four digits is accepted,
        // as is the usual three, but a first group of five digits is refused.
        const std::optional<double> million(1000000.25);
        for (const char* locale : {"pl_PL", "pt_PT"}) {
            QTest::addRow("%s as Qt writes", locale) << locale << "1000\u00A0000,25" << million;
            QTest::addRow("%s blank", locale) << locale << "1000 000,25" << million;
            QTest::addRow("%s first group short", locale) << locale << "1 000 000,25" << million;
            QTest::addRow("%s first group too long", locale) << locale << "10000 000,25" << none;
        }
        // es_ES groups with a point, so its four-digit first group reads the same way there.
        QTest::newRow("es_ES as Qt writes") << "es_ES"
                                            << "1000.000,25" << million;
        QTest::newRow("es_ES first group short") << "es_ES"
                                                 << "1.000.000,25" << million;
        // en_US takes no first group of four digits before a comma, so 1000,000.25 is refused.
        QTest::newRow("en_US first group too long") << "en_US"
                                                    << "1000,000.25" << none;
        // A text that could mean two numbers is read as the user's locale means it.
        QTest::newRow("de_DE comma") << "de_DE"
                                     << "1,234" << std::optional<double>(1.234);
        QTest::newRow("de_DE point") << "de_DE"
                                     << "1.234" << std::optional<double>(1234);
        QTest::newRow("es_ES point") << "es_ES"
                                     << "1.234" << std::optional<double>(1234);
        QTest::newRow("fr_FR comma") << "fr_FR"
                                     << "1,234" << std::optional<double>(1.234);
        // de_CH's decimal mark is the point, so the text that reads as 1234 in de_DE and es_ES is
        // 1.234 here.
        QTest::newRow("de_CH point") << "de_CH"
                                     << "1.234" << std::optional<double>(1.234);
        QTest::newRow("en_US comma") << "en_US"
                                     << "1,234" << std::optional<double>(1234);
        // No locale writes a first group of zeros: a mark after one is a decimal mark, read
        // by the locale or the English fallback, or nothing; never a thousands separator.
        const std::optional<double> half(0.5);
        // Locales whose decimal mark is the comma: a comma or a point after a leading zero reads
        // as a decimal, signed or after a doubled zero, but a blank is a decimal mark in none of
        // them and is refused.
        for (const char* locale : {"de_DE", "es_ES", "it_IT", "nl_NL", "pt_BR", "tr_TR"}) {
            QTest::addRow("%s zero, point", locale) << locale << "0.500" << half;
            QTest::addRow("%s zero, comma", locale) << locale << "0,500" << half;
            QTest::addRow("%s negative zero, point", locale)
                << locale << "-0.750" << std::optional<double>(-0.75);
            QTest::addRow("%s zeros, point", locale) << locale << "00.500" << half;
            QTest::addRow("%s zero, blank", locale) << locale << "0 500" << none;
        }
        // Locales whose decimal mark is the point: after a zero the comma can be neither a group,
        // since no first group is zero, nor their decimal mark, so 0,500 and 00,500 are refused.
        for (const char* locale : {"en_US", "en_GB", "ja_JP", "hi_IN"}) {
            QTest::addRow("%s zero, comma", locale) << locale << "0,500" << none;
            QTest::addRow("%s zero, point", locale)
                << locale << "0.125" << std::optional<double>(0.125);
            QTest::addRow("%s zeros, comma", locale) << locale << "00,500" << none;
            QTest::addRow("%s zero, blank", locale) << locale << "0 500" << none;
        }
        // In de_CH, whose decimal mark is the point, a comma or an apostrophe after a zero is
        // refused.
        QTest::newRow("de_CH zero, comma") << "de_CH"
                                           << "0,500" << none;
        QTest::newRow("de_CH zero, apostrophe") << "de_CH"
                                                << "0'500" << none;
        QTest::newRow("ar_EG zero, Arabic group mark") << "ar_EG"
                                                       << "٠٬٥٠٠" << none;
        // A zero first group followed by true groups is refused all the same.
        QTest::newRow("en_US zero, then grouped") << "en_US"
                                                  << "0,001,500" << none;
        // With a non-zero digit first, 10,500 is an ordinary group and reads as ten thousand five
        // hundred.
        QTest::newRow("en_US a digit before the zeros") << "en_US"
                                                        << "10,500" << std::optional<double>(10500);
        // The English fallback takes a lone comma for a group separator only before a
        // decimal point; where the user's own marks are others, "1,500" may mean 1.5.
        for (const char* locale : {"de_CH", "ar_EG", "fa_IR"}) {
            QTest::addRow("%s lone comma", locale) << locale << "1,500" << none;
            QTest::addRow("%s lone comma, five digits", locale) << locale << "12,750" << none;
            // A comma before a decimal point is a group separator under every locale of the loop,
            // so 1,234.50 reads as 1234.5, and two commas can only be groups as well.
            QTest::addRow("%s comma before a point", locale) << locale << "1,234.50" << swiss;
            QTest::addRow("%s two commas", locale)
                << locale << "1,234,567" << std::optional<double>(1234567);
        }
        // Where the comma is the locale's own group mark, a lone comma is a group after all.
        QTest::newRow("en_US lone comma, its own mark") << "en_US"
                                                        << "1,500" << std::optional<double>(1500);
        QTest::newRow("de_DE lone comma, its decimal mark")
            << "de_DE"
            << "1,500" << std::optional<double>(1.5);
        // The reports print English (United States) in every locale.
        QTest::newRow("report's dollars in de_DE") << "de_DE"
                                                   << "$1,234.50" << swiss;
        // A negative report amount carries its sign before the dollar sign, and pl_PL, whose own
        // group mark is not the comma, still reads the report's commas as groups.
        QTest::newRow("report's dollars in pl_PL")
            << "pl_PL"
            << "-$1,000,000.25" << std::optional<double>(-1000000.25);
    }
    // Sets the row's locale as default because figures::read follows the default locale. Presence
    // is compared first, so a refusal where a number was due fails as such before the value is
    // dereferenced; the two doubles then go through QCOMPARE's fuzzy double comparison.
    void numbersReadTheUsersFormat() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, number);
        QLocale::setDefault(QLocale(locale));
        const std::optional<double> read = figures::read(text);
        QCOMPARE(read.has_value(), number.has_value());
        if (number) QCOMPARE(*read, *number);
    }

    // Over every locale Qt has, a zero, a mark and three digits ("0.500", "0,500", "0 500",
    // "0'500", in ASCII or the locale's digits, signed or not) is the decimal it spells or
    // nothing: never a thousand times as much.
    void zeroAndThreeDigitsAreNeverThousands_data() { numbersReadBackAsWritten_data(); }
    // Runs over the all-locale table of numbersReadBackAsWritten, one row per locale, with that
    // locale as the default.
    void zeroAndThreeDigitsAreNeverThousands() {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        // The locale's own two marks come first, then the ASCII marks and the look-alikes other
        // locales point or group with, so each locale meets marks it does not use as well as its
        // own.
        const QStringList marks{
            locale.decimalPoint(),    locale.groupSeparator(),  QStringLiteral("."),
            QStringLiteral(","),      QStringLiteral(" "),      QStringLiteral("'"),
            QStringLiteral("\u00A0"), QStringLiteral("\u202F"), QStringLiteral("\u2019"),
            QStringLiteral("\u066B"), QStringLiteral("\u066C")};
        // The locale's zero digit joins the leading forms, so a native zero is tried alongside
        // ASCII 0 and 00.
        const QString zero = locale.zeroDigit();
        // Spells an ASCII digit string in the locale's own digits, one digit at a time through
        // QLocale::toString; under a locale with ASCII digits it returns the same text, so the two
        // tails then coincide.
        const auto localDigits = [&](const QString& ascii) {
            QString text;
            for (const QChar c : ascii) text += locale.toString(c.digitValue());
            return text;
        };
        // Eleven marks, four digit groups, three leading forms, two digit scripts and two signs
        // make 528 texts per locale.
        for (const QString& mark : marks) {
            for (const char* digits : {"500", "125", "005", "750"}) {
                // The decimal the text spells: the digits "005" give 0.005.
                const double meant = QStringLiteral("0.%1").arg(QLatin1String(digits)).toDouble();
                for (const QString& leading : {QStringLiteral("0"), QStringLiteral("00"), zero}) {
                    for (const QString& tail :
                         {QString::fromLatin1(digits), localDigits(QString::fromLatin1(digits))}) {
                        for (const QString& sign : {QString(), QStringLiteral("-")}) {
                            const QString text = sign + leading + mark + tail;
                            const std::optional<double> read = figures::read(text);
                            const double expected = sign.isEmpty() ? meant : -meant;
                            // A refusal is allowed; only a number other than the one spelled
                            // fails, such as 0,500 read as 500. The failure prints the value to 17
                            // significant digits, enough to show any double exactly.
                            if (read && *read != expected)
                                QFAIL(qPrintable(QStringLiteral("%1 reads as %2")
                                                     .arg(text)
                                                     .arg(*read, 0, 'g', 17)));
                        }
                    }
                }
            }
        }
    }

    // Halves round to the even neighbour, 2.5 to 2, 3.5 to 4 and -2.5 to -2; what does not fit a
    // 32-bit int, or does not read as a number, gives no whole number.
    void wholeNumbersRoundHalfToEvenAndFit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("whole");
        QTest::newRow("half down to even") << "2.5" << std::optional<int>(2);
        QTest::newRow("half up to even") << "3.5" << std::optional<int>(4);
        QTest::newRow("negative half") << "-2.5" << std::optional<int>(-2);
        QTest::newRow("below half") << "12.49" << std::optional<int>(12);
        // Grouped text is read before rounding, and a value past 32767 still fits.
        QTest::newRow("above 16 bits") << "40,000" << std::optional<int>(40000);
        QTest::newRow("largest") << "2147483647" << std::optional<int>(2147483647);
        // Written as -2147483647 - 1 because 2147483648 is not an int literal, so negating it
        // would not give the int minimum.
        QTest::newRow("smallest") << "-2147483648" << std::optional<int>(-2147483647 - 1);
        // The first value past the int maximum gives no number rather than a wrapped one.
        QTest::newRow("one past the largest") << "2147483648" << std::optional<int>();
        QTest::newRow("far too large") << "1e12" << std::optional<int>();
        QTest::newRow("not a number") << "12a" << std::optional<int>();
    }
    // Compares whole optionals, so a refusal must come back empty and a number must match exactly.
    void wholeNumbersRoundHalfToEvenAndFit() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, whole);
        QCOMPARE(numbers::wholeNumber(text), whole);
    }

    // 90071992547409.92 is 2^53 hundredths, the largest count of cents a double still holds one by
    // one; it is accepted with its cents, while 90071992547410, eight cents above it, and -1e300
    // are refused as amounts.
    void amountsKeepTheCents() {
        QCOMPARE(numbers::amount(QStringLiteral("90071992547409.92")),
                 std::optional<double>(90071992547409.92));
        QVERIFY(!numbers::amount(QStringLiteral("90071992547410")));
        QVERIFY(!numbers::amount(QStringLiteral("-1e300")));
        QCOMPARE(numbers::amount(QStringLiteral("-12.75")), std::optional<double>(-12.75));
    }

    // Each row gives the list's grouped and plain texts for a value: two decimals each time,
    // grouped as the locale groups, or plain with no group marks but still the locale's decimal
    // mark.
    void numbersFormatForLists_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");
        QTest::newRow("grouping") << "en_US" << 1234.56 << "1,234.56"
                                  << "1234.56";
        QTest::newRow("small") << "en_US" << 0.05 << "0.05"
                               << "0.05";
        QTest::newRow("rounded") << "en_US" << 1234.567 << "1,234.57"
                                 << "1234.57";
        QTest::newRow("whole") << "en_US" << 12.0 << "12.00"
                               << "12.00";
        QTest::newRow("millions") << "en_US" << 1234567.5 << "1,234,567.50"
                                  << "1234567.50";
        QTest::newRow("negative") << "en_US" << -3.1 << "-3.10"
                                  << "-3.10";
        QTest::newRow("German") << "de_DE" << 1234.56 << "1.234,56"
                                << "1234,56";
        // A half rounds away from zero as the value was written, whatever its binary error
        // (2.675 is 2.67499999... in binary, 1.005 is 1.00499999...).
        for (const storedvalues::HalfAmount& half : storedvalues::halfAmounts())
            QTest::newRow(qPrintable(QStringLiteral("half ") + half.written))
                << "en_US" << half.stored << half.grouped << half.plain;
        QTest::newRow("half, German") << "de_DE" << 2.675 << "2,68"
                                      << "2,68";
        // Rounding 999.995 up carries into the thousands, so the grouped text gains a separator:
        // 1,000.00.
        QTest::newRow("half, carried") << "en_US" << 999.995 << "1,000.00"
                                       << "1000.00";
        QTest::newRow("below the half") << "en_US" << 2.67499 << "2.67"
                                        << "2.67";
        // A value that rounds to zero shows no minus sign.
        QTest::newRow("rounded to zero") << "en_US" << -0.004 << "0.00"
                                         << "0.00";
        QTest::newRow("Arabic digits and marks")
            << "ar_EG" << -1250.505 << "\u061C-\u0661\u066C\u0662\u0665\u0660\u066B\u0665\u0661"
            << "\u061C-\u0661\u0662\u0665\u0660\u066B\u0665\u0661";
        // The .885 half rounds up to .89, and hi_IN groups the digits above the first three in
        // twos.
        QTest::newRow("Indian grouping") << "hi_IN" << 1234567.885 << "12,34,567.89"
                                         << "1234567.89";
    }
    // Besides the two texts, reads them back: the plain text must read as some number, and
    // amount() must take the grouped text as that same number, so a list cell copied into a box
    // saves the value shown.
    void numbersFormatForLists() {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, plain);
        QLocale::setDefault(QLocale(locale));
        QTEST(numbers::grouped(value), "grouped");
        QTEST(numbers::plain(value), "plain");
        // What a list shows, the reader reads back as the number shown.
        const std::optional<double> shown = figures::read(plain);
        QVERIFY(shown);
        QCOMPARE(numbers::amount(numbers::grouped(value)), shown);
    }

    // Beyond 10^15 a double's shortest form has fewer digits than its cents: every digit of
    // its exact value is shown, in a list's cells and on a report, and a half-cent that the
    // double holds exactly rounds away from zero.
    void largeFiguresKeepTheirCents_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("currency");
        // 2000012345678901.25 is exact in a double, so its cents are real and must appear in each
        // form; the currency column keeps the US form whatever the locale.
        QTest::newRow("cents beyond 10^15")
            << "en_US" << 2000012345678901.25 << "2,000,012,345,678,901.25"
            << "2000012345678901.25"
            << "$2,000,012,345,678,901.25";
        QTest::newRow("10^15 and a quarter")
            << "en_US" << 1000000000000000.25 << "1,000,000,000,000,000.25"
            << "1000000000000000.25"
            << "$1,000,000,000,000,000.25";
        // -1000000000000000.125 is exact in binary, so this is a true half-cent, and it rounds
        // away from zero to .13.
        QTest::newRow("an exact half-cent beyond 10^15")
            << "en_US" << -1000000000000000.125 << "-1,000,000,000,000,000.13"
            << "-1000000000000000.13"
            << "-$1,000,000,000,000,000.13";
        // 4503599627370495.5 is 2^52 minus a half, one of the largest doubles that still has a
        // fraction; its .5 shows as .50.
        QTest::newRow("a half below 2^52")
            << "en_US" << 4503599627370495.5 << "4,503,599,627,370,495.50"
            << "4503599627370495.50"
            << "$4,503,599,627,370,495.50";
        // From 2^53 every double is a whole number: written as its shortest form.
        QTest::newRow("10^23 as written")
            << "en_US" << 1e23 << "100" + QString(",000").repeated(7) + ".00"
            << "1" + QString(23, '0') + ".00"
            << "$100" + QString(",000").repeated(7) + ".00";
        // Only the grouped and plain forms change under de_DE; the report's currency text is the
        // same as in en_US.
        QTest::newRow("cents beyond 10^15, German")
            << "de_DE" << 2000012345678901.25 << "2.000.012.345.678.901,25"
            << "2000012345678901,25"
            << "$2,000,012,345,678,901.25";
    }
    // Checks all three written forms and that figures::read takes the grouped text back to the
    // exact double, so no digit of a large figure is lost between a list and a box.
    void largeFiguresKeepTheirCents() {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QLocale::setDefault(QLocale(locale));
        QTEST(numbers::grouped(value), "grouped");
        QTEST(numbers::plain(value), "plain");
        QTEST(report::formatValue(QVariant(value), report::Format::Currency), "currency");
        QCOMPARE(figures::read(numbers::grouped(value)), std::optional<double>(value));
    }

    // Every text the program writes for a number reads back as the number it shows, under
    // every locale Qt has, from half a cent to 99 thousand billion, either way: a
    // list's grouped and plain cells (which an edit box shows too), a plain cell of a REAL
    // and of an INTEGER, the reports' three number formats, and the locale's own number
    // texts. A grouped cell groups as Qt groups in the locale.
    void numbersReadBackAsWritten_data() {
        QTest::addColumn<QLocale>("locale");
        const QList<QLocale> all = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (qsizetype i = 0; i < all.size(); ++i)
            QTest::addRow("%lld %s", static_cast<long long>(i), qPrintable(all[i].bcp47Name()))
                << all[i];
    }
    // Makes the row's locale default, so every writer and the reader below follow it.
    void numbersReadBackAsWritten() {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        // Constructed after setDefault, so it is the row's locale.
        const QLocale users;
        for (const double value : writtenMagnitudes()) {
            // The number a figure of so many places shows, as the C form writes it.
            const auto shown = [value](int places) {
                return QString::fromLatin1(figures::fixed(value, places, QLocale::c()).toLatin1())
                    .toDouble();
            };
            // Each text the program can write for the value, paired with the number it must read
            // back as: the value itself for the shortest forms, the rounded value for the fixed
            // ones. The qlonglong entries write the whole-number value as an INTEGER cell and as
            // the locale's own integer text.
            const QList<std::pair<QString, double>> written{
                {numbers::grouped(value), shown(2)},
                {numbers::plain(value), shown(2)},
                {numbers::listed(QVariant(value)), value},
                {report::formatValue(QVariant(value), report::Format::Currency), shown(2)},
                {report::formatValue(QVariant(value), report::Format::TwoDecimals), shown(2)},
                {report::formatValue(QVariant(value), report::Format::WholeNumber), shown(0)},
                {users.toString(value, 'f', QLocale::FloatingPointShortest), value},
                {users.toString(shown(2), 'f', 2), shown(2)},
                {users.toString(static_cast<qlonglong>(shown(0))), shown(0)},
                {numbers::listed(QVariant(static_cast<qlonglong>(shown(0)))), shown(0)},
            };
            // A text that reads as any other number, or as none, fails with the text and both
            // numbers shown.
            for (const auto& [text, number] : written) {
                if (figures::read(text) != std::optional<double>(number))
                    QFAIL(qPrintable(QStringLiteral("%1 reads as %2, not %3")
                                         .arg(text)
                                         .arg(figures::read(text).value_or(qQNaN()), 0, 'g', 17)
                                         .arg(number, 0, 'g', 17)));
                // amount() refuses what lies beyond crop::kLargestAmount, so the amount check runs
                // only within it.
                if (std::fabs(number) <= crop::kLargestAmount &&
                    numbers::amount(text) != std::optional<double>(number))
                    QFAIL(qPrintable(text + QStringLiteral(" is refused as an amount")));
            }
            // The grouped cell must match the locale's own two-place text, so the list groups as
            // Qt groups; values that round to zero, signed or not, are left out here, their form
            // being pinned by the rounded-to-zero row of numbersFormatForLists.
            if (shown(2) != 0) QCOMPARE(numbers::grouped(value), users.toString(shown(2), 'f', 2));
        }
    }

    // A box that still shows the text listed for its stored amount is never refused, and
    // its save stores the amount itself; once the text differs, the text is what counts.
    void unchangedAmountBoxesKeepTheStoredAmount() {
        QWidget form;
        auto* box = new QLineEdit(&form);
        const QString listed = QStringLiteral("12.50 (as listed)");
        // The listed text is not a number on its own, and the stored 12.499 differs from what
        // 12.50 reads as, so the box can only pass the check and save 12.499 by knowing it still
        // shows the listed text.
        formlayout::setStoredAmount(box, listed, QVariant(12.499), 20);
        const validation::Check check = validation::notAmount(
            box, QStringLiteral("Cost amount contains invalid character(s)! "));
        QVERIFY(!check.fails());
        QCOMPARE(formlayout::amountToStore(box), std::optional<double>(12.499));
        // Any change makes the text count: with a character added it no longer reads as an amount,
        // and the check fails.
        box->setText(listed + QLatin1Char('!'));
        QVERIFY(check.fails());
        // Typed back as a plain amount, the text passes and the save takes 12.5 from it, no longer
        // the stored 12.499.
        box->setText(QStringLiteral("12.50"));
        QVERIFY(!check.fails());
        QCOMPARE(formlayout::amountToStore(box), std::optional<double>(12.5));
    }

    // Every spelling of a day that the records hold reads as that day and its time of
    // day; the lists show the day in the user's short form, and what names no day as stored.
    void datesBetweenStoreAndScreen_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDateTime>("read");
        QTest::addColumn<QString>("listed");
        const QDate april(2024, 4, 10);
        // Builds a UTC time on 10 April 2024, the form each stamp below is expected to read as;
        // the seconds default to zero.
        const auto at = [april](int hour, int minute, int second = 0) {
            return QDateTime(april, QTime(hour, minute, second), Qt::UTC);
        };
        // A bare day reads as whatever dates::forStore makes of it, so the expectation follows
        // forStore's form instead of assuming a time of day.
        const QDateTime midnight = dates::forStore(april);
        const QString us = QStringLiteral("en_US");
        const QString de = QStringLiteral("de_DE");
        QTest::newRow("ISO date") << us << QVariant("2024-04-10") << midnight << "4/10/2024";
        QTest::newRow("stamp") << us << QVariant("2023-12-31 23:59:59")
                               << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59), Qt::UTC)
                               << "12/31/2023";
        QTest::newRow("midnight stamp")
            << us << QVariant("2024-04-10 00:00:00") << at(0, 0) << "4/10/2024";
        QTest::newRow("T stamp") << us << QVariant("2024-04-10T08:30:00") << at(8, 30)
                                 << "4/10/2024";
        QTest::newRow("fraction dropped")
            << us << QVariant("2024-04-10T08:30:59.999") << at(8, 30, 59) << "4/10/2024";
        // A fraction after a comma is dropped, just as one after a point is.
        QTest::newRow("comma fraction")
            << us << QVariant("2024-04-10 08:30:00,5") << at(8, 30) << "4/10/2024";
        QTest::newRow("hours and minutes")
            << us << QVariant("2024-04-10 08:30") << at(8, 30) << "4/10/2024";
        QTest::newRow("blanks around")
            << us << QVariant("  2024-04-10 08:30  ") << at(8, 30) << "4/10/2024";
        QTest::newRow("old year keeps four digits")
            << us << QVariant("1925-06-01") << dates::forStore(QDate(1925, 6, 1)) << "6/1/1925";
        QTest::newRow("short form") << us << QVariant("4/10/2024") << midnight << "4/10/2024";
        QTest::newRow("short form with time")
            << us << QVariant("4/10/2024 8:30:00 AM") << at(8, 30) << "4/10/2024";
        QTest::newRow("short form, noon")
            << us << QVariant("4/10/2024 12:15 pm") << at(12, 15) << "4/10/2024";
        // 12 AM is the first hour of the day, so 12:15 AM reads as 0:15, while 12:15 pm stays
        // 12:15.
        QTest::newRow("short form, midnight hour")
            << us << QVariant("4/10/2024 12:15:00 AM") << at(0, 15) << "4/10/2024";
        QTest::newRow("short form, 24 hours")
            << us << QVariant("4/10/2024 17:05:09") << at(17, 5, 9) << "4/10/2024";
        QTest::newRow("short form, narrow gap before PM")
            << us << QVariant(QStringLiteral("4/10/2024 2:05\u202FPM")) << at(14, 5) << "4/10/2024";
        QTest::newRow("German short form")
            << de << QVariant("10.04.2024") << midnight << "10.04.2024";
        QTest::newRow("German short form with time")
            << de << QVariant("10.04.2024 08:30:00") << at(8, 30) << "10.04.2024";
        QTest::newRow("German stores ISO too")
            << de << QVariant("2024-04-10") << midnight << "10.04.2024";
        QTest::newRow("date value") << us << QVariant(april) << midnight << "4/10/2024";
        const QDateTime none;
        // A date in another locale's short form does not read, and the list shows the stored text
        // as it is.
        QTest::newRow("another locale's form")
            << us << QVariant("10.04.2024") << none << "10.04.2024";
        QTest::newRow("US form under de_DE") << de << QVariant("4/10/2024") << none << "4/10/2024";
        // A two-digit year goes through the century window, so 24 becomes 2024 and 99 becomes
        // 1999.
        QTest::newRow("two-digit year") << us << QVariant("4/10/24") << midnight << "4/10/2024";
        QTest::newRow("two-digit year, last century")
            << us << QVariant("4/10/99") << dates::forStore(QDate(1999, 4, 10)) << "4/10/1999";
        QTest::newRow("two-digit year with time")
            << us << QVariant("4/10/24 8:30 AM") << at(8, 30) << "4/10/2024";
        QTest::newRow("German two-digit year")
            << de << QVariant("10.04.24") << midnight << "10.04.2024";
        // The 1900s that Qt reads a two-digit year in had no 29 February in their first year.
        QTest::newRow("two-digit year, leap day of 2000")
            << us << QVariant("2/29/00") << dates::forStore(QDate(2000, 2, 29)) << "2/29/2000";
        QTest::newRow("German two-digit year, leap day of 2000")
            << de << QVariant("29.02.00") << dates::forStore(QDate(2000, 2, 29)) << "29.02.2000";
        // 2001 had no 29 February, so the text names no day and the list shows it unchanged.
        QTest::newRow("two-digit year, no leap day")
            << us << QVariant("2/29/01") << none << "2/29/01";
        // A zone suffix is accepted, but the time is kept as written rather than moved to UTC:
        // 08:30 with +02:00 still reads as 08:30.
        QTest::newRow("zone Z") << us << QVariant("2024-04-10T08:30:00Z") << at(8, 30)
                                << "4/10/2024";
        QTest::newRow("zone with a colon")
            << us << QVariant("2024-04-10 08:30:00+02:00") << at(8, 30) << "4/10/2024";
        QTest::newRow("fraction, zone without a colon")
            << us << QVariant("2024-04-10T08:30:15.5-0500") << at(8, 30, 15) << "4/10/2024";
        QTest::newRow("zone of hours alone")
            << us << QVariant("2024-04-10T08:30+02") << at(8, 30) << "4/10/2024";
        QTest::newRow("one-digit hour")
            << us << QVariant("2024-04-10 8:30:00") << at(8, 30) << "4/10/2024";
        QTest::newRow("one-digit month and day")
            << us << QVariant("2024-4-1") << dates::forStore(QDate(2024, 4, 1)) << "4/1/2024";
        // A zone needs a time, so a day followed only by a zone is refused.
        QTest::newRow("a zone with no time")
            << us << QVariant("2024-04-10Z") << none << "2024-04-10Z";
        // A null value lists as an empty cell; blanks and other texts that name no day list
        // exactly as stored.
        QTest::newRow("null") << us << QVariant() << none << "";
        QTest::newRow("empty") << us << QVariant("") << none << "";
        QTest::newRow("blanks") << us << QVariant("   ") << none << "   ";
        QTest::newRow("not a date") << us << QVariant("soon") << none << "soon";
        QTest::newRow("no such day") << us << QVariant("2023-02-30") << none << "2023-02-30";
        QTest::newRow("no such hour")
            << us << QVariant("2024-04-10 24:00:00") << none << "2024-04-10 24:00:00";
        QTest::newRow("no such hour on the clock")
            << us << QVariant("4/10/2024 13:00 PM") << none << "4/10/2024 13:00 PM";
        QTest::newRow("something after the day")
            << us << QVariant("2024-04-10 and more") << none << "2024-04-10 and more";
        // A number is not read as a count of days, so 45392 names no day.
        QTest::newRow("a number") << us << QVariant(45392) << none << "45392";
    }
    // Compares the date and the time of day on their own, not the QDateTime, so what counts is the
    // clock reading rather than the zone the reader attaches.
    void datesBetweenStoreAndScreen() {
        QFETCH(QString, locale);
        QFETCH(QVariant, stored);
        QFETCH(QDateTime, read);
        QLocale::setDefault(QLocale(locale));
        const std::optional<QDateTime> day = dates::read(stored);
        QCOMPARE(day.has_value(), read.isValid());
        if (day) {
            QCOMPARE(day->date(), read.date());
            QCOMPARE(day->time(), read.time());
        }
        // fromStored gives the day of the read value, or a null QDate where nothing reads, which
        // matches date() of an invalid QDateTime.
        QCOMPARE(dates::fromStored(stored), read.date());
        QTEST(dates::listText(stored), "listed");
    }

    // A fill skips Null and repeated keys and keeps the stored value behind a formatted
    // cell; the next fill takes the place of the rows before.
    void listFillSkipsNullAndListedKeys() {
        QTreeView view;
        RecordList list(&view, kColumns);
        // The row with a Null key and the later row repeating S-1 are skipped; S-2, with every
        // other cell Null, stays with its cells empty.
        list.setRows(rows({{"S-1", "Acme", 1234.5, "2024-03-07"},
                           {QVariant(), "No key", 1.0, "2024-03-08"},
                           {"S-2", QVariant(), QVariant(), QVariant()},
                           {"S-1", "Repeat", 9.0, "2024-03-09"}}));
        QCOMPARE(column(view, 0), (QStringList{"S-1", "S-2"}));
        QCOMPARE(column(view, 1), (QStringList{"Acme", ""}));
        QCOMPARE(column(view, 2), (QStringList{"1,234.50", ""}));
        // The expected text works out to 3/7/2024, the en_US short form of the stored 2024-03-07.
        QCOMPARE(column(view, 3), (QStringList{"3/7/2004", ""}).replaceInStrings("2004", "2024"));
        // Reads the value behind a cell, the one a field takes when the row is loaded, rather than
        // the text shown.
        const auto stored = [&](int row, int column) {
            return formdriver::cell(&view, row, column).data(RecordTableModel::StoredRole);
        };
        QCOMPARE(stored(0, 3), QVariant("2024-03-07"));
        QCOMPARE(stored(0, 2).toDouble(), 1234.5);
        // A text cell gives its text, as a field takes it.
        QCOMPARE(stored(0, 1), QVariant("Acme"));
        // A row's cells carry its key in RecordNumberRole; here it is read from row 1's Cost cell.
        QCOMPARE(formdriver::cell(&view, 1, 2).data(RecordTableModel::RecordNumberRole),
                 QVariant("S-2"));
        // Filling a list leaves modGlobal::itmShared unset; in this file it is set only while a
        // chosen row is read.
        QVERIFY(!modGlobal::itmShared);

        // The second fill replaces the first rows, and S-2 appears once, with its new values.
        list.setRows(
            rows({{"S-2", "Again", 2.0, "2024-01-01"}, {"S-3", "Third", 3.0, "2024-01-02"}}));
        QCOMPARE(column(view, 0), (QStringList{"S-2", "S-3"}));
        QCOMPARE(column(view, 1), (QStringList{"Again", "Third"}));

        // clear empties the list, and a fill after it lists rows again.
        list.clear();
        QCOMPARE(formdriver::rowCount(&view), 0);
        list.setRows(rows({{"S-1", "Back", 1.0, "2024-01-01"}}));
        QCOMPARE(column(view, 1), (QStringList{"Back"}));
    }

    // Each cell and heading is aligned as its column says, read the way Qt's delegate and
    // header read an alignment.
    void listAlignsCellsAndHeadingsByColumn() {
        QTreeView view;
        RecordList list(&view, kColumns);
        list.setRows(rows({{"S-1", "Acme", 1234.5, "2024-03-07"}}));
        // Exposes QStyledItemDelegate's protected initStyleOption, so the option the delegate
        // would draw a cell with can be inspected.
        struct Probe : QStyledItemDelegate {
            using QStyledItemDelegate::initStyleOption;
        } probe;
        for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
            // Each column's horizontal alignment, combined with vertical centring, as both the
            // cell and the header are expected to report it.
            const Qt::Alignment aligned =
                kColumns[static_cast<std::size_t>(c)].alignment | Qt::AlignVCenter;
            QStyleOptionViewItem option;
            probe.initStyleOption(&option, formdriver::cell(&view, 0, c));
            QCOMPARE(option.displayAlignment, aligned);
            // The header reports its alignment as an int in TextAlignmentRole, turned back into
            // flags for the comparison.
            QCOMPARE(
                Qt::Alignment(
                    view.model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt()),
                aligned);
        }
    }

    // A plain cell writes a stored number in the user's format without grouping, as the
    // boxes read it; an amount cell reads a stored text with the user's number reader and
    // shows a text that reader can't take as it is. A row copy gets the shown texts.
    void listWritesStoredNumbersInTheUsersFormat_data() {
        QTest::addColumn<QString>("locale");
        // Which cell of the record gets the stored value: 1 is the Name column, which has no cell
        // format, and 2 is Cost, formatted as a grouped amount.
        QTest::addColumn<int>("cell");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("REAL, en_US") << "en_US" << 1 << QVariant(12.5) << "12.5";
        QTest::newRow("REAL, de_DE") << "de_DE" << 1 << QVariant(12.5) << "12,5";
        QTest::newRow("REAL, not grouped") << "en_US" << 1 << QVariant(1234567.25) << "1234567.25";
        QTest::newRow("REAL, tiny") << "de_DE" << 1 << QVariant(0.0001) << "0,0001";
        QTest::newRow("INTEGER, de_DE") << "de_DE" << 1 << QVariant(qlonglong(40000)) << "40000";
        // A text in a plain cell is shown as stored, even one that reads as a number in another
        // locale.
        QTest::newRow("text, de_DE") << "de_DE" << 1 << QVariant("12.5") << "12.5";
        QTest::newRow("amount REAL, de_DE") << "de_DE" << 2 << QVariant(1234.5) << "1.234,50";
        QTest::newRow("amount INTEGER") << "en_US" << 2 << QVariant(qlonglong(7)) << "7.00";
        // Each stored text amount shows its listed form where it reads as a number, and the stored
        // text itself where it does not.
        for (const storedvalues::TextAmount& amount : storedvalues::textAmounts())
            QTest::newRow(qPrintable(QStringLiteral("amount text: ") + amount.name))
                << "en_US" << 2 << QVariant(amount.stored)
                << (amount.number.isValid() ? amount.listed : amount.stored);
        QTest::newRow("amount text, de_DE") << "de_DE" << 2 << QVariant("1.234,5") << "1.234,50";
        // A blob in an amount cell is shown as its bytes and is not read as a number.
        QTest::newRow("amount blob") << "en_US" << 2 << QVariant(QByteArray("12")) << "12";
    }
    void listWritesStoredNumbersInTheUsersFormat() {
        QFETCH(QString, locale);
        QFETCH(int, cell);
        QFETCH(QVariant, stored);
        QLocale::setDefault(QLocale(locale));
        QTreeView view;
        RecordList list(&view, kColumns);
        // A record with every field filled; only the cell under test is replaced by the row's
        // stored value.
        QVariantList record{"S-1", "Acme", 1.0, "2024-03-07"};
        record[cell] = stored;
        list.setRows(rows({record}));
        QTEST(formdriver::text(&view, 0, cell), "shown");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A text that the program stored under another locale reads as that locale's user
    // typed it, whatever the locale now: a decimal comma, Arabic-Indic and Persian digits
    // and decimal marks. Where the user's own form takes the text, it decides.
    void storedTextsOfEveryLocaleRead_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<double>>("number");
        const std::optional<double> twoAndAHalf(2.5);
        const std::optional<double> none;
        // The same texts under six locales whose marks differ, so a stored text is seen to read
        // alike whatever locale is now the default.
        for (const char* locale : {"en_US", "de_CH", "ar_EG", "fa_IR", "de_DE", "hi_IN"}) {
            QTest::addRow("%s decimal comma", locale) << locale << "2,5" << twoAndAHalf;
            QTest::addRow("%s decimal point", locale) << locale << "2.5" << twoAndAHalf;
            QTest::addRow("%s negative decimal comma", locale)
                << locale << "-12,5" << std::optional<double>(-12.5);
            QTest::addRow("%s Arabic-Indic", locale)
                << locale << "\u0662\u066B\u0665" << twoAndAHalf;
            QTest::addRow("%s Persian", locale) << locale << "\u06F2\u066B\u06F5" << twoAndAHalf;
            QTest::addRow("%s Persian minus", locale)
                << locale << "\u200E\u2212\u06F7" << std::optional<double>(-7);
            // Digits of two scripts in one number are refused.
            QTest::addRow("%s mixed scripts", locale) << locale << "\u0662\u06F5" << none;
            // Two marks in one number are refused.
            QTest::addRow("%s two marks", locale) << locale << "2,5,0" << none;
            QTest::addRow("%s words", locale) << locale << "warm" << none;
        }
        // 2,500 could be a group or a decimal: en_US's own grouping gives 2500, and de_DE's
        // decimal comma gives 2.5.
        QTest::newRow("en_US: its own grouping decides") << "en_US"
                                                         << "2,500" << std::optional<double>(2500);
        QTest::newRow("de_DE: its own decimal comma decides") << "de_DE"
                                                              << "2,500" << twoAndAHalf;
    }
    // figures::stored reads a QVariant as an amount cell does, under the row's default locale.
    void storedTextsOfEveryLocaleRead() {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QLocale::setDefault(QLocale(locale));
        QTEST(figures::stored(QVariant(stored)), "number");
    }

    // The keypad's decimal key types the user's decimal mark in a number box, a point or a
    // comma alike; the main keyboard's keys and other boxes type what they say.
    void keypadDecimalKeyTypesTheDecimalMark_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("numberBox");
        // The box's text after 1, the decimal key and 0059; the limit of five drops the final 9.
        QTest::addColumn<QString>("typed");
        QTest::newRow("de_DE keypad point") << "de_DE" << Qt::Key_Period << true << "1,005";
        // Whether the keypad sends a point or a comma, the number box types the locale's decimal
        // mark instead.
        QTest::newRow("de_DE keypad comma") << "de_DE" << Qt::Key_Comma << true << "1,005";
        QTest::newRow("en_US keypad comma") << "en_US" << Qt::Key_Comma << true << "1.005";
        QTest::newRow("en_US keypad point") << "en_US" << Qt::Key_Period << true << "1.005";
        QTest::newRow("ar_EG keypad point")
            << "ar_EG" << Qt::Key_Period << true << QStringLiteral("1\u066B005");
        // A box without the keypad handling types the key as it is.
        QTest::newRow("de_DE text box") << "de_DE" << Qt::Key_Period << false << "1.005";
    }
    void keypadDecimalKeyTypesTheDecimalMark() {
        QFETCH(QString, locale);
        QFETCH(Qt::Key, key);
        QFETCH(bool, numberBox);
        QLocale::setDefault(QLocale(locale));
        QWidget form;
        auto* box = new QLineEdit(&form);
        // A limit of five, so the decimal mark is seen to count as one character like any other.
        textlimit::setLimit(box, 5);
        if (numberBox) numberbox::typeDecimalMarkFromKeypad(box);
        QTest::keyClick(box, Qt::Key_1);
        // KeypadModifier marks the key as coming from the keypad, the case the number box changes.
        QTest::keyClick(box, key, Qt::KeypadModifier);
        QTest::keyClicks(box, QStringLiteral("0059"));  // the last is past the limit
        QTEST(box->text(), "typed");
        // The main keyboard's point stays a point.
        box->clear();
        QTest::keyClick(box, Qt::Key_Period);
        QCOMPARE(box->text(), QStringLiteral("."));
    }

    // The number behind an amount: stored as one, or as a text the user's reader takes.
    void storedAmountsReadTheirText() {
        QCOMPARE(figures::stored(QVariant(2.5)), std::optional<double>(2.5));
        QCOMPARE(figures::stored(QVariant(qlonglong(3))), std::optional<double>(3));
        for (const storedvalues::TextAmount& amount : storedvalues::textAmounts())
            QCOMPARE(figures::stored(QVariant(amount.stored)),
                     amount.number.isValid() ? std::optional<double>(amount.number.toDouble())
                                             : std::nullopt);
        // Null, a bool, a blob and a date are not amounts, though a list shows a blob's bytes.
        QCOMPARE(figures::stored(QVariant()), std::nullopt);
        QCOMPARE(figures::stored(QVariant(true)), std::nullopt);
        QCOMPARE(figures::stored(QVariant(QByteArray("12"))), std::nullopt);
        QCOMPARE(figures::stored(QVariant(QDate(2024, 3, 7))), std::nullopt);
    }

    // Thousands of keys, repeats far apart and at the end, a number and its text as one
    // key: each record number is listed once, at its first row in the store's order, and
    // every formatted cell of a long list still shows its own value.
    void listKeepsTheFirstOfEveryNumberAmongThousands() {
        QTreeView view;
        RecordList list(&view, kColumns);
        QList<QVariantList> records;
        QStringList expected;
        // Keys 1 to 3000, stored as numbers; after each seventh comes a row repeating an earlier
        // key as text, i / 7, so after row 14 comes "2", far from the first 2.
        for (int i = 1; i <= 3000; ++i) {
            records << QVariantList{qlonglong(i), QStringLiteral("First %1").arg(i), i,
                                    "2024-03-07"};
            expected << QString::number(i);
            if (i % 7 == 0)
                records << QVariantList{QString::number(i / 7), QStringLiteral("Repeat"), 0,
                                        "2024-01-01"};
        }
        // At the end: 2999 repeated as text, 3001 as a REAL, which is a new key, and its text
        // form, which counts as the same key.
        records << QVariantList{"2999", "Repeat", 0, QVariant()}
                << QVariantList{3001.0, "Real number", 1, QVariant()}
                << QVariantList{"3001", "Repeat", 0, QVariant()};
        list.setRows(rows(records));
        // 3001 is the only key added after the loop.
        expected << QStringLiteral("3001");
        QCOMPARE(column(view, 0), expected);
        const QStringList names = column(view, 1);
        QVERIFY(!names.contains(QStringLiteral("Repeat")));
        // Row 2500 sits at index 2499 only if each repeat was dropped; its Cost, stored as the int
        // 2500, shows grouped as 2,500.00.
        QCOMPARE(names.at(2499), QStringLiteral("First 2500"));
        QCOMPARE(formdriver::text(&view, 2499, 2), QStringLiteral("2,500.00"));
        // The last row listed is the REAL key, not the text repeat after it.
        QCOMPARE(names.last(), QStringLiteral("Real number"));
    }

    // A header click makes its column the key, flips the list's one direction and sorts
    // once by what the column holds, a cell without a value of its kind last either way,
    // the selection following its row; a later fill comes in the store's order, not sorted in.
    void listSortsByValueOnHeaderClicks() {
        QTreeView view;
        RecordList list(&view, kColumns);
        // Costs 9, 10 and 100 sort differently as numbers and as texts; S-1 has no name, no cost
        // and a date that names no day, so it belongs last in each sort.
        db::ResultSet records = rows({{"S-10", "Beta", 9.0, "2024-03-07"},
                                      {"S-2", "Alpha", 10.0, "2023-12-08"},
                                      {"S-3", "Gamma", 100.0, "2024-03-09"},
                                      {"S-1", QString(), QVariant(), "never"}});
        list.setRows(std::move(records));
        view.show();
        // Selects S-10, Beta, the row the selection must follow through the sorts.
        formdriver::clickRow(&view, 0);

        // Clicks the middle of a header section in the header's viewport, as a user would.
        const auto clickHeader = [&](int section) {
            QHeaderView* header = view.header();
            const QPoint centre(
                header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        };
        // The first click sorts Cost descending.
        clickHeader(2);
        QCOMPARE(list.sortKey(), 2);
        QCOMPARE(list.sortOrder(), Qt::DescendingOrder);
        // By value, where the texts would give "9.00", "100.00", "10.00".
        QCOMPARE(column(view, 2), (QStringList{"100.00", "10.00", "9.00", ""}));
        // A click on another column flips the one direction the list keeps, here to ascending.
        clickHeader(1);
        QCOMPARE(list.sortOrder(), Qt::AscendingOrder);
        QCOMPARE(column(view, 1), (QStringList{"Alpha", "Beta", "Gamma", ""}));
        clickHeader(1);
        QCOMPARE(column(view, 1), (QStringList{"Gamma", "Beta", "Alpha", ""}));
        // After the descending name sort Beta sits at row 1, and both the selection and the
        // current row moved with it.
        QCOMPARE(formdriver::selectedRow(&view), 1);
        QCOMPARE(formdriver::text(&view, formdriver::currentRow(&view), 1), QStringLiteral("Beta"));
        // By date, ascending: 2023-12-08, 2024-03-07, 2024-03-09, then S-1, whose date names no
        // day.
        clickHeader(3);
        QCOMPARE(column(view, 0), (QStringList{"S-2", "S-10", "S-3", "S-1"}));
        // Record numbers order by their number, S-10 before S-3 when descending, where text order
        // would put S-3 first.
        clickHeader(0);
        QCOMPARE(column(view, 0), (QStringList{"S-10", "S-3", "S-2", "S-1"}));
        QCOMPARE(formdriver::text(&view, formdriver::selectedRow(&view), 1),
                 QStringLiteral("Beta"));

        // A fill after sorting shows the store's order, Zulu before Alpha.
        list.setRows(
            rows({{"S-4", "Zulu", 1.0, "2024-03-10"}, {"S-5", "Alpha", 1.0, "2024-03-11"}}));
        QCOMPARE(column(view, 1), (QStringList{"Zulu", "Alpha"}));
    }

    void listReadsTheSelectedRowThroughItmShared() {
        QTreeView view;
        RecordList list(&view, kColumns);
        list.setRows(rows({{"S-1", "Acme", 1.0, "2024-03-07"}}));
        int clicks = 0;
        // Counts rowChosen, so the click below is seen to choose the row once.
        connect(&list, &RecordList::rowChosen, this, [&] { ++clicks; });
        view.show();

        QString copied;
        // With nothing selected, readSelected returns false and does not call the copy.
        QVERIFY(!list.readSelected([&](const ListRow&) { copied = QStringLiteral("none"); }));
        QVERIFY(copied.isEmpty());

        // Clicks the centre of the first row's cell in the viewport.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(formdriver::cell(&view, 0)).center());
        QCOMPARE(clicks, 1);
        // While the copy runs, modGlobal::itmShared holds the selected row; it is null again once
        // readSelected returns.
        QVERIFY(list.readSelected([&](const ListRow& selected) {
            QVERIFY(modGlobal::itmShared);
            QCOMPARE(modGlobal::itmShared->key(), selected.key());
            copied = selected.text(1);
        }));
        QCOMPARE(copied, QStringLiteral("Acme"));
        QVERIFY(!modGlobal::itmShared);
    }

    // Every key that moves the selection chooses the row it moves to; Enter and Space
    // choose the row the keys are on, selecting it first; the selection is never emptied
    // under a chosen row.
    void theKeysChooseARowAsAClickDoes_data() {
        QTest::addColumn<int>("current");      // made current, unselected, before the keys
        QTest::addColumn<QList<int>>("keys");  // each a key and its modifiers
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("selected");
        using K = QList<int>;
        using C = QStringList;
        // Modifiers are or'ed into the key's int so one list holds both; the body splits them
        // apart again.
        const int keypad = Qt::KeypadModifier;
        const int ctrl = Qt::ControlModifier;
        // Each row gives the row made current first, or -1 for none, the keys pressed, the keys
        // chosen in order, and the row selected at the end.
        QTest::newRow("Home, Enter")
            << -1 << K{Qt::Key_Home, Qt::Key_Return} << C{"S-1", "S-1"} << 0;
        // The first key on a list without a current row goes to its first row.
        QTest::newRow("Down twice, keypad Enter")
            << -1 << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter | keypad} << C{"S-1", "S-2", "S-2"}
            << 1;
        QTest::newRow("Home, End, Space")
            << -1 << K{Qt::Key_Home, Qt::Key_End, Qt::Key_Space} << C{"S-1", "S-3", "S-3"} << 2;
        QTest::newRow("the moving keys alone")
            << -1 << K{Qt::Key_Home, Qt::Key_Down,   Qt::Key_End,
                       Qt::Key_Up,   Qt::Key_PageUp, Qt::Key_PageDown}
            << C{"S-1", "S-2", "S-3", "S-2", "S-1", "S-3"} << 2;
        // Current on S-2 with nothing selected, the first Up chooses S-1; the second moves nothing
        // and chooses nothing more.
        QTest::newRow("a key that moves nothing")
            << 1 << K{Qt::Key_Up, Qt::Key_Up} << C{"S-1"} << 0;
        // Enter chooses the current row though no key moved to it, selecting it first.
        QTest::newRow("Enter on a row reached but not selected")
            << 1 << K{Qt::Key_Return} << C{"S-2"} << 1;
        // Typing S jumps to S-1, the minus leaves it there without another choice, and 3 reaches
        // S-3.
        QTest::newRow("type-ahead")
            << -1 << K{Qt::Key_S, Qt::Key_Minus, Qt::Key_3} << C{"S-1", "S-3"} << 2;
        // The view's toggle would leave no row selected under the chosen one.
        QTest::newRow("Ctrl+Space keeps the row chosen")
            << -1 << K{Qt::Key_Home, Qt::Key_Space | ctrl} << C{"S-1"} << 0;
    }
    void theKeysChooseARowAsAClickDoes() {
        QFETCH(int, current);
        QFETCH(QList<int>, keys);
        QFETCH(int, selected);
        QTreeView view;
        RecordList list(&view, kColumns);
        db::ResultSet records = rows({{"S-1", "Acme", 1.0, "2024-03-07"},
                                      {"S-2", "Birch", 2.0, "2024-03-08"},
                                      {"S-3", "Cedar", 3.0, "2024-03-09"}});
        list.setRows(std::move(records));
        QStringList copied;
        // Each choice reads the selected row and records its key, so chosen lists the rows in the
        // order they were chosen and shows each was selected when chosen.
        connect(&list, &RecordList::rowChosen, this,
                [&] { list.readSelected([&](const ListRow& row) { copied << row.key(); }); });
        view.show();
        view.setFocus();
        // NoUpdate makes the row current without selecting it.
        if (current >= 0)
            view.selectionModel()->setCurrentIndex(formdriver::cell(&view, current),
                                                   QItemSelectionModel::NoUpdate);
        // Splits each entry into the key and its modifier bits.
        for (const int key : keys)
            QTest::keyClick(&view, Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        QTEST(copied, "chosen");
        QCOMPARE(formdriver::selectedRow(&view), selected);
    }

    // A press dragged over other rows chooses the row it is let go on, once; a click chooses
    // its row, again if it is chosen already; a press that moves nothing and is let go
    // elsewhere chooses nothing.
    void theMouseChoosesTheRowLetGoOn() {
        QTreeView view;
        RecordList list(&view, kColumns);
        QList<QVariantList> records;
        // Six rows, enough to drag over several and still leave empty space below the last.
        for (int i = 1; i <= 6; ++i)
            records << QVariantList{QStringLiteral("S-%1").arg(i), "Acme", 1.0, "2024-03-07"};
        list.setRows(rows(records));
        QStringList copied;
        connect(&list, &RecordList::rowChosen, this,
                [&] { list.readSelected([&](const ListRow& row) { copied << row.key(); }); });
        // The size leaves room under the six rows for the release made below them.
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Pressed on S-2 and let go on S-5: one choice, of S-5, and none of the rows passed over.
        formdriver::dragRow(&view, 1, 4);
        QCOMPARE(copied, QStringList{"S-5"});
        QCOMPARE(formdriver::selectedRow(&view), 4);
        // A click on the chosen row chooses it again.
        formdriver::clickRow(&view, 4);
        QCOMPARE(copied, (QStringList{"S-5", "S-5"}));
        // A drag from S-3 that ends on the chosen S-5 chooses it once more.
        formdriver::dragRow(&view, 2, 4);
        QCOMPARE(copied, (QStringList{"S-5", "S-5", "S-5"}));
        QCOMPARE(formdriver::selectedRow(&view), 4);
        // Pressed on the chosen row, let go below the rows.
        const QRect chosen = view.visualRect(formdriver::cell(&view, 4));
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, chosen.center());
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {},
                            QPoint(chosen.center().x(), view.viewport()->height() - 2));
        // Let go below the rows with nothing moved: copied keeps its three entries and the
        // selection stays on S-5.
        QCOMPARE(copied.size(), 3);
        QCOMPARE(formdriver::selectedRow(&view), 4);
    }

    // A refill lists the rows from the top in the store's order, the sort's arrow gone and
    // its key and direction kept, in one reset, and shows chosen the record the fields hold;
    // the fields emptied, no row shows chosen.
    void aRefillStartsAtTheTopInTheStoresOrder() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        modGlobal::programFolder() = folder.path();
        platform::Error error;
        QVERIFY(modGlobal::newRecordStore(error));
        // Sixty suppliers, so the list scrolls and S-40 lies below the first screen.
        for (int i = 1; i <= 60; ++i)
            folder.query(QStringLiteral("INSERT INTO tblSupplier (SupplierID, Supplier) "
                                        "VALUES (?, ?);"),
                         {QStringLiteral("S-%1").arg(i), QStringLiteral("Supplier %1").arg(i)});
        QTreeView view;
        RecordList list(&view, kColumns);
        view.resize(400, 200);
        view.show();
        QVERIFY(list.fill(&crop::IFurrowmark::LoadSuppliers));
        // Sorting by name shows the arrow and sets the key to column 1 and, as the first sort,
        // descending order.
        list.sortBy(1);
        QVERIFY(view.header()->isSortIndicatorShown());
        // Scrolls away from the top, so the refill's return to the top can be seen.
        view.scrollToBottom();
        QVERIFY(view.verticalScrollBar()->value() > 0);
        int resets = 0;
        // Counts model resets: a refill must reset once, not clear and then fill as two resets.
        connect(view.model(), &QAbstractItemModel::modelReset, this, [&] { ++resets; });

        // Refills with S-40 as the record the fields hold; in store order it is row 39.
        list.refill(&crop::IFurrowmark::LoadSuppliers, QStringLiteral("S-40"));
        QCOMPARE(resets, 1);
        QCOMPARE(formdriver::text(&view, 0, 0), QStringLiteral("S-1"));
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        QVERIFY(!view.header()->isSortIndicatorShown());
        QCOMPARE(list.sortKey(), 1);
        QCOMPARE(list.sortOrder(), Qt::DescendingOrder);
        QCOMPARE(formdriver::selectedRow(&view), 39);
        // clearChoice removes the selection but leaves S-40 current.
        list.clearChoice();
        QCOMPARE(formdriver::selectedRow(&view), -1);
        QCOMPARE(formdriver::currentRow(&view), 39);
        // Sorting again after the refill flips the kept descending order to ascending and brings
        // the arrow back.
        list.sortBy(1);
        QCOMPARE(list.sortOrder(), Qt::AscendingOrder);
        QVERIFY(view.header()->isSortIndicatorShown());

        // A read that fails leaves no rows, in one reset as well.
        modGlobal::objRecordStore.reset();
        list.refill(&crop::IFurrowmark::LoadSuppliers);
        QCOMPARE(resets, 2);
        QCOMPARE(formdriver::rowCount(&view), 0);
        // No row is left to read.
        QVERIFY(!list.readSelected([](const ListRow&) {}));
    }

    void rowClickLoadsTheSelectedRecord() {
        QWidget window;
        auto* view = new QTreeView(&window);
        // The label holds the record number of a record loaded earlier.
        auto* recordNumber = new QLabel(QStringLiteral("S-9"), &window);
        RecordList list(view, kColumns);
        list.setRows(rows({{"S-1", "Acme", 1.0, "2024-03-07"}}));
        window.show();
        QStringList copied;
        // Checks, during the copy, the order of the steps: the label already holds the new number,
        // itmShared holds the row, and the wait cursor is up.
        const auto copy = [&](const ListRow& row) {
            // The record number is in place before the fields are copied.
            copied << recordNumber->text() << row.text(1);
            QVERIFY(modGlobal::itmShared);
            QCOMPARE(modGlobal::itmShared->key(), row.key());
            QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
        };

        // No row selected: the record loaded before stays, the pointer is the arrow.
        window.setCursor(Qt::WaitCursor);
        list.loadSelected(recordNumber, copy);
        QVERIFY(copied.isEmpty());
        QCOMPARE(recordNumber->text(), QStringLiteral("S-9"));
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);

        // Selects row 0 directly, without a click, so only loadSelected copies it.
        view->selectionModel()->select(formdriver::cell(view, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list.loadSelected(recordNumber, copy);
        QCOMPARE(copied, (QStringList{"S-1", "Acme"}));
        QCOMPARE(recordNumber->text(), QStringLiteral("S-1"));
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!modGlobal::itmShared);
    }

    void listFillsFromTheStore() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        modGlobal::programFolder() = folder.path();
        QTreeView view;
        RecordList list(&view, kColumns);

        // No store, then an empty table: no rows and no message; only the second ran.
        ScriptedMessages messages;
        // No store instance yet: the fill fails and the list stays empty.
        QVERIFY(!list.fill(&crop::IFurrowmark::LoadSuppliers));
        QCOMPARE(formdriver::rowCount(&view), 0);
        platform::Error error;
        QVERIFY(modGlobal::newRecordStore(error));
        // With an instance over an empty table the read runs: true, with no rows.
        QVERIFY(list.fill(&crop::IFurrowmark::LoadSuppliers));
        QCOMPARE(formdriver::rowCount(&view), 0);

        folder.query(
            QStringLiteral("INSERT INTO tblSupplier (SupplierID, Supplier, AddDate) "
                           "VALUES ('S-7', 'Prairie Seed', '2024-05-01 08:00:00')"));
        QVERIFY(list.fill(&crop::IFurrowmark::LoadSuppliers));
        QCOMPARE(column(view, 0), QStringList{"S-7"});
        // The stored stamp lists as its day in en_US short form.
        QCOMPARE(column(view, 3), QStringList{"5/1/2024"});
        // A read that did not run says so, and the list keeps the rows it showed.
        modGlobal::objRecordStore.reset();
        QVERIFY(!list.fill(&crop::IFurrowmark::LoadSuppliers));
        QCOMPARE(column(view, 0), QStringList{"S-7"});
        // After the failed read, rsShared reports that nothing ran.
        QVERIFY(!modGlobal::rsShared.ran());
        // No failure message was shown at any step.
        QVERIFY(messages.shown().isEmpty());
    }

    // A read that did not run keeps why through every copy, move and assignment, rsShared
    // included; nothing converts into an answer and drops its failure.
    void sharedReadsKeepTheirFailure() {
        // Compile-time rules: a RecordSet can't be built from an optional result, a result does
        // not silently become a RecordSet, and a RecordSet does not convert to bool, so its state
        // must be asked through ran().
        static_assert(!std::is_constructible_v<crop::RecordSet, std::optional<db::ResultSet>>);
        static_assert(!std::is_convertible_v<db::ResultSet, crop::RecordSet>);
        static_assert(!std::is_convertible_v<crop::RecordSet, bool>);

        // A program folder with no database, so the store can be created but its reads fail.
        ProgramFolder folder(ProgramFolder::Database::Missing);
        QVERIFY(folder.isValid());
        modGlobal::programFolder() = folder.path();
        ScriptedMessages messages;

        // No instance: no store answered.
        QVERIFY(!modGlobal::readShared(&crop::IFurrowmark::LoadSuppliers));
        QVERIFY(!modGlobal::rsShared.ran());
        QCOMPARE(modGlobal::rsShared.failure().error.number, platform::errors::ObjectNotSet);

        platform::Error error;
        // The instance is created though the database is missing; the read then fails with a
        // Missing file fault and an error set.
        QVERIFY(modGlobal::newRecordStore(error));
        QVERIFY(!modGlobal::readShared(&crop::IFurrowmark::LoadSuppliers));
        const db::Failure told = modGlobal::rsShared.failure();
        QCOMPARE(told.fault, db::FileFault::Missing);
        QVERIFY(told.error.isSet());

        // An answer kept the failure when its fault, error number and description all equal the
        // first one's.
        const auto keepsIt = [&](const crop::RecordSet& answer) {
            QVERIFY(!answer.ran());
            QCOMPARE(answer.failure().fault, told.fault);
            QCOMPARE(answer.failure().error.number, told.error.number);
            QCOMPARE(answer.failure().error.description, told.error.description);
        };
        crop::RecordSet copied = modGlobal::rsShared;
        keepsIt(copied);
        crop::RecordSet moved = std::move(copied);
        keepsIt(moved);
        // Starts from an answer that ran, so assigning over it must bring the failure in.
        crop::RecordSet assigned(db::ResultSet{});
        assigned = moved;
        keepsIt(assigned);
        // Closes rsShared before moving the failed answer into it, and again afterwards.
        modGlobal::CloseRecordset();
        modGlobal::rsShared = std::move(assigned);
        keepsIt(modGlobal::rsShared);
        modGlobal::CloseRecordset();
        // Passing failures through copies and moves shows no message.
        QVERIFY(messages.shown().isEmpty());
    }

    // Typing, pasting and an input method stop at the notes box's length, a selection typed
    // over making room; a stored note is shown whole.
    void notesBoxLimitsInputNotStoredNotes() {
        QWidget window;
        // A limit of ten characters.
        NotesBox box(10, &window);
        window.show();
        QTest::keyClicks(&box, QStringLiteral("abcdefghijkl"));
        QCOMPARE(box.toPlainText(), QStringLiteral("abcdefghij"));
        // Return would add a line break past the limit, so it is refused too.
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.toPlainText(), QStringLiteral("abcdefghij"));
        // With everything selected, typing replaces the selection, so the limit counts the text
        // after the edit.
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("xy"));
        QCOMPARE(box.toPlainText(), QStringLiteral("xy"));

        // Pasted as plain text, tags included; after xy only eight of its characters fit, so xy
        // plus <b>12345 makes ten.
        QGuiApplication::clipboard()->setText(QStringLiteral("<b>123456789</b>"));
        box.paste();
        QCOMPARE(box.toPlainText(), QStringLiteral("xy<b>12345"));
        box.clear();
        QInputMethodEvent composed;
        // An input method committing 14 characters is cut to the first ten.
        composed.setCommitString(QStringLiteral("ABCDEFGHIJKLMN"));
        QApplication::sendEvent(&box, &composed);
        QCOMPARE(box.toPlainText(), QStringLiteral("ABCDEFGHIJ"));

        // Thirty characters stored, three times the limit: shown whole, and typing adds nothing.
        const QString stored(30, QLatin1Char('s'));
        box.setPlainText(stored);
        QTest::keyClicks(&box, QStringLiteral("t"));
        QCOMPARE(box.toPlainText(), stored);
        // Rich text is off, and Tab moves the focus instead of typing a tab.
        QVERIFY(!box.acceptRichText());
        QVERIFY(box.tabChangesFocus());
    }

    // At a box's limit, whatever way the text comes, a character as the user sees it
    // arrives whole or not at all: in a one-line box, an editable combo box and a notes
    // box, the limit counted in UTF-16 units.
    void limitsCutBetweenWholeCharacters_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("character");
        // Three kinds of box, five ways in and each character of the table make one row apiece.
        for (const char* kind : {"line", "combo", "notes"})
            for (const char* entry : {"pasted", "typed", "dropped", "composed", "middle"})
                for (const storedvalues::WholeCharacter& character :
                     storedvalues::wholeCharacters())
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1, %2, %3")
                                       .arg(QString::fromLatin1(kind), QString::fromLatin1(entry),
                                            QString::fromLatin1(character.name))))
                        << QString::fromLatin1(kind) << QString::fromLatin1(entry)
                        << character.text;
    }
    void limitsCutBetweenWholeCharacters() {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QFETCH(QString, character);
        // The limit, counted in UTF-16 units.
        constexpr int kLimit = 12;
        QWidget window;
        QWidget* box = nullptr;
        QLineEdit* line = nullptr;
        // Only the notes kind builds a NotesBox; the others build a one-line box, or an editable
        // combo box whose line edit receives the text.
        auto* notes = kind == QLatin1String("notes") ? new NotesBox(kLimit, &window) : nullptr;
        if (kind == QLatin1String("line")) {
            line = new QLineEdit(&window);
            textlimit::setLimit(line, kLimit);
        } else if (kind == QLatin1String("combo")) {
            auto* combo = new QComboBox(&window);
            combo->setEditable(true);
            textlimit::setLimit(combo, kLimit);
            line = combo->lineEdit();
        }
        // The widget the text arrives in: the line edit, the combo box's own line edit, or the
        // notes box.
        box = line ? static_cast<QWidget*>(line) : notes;
        const auto shown = [&] { return line ? line->text() : notes->toPlainText(); };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::OtherFocusReason);
        // Letters and the character fill the box to one unit short of its limit; the second
        // character would cross it.
        const QString first = QString(kLimit - 1 - character.size(), QLatin1Char('a')) + character;
        const QString over = character + QStringLiteral("z");
        QGuiApplication::clipboard()->setText(first);
        // The first fill is pasted with Ctrl+V and must arrive whole.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shown(), first);
        if (entry == QLatin1String("pasted")) {
            QGuiApplication::clipboard()->setText(over);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (entry == QLatin1String("typed")) {
            // A key event whose text is the whole character, as a keyboard or input source
            // delivers it.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(box, &key);
        } else if (entry == QLatin1String("dropped")) {
            QMimeData data;
            data.setText(over);
            // A text edit takes drops on its viewport; the one-line boxes take them directly.
            QWidget* target = notes ? notes->viewport() : box;
            // Near the right edge, so the drop lands at the end of the text.
            const QPoint at(target->width() - 2, target->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &move);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &drop);
        } else if (entry == QLatin1String("composed")) {
            QInputMethodEvent composed;
            composed.setCommitString(over);
            QApplication::sendEvent(box, &composed);
        } else {
            // Pasted in the middle: the text after the cursor stays.
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClick(box, Qt::Key_Right);
            QGuiApplication::clipboard()->setText(over);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        // Whatever the way in, nothing of over arrived.
        QCOMPARE(shown(), first);
        // Filled to the limit exactly, the character arrives whole.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        // Exactly the limit: the letters plus the character fill all twelve units, and the z after
        // them is cut.
        const QString full = QString(kLimit - character.size(), QLatin1Char('a')) + character;
        QGuiApplication::clipboard()->setText(full + QStringLiteral("z"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shown(), full);
    }

    // A paste, the context menu's Paste or a drop cut at a box's limit is one edit of the
    // box's own: the cursor stands after what fits, Backspace takes its last character,
    // Undo gives back the text before it and Redo the cut text again. A drop cut is taken as
    // a copy, so that its source keeps all it had; a drop that fits stays a move.
    void cutEditsAreEditsOfTheBox_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edited");  // "abcd" edited, the limit 5
        // A digit, a character of two UTF-16 units and a digit: four units against one unit of
        // room after abcd, so only the 1 fits.
        const QString corn = QStringLiteral("1\U0001F33D2");
        for (const char* kind : {"line", "combo", "notes"}) {
            const QString box = QString::fromLatin1(kind);
            // A paste goes after ab, putting the 1 in the middle; a drop lands at the end.
            QTest::addRow("%s, pasted", kind) << box << "pasted" << corn << "ab1cd";
            QTest::addRow("%s, the menu's Paste", kind) << box << "menu" << corn << "ab1cd";
            QTest::addRow("%s, dropped", kind) << box << "dropped" << corn << "abcd1";
            QTest::addRow("%s, dropped, fits", kind) << box << "dropped"
                                                     << "1"
                                                     << "abcd1";
        }
    }
    void cutEditsAreEditsOfTheBox() {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QString, edited);
        constexpr int kLimit = 5;
        QWidget window;
        QLineEdit* line = nullptr;
        QComboBox* combo = nullptr;
        auto* notes = kind == QLatin1String("notes") ? new NotesBox(kLimit, &window) : nullptr;
        if (kind == QLatin1String("line")) {
            line = new QLineEdit(&window);
            textlimit::setLimit(line, kLimit);
        } else if (kind == QLatin1String("combo")) {
            combo = new QComboBox(&window);
            combo->setEditable(true);
            textlimit::setLimit(combo, kLimit);
            line = combo->lineEdit();
        }
        // The keys go to the box that has the focus: a combo box hands them on itself.
        QWidget* keys = notes;
        if (line) keys = combo ? static_cast<QWidget*>(combo) : line;
        const auto shown = [&] { return line ? line->text() : notes->toPlainText(); };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        keys->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(keys, QStringLiteral("abcd"));
        QCOMPARE(shown(), QStringLiteral("abcd"));
        // A text longer than one unit can't fit beside abcd under the limit of five, so it is cut.
        const bool cut = text.size() > 1;
        if (entry == QLatin1String("dropped")) {
            QMimeData data;
            data.setText(text);
            QWidget* target = notes ? notes->viewport() : line;
            const QPoint at(target->width() - 2, target->height() / 2);
            // Offered as a move, as a box's drag offers it (Shift asks for one here, where no
            // drag of Qt's own is under way).
            const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
            // With Shift the drop proposes a move, the case where taking a cut drop as a copy
            // matters.
            QCOMPARE(drop.proposedAction(), Qt::MoveAction);
            QApplication::sendEvent(target, &drop);
            QVERIFY(drop.isAccepted());
            // What the drag hands back to its source, which removes the text of a move.
            QCOMPARE(drop.dropAction(), cut ? Qt::CopyAction : Qt::MoveAction);
        } else {
            // Puts the cursor after ab, where the paste goes.
            QTest::keyClick(keys, Qt::Key_Home);
            QTest::keyClick(keys, Qt::Key_Right);
            QTest::keyClick(keys, Qt::Key_Right);
            QGuiApplication::clipboard()->setText(text);
            if (entry == QLatin1String("pasted")) {
                QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            } else {
                // Pastes through the context menu's Paste action on the widget that shows the
                // menu.
                QVERIFY(formdriver::pasteFromContextMenu(notes ? notes->viewport() : line));
            }
        }
        QCOMPARE(shown(), edited);
        // A drop that fits has no cut to check.
        if (!cut) return;
        // The cursor after what arrived: Backspace takes the "1", and Undo gives it back.
        QTest::keyClick(keys, Qt::Key_Backspace);
        QCOMPARE(shown(), QStringLiteral("abcd"));
        // The first Undo takes back the Backspace; the second takes back the cut paste as one
        // step, leaving abcd.
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), edited);
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), QStringLiteral("abcd"));
        // Redo brings the cut text back.
        QTest::keySequence(keys, QKeySequence::Redo);
        QCOMPARE(shown(), edited);
    }

    // The cut keeps every whole character that fits and nothing of the one the limit
    // falls in.
    void wholeCharactersFit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("kept");
        // Three characters of two units each joined by two single-unit joiners: eight units in
        // all.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("fits") << QStringLiteral("abc") << 3 << QStringLiteral("abc");
        QTest::newRow("letters") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd");
        // Room for 2 ends inside the two-unit character after a, so only a is kept.
        QTest::newRow("inside a surrogate pair")
            << QStringLiteral("a\U0001F33D") << 2 << QStringLiteral("a");
        // Room for 5 leaves four units for the eight-unit family, so none of it is kept.
        QTest::newRow("inside a family")
            << QStringLiteral("a") + family << 5 << QStringLiteral("a");
        // Room for 8 holds the family exactly; the b after it is dropped.
        QTest::newRow("after a family") << family + QStringLiteral("b") << 8 << family;
        // A letter with two combining marks is one character of three units, so room for 2 keeps
        // none of it.
        QTest::newRow("inside the accents") << QStringLiteral("e\u0301\u0302x") << 2 << QString();
        QTest::newRow("no room") << QStringLiteral("abc") << 0 << QString();
    }
    void wholeCharactersFit() {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, kept);
        QCOMPARE(textlimit::wholeCharacters(text, room), kept);
    }

    // A stored text longer than the limit is shown whole and typing adds nothing to it;
    // Undo after a refused key keeps its steps.
    void lineLimitKeepsStoredTextAndUndo() {
        QWidget window;
        auto* box = new QLineEdit(&window);
        textlimit::setLimit(box, 5);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The stored text is seven characters against a limit of five: it is shown whole and the
        // limit rises to its length.
        formlayout::setStoredText(box, QStringLiteral("seven77"), 5);
        QCOMPARE(box->text(), QStringLiteral("seven77"));
        QCOMPARE(textlimit::limit(box), 7);
        box->setFocus(Qt::OtherFocusReason);
        box->end(false);
        // At seven characters typing adds nothing.
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(box->text(), QStringLiteral("seven77"));
        // A shorter stored text puts the limit back to five.
        formlayout::setStoredText(box, QStringLiteral("abc"), 5);
        QCOMPARE(textlimit::limit(box), 5);
        box->end(false);
        // de fills the box to five, and the f is refused.
        QTest::keyClicks(box, QStringLiteral("de"));
        QTest::keyClicks(box, QStringLiteral("f"));
        QCOMPARE(box->text(), QStringLiteral("abcde"));
        // Undo after the refused f still undoes the typing, leaving fewer than five characters.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(box->text().size() < 5);
    }

    // A stored note comes back as stored until it is changed; cleared or typed over, the
    // box gives what it holds.
    void notesBoxHandsBackTheStoredNote() {
        QWidget window;
        NotesBox box(254, &window);
        window.show();
        // Mixes several line-break forms with other characters; untouched, notes() must return
        // them all unchanged.
        const QString stored = QStringLiteral("a\r\nb\rc\u2028d\u00A0\uFDD0");
        box.showStored(stored);
        QCOMPARE(box.notes(), stored);
        // Cleared, the box gives an empty note, not the stored one.
        box.clear();
        QCOMPARE(box.notes(), QString());
        // Emptied, the box holds a new note: its line breaks are LF.
        QTest::keyClicks(&box, QStringLiteral("x"));
        QTest::keyClick(&box, Qt::Key_Return);
        // A note typed into an emptied box uses LF for its line break.
        QCOMPARE(box.notes(), QStringLiteral("x\n"));
        box.showStored(stored);
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("new"));
        // Typed over, the note is what the box holds.
        QCOMPARE(box.notes(), QStringLiteral("new"));
        box.setPlainText(QStringLiteral("set"));
        // A note set through setPlainText counts as a change too.
        QCOMPARE(box.notes(), QStringLiteral("set"));

        // Copied and pasted back, a no-break space and a typed frame mark stay as they are.
        box.showStored(QStringLiteral("40\u00A0acres"));
        box.moveCursor(QTextCursor::End);
        QInputMethodEvent composed;
        // An input method types a frame mark at the end.
        composed.setCommitString(QStringLiteral("\uFDD0"));
        QApplication::sendEvent(&box, &composed);
        box.selectAll();
        box.copy();
        box.moveCursor(QTextCursor::End);
        box.paste();
        // The whole text copied and pasted after itself comes back with each no-break space and
        // frame mark as it was.
        QCOMPARE(box.notes(), QStringLiteral("40\u00A0acres\uFDD040\u00A0acres\uFDD0"));
    }

    // An edit keeps the characters of the note that it did not touch; a frame mark typed or
    // pasted is kept as itself.
    void notesBoxKeepsWhatTheEditLeft_data() { storedvalues::editedNotesTable(); }
    // Each row shows a stored note, applies an edit function from storedvalues to the box, and
    // expects notes() to give the edited text.
    void notesBoxKeepsWhatTheEditLeft() {
        QFETCH(QString, notes);
        QFETCH(storedvalues::NoteEdit, edit);
        QFETCH(QString, edited);
        QWidget window;
        NotesBox box(254, &window);
        window.show();
        box.showStored(notes);
        edit(&box);
        QCOMPARE(box.notes(), edited);
    }

    // A pick list gets every name of the store's answer and chooses none of them.
    void pickListChoosesNoName() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        modGlobal::programFolder() = folder.path();
        // An editable box already holding typed text, to show a fill keeps what was typed.
        QComboBox typed;
        typed.setEditable(true);
        typed.setEditText(QStringLiteral("typed"));
        // No store instance: the fill fails and adds nothing.
        QVERIFY(!picklist::fill(&typed, &crop::IFurrowmark::LoadCrop, QStringLiteral("CropType")));
        QCOMPARE(typed.count(), 0);  // no store instance: nothing

        platform::Error error;
        QVERIFY(modGlobal::newRecordStore(error));
        QComboBox plain;
        // With an instance, the editable and the plain box each get the twenty crop names, Alfalfa
        // first, and no current index.
        for (QComboBox* box : {&typed, &plain}) {
            QVERIFY(picklist::fill(box, &crop::IFurrowmark::LoadCrop, QStringLiteral("CropType")));
            QCOMPARE(box->count(), 20);
            QCOMPARE(box->itemText(0), QStringLiteral("Alfalfa"));
            QCOMPARE(box->currentIndex(), -1);
        }
        // The typed text survives the fill.
        QCOMPARE(typed.currentText(), QStringLiteral("typed"));
        // rsShared is not left holding the read's answer.
        QVERIFY(!modGlobal::rsShared.ran());
    }

    // The end of a save: the question on success, the failure said in the kind's words,
    // also when the call throws or no record number can be made.
    void saveSequenceReportsEveryOutcome() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        modGlobal::programFolder() = folder.path();
        ScriptedMessages messages;
        // The question shown after a save, and the failure text.
        const recordsave::SaveMessages words{QStringLiteral("Saved; another? "),
                                             QStringLiteral("NOT Saved! ")};
        // The record number is built from the S- prefix and the result of GetNewSupplierID.
        const recordsave::RecordNumber number{QStringLiteral("S-"),
                                              &crop::IFurrowmark::GetNewSupplierID,
                                              QStringLiteral("NewSupplierID")};
        bool called = false;
        // Stores the record; called becomes true only if the number made is S-1, the first on an
        // empty table.
        const auto record = [&](crop::IFurrowmark&, const QString& made) {
            called = made == QLatin1String("S-1");
            return true;
        };
        // With no instance the save fails before calling the record function, and shows the
        // failure text.
        QCOMPARE(recordsave::storeNew(number, record, words), recordsave::Saved::NotSaved);
        QVERIFY(!called);

        platform::Error error;
        QVERIFY(modGlobal::newRecordStore(error));
        // Scripts a Yes to the save's question, so storeNew reports Another.
        messages.answer(ui::Answer::Yes);
        QCOMPARE(recordsave::storeNew(number, record, words), recordsave::Saved::Another);
        QVERIFY(called);
        // store saves without making a record number.
        QCOMPARE(recordsave::store([](crop::IFurrowmark&) { return true; }, words),
                 recordsave::Saved::Done);
        // A throwing record function ends as NotSaved with the failure text, rather than as an
        // exception leaving store.
        QCOMPARE(recordsave::store(
                     [](crop::IFurrowmark&) -> bool { throw std::runtime_error("broken"); }, words),
                 recordsave::Saved::NotSaved);
        // The messages in order: the first failure, the two questions, then the thrown save's
        // failure.
        QCOMPARE(messages.texts(), (QStringList{"NOT Saved! ", "Saved; another? ",
                                                "Saved; another? ", "NOT Saved! "}));
        const ui::Message& asked = messages.shown()[1];
        QCOMPARE(asked.title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(asked.defaultButton, 2);
        const ui::Message& failed = messages.shown()[3];
        QCOMPARE(failed.title, QStringLiteral(" ERROR"));
        QCOMPARE(failed.icon, ui::Icon::Critical);

        messages.clear();
        QWidget form;
        // Removing with an empty record number stops at once with the none-selected text.
        QCOMPARE(recordsave::remove(&form, QString(), 0, &crop::IFurrowmark::DeleteSupplier,
                                    {QStringLiteral("None selected! "), {}, {}}),
                 recordsave::Deletion::NoneSelected);
        QCOMPARE(messages.texts(), QStringList{"None selected! "});
        QCOMPARE(messages.shown().first().icon, ui::Icon::Exclamation);
    }

    void afterSaveFollowsTheOutcome_data() {
        QTest::addColumn<recordsave::Saved>("outcome");
        QTest::addColumn<recordsave::WhenDone>("whenDone");
        QTest::addColumn<QStringList>("steps");
        using recordsave::Saved;
        using recordsave::WhenDone;
        // Clear then refill, for a form that stays open for another record.
        const QStringList again{"clear", "refill"};
        QTest::newRow("another") << Saved::Another << WhenDone::Close << again;
        // Done on a form set to close only closes; Another clears and refills under either choice.
        QTest::newRow("done closes") << Saved::Done << WhenDone::Close << QStringList{"closed"};
        // Nothing saved: nothing happens, whatever the choice.
        QTest::newRow("not saved") << Saved::NotSaved << WhenDone::Close << QStringList{};
        QTest::newRow("another, staying") << Saved::Another << WhenDone::StayOpen << again;
        QTest::newRow("done, staying") << Saved::Done << WhenDone::StayOpen << again;
        QTest::newRow("not saved, staying")
            << Saved::NotSaved << WhenDone::StayOpen << QStringList{};
    }

    void afterSaveFollowsTheOutcome() {
        QFETCH(recordsave::Saved, outcome);
        QFETCH(recordsave::WhenDone, whenDone);
        QFETCH(QStringList, steps);
        QWidget form;
        // Shown, so a close can be seen as the form no longer being visible.
        form.show();
        QStringList done;
        recordsave::afterSave(
            &form, outcome, [&] { done << QStringLiteral("clear"); },
            [&] { done << QStringLiteral("refill"); }, whenDone);
        // Records a close as a step, after any clear and refill.
        if (!form.isVisible()) done << QStringLiteral("closed");
        QCOMPARE(done, steps);
    }

    // The number comes from the highest ID; a failed query gives none, so nothing is
    // saved under a made-up number.
    void recordNumbersFollowTheHighestId() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        modGlobal::programFolder() = folder.path();
        // No instance: no number.
        QCOMPARE(
            modGlobal::newRecordNumber("S-", &crop::IFurrowmark::GetNewSupplierID, "NewSupplierID"),
            std::nullopt);

        platform::Error error;
        QVERIFY(modGlobal::newRecordStore(error));
        // An empty table gives S-1.
        QCOMPARE(
            modGlobal::newRecordNumber("S-", &crop::IFurrowmark::GetNewSupplierID, "NewSupplierID"),
            std::optional<QString>("S-1"));
        // A row with ID 41 makes the next number S-42: the number follows the highest ID, not the
        // count of rows.
        folder.query(QStringLiteral(
            "INSERT INTO tblSupplier (ID, SupplierID, Supplier) VALUES (41, 'S-41', 'Acme')"));
        QCOMPARE(
            modGlobal::newRecordNumber("S-", &crop::IFurrowmark::GetNewSupplierID, "NewSupplierID"),
            std::optional<QString>("S-42"));
        // rsShared is not left holding the query's answer.
        QVERIFY(!modGlobal::rsShared.ran());

        ScriptedMessages messages;
        // With the database file removed the query fails, and no number is made.
        QVERIFY(QFile::remove(folder.databasePath()));
        QCOMPARE(
            modGlobal::newRecordNumber("S-", &crop::IFurrowmark::GetNewSupplierID, "NewSupplierID"),
            std::nullopt);
    }

    // A pause of 0 lasts until the wall clock's next second, so the splash bar's first
    // pause may be short and eight pauses take seven to eight seconds.
    void pauseClockTurnsWithTheWallClock() {
        // The milliseconds into the current second, on the pause clock and on the wall clock.
        const qint64 clock = modGlobal::pauseClock().nowMs() % 1000;
        const qint64 wall = QDateTime::currentMSecsSinceEpoch() % 1000;
        // Adding 1000 before the modulo keeps the gap positive: clock 10 and wall 990 give 20,
        // clock 990 and wall 20 give 970.
        const qint64 apart = (clock - wall + 1000) % 1000;
        // Within 50 ms either way, a gap near 1000 standing for a small negative one.
        QVERIFY2(apart <= 50 || apart >= 950, qPrintable(QString::number(apart)));
    }

    void newStoreFailureKeepsTheOldInstance() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        modGlobal::programFolder() = folder.path();
        platform::Error error;
        QVERIFY(modGlobal::newRecordStore(error));
        // The instance from before the failed attempt.
        const crop::IFurrowmark* held = modGlobal::objRecordStore.get();

        // Points the program folder at a path that does not exist, so no new store can be made.
        modGlobal::programFolder() = folder.filePath(QStringLiteral("no-such-folder"));
        QVERIFY(!modGlobal::newRecordStore(error));
        QVERIFY(error.isSet());
        // The old instance is still in place.
        QCOMPARE(modGlobal::objRecordStore.get(), held);
    }

    // A window whose colours are fixed keeps them on a dark desktop, every control on it:
    // each pair of its set reads, and a caption's colour reads on what it stands on.
    void fixedColoursHoldOnADarkDesktop() {
        // Starts from the application's palette, darkening backgrounds and lightening texts in
        // every colour group.
        QPalette dark = QApplication::palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const QPalette::ColorRole role :
                 {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase})
                dark.setColor(group, role, QColor(40, 40, 40));
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                  QPalette::HighlightedText})
                dark.setColor(group, role, QColor(240, 240, 240));
        }
        // Parent with the dark palette; its children inherit it unless colours::fix gives them
        // their own.
        QWidget desktopWindow;
        desktopWindow.setPalette(dark);
        auto* form = new QWidget(&desktopWindow);
        colours::fix(form, Qt::white);
        auto* box = new QLineEdit(form);
        auto* grey = new QWidget(form);
        // A grey panel inside the white form; the caption on it must read against the grey.
        colours::fix(grey, QColor(224, 224, 224));
        auto* caption = new QLabel(QStringLiteral("Notes"), grey);
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(caption->palette().color(QPalette::Window), QColor(224, 224, 224));
        // Each text role paired with the background it is drawn on.
        const QList<std::pair<QPalette::ColorRole, QPalette::ColorRole>> pairs{
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::AlternateBase},
            {QPalette::PlaceholderText, QPalette::Base},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::Link, QPalette::Base},
        };
        // Two widgets, three groups and eight pairs: 48 contrast checks.
        for (const QWidget* widget : {static_cast<QWidget*>(box), static_cast<QWidget*>(caption)})
            for (const QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                for (const auto& [text, behind] : pairs) {
                    const QPalette colours = widget->palette();
                    const double contrast =
                        colours::contrast(colours.color(group, text), colours.color(group, behind));
                    QVERIFY2(contrast >= colours::kReadableContrast,
                             qPrintable(QStringLiteral("%1 %2/%3/%4: %5, %6 on %7")
                                            .arg(widget->metaObject()->className())
                                            .arg(group)
                                            .arg(text)
                                            .arg(behind)
                                            .arg(contrast)
                                            .arg(colours.color(group, text).name(),
                                                 colours.color(group, behind).name())));
                }

        // Dark blue reads on white as designed; pure red (4.0:1) is darkened until it
        // reads, and stays red.
        colours::setText(caption, QColor(0, 0, 192));
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0, 0, 192));
        auto* legend = new QLabel(QStringLiteral("Notes"), form);
        // The legend stands on the white form. After setText the red must still be pure red, at
        // least 220 with no green or blue, and its background must stay white.
        colours::setText(legend, QColor(255, 0, 0));
        const QColor red = legend->palette().color(QPalette::WindowText);
        QVERIFY(colours::contrast(red, Qt::white) >= colours::kReadableContrast);
        QVERIFY(red.red() >= 220 && red.green() == 0 && red.blue() == 0);
        QCOMPARE(legend->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // Enter walks the chain, combo boxes included, and stops at its end; the caption of
    // the focused field lights up.
    void enterKeyWalksTheChain() {
        QWidget form;
        auto* name = new QLineEdit(&form);
        auto* kind = new QComboBox(&form);
        kind->setEditable(true);
        kind->addItems({"Corn", "Wheat"});
        auto* amount = new QLineEdit(&form);
        auto* date = new QDateEdit(&form);
        auto* caption = new QLabel(QStringLiteral("Name"), &form);
        EnterKeyChain keys(&form);
        // Enter moves through these four fields in this order.
        keys.chain({name, kind, amount, date});
        // Lights the caption blue and bold while the name box has the focus, and sets it black and
        // regular otherwise.
        keys.highlight(name, caption, {QColor(0, 0, 255), Qt::black, true});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        name->setFocus();
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(caption->font().bold());
        // The key goes to whichever widget has the focus, for the combo box its line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(kind->hasFocus());
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!caption->font().bold());
        QTest::keyClicks(QApplication::focusWidget(), "Barley");
        // The keypad's Enter walks the chain as Return does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), amount);
        // Enter moved on without adding the typed text to the list.
        QCOMPARE(kind->count(), 2);
        QTest::keyClick(amount, Qt::Key_Return);
        QVERIFY(date->hasFocus());
        // Enter on the last field of the chain leaves the focus there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(date->hasFocus());
    }

    // A field reached by Enter is entered as by Tab: a one-line box's or a combo box's text
    // is selected, and what is typed replaces it; the notes box keeps its cursor.
    void enterKeyEntersAsTab() {
        QWidget form;
        auto* first = new QLineEdit(&form);
        auto* name = new QLineEdit(QStringLiteral("North 40"), &form);
        auto* kind = new QComboBox(&form);
        kind->setEditable(true);
        kind->addItems({"Alfalfa", "Corn"});
        kind->setCurrentIndex(0);
        auto* notes = new NotesBox(254, &form);
        notes->setPlainText(QStringLiteral("dry"));
        EnterKeyChain keys(&form);
        keys.chain({first, name, kind, notes});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(name->hasFocus());
        // Reached by Enter, the box's text is all selected, as with Tab.
        QCOMPARE(name->selectedText(), QStringLiteral("North 40"));
        QTest::keyClicks(name, QStringLiteral("Creek"));
        // Typing replaced the selected text.
        QCOMPARE(name->text(), QStringLiteral("Creek"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(kind->hasFocus());
        QCOMPARE(kind->lineEdit()->selectedText(), QStringLiteral("Alfalfa"));
        QTest::keyClicks(kind, QStringLiteral("Corn"));
        QCOMPARE(kind->currentText(), QStringLiteral("Corn"));
        QTest::keyClick(kind, Qt::Key_Return);
        QVERIFY(notes->hasFocus());
        // The notes box gets the focus without its text selected.
        QVERIFY(!notes->textCursor().hasSelection());
    }

    // A field's context menu and an editable combo box's list take the keyboard without
    // putting out the field's caption.
    void captionStaysLitUnderPopups_data() {
        QTest::addColumn<bool>("combo");
        QTest::newRow("a line edit's context menu") << false;
        QTest::newRow("a combo box's list") << true;
    }
    void captionStaysLitUnderPopups() {
        QFETCH(bool, combo);
        QWidget form;
        auto* name = new QLineEdit(&form);
        auto* kind = new QComboBox(&form);
        kind->setEditable(true);
        kind->addItems({"Corn", "Wheat"});
        auto* caption = new QLabel(QStringLiteral("Caption"), &form);
        EnterKeyChain keys(&form);
        QWidget* field = combo ? static_cast<QWidget*>(kind) : name;
        keys.highlight(field, caption, {QColor(0, 0, 255), Qt::black, true});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        field->setFocus(Qt::OtherFocusReason);
        // Lit means the blue, bold look highlight gives the focused field's caption.
        const auto lit = [caption] {
            return caption->palette().color(QPalette::WindowText) == QColor(0, 0, 255) &&
                   caption->font().bold();
        };
        QVERIFY(lit());
        if (combo) {
            // Opens the combo box's list, which takes the keyboard while open.
            kind->showPopup();
            QVERIFY(QTest::qWaitFor([kind] { return kind->view()->isVisible(); }));
            QVERIFY(lit());
            kind->hidePopup();
        } else {
            const QPoint at = name->rect().center();
            // A context menu opened as from the keyboard, at the box's centre.
            QContextMenuEvent opened(QContextMenuEvent::Keyboard, at, name->mapToGlobal(at));
            QApplication::sendEvent(name, &opened);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            QVERIFY(lit());
            QApplication::activePopupWidget()->close();
        }
        QVERIFY(lit());
        name->setFocus(Qt::OtherFocusReason);
        // In the combo row, focus moving to another field puts the caption out; in the line-edit
        // row the name box is the field itself.
        if (combo) QVERIFY(!lit());
    }

    void validationStopsAtTheFirstFailure_data() {
        QTest::addColumn<QString>("nameText");
        QTest::addColumn<QString>("kindText");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<bool>("unitChosen");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << false << 0 << "Name is missing! "
                                   << "name";
        QTest::newRow("blank combo") << "North"
                                     << "   "
                                     << "" << false << 0 << "Kind is missing! "
                                     << "kind";
        // The amount is checked before the unit, so an invalid amount wins over a missing unit.
        QTest::newRow("bad amount before unit") << "North"
                                                << "Corn"
                                                << "12a" << false << 0 << "Amount is invalid! "
                                                << "amount";
        // Three billion does not fit an int, so it is not a whole number here.
        QTest::newRow("too large") << "North"
                                   << "Corn"
                                   << "3000000000" << true << 0 << "Amount is invalid! "
                                   << "amount";
        // noneChosen focuses the amount field it was given, not the radio button.
        QTest::newRow("no unit") << "North"
                                 << "Corn"
                                 << "12" << false << 0 << "Choose a unit! "
                                 << "amount";
        QTest::newRow("tomorrow") << "North"
                                  << "Corn"
                                  << "12" << true << 1 << "Date is later than today! "
                                  << "date";
        QTest::newRow("today passes") << "North"
                                      << "Corn"
                                      << "12" << true << 0 << ""
                                      << "";
    }
    void validationStopsAtTheFirstFailure() {
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QWidget form;
        auto* name = new QLineEdit(&form);
        name->setObjectName("name");
        auto* kind = new QComboBox(&form);
        kind->setObjectName("kind");
        kind->setEditable(true);
        auto* amount = new QLineEdit(&form);
        amount->setObjectName("amount");
        auto* unit = new QRadioButton(&form);
        auto* date = new QDateEdit(&form);
        date->setObjectName("date");
        QFETCH(QString, nameText);
        QFETCH(QString, kindText);
        QFETCH(QString, amountText);
        QFETCH(bool, unitChosen);
        QFETCH(int, daysAhead);
        name->setText(nameText);
        kind->setEditText(kindText);
        amount->setText(amountText);
        unit->setChecked(unitChosen);
        date->setDate(QDate::currentDate().addDays(daysAhead));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        ScriptedMessages messages;
        // Checks in the order given; the first failure shows its message and focuses its field, so
        // only one message appears.
        const bool passed = validation::run(
            &form, {validation::missing(name, "Name is missing! "),
                    validation::missing(kind, "Kind is missing! "),
                    validation::notWholeNumber(amount, "Amount is invalid! "),
                    validation::noneChosen({unit}, "Choose a unit! ", amount),
                    validation::laterThanToday(date, "Date is later than today! ")});
        // The checks pass exactly when no message is expected.
        QCOMPARE(passed, message.isEmpty());
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (message.isEmpty()) return;
        QCOMPARE(messages.shown().first().icon, ui::Icon::Critical);
        QCOMPARE(messages.shown().first().buttons, ui::Buttons::Ok);
        // A combo box or a date edit gives the focus to an inner line edit, so its parent is taken
        // to compare object names.
        QWidget* focused = QApplication::focusWidget();
        if (focused && qobject_cast<QComboBox*>(focused->parentWidget()))
            focused = focused->parentWidget();
        if (focused && qobject_cast<QDateEdit*>(focused->parentWidget()))
            focused = focused->parentWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), focus);
    }

    // A record number label left empty is a missing precondition: the exclamation icon,
    // the focus where it was.
    void noRecordLoadedWarns() {
        QWidget form;
        QLabel number(&form);
        auto* other = new QLineEdit(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        other->setFocus();
        ScriptedMessages messages;
        // An empty record-number label fails with the exclamation icon and leaves the focus on the
        // other field.
        QVERIFY(!validation::run(&form, {validation::noRecordLoaded(&number, "None loaded! ")}));
        QCOMPARE(messages.texts(), QStringList{"None loaded! "});
        QCOMPARE(messages.shown().first().icon, ui::Icon::Exclamation);
        QCOMPARE(QApplication::focusWidget(), other);
        number.setText(QStringLiteral("W-4"));
        // With a number in the label the check passes.
        QVERIFY(validation::run(&form, {validation::noRecordLoaded(&number, "None loaded! ")}));
    }

    // A stored value longer than the box's typing limit is shown whole; once a shorter
    // one is shown, typing stops at the box's own limit again.
    void storedTextIsNeverCut() {
        QLineEdit box;
        // A limit of 3, yet the stored text is shown whole.
        formlayout::setStoredText(&box, QStringLiteral("Saskatchewan"), 3);
        QCOMPARE(box.text(), QStringLiteral("Saskatchewan"));
        // A stored text within the limit restores the limit of three: MB plus X.
        formlayout::setStoredText(&box, QStringLiteral("MB"), 3);
        QTest::keyClicks(&box, QStringLiteral("XYZ"));
        QCOMPARE(box.text(), QStringLiteral("MBX"));
    }

    // Tab leaves the date picker for the next field at once, from whichever part of the
    // date it is in.
    void datePickerTabMovesOn() {
        QWidget form;
        auto* picker = new DatePicker(QDate::currentDate(), &form);
        auto* next = new QLineEdit(&form);
        QWidget::setTabOrder(picker, next);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Focused as Tab would focus it.
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QTest::keyClick(next, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), picker);
        QTest::keyClick(picker, Qt::Key_Right);  // into the date's second part
        QTest::keyClick(picker, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // Keys that choose nothing keep the stored date, its time of day included: Qt's box
    // sends dateChanged on Return though nothing changed. So does a setDate away and back.
    void datePickerKeepsStoredDateThroughKeys_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("keys");
        const QVariant morning(QStringLiteral("2024-04-10 08:30:00"));
        const QVariant old(QStringLiteral("2004-03-07"));
        const QVariant noDay(QStringLiteral("not a date"));
        // Seven ways of leaving or touching the picker, each with a stamp, a day before the
        // picker's range and a text that names no day.
        for (const char* keys : {"Return", "Enter", "Tab", "Backtab", "focus moves",
                                 "click beside the text", "setDate"}) {
            QTest::newRow(qPrintable(QStringLiteral("stamp, ") + keys)) << morning << keys;
            QTest::newRow(qPrintable(QStringLiteral("old day, ") + keys)) << old << keys;
            QTest::newRow(qPrintable(QStringLiteral("no day, ") + keys)) << noDay << keys;
        }
    }
    void datePickerKeepsStoredDateThroughKeys() {
        QFETCH(QVariant, stored);
        QFETCH(QString, keys);
        QWidget form;
        auto* before = new QLineEdit(&form);
        auto* picker = new DatePicker(QDate::currentDate(), &form);
        picker->setDateRange(QDate(2007, 1, 1), QDate(9999, 12, 31));
        auto* next = new QLineEdit(&form);
        QWidget::setTabOrder(before, picker);
        QWidget::setTabOrder(picker, next);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        picker->showStored(stored);
        // What a save would store and the text shown, taken before the keys to compare afterwards.
        const std::optional<QDateTime> kept = picker->storeDate();
        const QString shown = picker->text();
        picker->setFocus(Qt::TabFocusReason);
        if (keys == QLatin1String("Return")) {
            QTest::keyClick(picker, Qt::Key_Return);
        } else if (keys == QLatin1String("Enter")) {
            QTest::keyClick(picker, Qt::Key_Enter);
        } else if (keys == QLatin1String("Tab")) {
            QTest::keyClick(picker, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            QTest::keyClick(next, Qt::Key_Backtab);
        } else if (keys == QLatin1String("Backtab")) {
            QTest::keyClick(picker, Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), before);
        } else if (keys == QLatin1String("focus moves")) {
            QTest::mouseClick(next, Qt::LeftButton);
            // Clicks into the picker's line edit, then away again.
            QTest::mouseClick(picker->findChild<QLineEdit*>(), Qt::LeftButton);
            QTest::mouseClick(before, Qt::LeftButton);
        } else if (keys == QLatin1String("click beside the text")) {
            // Qt takes it for the down button of a spin box.
            QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(2, picker->height() / 2));
        } else {
            // Away and back: the day shown decides, not the way to it.
            const QDate day = picker->date();
            picker->setDate(QDate(2024, 5, 1));
            // The day away changes what a save would store.
            QVERIFY(picker->storeDate() != kept);
            picker->setDate(day);
        }
        QCOMPARE(picker->storeDate(), kept);
        QCOMPARE(picker->text(), shown);
    }

    // A date the user picks from the calendar, types or steps to is stored as that day. The
    // day shown for the stored value chosen again keeps the stored value: the stored date
    // and its time of day, or a value that names no day, still marked as stood in for.
    void datePickerChoices_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<bool>("kept");  // "no change": the stored value stays as it is
        const QDate today = QDate::currentDate();
        const QVariant noDay(QStringLiteral("not a date"));
        const QVariant morning(QStringLiteral("2024-04-10 08:30:00"));
        // A value that names no day shows today; choosing today keeps it, and any other day
        // replaces it.
        QTest::newRow("no day, calendar, today shown") << noDay << "calendar" << today << true;
        QTest::newRow("no day, calendar, another day")
            << noDay << "calendar" << QDate(2024, 5, 2) << false;
        QTest::newRow("no day, typed today") << noDay << "typed" << today << true;
        QTest::newRow("no day, typed another day")
            << noDay << "typed" << QDate(2024, 5, 1) << false;
        // Steps the year down from today.
        QTest::newRow("no day, a year down") << noDay << "down" << today.addYears(-1) << false;
        QTest::newRow("stamp, calendar, another day")
            << morning << "calendar" << QDate(2024, 5, 2) << false;
        // Choosing the stored day again keeps the stamp with its time.
        QTest::newRow("stamp, calendar, the day shown")
            << morning << "calendar" << QDate(2024, 4, 10) << true;
        QTest::newRow("stamp, typed the day shown")
            << morning << "typed" << QDate(2024, 4, 10) << true;
        QTest::newRow("stamp, a year down") << morning << "down" << QDate(2023, 4, 10) << false;
    }
    void datePickerChoices() {
        QFETCH(QVariant, stored);
        QFETCH(QString, choice);
        QFETCH(QDate, chosen);
        QFETCH(bool, kept);
        PickerForm shown(stored);
        QVERIFY(shown.active);
        DatePicker* picker = shown.picker;
        if (choice == QLatin1String("calendar")) {
            formdriver::pickDate(picker, chosen);
        } else if (choice == QLatin1String("typed")) {
            formdriver::typeDate(picker, dates::shortText(chosen));
        } else {
            picker->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(picker, Qt::Key_End);  // the year
            QTest::keyClick(picker, Qt::Key_Down);
        }
        QCOMPARE(picker->date(), chosen);
        // A kept value expects an empty QDateTime, meaning no change; otherwise the chosen day in
        // store form.
        QCOMPARE(picker->storeDate(),
                 std::optional<QDateTime>(kept ? QDateTime() : dates::forStore(chosen)));
        QCOMPARE(picker->standsIn(), kept && !dates::read(stored));
    }

    // F4 and Alt+Down open the calendar on the shown day and step nothing; Escape closes it
    // and leaves the date, and what a save stores, as they were. Up and Down without Alt
    // step the part under the cursor.
    void datePickerKeys_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("stepped");  // invalid: the key opens the calendar
        const QVariant morning(QStringLiteral("2024-04-10 08:30:00"));
        const QVariant noDay(QStringLiteral("not a date"));
        const int alt = Qt::AltModifier;
        QTest::newRow("stamp, F4") << morning << int(Qt::Key_F4) << 0 << QDate();
        QTest::newRow("stamp, Alt+Down") << morning << int(Qt::Key_Down) << alt << QDate();
        QTest::newRow("no day, F4") << noDay << int(Qt::Key_F4) << 0 << QDate();
        QTest::newRow("no day, Alt+Down") << noDay << int(Qt::Key_Down) << alt << QDate();
        // Down without Alt steps the month back one: April 10 becomes March 10.
        QTest::newRow("stamp, Down") << morning << int(Qt::Key_Down) << 0 << QDate(2024, 3, 10);
        QTest::newRow("stamp, Up") << morning << int(Qt::Key_Up) << 0 << QDate(2024, 5, 10);
    }
    void datePickerKeys() {
        QFETCH(QVariant, stored);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QDate, stepped);
        PickerForm form(stored);
        QVERIFY(form.active);
        DatePicker* picker = form.picker;
        const QDate shown = picker->date();
        const std::optional<QDateTime> kept = picker->storeDate();
        const bool standsIn = picker->standsIn();
        picker->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(picker, Qt::Key_Home);  // the month
        QTest::keyClick(picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The picker's calendar widget, visible only while its popup is open.
        QCalendarWidget* calendar = picker->calendarWidget();
        if (stepped.isValid()) {
            QVERIFY(!calendar->isVisible());
            QCOMPARE(picker->date(), stepped);
            QCOMPARE(picker->storeDate(), std::optional<QDateTime>(dates::forStore(stepped)));
            return;
        }
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), shown);
        QCOMPARE(picker->date(), shown);
        // The calendar's day grid, which receives the arrow keys.
        auto* days = calendar->findChild<QTableView*>();
        QTest::keyClick(days, Qt::Key_Down);
        // Moving in the calendar moves the picker's date a week on.
        QCOMPARE(picker->date(), shown.addDays(7));
        QTest::keyClick(days, Qt::Key_Escape);
        QVERIFY(!calendar->isVisible());
        // Escape restores the day shown before the calendar opened.
        QCOMPARE(picker->date(), shown);
        QCOMPARE(picker->storeDate(), kept);
        QCOMPARE(picker->standsIn(), standsIn);
    }

    // The stand-in for a stored value that names no day is told apart by more than its
    // colour, and its colour is readable on the box's background: 4.5:1 at least.
    void datePickerStandInReadable() {
        QWidget form;
        auto* picker = new DatePicker(QDate::currentDate(), &form);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* line = picker->findChild<QLineEdit*>();
        // The WCAG contrast ratio: each colour's relative luminance plus 0.05, the lighter divided
        // by the darker.
        const auto contrast = [](const QColor& text, const QColor& base) {
            const auto light = [](const QColor& c) {
                const auto linear = [](double v) {
                    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
                };
                return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) +
                       0.0722 * linear(c.blueF()) + 0.05;
            };
            // Seen on the background, as far as the colour lets the background through.
            const double a = text.alphaF();
            const QColor seen = QColor::fromRgbF(text.redF() * a + base.redF() * (1 - a),
                                                 text.greenF() * a + base.greenF() * (1 - a),
                                                 text.blueF() * a + base.blueF() * (1 - a));
            return std::max(light(seen), light(base)) / std::min(light(seen), light(base));
        };
        picker->showStored(QStringLiteral("2024-04-10"));
        // A day that reads shows in the regular font; its text colour is kept to compare with
        // later.
        QVERIFY(!line->font().italic());
        const QColor stored = line->palette().color(QPalette::Text);
        picker->showStored(QStringLiteral("not a date"));
        QVERIFY(picker->standsIn());
        QVERIFY(line->font().italic());
        QCOMPARE(picker->accessibleDescription(), QStringLiteral("Not the stored date"));
        const QPalette colours = line->palette();
        QVERIFY(colours.color(QPalette::Text) != stored);
        QVERIFY(contrast(colours.color(QPalette::Text), colours.color(QPalette::Base)) >= 4.5);
        picker->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(picker, Qt::Key_End);  // the year
        // Stepping the year down reaches a real day: the mark and the italics go, and the colour
        // comes back.
        QTest::keyClick(picker, Qt::Key_Down);
        QVERIFY(!picker->standsIn());
        QVERIFY(!line->font().italic());
        QCOMPARE(line->palette().color(QPalette::Text), stored);
        QVERIFY(picker->accessibleDescription().isEmpty());
        // Back on today, by a step or Undo, the mark is back.
        QTest::keyClick(picker, Qt::Key_Up);
        QVERIFY(picker->standsIn());
        QVERIFY(line->font().italic());
        // Types another date over the whole text.
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, QStringLiteral("5/20/2024"));
        QVERIFY(!picker->standsIn());
        // Undo goes back to today's text, and the mark comes back with it.
        QTest::keyClick(picker, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(picker->text(), dates::shortText(QDate::currentDate()));
        QVERIFY(picker->standsIn());
        QVERIFY(line->font().italic());
        QCOMPARE(picker->accessibleDescription(), QStringLiteral("Not the stored date"));
    }

    // A two-digit year is read by the century window, from 80 years before this year to 19
    // after it, at both its ends; in the picker, a day in its range is taken, one before it
    // refused, with the day read and the range named.
    void twoDigitYearsReadByTheCenturyWindow_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("day");
        // The window spans 100 years, from 80 years before this year to 19 after it.
        const int thisYear = QDate::currentDate().year();
        const auto twoDigits = [](int year) {
            return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        };
        // The window's two ends; the two digits of the year after the top are those of the bottom,
        // 100 years earlier.
        const QDate top(thisYear + 19, 3, 1);
        const QDate bottom(thisYear - 80, 3, 1);
        QTest::newRow("the window's last year")
            << "en_US" << QStringLiteral("3/1/") + twoDigits(top.year()) << top;
        // The digits of the year after the last are those of the window's first year.
        QTest::newRow("the window's first year")
            << "en_US" << QStringLiteral("3/1/") + twoDigits(top.year() + 1) << bottom;
        QTest::newRow("this year")
            << "en_US" << QStringLiteral("3/1/") + twoDigits(thisYear) << QDate(thisYear, 3, 1);
        QTest::newRow("the window's last year, de_DE")
            << "de_DE" << QStringLiteral("01.03.") + twoDigits(top.year()) << top;
        QTest::newRow("the window's first year, de_DE")
            << "de_DE" << QStringLiteral("01.03.") + twoDigits(bottom.year()) << bottom;
    }
    void twoDigitYearsReadByTheCenturyWindow() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, day);
        QLocale::setDefault(QLocale(locale));
        // The window maps the row's two digits back to the row's full year.
        QCOMPARE(dates::twoDigitYear(day.year() % 100), day.year());
        // readShort reads the typed short date through the same window.
        QCOMPARE(dates::readShort(typed), std::optional<QDate>(day));
        PickerForm form(QStringLiteral("2024-04-10 08:30:00"));
        QVERIFY(form.active);
        DatePicker* picker = form.picker;
        formdriver::typeDate(picker, typed);
        // The picker's range starts in 2007, so a window year before that is refused by the picker
        // though the reader takes it.
        if (day >= picker->firstDay()) {
            QCOMPARE(picker->date(), day);
            QCOMPARE(picker->storeDate(), std::optional<QDateTime>(dates::forStore(day)));
        } else {
            // A refused day leaves the text as typed and stores nothing.
            QCOMPARE(picker->text(), typed);
            QCOMPARE(picker->storeDate(), std::optional<QDateTime>());
            QVERIFY2(picker->refusal().startsWith(dates::shortText(day)),
                     qPrintable(picker->refusal()));
            QVERIFY(picker->refusal().contains(dates::shortText(picker->firstDay())));
        }
    }

    // A stored day before the picker's first day is shown: the range reaches back to it
    // while it is shown, and goes back to its own on the next stored date and on today.
    // What names no day shows today, marked.
    void datePickerShowsStoredDays() {
        QWidget form;
        auto* picker = new DatePicker(QDate::currentDate(), &form);
        const QDate first(2007, 1, 1);
        picker->setDateRange(first, QDate(9999, 12, 31));
        // A stored day before 2007: the range reaches back to it so it can be shown.
        picker->showStored(QStringLiteral("2004-03-07 10:15:00"));
        QCOMPARE(picker->date(), QDate(2004, 3, 7));
        QCOMPARE(picker->text(), QStringLiteral("3/7/2004"));
        QCOMPARE(picker->minimumDate(), QDate(2004, 3, 7));
        QVERIFY(!picker->standsIn());
        // Untouched: no change, and the store keeps the stored value as it is.
        QCOMPARE(picker->storeDate(), std::optional<QDateTime>(QDateTime()));
        // The next stored date puts the range back to its own first day.
        picker->showStored(QStringLiteral("4/10/2024"));
        QCOMPARE(picker->minimumDate(), first);
        QCOMPARE(picker->date(), QDate(2024, 4, 10));
        picker->showStored(QStringLiteral("2004-03-07"));
        // showToday also restores the range, and stores today.
        picker->showToday();
        QCOMPARE(picker->minimumDate(), first);
        QCOMPARE(picker->date(), QDate::currentDate());
        QCOMPARE(picker->storeDate(),
                 std::optional<QDateTime>(dates::forStore(QDate::currentDate())));
        picker->showStored(QStringLiteral("2004-03-07"));
        // A null value shows today, marked as standing in, and stores no change.
        picker->showStored(QVariant());
        QCOMPARE(picker->minimumDate(), first);
        QCOMPARE(picker->date(), QDate::currentDate());
        QVERIFY(picker->standsIn());
        QVERIFY(!picker->accessibleDescription().isEmpty());
        QCOMPARE(picker->storeDate(), std::optional<QDateTime>(QDateTime()));
        // A day the box can't show at all is kept, and marked.
        picker->showStored(QStringLiteral("0050-01-01"));
        QCOMPARE(picker->date(), QDate::currentDate());
        QVERIFY(picker->standsIn());
        QCOMPARE(picker->storeDate(), std::optional<QDateTime>(QDateTime()));
    }
};

// Creates the QApplication the widgets need and runs the slots.
QTEST_MAIN(TestWindowKit)
#include "test_windowkit.moc"
